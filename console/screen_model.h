// The 80x25 text screen: cells and one cursor, nothing else.
#pragma once
#include <cstdint>

namespace zx {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

// PC text attribute: bits 0-3 foreground (0-15, bit 3 bright), bits 4-6
// background (0-7), bit 7 blink. The one place these bits are spelled out.
inline constexpr std::uint8_t DefaultAttribute = 0x07; // light grey on black
inline constexpr std::uint8_t ForegroundBits = 0x0F;
inline constexpr std::uint8_t BrightBit = 0x08;
inline constexpr std::uint8_t BaseColourBits = 0x07; // a colour 0-7, without bright
inline constexpr std::uint8_t BackgroundBits = 0x70;
inline constexpr int BackgroundShift = 4;
inline constexpr std::uint8_t BlinkBit = 0x80;

constexpr int foregroundOf(std::uint8_t attr) { return attr & ForegroundBits; }
constexpr int backgroundOf(std::uint8_t attr) { return (attr & BackgroundBits) >> BackgroundShift; }
constexpr bool blinksIn(std::uint8_t attr) { return (attr & BlinkBit) != 0; }
constexpr bool isBright(std::uint8_t attr) { return (attr & BrightBit) != 0; }
// The foreground's colour 0-7, bright or not.
constexpr int baseColourOf(std::uint8_t attr) { return attr & BaseColourBits; }
// The attribute's background bits alone, in their place.
constexpr std::uint8_t backgroundBitsOf(std::uint8_t attr) { return attr & BackgroundBits; }
// Foreground 0-15, background 0-7.
constexpr std::uint8_t attributeOf(int foreground, int background, bool blink = false) {
    return static_cast<std::uint8_t>((blink ? BlinkBit : 0) | (background << BackgroundShift) | foreground);
}

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = DefaultAttribute;
    friend bool operator==(Cell, Cell) = default;
};

// Screen positions count from 0 inside the program; the interfaces that take
// columns and rows from 1 convert at their edge.
struct Position {
    int row = 0;
    int col = 0;
    friend bool operator==(Position, Position) = default;
};

// An inclusive rectangle of cells, 0-based.
struct Rect {
    int left = 0;
    int top = 0;
    int right = ScreenColumns - 1;
    int bottom = ScreenRows - 1;
    friend bool operator==(Rect, Rect) = default;
};

inline constexpr Rect FullScreen{0, 0, ScreenColumns - 1, ScreenRows - 1};

struct ScreenModel {
    Cell cells[ScreenRows][ScreenColumns];
    Position cursor;
};

// The one place where a position is held to the screen's edges.
Position clampToScreen(Position p);

// True when the rectangle lies on the screen and is ordered.
bool isOnScreen(Rect r);

// Blank screen in the default attribute, cursor at the top left.
void resetScreen(ScreenModel& screen);

// Fills every cell of the rectangle (assumed on the screen).
void fillRect(ScreenModel& screen, Rect r, Cell fill);

// Moves the rows of the rectangle up by one and fills its bottom row.
void scrollUp(ScreenModel& screen, Rect r, Cell fill);

} // namespace zx
