/*
 * Changes the screen's cells in place. fillRect and scrollUp index by the rectangle's edges, so it
 * must be one isOnScreen accepts.
 */
#include "console/screen_model.h"

#include <algorithm>
#include <cstring>

namespace zx {

Position clampToScreen(Position p) {
    return {std::clamp(p.row, 0, ScreenRows - 1), std::clamp(p.col, 0, ScreenColumns - 1)};
}

bool isOnScreen(Rect r) {
    return r.left >= 0 && r.left <= r.right && r.right < ScreenColumns && r.top >= 0 &&
           r.top <= r.bottom && r.bottom < ScreenRows;
}

void resetScreen(ScreenModel& screen) {
    fillRect(screen, FullScreen, Cell{});
    screen.cursor = {};
}

void fillRect(ScreenModel& screen, Rect r, Cell fill) {
    for (int row = r.top; row <= r.bottom; ++row) {
        // The + 1 turns the inclusive right edge into std::fill's exclusive end.
        std::fill(&screen.cells[row][r.left], &screen.cells[row][r.right] + 1, fill);
    }
}

void scrollUp(ScreenModel& screen, Rect r, Cell fill) {
    const std::size_t width = static_cast<std::size_t>(r.right - r.left + 1) * sizeof(Cell);
    // Top to bottom, so each row is copied before it is overwritten; a one-row rectangle skips
    // this and is only filled.
    for (int row = r.top; row < r.bottom; ++row) {
        std::memcpy(&screen.cells[row][r.left], &screen.cells[row + 1][r.left], width);
    }
    std::fill(&screen.cells[r.bottom][r.left], &screen.cells[r.bottom][r.right] + 1, fill);
}

} // namespace zx
