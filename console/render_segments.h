// The renderer's first step: the cells of each row that look different from
// what the terminal shows, cut into segments that each need one pen.
#pragma once
#include "console/screen_model.h"
#include "console/terminal_renderer.h"

namespace zx::render {

// A cell that shows a plain blank, of which only the background can be seen.
constexpr bool showsBackgroundOnly(Cell c) { return c.ch == ' ' || c.ch == 0; }

// Whether the cell the screen has looks different from the one the view shows
// (all do where the view is not known).
inline bool differs(const TerminalView& view, const ScreenModel& screen, int row, int col) {
    if (!view.known) return true;
    const Cell a = view.cells[row][col];
    const Cell b = screen.cells[row][col];
    if (showsBackgroundOnly(a) && showsBackgroundOnly(b)) return backgroundOf(a.attr) != backgroundOf(b.attr);
    return !(a == b);
}

// A piece of a row to send with one pen: cells [begin, end), put one by one
// or, for a run of blanks, erased at once (toEnd: the run reaches the end of
// the row and is erased to there). fg and blink are -1 where only blanks are
// in it (they show their background only).
struct Segment {
    int begin;
    int end;
    bool erase;
    bool toEnd;
    int fg;
    int bg;
    int blink;
    int firstInk; // the first cell that is no blank, or end
};

// Filled by rowSegments: only the first count items are set.
struct RowSegments {
    Segment items[ScreenColumns];
    int count;
};

// The segments of each row of the screen against what the view shows.
struct ScreenSegments {
    RowSegments rows[ScreenRows];
};

// Cells the terminal shows right that may still be written, to spare a
// jump over them: blanks a clear has just put there in place of changed ones.
using FillMask = bool[ScreenRows][ScreenColumns];

// The changed cells of every row, left to right, in pieces of one pen each.
// Where fill is given, a piece goes on over a few cells it marks when the
// piece goes on after them: writing them is shorter than the jump.
void segmentScreen(ScreenSegments& segments, const TerminalView& view, const ScreenModel& screen,
                   const RenderOptions& options, const FillMask* fill);

} // namespace zx::render
