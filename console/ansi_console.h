// The DOS ANSI console: applies what the parser recognises to the screen.
#pragma once
#include <cstddef>
#include <cstdint>

#include "console/ansi_parser.h"
#include "console/ansi_sequences.h"
#include "console/screen_model.h"
#include "console/vga_palette.h"

namespace zx {

struct AnsiConsole {
    AnsiParser parser;
    std::uint8_t rendition = DefaultAttribute; // the stream's current attribute
    Position saved;                            // the one save/restore slot
    std::uint32_t scrolls = 0;                 // times the stream scrolled the screen
};

// Applies one rendition parameter to an attribute; one that is not known
// (isKnownRendition) changes nothing.
std::uint8_t applyRendition(std::uint8_t attr, unsigned parameter);

// Interprets one byte exactly as the console receives it and returns what the
// parser made of it (so a caller knows which bytes printed).
AnsiEvent ansiApply(ScreenModel& screen, AnsiConsole& console, unsigned char b);

// Interprets bytes exactly as the console receives them (lines already end in
// CR LF when they come from the output stream).
void ansiWrite(ScreenModel& screen, AnsiConsole& console, const unsigned char* bytes,
               std::size_t count);

} // namespace zx
