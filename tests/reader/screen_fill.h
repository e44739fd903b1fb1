// A screen with something different in every cell, to see what a pop-up
// covers and what it gives back.
#pragma once
#include <string>

#include "console/console.h"
#include "console/screen_model.h"

namespace zx::testing {

// Fills the screen through the stream: every row its own letters and
// colours. The last cell stays blank, so the screen does not scroll.
inline ScreenModel fillScreen() {
    std::string text = "\x1b[2J";
    for (int row = 0; row < ScreenRows; ++row) {
        text += "\x1b[" + std::to_string(row + 1) + ";1H\x1b[0;3" + std::to_string(row % 8) + ";4" +
                std::to_string((row + 3) % 8) + "m";
        int width = row == ScreenRows - 1 ? ScreenColumns - 1 : ScreenColumns;
        for (int col = 0; col < width; ++col) text += static_cast<char>('!' + (row * 7 + col) % 90);
    }
    writeText(text.c_str());
    return consoleScreen();
}

// The cell of a screen at a column and row counted from 1.
inline Cell cellAt(const ScreenModel& s, int column, int row) { return s.cells[row - 1][column - 1]; }

} // namespace zx::testing
