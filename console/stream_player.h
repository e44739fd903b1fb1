// The console as the output stream feeds it, one byte of a text at a time:
// a line feed arrives as CR LF, every byte goes through the ANSI console into
// the screen model, and the caller learns what the byte did (printed a
// character, moved the cursor down or back, applied a sequence, or nothing
// yet). The content checks, the tools and the benchmarks read a text this
// way, so they see exactly what the program's console shows.
#pragma once
#include <string_view>

#include "console/ansi_console.h"
#include "console/ansi_parser.h"
#include "console/screen_model.h"

namespace zx {

// A fresh player: a blank screen in the default attribute (a ScreenModel's
// own start), the cursor at the top left, the console's rendition the default.
struct StreamPlayer {
    ScreenModel screen;
    AnsiConsole console;
};

// Plays one byte of a text as the stream sends it and returns the event it
// applied; for a line feed, that of the LF after its CR.
AnsiEvent playStreamByte(StreamPlayer& player, unsigned char b);

// Plays every byte of the text.
void playStream(StreamPlayer& player, std::string_view text);

} // namespace zx
