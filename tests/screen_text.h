// Small readers of a screen model for tests.
#pragma once
#include <string>

#include "console/screen_model.h"

namespace zx::testing {

// The characters of one row from a column on (both 0-based), trailing
// blanks removed.
inline std::string rowText(const ScreenModel& s, int row, int fromCol = 0) {
    std::string text;
    for (int col = fromCol; col < ScreenColumns; ++col) text += static_cast<char>(s.cells[row][col].ch);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

inline bool sameCells(const ScreenModel& a, const ScreenModel& b) {
    for (int r = 0; r < ScreenRows; ++r)
        for (int c = 0; c < ScreenColumns; ++c)
            if (!(a.cells[r][c] == b.cells[r][c])) return false;
    return true;
}

} // namespace zx::testing
