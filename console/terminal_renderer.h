// Draws the screen model on a UTF-8 terminal: the cells as Unicode characters
// in the VGA colours, at the top left, sending only what differs from what the
// terminal already shows. It only diffs and encodes, as the options say; what
// the terminal can do is decided in terminal_capabilities.h. It reads nothing
// back.
#pragma once
#include <cstdint>
#include <string>

#include "console/screen_model.h"

namespace zx {

enum class ColourDepth : std::uint8_t {
    Colours16,  // the terminal's own 16 colours, bright ones as colours 90-97
    Colours256, // the nearest of the 256-colour set
    TrueColour, // the VGA colours themselves, 24-bit
};

struct RenderOptions {
    ColourDepth depth = ColourDepth::TrueColour;
    bool eraseInColour = true;
    // The terminal is exactly 80x25, so erasing to the end of a row or the
    // whole display reaches no cell beyond the screen. Only then (and where
    // erasing keeps the background) may the renderer clear the terminal in
    // a colour or erase a row's end at once; on a larger terminal that would
    // colour what lies beyond the screen.
    bool screenFillsTerminal = false;
};

// Where the terminal's cursor is and the pen it has.
struct DrawState {
    // The cursor; col is ScreenColumns after a character in the last column
    // (the terminal then holds it there or past the edge until the next one).
    // -1 where not known.
    int row = -1;
    int col = -1;
    // The colours and blink last set (PC numbers), -1 where not known.
    int foreground = -1;
    int background = -1;
    int blink = -1;
};

// What the terminal is known to show. A view that is not known (the start, a
// resize, a resume) makes the next render clear the terminal and draw all.
struct TerminalView {
    bool known = false;
    Cell cells[ScreenRows][ScreenColumns];
    DrawState at;
};

// Appends to out the bytes that make the terminal show the screen's cells and
// put its cursor where the screen has it, and records that in the view.
void renderScreen(TerminalView& view, const ScreenModel& screen, const RenderOptions& options,
                  std::string& out);

// How many cells of a render's output the renderer would send: the cells
// that look different from the view's (tests and benchmarks count with it).
int changedCells(const TerminalView& view, const ScreenModel& screen);

} // namespace zx
