// Page One as the reader sees it on the console, checked against its layout:
// the help hint, the publisher's line between its rules, the ten entries with
// their keys and titles around the ornament, and the instruction line with
// its colours between the double rules.
#include <gtest/gtest.h>

#include <string>

#include "console/stream_player.h"
#include "console/cp437.h"
#include "issue/content.h"
#include "tests/content/issue_catalogue.h"

namespace zx {
namespace {

// PC foreground colours of the renditions Page One names.
constexpr int Green = 2;       // 32
constexpr int Brown = 6;       // 33 (yellow without bright)
constexpr int DarkGrey = 8;    // 1;30
constexpr int BrightRed = 12;  // 1;31
constexpr int BrightCyan = 11; // 1;36
constexpr int White = 15;      // 1;37

// Page One written as a Screen: its text, then the newline behind it.
const StreamPlayer& pageOne() {
    static const StreamPlayer view = [] {
        StreamPlayer v;
        playStream(v, TheIssue.pageOneScreen);
        playStream(v, "\n");
        return v;
    }();
    return view;
}

// Rows and columns from 1, as the layout counts them.
Cell cellAt(int row, int col) { return pageOne().screen.cells[row - 1][col - 1]; }
int foreground(int row, int col) { return cellAt(row, col).attr & 0x0F; }

std::string rowText(int row, int from = 1, int to = 80) {
    std::string text;
    for (int col = from; col <= to; ++col) text += static_cast<char>(cellAt(row, col).ch);
    return text;
}

// The catalogue's title in CP437, as Page One shows it.
std::string titleOf(UnitKind kind, char key) {
    for (const CatalogueUnit& unit : theCatalogue().units) {
        if (unit.kind != kind || unit.key != key) continue;
        return utf8ToCp437(unit.title);
    }
    ADD_FAILURE() << "no catalogue entry for key " << key;
    return {};
}

// Expects the text at the row from the column, every non-blank character of
// it in the colour.
void expectText(int row, int col, const std::string& text, int colour) {
    EXPECT_EQ(rowText(row, col, col + static_cast<int>(text.size()) - 1), text)
        << "row " << row << " column " << col;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        EXPECT_EQ(foreground(row, col + static_cast<int>(i)), colour)
            << "row " << row << " column " << col + static_cast<int>(i) << " '" << text[i] << "'";
    }
}

TEST(PageOneLayout, HelpHintAtColumns34To46) {
    expectText(7, 34, "[", Green);
    expectText(7, 46, "]", Green);
    const std::string inside = rowText(7, 35, 45);
    const std::size_t at = inside.find("F1 = Help");
    ASSERT_NE(at, std::string::npos) << inside;
    EXPECT_EQ(inside.find_first_not_of(' '), at) << "only blanks around the words";
    EXPECT_EQ(inside.find_last_not_of(' '), at + 8);
    expectText(7, 35 + static_cast<int>(at), "F1 = Help", BrightRed);
}

TEST(PageOneLayout, PublisherLineBetweenSingleRules) {
    for (int col = 1; col <= 80; ++col) {
        EXPECT_EQ(cellAt(8, col).ch, 0xC4) << "row 8 column " << col;
        EXPECT_EQ(cellAt(10, col).ch, 0xC4) << "row 10 column " << col;
    }
    EXPECT_NE(rowText(9).find("Harlow Junction"), std::string::npos) << rowText(9);
    EXPECT_NE(rowText(9).find("(555) 555-0142"), std::string::npos) << rowText(9);
}

// Each entry: the key between angle brackets, the catalogue's title between
// tildes on the side away from the ornament.
TEST(PageOneLayout, TenEntriesAroundTheOrnament) {
    struct Entry {
        int row;
        char left;
        char right;
    };
    const Entry entries[] = {{11, 'E', 'N'}, {13, 'V', 'A'}, {15, 'F', 'R'}, {17, 'H', 'S'}, {19, 'B', 'W'}};
    for (const Entry& e : entries) {
        SCOPED_TRACE("row " + std::to_string(e.row));
        expectText(e.row, 35, "<", Green);
        expectText(e.row, 36, std::string(1, e.left), BrightCyan);
        expectText(e.row, 37, ">", Green);
        expectText(e.row, 43, "<", Green);
        expectText(e.row, 44, std::string(1, e.right), BrightCyan);
        expectText(e.row, 45, ">", Green);

        const std::string leftTitle = "~" + titleOf(UnitKind::Section, e.left) + "~";
        EXPECT_NE(rowText(e.row, 1, 34).find(leftTitle), std::string::npos)
            << rowText(e.row, 1, 34) << " lacks " << leftTitle;
        const UnitKind rightKind =
            e.right == 'A' || e.right == 'N' ? UnitKind::DirectArticle : UnitKind::Section;
        const std::string rightTitle = "~" + titleOf(rightKind, e.right) + "~";
        EXPECT_NE(rowText(e.row, 46, 80).find(rightTitle), std::string::npos)
            << rowText(e.row, 46, 80) << " lacks " << rightTitle;
    }
    for (int row = 11; row <= 19; ++row)
        EXPECT_NE(rowText(row, 39, 41), "   ") << "the ornament runs through row " << row;
}

TEST(PageOneLayout, InstructionLineBetweenDoubleRules) {
    for (int col = 1; col <= 80; ++col) {
        EXPECT_EQ(cellAt(20, col).ch, 0xCD) << "row 20 column " << col;
        EXPECT_EQ(cellAt(22, col).ch, 0xCD) << "row 22 column " << col;
    }
    // The pieces from left to right, each in its colour.
    struct Piece {
        const char* text;
        int colour;
    };
    const Piece pieces[] = {
        {">>", DarkGrey}, {"Press a", Brown}, {"<", Green}, {"HIGHLIGHTED", White},
        {">", Green},     {"key or", Brown},  {"<", Green}, {"Q", BrightRed},
        {">", Green},     {"to return to your system", Brown}, {"<<", DarkGrey},
    };
    const std::string row = rowText(21);
    std::size_t from = 0;
    for (const Piece& p : pieces) {
        const std::size_t at = row.find(p.text, from);
        ASSERT_NE(at, std::string::npos) << "\"" << p.text << "\" after column " << from << " in " << row;
        expectText(21, static_cast<int>(at) + 1, p.text, p.colour);
        from = at + std::string(p.text).size();
    }
}

// Page One ends with the cursor on row 23 in the default attributes; the
// newline written behind it leaves the cursor at row 25, column 1.
TEST(PageOneLayout, EndsInTheDefaultAttributesAtRow25) {
    EXPECT_EQ(pageOne().console.rendition, DefaultAttribute);
    EXPECT_EQ(pageOne().screen.cursor, (Position{24, 0}));
    EXPECT_EQ(pageOne().console.scrolls, 0u);
    EXPECT_NE(rowText(23).find("ZEMBROWIX"), std::string::npos) << rowText(23);
}

} // namespace
} // namespace zx
