#include "console/render_segments.h"

#include <algorithm>

#include "console/render_draw.h"

namespace zx::render {
namespace {

int blinkOf(std::uint8_t attr) { return blinksIn(attr) ? 1 : 0; }

// The changed cells of the row, left to right, in pieces of one pen each.
// Where fill is given, a piece goes on over a few cells it marks when the
// piece goes on after them: writing them is shorter than the jump.
void rowSegments(RowSegments& segments, const TerminalView& view, const ScreenModel& screen,
                 const RenderOptions& options, int row, const FillMask* fill) {
    const Cell* cells = screen.cells[row];
    // For each column: whether it differs; and from each column on, whether
    // anything differs, the run of blanks on one background that all need
    // sending, and how many cells differ if all of them to the end of the
    // row are blanks on one background (else -1).
    bool differsAt[ScreenColumns + 1];
    bool differsFrom[ScreenColumns + 1];
    int blanksFrom[ScreenColumns + 1];
    int blankEndFrom[ScreenColumns + 1];
    // From each changed blank: the blanks to send as one erase (0: none),
    // and whether the erase reaches the end of the row.
    int eraseRunAt[ScreenColumns + 1];
    bool eraseToEndAt[ScreenColumns + 1];
    differsAt[ScreenColumns] = false;
    differsFrom[ScreenColumns] = false;
    blanksFrom[ScreenColumns] = 0;
    blankEndFrom[ScreenColumns] = 0;
    eraseRunAt[ScreenColumns] = 0;
    eraseToEndAt[ScreenColumns] = false;
    const bool mayEraseToEnd = options.eraseInColour && options.screenFillsTerminal;
    const Cell* shown = view.cells[row];
    segments.count = 0;
    // A row the terminal shows as it is has nothing to send.
    if (view.known && std::equal(cells, cells + ScreenColumns, shown)) return;
    int nextBackground = -1; // of the cell right of col; none past the row's end
    for (int col = ScreenColumns - 1; col >= 0; --col) {
        const Cell now = cells[col];
        const Cell was = shown[col];
        const bool blank = showsBackgroundOnly(now);
        const int background = backgroundOf(now.attr);
        // As differs, spelled out: this is the renderer's innermost loop.
        const bool d = !view.known || (blank && showsBackgroundOnly(was) ? ((now.attr ^ was.attr) & BackgroundBits) != 0 : !(now == was));
        differsAt[col] = d;
        differsFrom[col] = d || differsFrom[col + 1];
        const bool sameBackground = background == nextBackground;
        nextBackground = background;
        blanksFrom[col] = d && blank ? 1 + (sameBackground ? blanksFrom[col + 1] : 0) : 0;
        const bool endBlank = blank && (col + 1 == ScreenColumns || sameBackground) && blankEndFrom[col + 1] >= 0;
        blankEndFrom[col] = endBlank ? blankEndFrom[col + 1] + (d ? 1 : 0) : -1;
        // From a changed blank, the rest of the row is erased at once where
        // it is all blanks of that background and more than "\e[K" of them
        // change. Else a blank run is sent as one erase when the erase and
        // the jump past it are shorter than the blanks (never for fewer
        // than four: an erase takes three bytes at least).
        eraseToEndAt[col] = mayEraseToEnd && blankEndFrom[col] > 3 && d;
        int run = 0;
        if (eraseToEndAt[col]) {
            run = ScreenColumns - col;
        } else if (options.eraseInColour && blanksFrom[col] >= 4) {
            const int blanks = blanksFrom[col];
            int cost = csiBytes(blanks);
            if (differsFrom[col + blanks]) cost += csiBytes(blanks);
            if (cost < blanks) run = blanks;
        }
        eraseRunAt[col] = run;
    }
    int col = 0;
    while (col < ScreenColumns) {
        if (!differsAt[col]) {
            ++col;
            continue;
        }
        Segment& seg = segments.items[segments.count++];
        seg = Segment{col, col, false, false, -1, backgroundOf(cells[col].attr), -1, col};
        if (const int run = eraseRunAt[col]; run > 0) {
            seg.erase = true;
            seg.toEnd = eraseToEndAt[col];
            seg.end = col + run;
            col += run;
            continue;
        }
        // Whether the changed cell at c can go on in this piece.
        auto continues = [&](int c) {
            const Cell cell = cells[c];
            if (backgroundOf(cell.attr) != seg.bg || (c > seg.begin && eraseRunAt[c] > 0)) return false;
            return showsBackgroundOnly(cell) || seg.fg < 0 ||
                   (seg.fg == foregroundOf(cell.attr) && seg.blink == blinkOf(cell.attr));
        };
        while (col < ScreenColumns) {
            if (!differsAt[col]) {
                int gapEnd = col;
                while (fill != nullptr && gapEnd < ScreenColumns && (*fill)[row][gapEnd] && !differsAt[gapEnd] &&
                       backgroundOf(cells[gapEnd].attr) == seg.bg) {
                    ++gapEnd;
                }
                const int gap = gapEnd - col;
                if (gap == 0 || gapEnd == ScreenColumns || !differsAt[gapEnd] || gap > csiBytes(gap) ||
                    !continues(gapEnd)) {
                    break;
                }
                col = gapEnd;
            }
            if (!continues(col)) break;
            const Cell cell = cells[col];
            if (!showsBackgroundOnly(cell) && seg.fg < 0) {
                seg.fg = foregroundOf(cell.attr);
                seg.blink = blinkOf(cell.attr);
                seg.firstInk = col;
            }
            ++col;
        }
        seg.end = col;
        if (seg.fg < 0) seg.firstInk = col;
    }
}

} // namespace

void segmentScreen(ScreenSegments& segments, const TerminalView& view, const ScreenModel& screen,
                   const RenderOptions& options, const FillMask* fill) {
    for (int row = 0; row < ScreenRows; ++row) rowSegments(segments.rows[row], view, screen, options, row, fill);
}

} // namespace zx::render
