// What the terminal the screen is drawn on can do, as its environment tells:
// its colour depth, whether erasing keeps the background colour, and how its
// own sixteen colours can be set. Decided once when terminal mode starts; the
// renderer draws as these say.
#pragma once
#include <cstdint>
#include <string>

#include "console/terminal_renderer.h"

namespace zx {

// 24-bit where COLORTERM announces it or TERM names a terminal known to do
// it whatever COLORTERM says (mlterm, Alacritty, kitty; over a network
// COLORTERM is often not passed on), 256 colours where TERM says so (or names
// an xterm), else 16. Either value may be null.
ColourDepth chooseColourDepth(const char* colorterm, const char* term);

// Whether erasing fills with the current background colour. GNU screen, unlike
// tmux, erases in the default colours unless told otherwise; there blank runs
// are written out as blanks.
bool erasesInColour(const char* term, const char* tmux);

// How the terminal's own sixteen colours are set to the VGA colours they
// stand for at 16 colours, where X terminals show colour 3 (the VGA brown)
// as yellow: the xterm palette sequences (OSC 4, put back by OSC 104), the
// Linux console's own, or not at all.
enum class PaletteControl : std::uint8_t {
    None,
    Osc4,
    LinuxConsole,
};

// Only at 16 colours. Not in GNU screen outside tmux (it passes no palette
// sequence on), nor on a terminal named as a DOS ANSI, VT or dumb terminal,
// which has the VGA colours or no colours of its own to set.
PaletteControl choosePaletteControl(ColourDepth depth, const char* term, const char* tmux);

// The bytes that set the terminal's colours 0 to 15 to the VGA colours the
// renderer means by them, and the bytes that give the terminal its own back.
std::string paletteSetting(PaletteControl control);
std::string paletteReset(PaletteControl control);

} // namespace zx
