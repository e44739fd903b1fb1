// What the terminal the screen is drawn on can do, as its environment tells:
// its colour depth, and whether erasing keeps the background colour. Decided
// once when terminal mode starts; the renderer draws as these say.
#pragma once

#include "console/terminal_renderer.h"

namespace zx {

// 24-bit where COLORTERM announces it, 256 colours where TERM does (or names
// an xterm), else 16. Either value may be null.
ColourDepth chooseColourDepth(const char* colorterm, const char* term);

// Whether erasing fills with the current background colour. GNU screen, unlike
// tmux, erases in the default colours unless told otherwise; there blank runs
// are written out as blanks.
bool erasesInColour(const char* term, const char* tmux);

} // namespace zx
