/*
 * Feeds byte strings to ansiWrite and checks what the ScreenModel and the AnsiConsole hold
 * afterwards: cursor, cells, rendition and scroll count. One table covers where the cursor ends
 * and another which attribute a written cell gets; the single tests cover erasing, scrolling,
 * saved positions and broken sequences. A new Fixture starts every check from a reset screen, but
 * writes to the same Fixture build on each other, so the order of the bytes matters there.
 * Sequences and CursorCase count rows and columns from 1, the model's cells and cursor from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/ansi_console.h"
#include "tests/screen_text.h"
#include "tests/case_names.h"

namespace zx {
namespace {

using zx::testing::rowText;

struct Fixture {
    ScreenModel screen;
    AnsiConsole console;
    // Only the screen needs an explicit reset; the console starts from its default state.
    Fixture() { resetScreen(screen); }
    void write(const std::string& bytes) {
        // The cast hands bytes above 0x7F, such as \xc9, over as unsigned values.
        ansiWrite(screen, console, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    }
};

// What the console must do with each form of the dialect: the bytes as they
// reach it, and where the cursor ends (1-based row and column).
struct CursorCase {
    // CaseNamer turns this into the test's name with underscores for everything but letters and
    // digits, so two names that differ only in punctuation would clash.
    const char* name;
    std::string bytes;
    int row;
    int col;
};

using zx::testing::PrintTo;

class CursorForms : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorForms, MovesTheCursor) {
    Fixture f;
    f.write(GetParam().bytes);
    // The model counts from 0 and the table from 1, hence the + 1 here and for the column.
    EXPECT_EQ(f.screen.cursor.row + 1, GetParam().row) << GetParam().name;
    EXPECT_EQ(f.screen.cursor.col + 1, GetParam().col) << GetParam().name;
}

// Movements are held at the edges: 14 down from row 24 ends on row 25. Printing in column 80 moves
// on at once, so 80 '=' already put the cursor on row 2, and the CR LF after them leads to row 3
// with row 2 left empty.
INSTANTIATE_TEST_SUITE_P(
    Dialect, CursorForms,
    ::testing::Values(
        CursorCase{"erase display homes", "\x1b[10;10H\x1b[2J", 1, 1},
        CursorCase{"position row and column", "\x1b[23;1H", 23, 1},
        CursorCase{"position row only", "\x1b[7H", 7, 1},
        CursorCase{"position default", "\x1b[5;5H\x1b[H", 1, 1},
        CursorCase{"position zero is one", "\x1b[0;0H", 1, 1},
        CursorCase{"position empty parameters", "\x1b[;H", 1, 1},
        CursorCase{"position past the edges", "\x1b[99;200H", 25, 80},
        CursorCase{"position huge", "\x1b[99999999999;99999999999H", 25, 80},
        CursorCase{"forward", "\x1b[12C", 1, 13},
        CursorCase{"forward stops at the edge", "\x1b[5;70H\x1b[79C", 5, 80},
        CursorCase{"forward default", "\x1b[C", 1, 2},
        CursorCase{"back default", "\x1b[1;10H\x1b[D", 1, 9},
        CursorCase{"back 255 to column 1", "\x1b[3;40H\x1b[255D", 3, 1},
        CursorCase{"back stops at column 1", "\x1b[3;4H\x1b[9D", 3, 1},
        CursorCase{"up", "\x1b[5;5H\x1b[A", 4, 5},
        CursorCase{"up stops at row 1", "\x1b[2;5H\x1b[9A", 1, 5},
        CursorCase{"down", "\x1b[2B", 3, 1},
        CursorCase{"down 14", "\x1b[14B", 15, 1},
        CursorCase{"down stops at row 25 without scrolling", "\x1b[24;3H\x1b[14B", 25, 3},
        CursorCase{"down zero is one", "\x1b[0B", 2, 1},
        CursorCase{"save, line break, restore", "\x1b[4;9H\x1b[s\r\n\x1b[u", 4, 9},
        CursorCase{"restore with nothing saved goes home", "\x1b[9;9H\x1b[u", 1, 1},
        CursorCase{"character in column 80 moves on at once", "\x1b[3;80HX", 4, 1},
        CursorCase{"full row then line break leaves an empty row",
                   std::string(80, '=') + "\r\n", 3, 1},
        CursorCase{"carriage return", "abc\r", 1, 1},
        CursorCase{"line feed keeps the column", "abc\n", 2, 4},
        CursorCase{"unknown final skipped", "\x1b[5;5H\x1b[3q", 5, 5}),
    zx::testing::CaseNamer{});

// Rendition: the attribute written cells get, as a PC attribute byte.
struct RenditionCase {
    const char* name;
    std::string sgr;
    // The low three bits are the foreground, 0x08 is bright, 0x70 the background and 0x80 blink.
    // Red and blue swap places between ANSI and PC numbering: 31 gives 0x04 and 34 gives 0x01.
    std::uint8_t attr;
};


class Renditions : public ::testing::TestWithParam<RenditionCase> {};

TEST_P(Renditions, SetsTheAttribute) {
    Fixture f;
    // Each case starts from bright, blinking light grey on blue, 0x9F, so that both a missing
    // reset and a reset too many show. Red alone, for example, must leave 0x9C.
    f.write("\x1b[0;1;5;37;44m" + GetParam().sgr + "X");
    EXPECT_EQ(f.screen.cells[0][0].attr, GetParam().attr) << GetParam().name;
}

// Parameters apply from left to right: in 1;0;32 the 0 wipes out the bright set before it, which
// leaves plain green, 0x02. A background goes through the same renumbering as a foreground: 46 is
// ANSI colour 6, PC colour 3, so with light grey text the byte is 0x37.
INSTANTIATE_TEST_SUITE_P(
    Dialect, Renditions,
    ::testing::Values(
        RenditionCase{"reset", "\x1b[0m", 0x07},
        RenditionCase{"empty means reset", "\x1b[m", 0x07},
        RenditionCase{"empty second parameter", "\x1b[0;m", 0x07},
        RenditionCase{"red foreground keeps the rest", "\x1b[31m", 0x80 | 0x10 | 0x08 | 0x04},
        RenditionCase{"yellow without bright is brown", "\x1b[0;33m", 0x06},
        RenditionCase{"black bright is dark grey", "\x1b[0;1;30m", 0x08},
        RenditionCase{"cyan background", "\x1b[0;46m", 0x37},
        RenditionCase{"in order: reset then colours", "\x1b[1;0;32m", 0x02},
        RenditionCase{"meaningless 440 changes nothing", "\x1b[440m", 0x80 | 0x17 | 0x08},
        RenditionCase{"all backgrounds in ANSI order", "\x1b[0;45m", 0x57},
        RenditionCase{"blue foreground", "\x1b[0;34m", 0x01}),
    zx::testing::CaseNamer{});

TEST(AnsiConsole, EraseDisplayFillsWithTheCurrentAttribute) {
    Fixture f;
    f.write("hello\x1b[0;44m\x1b[2J");
    // 44 after a reset gives 0x17. The two opposite corners stand for the whole screen, and the
    // first also shows that the text is gone.
    EXPECT_EQ(f.screen.cells[0][0], (Cell{' ', 0x17}));
    EXPECT_EQ(f.screen.cells[24][79], (Cell{' ', 0x17}));
}

TEST(AnsiConsole, OtherEraseParametersAreSkipped) {
    Fixture f;
    // Of the erase display forms only 2J acts; a missing parameter or a 1 leaves the text alone.
    f.write("hello\x1b[J\x1b[1J");
    EXPECT_EQ(rowText(f.screen, 0), "hello");
}

TEST(AnsiConsole, ScrollsAtRow25OnLineBreakAndOnColumn80) {
    Fixture f;
    // The line break on row 25 moves everything up one row: "bottom" goes to index 23 and "top"
    // leaves the screen.
    f.write("top\x1b[25;1Hbottom\r\n");
    EXPECT_EQ(rowText(f.screen, 23), "bottom");
    EXPECT_EQ(rowText(f.screen, 24), "");
    EXPECT_EQ(rowText(f.screen, 0), "");
    EXPECT_EQ(f.console.scrolls, 1u);
    // A character in the last cell wraps at once, and the wrap itself scrolls, so Z is found one
    // row higher with the cursor already at the start of row 25.
    f.write("\x1b[25;80HZ");
    EXPECT_EQ(rowText(f.screen, 23), std::string(79, ' ') + "Z");
    EXPECT_EQ(f.screen.cursor, (Position{24, 0}));
    EXPECT_EQ(f.console.scrolls, 2u);
    f.write("\x1b[24;1H\x1b[14B\x1b[99;99H");
    EXPECT_EQ(f.console.scrolls, 2u) << "cursor movements never scroll";
}

// A DOS console fills the row scrolled in at the bottom with light grey
// blanks on black, whatever rendition the stream has set; the rows above
// keep their colours.
TEST(AnsiConsole, RowScrolledInIsLightGreyOnBlackWhateverTheRendition) {
    const struct {
        const char* name;
        const char* bytes;
    } scrolls[] = {
        {"a character in column 80 of row 25", "\x1b[25;80HZ"},
        {"CR LF on row 25", "\x1b[25;1HZ\r\n"},
        {"LF alone on row 25", "\x1b[25;1HZ\n"},
    };
    for (const auto& scroll : scrolls) {
        SCOPED_TRACE(scroll.name);
        // A new Fixture for each way of scrolling, because the count below must be exactly 1.
        Fixture f;
        // 1;33;44 is 0x1E. The erase spreads it over the whole screen first, so a bottom row in
        // any other colours can only come from the scroll.
        f.write(std::string("\x1b[1;33;44m\x1b[2J") + scroll.bytes);
        ASSERT_EQ(f.console.scrolls, 1u);
        for (int col = 0; col < ScreenColumns; ++col) {
            ASSERT_EQ(f.screen.cells[24][col], (Cell{' ', DefaultAttribute})) << "column " << col + 1;
        }
        EXPECT_EQ(f.screen.cells[0][0], (Cell{' ', 0x1E})) << "the rows above keep the erase's colours";
        EXPECT_EQ(f.console.rendition, 0x1E) << "the rendition itself is kept";
    }
}

TEST(AnsiConsole, SaveLineBreakRestoreOnRow25Scrolls) {
    Fixture f;
    // After the x the cursor is in column 6, and that is what gets saved. The scroll moves the x
    // up to row 24, but the saved position is a place on the screen and does not move with the
    // text.
    f.write("\x1b[25;5Hx\x1b[s\r\n\x1b[u");
    EXPECT_EQ(rowText(f.screen, 23), "    x");
    EXPECT_EQ(f.screen.cursor, (Position{24, 5}));
}

TEST(AnsiConsole, ShiftBytesAreCharactersAndTextGoesOnInCp437) {
    Fixture f;
    // 0x0E and 0x0F are the shift controls of many terminals. Here each takes a cell, and the
    // bytes after them are stored unchanged.
    f.write("\x0e\x0f\xc9\xcd");
    EXPECT_EQ(f.screen.cells[0][0].ch, 0x0E);
    EXPECT_EQ(f.screen.cells[0][1].ch, 0x0F);
    EXPECT_EQ(f.screen.cells[0][2].ch, 0xC9);
    EXPECT_EQ(f.screen.cells[0][3].ch, 0xCD);
    EXPECT_EQ(f.screen.cursor.col, 4);
}

TEST(AnsiConsole, BrokenSequencesLeaveTheTextAroundThem) {
    // The three broken sequences of one News Page, inside ordinary prose.
    Fixture f;
    // 440 is a complete sequence without effect, 4440! is cut off by the next ESC, and the last
    // one is swallowed up to its m. None leaves a character behind, so "three" begins at index 8.
    f.write("one \x1b[440mtwo \x1b[4440!\x1b[0;32mthree \x1b[4444#! mfour");
    EXPECT_EQ(rowText(f.screen, 0), "one two three four");
    EXPECT_EQ(f.screen.cells[0][8].attr, 0x02) << "the sequence after the cut one still applies";
    f.write("\x1b[2;1Hstill working");
    EXPECT_EQ(rowText(f.screen, 1), "still working");
}

TEST(AnsiConsole, EraseLineFromCursor) {
    Fixture f;
    // The erase includes the cursor's own cell: from column 3 on, "cdef" goes and "ab" stays.
    f.write("abcdef\x1b[1;3H\x1b[K");
    EXPECT_EQ(rowText(f.screen, 0), "ab");
}

} // namespace
} // namespace zx
