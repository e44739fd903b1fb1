// A screen with something different in every cell, to see what a pop-up
// covers and what it gives back, and readers of what the pop-ups draw.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/help_popup.h"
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

// Black on cyan.
inline constexpr std::uint8_t HelpAttribute = 0x30;

// The box as the help pop-up draws it over `under`: the text in rows 4 to 20,
// black on cyan; row 21 and every cell outside the box as they were.
inline void expectHelpBoxOver(const ScreenModel& shown, const ScreenModel& under, HelpKind kind) {
    const char* text = helpText(kind);
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            bool inText = row >= 4 && row <= 20 && col >= 17 && col <= 65;
            Cell expected = inText ? Cell{static_cast<std::uint8_t>(text[(row - 4) * 49 + (col - 17)]), HelpAttribute}
                                   : cellAt(under, col, row);
            ASSERT_EQ(cellAt(shown, col, row), expected) << "column " << col << ", row " << row;
        }
    }
}

} // namespace zx::testing
