#include "console/terminal_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "console/render_draw.h"
#include "console/render_plan.h"
#include "console/render_segments.h"

namespace zx {
namespace {

using namespace render;

// The background to clear the whole terminal in before drawing, or -1 where
// that is not to be tried: the most common one of the screen's blanks, where
// every cell that is not such a blank is to be sent anyway.
int clearingBackground(const TerminalView& view, const ScreenModel& screen, const RenderOptions& options) {
    if (!options.eraseInColour || !options.screenFillsTerminal) return -1;
    int count[8] = {};
    for (const auto& r : screen.cells) {
        for (Cell c : r) {
            if (showsBackgroundOnly(c)) ++count[backgroundOf(c.attr)];
        }
    }
    const int bg = static_cast<int>(std::max_element(std::begin(count), std::end(count)) - std::begin(count));
    if (count[bg] == 0) return -1;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col < ScreenColumns; ++col) {
            const Cell c = screen.cells[row][col];
            if (!(showsBackgroundOnly(c) && backgroundOf(c.attr) == bg) && !differs(view, screen, row, col)) return -1;
        }
    }
    return bg;
}

// The view as the drawn segments leave it: each run's cells, each erase's
// first cell over the cells it erases.
void recordDrawn(TerminalView& view, const ScreenModel& screen, const ScreenSegments& segments) {
    for (int row = 0; row < ScreenRows; ++row) {
        const RowSegments& rs = segments.rows[row];
        for (int i = 0; i < rs.count; ++i) {
            const Segment& seg = rs.items[i];
            const Cell* from = screen.cells[row];
            if (seg.erase) {
                std::fill(view.cells[row] + seg.begin, view.cells[row] + seg.end, from[seg.begin]);
            } else {
                std::copy(from + seg.begin, from + seg.end, view.cells[row] + seg.begin);
            }
        }
    }
    view.known = true;
}

// Where the sanitizers are on, every render checks that it wrote the bytes
// its plan counted: a piece of output that counts other than it writes would
// make the renderer choose its ways of drawing on wrong lengths.
void checkDrawn(std::size_t written, int planned) {
#ifdef ZX_CHECK_RENDER_PLAN
    if (written != static_cast<std::size_t>(planned)) {
        std::fprintf(stderr, "terminal renderer: the plan counted %d bytes, the drawing wrote %zu\n", planned,
                     written);
        std::abort();
    }
#else
    (void)written;
    (void)planned;
#endif
}

// The working storage of one render: some 140 KB, kept off the stack (a run
// under a small stack limit would die on its first draw) and reused from one
// render to the next, so drawing allocates nothing.
struct RenderWork {
    RowText text;
    ScreenSegments plainSegments;
    DrawPlan plain;
    FillMask fill;
    TerminalView clearedView;
    ScreenSegments clearedSegments;
    DrawPlan cleared;
};

RenderWork& renderWork() {
    thread_local const std::unique_ptr<RenderWork> work = std::make_unique<RenderWork>();
    return *work;
}

} // namespace

void renderScreen(TerminalView& view, const ScreenModel& screen, const RenderOptions& options,
                  std::string& out) {
    const ColourDepth depth = options.depth;
    RenderWork& work = renderWork();
    RowText& text = work.text;
    measureRows(text, screen);
    // Drawn on what the terminal shows, after clearing it to the default
    // colours where that is not known.
    ByteCount plainBytes{&text};
    DrawState plainStart = view.at;
    if (!view.known) startFresh(plainBytes, plainStart);
    ScreenSegments& plainSegments = work.plainSegments;
    segmentScreen(plainSegments, view, screen, options, nullptr);
    DrawPlan& plain = work.plain;
    planDrawing(plain, plainSegments, screen, text, depth, plainStart);
    const int plainCost = plainBytes.bytes + plain.bytes;

    const std::size_t before = out.size();
    ByteWriter writer{out};
    // Or the whole terminal cleared in the most common background and only
    // what differs from that drawn, where that is shorter and clears no cell
    // that stays as it is.
    const int bg = clearingBackground(view, screen, options);
    if (bg >= 0) {
        const Cell clearCell{' ', static_cast<std::uint8_t>(bg << BackgroundShift)};
        ByteCount clearedBytes{&text};
        DrawState clearedStart = view.at;
        if (!view.known) startColoured(clearedBytes, clearedStart, depth, bg);
        clearAll(clearedBytes, clearedStart, depth, clearCell);
        // The blanks the clear puts in place of changed cells may be written
        // again where that spares a jump.
        FillMask& fill = work.fill;
        for (int row = 0; row < ScreenRows; ++row) {
            for (int col = 0; col < ScreenColumns; ++col) fill[row][col] = differs(view, screen, row, col);
        }
        TerminalView& clearedView = work.clearedView;
        clearedView.known = true;
        for (auto& r : clearedView.cells) std::fill(std::begin(r), std::end(r), clearCell);
        ScreenSegments& clearedSegments = work.clearedSegments;
        segmentScreen(clearedSegments, clearedView, screen, options, &fill);
        DrawPlan& cleared = work.cleared;
        planDrawing(cleared, clearedSegments, screen, text, depth, clearedStart);
        const int clearedCost = clearedBytes.bytes + cleared.bytes;
        if (clearedCost < plainCost) {
            out.reserve(before + static_cast<std::size_t>(clearedCost));
            if (!view.known) startColoured(writer, view.at, depth, bg);
            clearAll(writer, view.at, depth, clearCell);
            for (auto& r : view.cells) std::fill(std::begin(r), std::end(r), clearCell);
            drawPlanned(writer, view.at, depth, screen, clearedSegments, cleared);
            recordDrawn(view, screen, clearedSegments);
            checkDrawn(out.size() - before, clearedCost);
            return;
        }
    }
    out.reserve(before + static_cast<std::size_t>(plainCost));
    if (!view.known) startFresh(writer, view.at);
    drawPlanned(writer, view.at, depth, screen, plainSegments, plain);
    recordDrawn(view, screen, plainSegments);
    checkDrawn(out.size() - before, plainCost);
}

int changedCells(const TerminalView& view, const ScreenModel& screen) {
    int count = 0;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col < ScreenColumns; ++col) {
            if (differs(view, screen, row, col)) ++count;
        }
    }
    return count;
}

} // namespace zx
