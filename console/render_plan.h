// The renderer's second step: of the ways of drawing a screen's segments
// (row after row, each row in its own order or one pen at a time, or the
// whole screen one pen at a time), the shortest, found by counting each
// through the same pieces of output that draw it.
#pragma once
#include <cstdint>

#include "console/render_draw.h"
#include "console/render_segments.h"

namespace zx::render {

// A segment of a row, for drawing the whole screen in one order.
struct Placed {
    std::uint8_t row;
    std::uint8_t index;
};

inline constexpr int MaxSegments = ScreenRows * ScreenColumns;

// One way of drawing the changed cells, chosen by its length before a byte
// is written, and that length.
struct DrawPlan {
    bool byColour = false;
    bool rowByColour[ScreenRows] = {};
    std::uint8_t rowOrder[ScreenRows][ScreenColumns]; // where rowByColour
    Placed wholeOrder[MaxSegments];                   // where byColour
    int wholeCount = 0;
    int bytes = 0;
};

// Works out the shortest way of drawing the segments from the state, each way
// ending with the cursor where the screen has it.
void planDrawing(DrawPlan& plan, const ScreenSegments& segments, const ScreenModel& screen, const RowText& text,
                 ColourDepth depth, const DrawState& start);

// Draws the segments as the plan says, and the cursor where the screen has
// it, into the sink.
template <class Sink>
void drawPlanned(Sink& sink, DrawState& at, ColourDepth depth, const ScreenModel& screen,
                 const ScreenSegments& segments, const DrawPlan& plan) {
    if (plan.byColour) {
        for (int i = 0; i < plan.wholeCount; ++i) {
            const Placed p = plan.wholeOrder[i];
            drawSegment(sink, at, depth, screen, p.row, segments.rows[p.row].items[p.index]);
        }
    } else {
        for (int row = 0; row < ScreenRows; ++row) {
            const RowSegments& rs = segments.rows[row];
            for (int i = 0; i < rs.count; ++i) {
                drawSegment(sink, at, depth, screen, row, rs.items[plan.rowByColour[row] ? plan.rowOrder[row][i] : i]);
            }
        }
    }
    moveTo(sink, at, screen.cursor.row, screen.cursor.col);
}

} // namespace zx::render
