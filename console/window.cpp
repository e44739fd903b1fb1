/*
 * Writes text and copies blocks of cells within rectangles of the screen model. setWindowArea
 * turns 1-based edges into the 0-based, inclusive Rect the other functions work on. The colour
 * setters change only window.attr, which later clears and writes put into cells. The cursor lives
 * in the screen model, so each writeInWindow goes on where the last one stopped.
 */
#include "console/window.h"

#include <algorithm>

namespace zx {

// std::clamp needs its lower bound not above the upper, so area must have top <= bottom and left
// <= right.
Position clampToWindow(Position p, Rect area) {
    return {std::clamp(p.row, area.top, area.bottom), std::clamp(p.col, area.left, area.right)};
}

bool setWindowArea(TextWindow& window, ScreenModel& screen, int left, int top, int right,
                   int bottom) {
    Rect r{left - 1, top - 1, right - 1, bottom - 1};
    // A refused area leaves both the window and the cursor as they were.
    if (!isOnScreen(r)) return false;
    window.area = r;
    screen.cursor = {r.top, r.left};
    return true;
}

void setWindowColour(TextWindow& window, int colour) {
    window.attr = static_cast<std::uint8_t>((window.attr & BackgroundBits) | (colour & (BlinkBit | ForegroundBits)));
}

void setWindowBackground(TextWindow& window, int colour) {
    // Masked before the shift, so higher bits of colour are dropped instead of landing elsewhere
    // in the attribute.
    window.attr = static_cast<std::uint8_t>((window.attr & (BlinkBit | ForegroundBits)) |
                                            ((colour & BaseColourBits) << BackgroundShift));
}

void clearTextWindow(const TextWindow& window, ScreenModel& screen) {
    fillRect(screen, window.area, Cell{' ', window.attr});
    screen.cursor = {window.area.top, window.area.left};
}

int writeInWindow(const TextWindow& window, ScreenModel& screen, const unsigned char* bytes,
                  std::size_t count) {
    const Rect& w = window.area;
    // The cursor may stand outside this window; clamping it first keeps every cell write below
    // inside the area.
    Position c = clampToWindow(screen.cursor, w);
    int bells = 0;
    auto down = [&] {
        if (c.row == w.bottom) {
            scrollUp(screen, w, Cell{' ', window.attr});
        } else {
            ++c.row;
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char b = bytes[i];
        switch (b) {
        case '\r':
            c.col = w.left;
            break;
        case '\n':
            // A line feed keeps the column; only a carriage return goes back to the left edge.
            down();
            break;
        case '\b':
            // Moves without erasing and stops at the left edge, never going up a row.
            if (c.col > w.left) --c.col;
            break;
        case 7:
            ++bells;
            break;
        default:
            screen.cells[c.row][c.col] = Cell{b, window.attr};
            // Wraps as soon as the last column is filled: three characters in a window three wide
            // leave the cursor on the next row, and filling the bottom right cell scrolls at once.
            if (c.col == w.right) {
                c.col = w.left;
                down();
            } else {
                ++c.col;
            }
            break;
        }
    }
    screen.cursor = c;
    return bells;
}

std::size_t rectBytes(Rect r) {
    // Two bytes a cell, character and attribute, with inclusive edges: 80 by 25 cells take 4000.
    return static_cast<std::size_t>(r.right - r.left + 1) * static_cast<std::size_t>(r.bottom - r.top + 1) * 2;
}

bool copyRectOut(const ScreenModel& screen, Rect r, std::span<std::uint8_t> buffer) {
    if (!isOnScreen(r) || buffer.size() < rectBytes(r)) return false;
    std::uint8_t* out = buffer.data();
    for (int row = r.top; row <= r.bottom; ++row) {
        for (int col = r.left; col <= r.right; ++col) {
            *out++ = screen.cells[row][col].ch;
            *out++ = screen.cells[row][col].attr;
        }
    }
    return true;
}

// Reads the layout copyRectOut writes, so a saved block can be put back at another place of the
// same width and height.
bool copyRectIn(ScreenModel& screen, Rect r, std::span<const std::uint8_t> buffer) {
    if (!isOnScreen(r) || buffer.size() < rectBytes(r)) return false;
    const std::uint8_t* in = buffer.data();
    for (int row = r.top; row <= r.bottom; ++row) {
        for (int col = r.left; col <= r.right; ++col) {
            screen.cells[row][col] = Cell{in[0], in[1]};
            in += 2;
        }
    }
    return true;
}

} // namespace zx
