// The screen as the help pop-up leaves it: the help text of its kind in black
// on cyan over the cells it covers, the cursor at the box's last row.
#pragma once
#include <cstdint>

#include "console/help_popup.h"
#include "console/screen_model.h"

namespace zx::testing {

inline ScreenModel withHelpOver(ScreenModel screen, HelpKind kind) {
    const char* text = helpText(kind);
    for (int row = 0; row < HelpTextRows; ++row)
        for (int col = 0; col < HelpColumns; ++col)
            screen.cells[HelpBox.top - 1 + row][HelpBox.left - 1 + col] =
                Cell{static_cast<std::uint8_t>(text[row * HelpColumns + col]), 0x30};
    screen.cursor = Position{HelpBox.bottom - 1, HelpBox.left - 1};
    return screen;
}

} // namespace zx::testing
