// The DOS ANSI console: applies what the parser recognises to the screen.
#pragma once
#include <cstddef>
#include <cstdint>

#include "console/ansi_parser.h"
#include "console/screen_model.h"

namespace zx {

struct AnsiConsole {
    AnsiParser parser;
    std::uint8_t rendition = DefaultAttribute; // the stream's current attribute
    Position saved;                            // the one save/restore slot
    std::uint32_t scrolls = 0;                 // times the stream scrolled the screen
};

// PC colour (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey) of ANSI colour n (black, red, green, yellow, blue, magenta,
// cyan, white).
inline constexpr std::uint8_t AnsiToPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Applies one rendition parameter to an attribute; unknown ones change nothing.
std::uint8_t applyRendition(std::uint8_t attr, unsigned parameter);

// Interprets bytes exactly as the console receives them (lines already end in
// CR LF when they come from the output stream).
void ansiWrite(ScreenModel& screen, AnsiConsole& console, const unsigned char* bytes,
               std::size_t count);

} // namespace zx
