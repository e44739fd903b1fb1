/*
 * Applies a byte stream of CP437 text and ANSI escape sequences to a screen model. Each byte goes
 * through the parser held in the console state, and the resulting event prints a cell, moves the
 * cursor or runs a completed sequence. The rendition, saved cursor and parser state live in the
 * console and carry over between calls, so a sequence may be split across writes. Cells are
 * indexed with no bounds check, so every cursor change here has to leave the cursor on the screen.
 */
#include "console/ansi_console.h"

#include <algorithm>

namespace zx {
namespace {

// The row a scroll brings in at the bottom is blank in light grey on black,
// as on a DOS console, whatever the current rendition.
void lineFeed(ScreenModel& screen, AnsiConsole& console) {
    // On the bottom row the cursor stays put and the content moves up instead; the column is kept
    // in both cases, so only a CR returns it to 0.
    if (screen.cursor.row == ScreenRows - 1) {
        scrollUp(screen, FullScreen, Cell{' ', DefaultAttribute});
        ++console.scrolls;
    } else {
        ++screen.cursor.row;
    }
}

void moveBy(ScreenModel& screen, int rows, int cols) {
    screen.cursor = clampToScreen({screen.cursor.row + rows, screen.cursor.col + cols});
}

// A count of 0 still moves by one.
int countOf(const AnsiParser& p) { return std::max<int>(1, ansiParam(p, 0)); }

void applySequence(ScreenModel& screen, AnsiConsole& console, std::uint8_t final) {
    const AnsiParser& p = console.parser;
    switch (sequenceForm(final).sequence) {
    case ConsoleSequence::EraseScreen:
        // Only parameter 2 erases; other values leave both cells and cursor alone. The blanks take
        // the current rendition, unlike those of a scroll.
        if (ansiParam(p, 0) == 2) {
            fillRect(screen, FullScreen, Cell{' ', console.rendition});
            screen.cursor = {};
        }
        break;
    case ConsoleSequence::EraseToRowEnd:
        fillRect(screen,
                 Rect{screen.cursor.col, screen.cursor.row, ScreenColumns - 1, screen.cursor.row},
                 Cell{' ', console.rendition});
        break;
    case ConsoleSequence::CursorPosition:
        // Parameters are row then column, counted from 1: 5;10 gives row 4, column 9, and 0 is
        // taken as 1.
        screen.cursor = clampToScreen({std::max<int>(1, ansiParam(p, 0)) - 1,
                                       std::max<int>(1, ansiParam(p, 1)) - 1});
        break;
    case ConsoleSequence::CursorUp:
        moveBy(screen, -countOf(p), 0);
        break;
    case ConsoleSequence::CursorDown:
        moveBy(screen, countOf(p), 0);
        break;
    case ConsoleSequence::CursorForward:
        moveBy(screen, 0, countOf(p));
        break;
    case ConsoleSequence::CursorBack:
        moveBy(screen, 0, -countOf(p));
        break;
    case ConsoleSequence::SaveCursor:
        console.saved = screen.cursor;
        break;
    case ConsoleSequence::RestoreCursor:
        screen.cursor = console.saved;
        break;
    case ConsoleSequence::Rendition:
        if (p.paramCount == 0) {
            console.rendition = applyRendition(console.rendition, 0);
        } else {
            // Applied left to right, so order matters: 0;1;34 resets, then sets bright and blue,
            // while 1;0 ends at the default.
            for (int i = 0; i < p.paramCount; ++i) {
                console.rendition = applyRendition(console.rendition, p.params[i]);
            }
        }
        break;
    case ConsoleSequence::None:
        break; // not a sequence of this console: skipped
    }
}

} // namespace

std::uint8_t applyRendition(std::uint8_t attr, unsigned parameter) {
    if (parameter == 0) return DefaultAttribute;
    if (parameter == 1) return attr | BrightBit;
    if (parameter == 5) return attr | BlinkBit;
    if (parameter >= 30 && parameter <= 37) {
        // Replaces only the base colour bits, so a bright or blink set earlier survives a colour
        // change.
        return static_cast<std::uint8_t>((attr & ~BaseColourBits) | AnsiPcColour[parameter - 30]);
    }
    if (parameter >= 40 && parameter <= 47) {
        return static_cast<std::uint8_t>((attr & ~BackgroundBits) | (AnsiPcColour[parameter - 40] << BackgroundShift));
    }
    return attr;
}

namespace {

// One byte through the parser onto the screen.
AnsiEvent applyByte(ScreenModel& screen, AnsiConsole& console, unsigned char b) {
    const AnsiEvent event = ansiFeed(console.parser, b);
    switch (event.kind) {
    case AnsiEventKind::Print: {
        Position& c = screen.cursor;
        screen.cells[c.row][c.col] = Cell{event.byte, console.rendition};
        // A character in the last column moves the cursor on at once.
        if (++c.col == ScreenColumns) {
            // After 80 characters the cursor is already on the next row, so a CR LF that follows
            // moves down one more.
            c.col = 0;
            lineFeed(screen, console);
        }
        break;
    }
    case AnsiEventKind::Control:
        if (event.byte == '\r') {
            screen.cursor.col = 0;
        } else {
            lineFeed(screen, console);
        }
        break;
    case AnsiEventKind::Sequence:
        applySequence(screen, console, event.byte);
        break;
    case AnsiEventKind::None:
        break;
    }
    return event;
}

} // namespace

// The event is returned after the screen is updated, letting a caller tell a printed byte from a
// control or sequence byte.
AnsiEvent ansiApply(ScreenModel& screen, AnsiConsole& console, unsigned char b) {
    return applyByte(screen, console, b);
}

// The console's hot path: the parser and applyByte are inlined into its loop
// (flatten), as they were when the loop was written out here.
[[gnu::flatten]] void ansiWrite(ScreenModel& screen, AnsiConsole& console, const unsigned char* bytes,
                                std::size_t count) {
    const unsigned char* end = bytes + count;
    for (const unsigned char* p = bytes; p < end; ++p) applyByte(screen, console, *p);
}

} // namespace zx
