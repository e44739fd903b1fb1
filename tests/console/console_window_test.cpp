/*
 * Exercises the text window directly on a ScreenModel, with no stream in between. The TextWindow
 * holds the area and colours, the ScreenModel the cells and the one cursor, so most calls need
 * both. The tests go from choosing an area and colours, through writing with wrap, scroll,
 * backspace and bell, to copying rectangles out and back. setWindowArea takes columns and rows
 * from 1, while Rect and the cursor count from 0; both include their last column and row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/window.h"
#include "tests/screen_text.h"

namespace zx {
namespace {

using zx::testing::rowText;
using zx::testing::sameCells;

struct Fixture {
    ScreenModel screen;
    TextWindow window;
    Fixture() { resetScreen(screen); }
    // Returns what writeInWindow returns, the number of bells met in the bytes.
    int write(const std::string& bytes) {
        return writeInWindow(window, screen, reinterpret_cast<const unsigned char*>(bytes.data()),
                             bytes.size());
    }
    // The dialog's box: columns 13 to 54, rows 6 to 14, black on light grey.
    void dialogBox() {
        ASSERT_TRUE(setWindowArea(window, screen, 13, 6, 54, 14));
        setWindowColour(window, 0);
        setWindowBackground(window, 7);
        // Comes last because it fills the box with the colours set just before; it also leaves the
        // cursor in the box's top left cell.
        clearTextWindow(window, screen);
    }
};

TEST(Window, SetWindowRefusesBadRectangles) {
    Fixture f;
    f.screen.cursor = {3, 3};
    // Left, top, right, bottom. The entries cover a zero, a column or row past the edge, right
    // before left, bottom before top, and a negative.
    const int bad[][4] = {{0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26},
                          {10, 1, 9, 25}, {1, 10, 80, 9}, {-5, 1, 80, 25}};
    for (const auto& r : bad) {
        EXPECT_FALSE(setWindowArea(f.window, f.screen, r[0], r[1], r[2], r[3]));
        EXPECT_EQ(f.window.area, FullScreen);
        EXPECT_EQ(f.screen.cursor, (Position{3, 3})) << "an ignored window leaves the cursor";
    }
    EXPECT_TRUE(setWindowArea(f.window, f.screen, 17, 4, 65, 21));
    // An accepted window moves the cursor to its top left cell: column 17, row 4 is {3, 16} from
    // 0.
    EXPECT_EQ(f.screen.cursor, (Position{3, 16}));
    EXPECT_TRUE(setWindowArea(f.window, f.screen, 80, 25, 80, 25)) << "a one-cell window is valid";
}

TEST(Window, ColoursSetForegroundBlinkAndBackgroundApart) {
    Fixture f;
    setWindowBackground(f.window, 3);
    setWindowColour(f.window, 0);
    EXPECT_EQ(f.window.attr, 0x30);
    setWindowColour(f.window, 0x84);
    // 0x84 is blink plus red; with background 3 in between that makes 0x80 | 0x30 | 0x04.
    EXPECT_EQ(f.window.attr, 0xB4);
    setWindowBackground(f.window, 7);
    EXPECT_EQ(f.window.attr, 0xF4);
    setWindowColour(f.window, 15);
    // Blink belongs to the text colour: 15 comes without 0x80, so the blink set earlier goes while
    // background 7 stays.
    EXPECT_EQ(f.window.attr, 0x7F);
}

TEST(Window, ClearFillsOnlyTheWindow) {
    Fixture f;
    f.dialogBox();
    EXPECT_EQ(f.screen.cells[5][12], (Cell{' ', 0x70}));
    EXPECT_EQ(f.screen.cells[13][53], (Cell{' ', 0x70}));
    // One column left of the box, and below it one row under the box: both must still be
    // untouched.
    EXPECT_EQ(f.screen.cells[5][11], Cell{});
    EXPECT_EQ(f.screen.cells[14][12], Cell{});
    EXPECT_EQ(f.screen.cursor, (Position{5, 12}));
}

TEST(Window, WrapsAfterTheRightEdgeAtOnce) {
    Fixture f;
    f.dialogBox();
    f.write("\n\r\n\r\n\r\n\r\n\r       "); // the name begins on row 6, column 8
    // The box is 42 columns wide. The name starts at index 19, so 34 characters fill 19 to 52 and
    // leave the cursor on 53, the last column.
    f.write(std::string(34, 'a'));
    EXPECT_EQ(f.screen.cursor, (Position{10, 53})) << "the 35th character goes in column 42";
    f.write("b");
    EXPECT_EQ(f.screen.cells[10][53].ch, 'b');
    EXPECT_EQ(f.screen.cursor, (Position{11, 12})) << "and the cursor is at once on row 7";
    f.write("c");
    EXPECT_EQ(f.screen.cells[11][12].ch, 'c');
}

TEST(Window, ScrollsInsideTheWindowPastTheBottomRow) {
    Fixture f;
    f.screen.cells[15][20] = Cell{'#', 0x1F}; // below the box: must not move
    f.dialogBox();
    f.write("first");
    // Eight line breaks lead from the first to the last of the nine rows, index 5 to 13, so
    // nothing has scrolled yet; one more break must do it.
    f.write("\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\rlast"); // row 9 of the box
    EXPECT_EQ(rowText(f.screen, 5, 12), "first");
    f.write("\n\r");
    EXPECT_EQ(rowText(f.screen, 5, 12), "") << "row 1 scrolled away";
    EXPECT_EQ(rowText(f.screen, 12, 12), "last");
    EXPECT_EQ(f.screen.cells[13][12], (Cell{' ', 0x70})) << "new bottom row in window colours";
    EXPECT_EQ(f.screen.cursor, (Position{13, 12}));
    EXPECT_EQ(f.screen.cells[15][20], (Cell{'#', 0x1F}));
    EXPECT_EQ(f.screen.cells[4][12], Cell{}) << "nothing above the box changes";
}

TEST(Window, BackspaceStopsAtTheLeftEdgeAndErasesNothing) {
    Fixture f;
    f.dialogBox();
    f.write("ab\b");
    EXPECT_EQ(f.screen.cursor, (Position{5, 13}));
    EXPECT_EQ(f.screen.cells[5][13].ch, 'b');
    f.write("\b\b\b");
    EXPECT_EQ(f.screen.cursor, (Position{5, 12}));
    // Since backspace erases nothing, a blank followed by another backspace is what clears a cell.
    f.write(" \b");
    EXPECT_EQ(f.screen.cells[5][12].ch, ' ');
    EXPECT_EQ(f.screen.cursor, (Position{5, 12}));
}

TEST(Window, BellWritesNoCellAndIsCounted) {
    Fixture f;
    f.dialogBox();
    // The literal is split so that the b is not read as part of the hex escape.
    EXPECT_EQ(f.write("a\x07\x07" "b"), 2);
    EXPECT_EQ(rowText(f.screen, 5, 12), "ab");
}

TEST(Window, CursorOutsideTheWindowIsBroughtIn) {
    Fixture f;
    f.dialogBox();
    f.screen.cursor = {24, 0}; // where the stream left it
    f.write("x");
    // Row 25, column 1 lies below and to the left of the box, so the cursor goes to the nearest
    // cell inside: bottom row, left column.
    EXPECT_EQ(f.screen.cells[13][12].ch, 'x');
}

TEST(Window, HelpTextOfSeventeenRowsLandsWithoutScrolling) {
    Fixture f;
    f.screen.cells[20][16] = Cell{'S', 0x4E}; // the spare row keeps what it had
    ASSERT_TRUE(setWindowArea(f.window, f.screen, 17, 4, 65, 21));
    std::string text;
    // 17 rows of 49 characters fill the width exactly, so the last Q wraps at once. The window has
    // 18 rows to take that wrap; with 17 it would scroll the first row away.
    for (int row = 0; row < 17; ++row) text += std::string(49, static_cast<char>('A' + row));
    f.write(text);
    EXPECT_EQ(f.screen.cells[3][16].ch, 'A');
    EXPECT_EQ(f.screen.cells[19][64].ch, 'Q');
    EXPECT_EQ(f.screen.cells[20][16], (Cell{'S', 0x4E}));
    EXPECT_EQ(f.screen.cursor, (Position{20, 16}));
}

TEST(Window, SaveAndRestoreRoundTrip) {
    Fixture f;
    // The character is larger than the attribute by 6 for each row, so no two cells hold the same
    // pair, and a copy shifted by a row or a column would be noticed.
    for (int r = 0; r < ScreenRows; ++r)
        for (int c = 0; c < ScreenColumns; ++c)
            f.screen.cells[r][c] = Cell{static_cast<std::uint8_t>(r * 7 + c), static_cast<std::uint8_t>(r + c)};
    ScreenModel before = f.screen;
    // The same area as columns 17 to 65, rows 4 to 21: 49 by 18 is 882 cells of two bytes.
    Rect help{16, 3, 64, 20};
    std::vector<std::uint8_t> buffer(rectBytes(help));
    ASSERT_EQ(buffer.size(), 882u * 2);
    ASSERT_TRUE(copyRectOut(f.screen, help, buffer));
    EXPECT_EQ(buffer[0], before.cells[3][16].ch);
    EXPECT_EQ(buffer[1], before.cells[3][16].attr);
    EXPECT_EQ(buffer[2], before.cells[3][17].ch) << "row by row, character then attribute";
    // Overwrites the area, so that the comparison below can pass only if the copy back really
    // restores it.
    fillRect(f.screen, help, Cell{'#', 0x30});
    ASSERT_TRUE(copyRectIn(f.screen, help, buffer));
    EXPECT_TRUE(sameCells(f.screen, before));
}

TEST(Window, SaveAndRestoreRefuseWhatIsNotOnTheScreen) {
    Fixture f;
    // 4000 bytes hold the full 80 by 25 screen, so the refusals below come from the rectangles and
    // not from lack of room. The 0xAA shows whether anything was copied.
    std::vector<std::uint8_t> buffer(4000, 0xAA);
    const Rect bad[] = {{-1, 0, 5, 5}, {0, 0, 80, 5}, {0, 0, 5, 25}, {6, 0, 5, 5}, {0, 6, 5, 5}};
    ScreenModel before = f.screen;
    for (Rect r : bad) {
        EXPECT_FALSE(copyRectOut(f.screen, r, buffer));
        EXPECT_FALSE(copyRectIn(f.screen, r, buffer));
    }
    EXPECT_EQ(buffer[0], 0xAA) << "nothing copied";
    // Ten by ten cells would need 200 bytes.
    std::vector<std::uint8_t> small(10);
    EXPECT_FALSE(copyRectOut(f.screen, Rect{0, 0, 9, 9}, small)) << "a buffer too small is refused";
    EXPECT_FALSE(copyRectIn(f.screen, Rect{0, 0, 9, 9}, small));
    EXPECT_TRUE(sameCells(f.screen, before));
}

} // namespace
} // namespace zx
