#include "console/render_plan.h"

#include <algorithm>

namespace zx::render {
namespace {

// A segment's place in the order by pen: the background the terminal has
// first, then the others from 0 up; within a background the blanks, then the
// foreground the terminal has, then the others from 0 up; then by blink.
constexpr int PenRanks = 9 * 18 * 3;

int penRank(const Segment& s, const DrawState& at) {
    const int bgRank = s.bg == at.background ? 0 : 1 + s.bg;
    const int fgRank = s.fg < 0 ? 0 : (s.fg == at.foreground ? 1 : 2 + s.fg);
    return (bgRank * 18 + fgRank) * 3 + (s.blink + 1);
}

// Orders the segments by pen, keeping their order (left to right, top to
// bottom) within a pen.
// False when the order was so already.
bool sortByPen(Placed* order, int count, const ScreenSegments& segments, const DrawState& at) {
    if (count <= ScreenColumns) {
        // A row's few: sorted in place, equal ranks kept in order.
        int ranks[ScreenColumns];
        bool moved = false;
        for (int i = 0; i < count; ++i) {
            const Placed p = order[i];
            const int rank = penRank(segments.rows[p.row].items[p.index], at);
            int j = i;
            while (j > 0 && ranks[j - 1] > rank) {
                ranks[j] = ranks[j - 1];
                order[j] = order[j - 1];
                --j;
                moved = true;
            }
            ranks[j] = rank;
            order[j] = p;
        }
        return moved;
    }
    int starts[PenRanks + 1] = {};
    std::uint16_t ranks[MaxSegments];
    Placed sorted[MaxSegments];
    for (int i = 0; i < count; ++i) {
        const Placed p = order[i];
        ranks[i] = static_cast<std::uint16_t>(penRank(segments.rows[p.row].items[p.index], at));
        ++starts[ranks[i] + 1];
    }
    for (int r = 0; r < PenRanks; ++r) starts[r + 1] += starts[r];
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        const int to = starts[ranks[i]]++;
        sorted[to] = order[i];
        moved = moved || to != i;
    }
    std::copy(sorted, sorted + count, order);
    return moved;
}

} // namespace

void measureRows(RowText& text, const ScreenModel& screen) {
    const RenderTables& tables = renderTables();
    for (int row = 0; row < ScreenRows; ++row) {
        text.utf8Before[row][0] = 0;
        for (int col = 0; col < ScreenColumns; ++col) {
            text.utf8Before[row][col + 1] = text.utf8Before[row][col] + tables.utf8[screen.cells[row][col].ch].length;
        }
    }
}

// Works out the shorter way of drawing from the state, each way ending with
// the cursor where the screen has it.
void planDrawing(DrawPlan& plan, const ScreenSegments& segments, const ScreenModel& screen, const RowText& text,
                 ColourDepth depth, const DrawState& start) {
    // The bytes of drawing the segment from the state, which it moves on.
    auto segmentBytes = [&](DrawState& at, int row, const Segment& seg) {
        ByteCount count{&text};
        drawSegment(count, at, depth, screen, row, seg);
        return count.bytes;
    };
    auto moveBytes = [](DrawState& at, int row, int col) {
        ByteCount count;
        moveTo(count, at, row, col);
        return count.bytes;
    };
    DrawState rows = start;
    int rowsCost = 0;
    Placed order[ScreenColumns];
    for (int row = 0; row < ScreenRows; ++row) {
        const RowSegments& r = segments.rows[row];
        plan.rowByColour[row] = false;
        if (r.count == 0) continue;
        DrawState inOrder = rows;
        int inOrderCost = 0;
        for (int i = 0; i < r.count; ++i) inOrderCost += segmentBytes(inOrder, row, r.items[i]);
        if (r.count > 2) {
            for (int i = 0; i < r.count; ++i) order[i] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(i)};
            // In the order it has already, by pen is the same drawing, and
            // only a shorter one is taken.
            if (!sortByPen(order, r.count, segments, rows)) {
                rowsCost += inOrderCost;
                rows = inOrder;
                continue;
            }
            DrawState grouped = rows;
            int groupedCost = 0;
            for (int i = 0; i < r.count; ++i) groupedCost += segmentBytes(grouped, row, r.items[order[i].index]);
            if (groupedCost < inOrderCost) {
                plan.rowByColour[row] = true;
                for (int i = 0; i < r.count; ++i) plan.rowOrder[row][i] = order[i].index;
                rowsCost += groupedCost;
                rows = grouped;
                continue;
            }
        }
        rowsCost += inOrderCost;
        rows = inOrder;
    }
    rowsCost += moveBytes(rows, screen.cursor.row, screen.cursor.col);

    plan.wholeCount = 0;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int i = 0; i < segments.rows[row].count; ++i) {
            plan.wholeOrder[plan.wholeCount++] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(i)};
        }
    }
    const bool anyRowByColour = std::find(std::begin(plan.rowByColour), std::end(plan.rowByColour), true) !=
                                std::end(plan.rowByColour);
    // Already in order and every row drawn in its order: the same drawing.
    if (!sortByPen(plan.wholeOrder, plan.wholeCount, segments, start) && !anyRowByColour) {
        plan.byColour = false;
        plan.bytes = rowsCost;
        return;
    }
    DrawState whole = start;
    int wholeCost = 0;
    for (int i = 0; i < plan.wholeCount; ++i) {
        const Placed p = plan.wholeOrder[i];
        wholeCost += segmentBytes(whole, p.row, segments.rows[p.row].items[p.index]);
    }
    wholeCost += moveBytes(whole, screen.cursor.row, screen.cursor.col);

    plan.byColour = wholeCost < rowsCost;
    plan.bytes = plan.byColour ? wholeCost : rowsCost;
}

} // namespace zx::render
