// Direct window operations on the screen: the text window, its colours, and
// writes that wrap and scroll inside it. They share the screen's cursor with
// the output stream but not its attribute.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/screen_model.h"

namespace zx {

struct TextWindow {
    Rect area = FullScreen;
    std::uint8_t attr = DefaultAttribute;
};

// The one place where a position is held inside a window.
Position clampToWindow(Position p, Rect area);

// Columns and rows count from 1. Ignored unless 1 <= left <= right <= 80 and
// 1 <= top <= bottom <= 25; otherwise sets the window and puts the cursor at
// its top-left corner. Returns whether the window was set.
bool setWindowArea(TextWindow& window, ScreenModel& screen, int left, int top, int right,
                   int bottom);

// Foreground 0-15 and the blink bit 0x80; the background is kept.
void setWindowColour(TextWindow& window, int colour);
// Background 0-7; the rest is kept.
void setWindowBackground(TextWindow& window, int colour);

void clearTextWindow(const TextWindow& window, ScreenModel& screen);

// Writes bytes at the cursor, a byte per cell, wrapping at the window's right
// edge and scrolling the window up below its bottom row. CR goes to the left
// edge, LF a row down, Backspace a column left (not past the edge), and the
// bell writes nothing. Returns how many bells were in the bytes.
int writeInWindow(const TextWindow& window, ScreenModel& screen, const unsigned char* bytes,
                  std::size_t count);

// Bytes a saved rectangle needs: two a cell, character then attribute.
std::size_t rectBytes(Rect r);

// Copies the cells of r, row by row, into buffer. False, nothing copied,
// unless r is on the screen, ordered, and the buffer is large enough.
bool copyRectOut(const ScreenModel& screen, Rect r, std::span<std::uint8_t> buffer);
// Writes a saved rectangle back; refused the same way.
bool copyRectIn(ScreenModel& screen, Rect r, std::span<const std::uint8_t> buffer);

} // namespace zx
