/*
 * Checks that colours are turned into the shortest rendition sequences and that a picture is
 * written with as few of them as possible. Single changes and small pictures are compared with
 * exact bytes. The wider tests play the bytes on a model console and compare what it shows, and an
 * exhaustive search gives the number of changes that the compiled pictures must match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/stream_player.h"
#include "tools/colours.h"
#include "tools/picture.h"
#include "tests/case_names.h"

namespace zx {
namespace {

// The rendition sequences that take the console from one attribute to
// another: the shortest, and a reset only where something must be switched
// off.
struct Change {
    const char* name;
    // Bits 0 to 2 are the foreground, bit 3 makes it bright, bits 4 to 6 are the background and
    // bit 7 is blink: 0x1E is yellow on blue.
    std::uint8_t from;
    std::uint8_t to;
    const char* bytes;
};

using zx::testing::PrintTo;

class Changes : public ::testing::TestWithParam<Change> {};

TEST_P(Changes, AreTheShortestSequence) {
    EXPECT_EQ(renditionChange(GetParam().from, GetParam().to), GetParam().bytes);
}

// After a reset only what differs from 0x07 is set again. From 0x9F to 0x1F blink must go, so the
// sequence is 0, then 1 for bright and 44 for blue; the foreground 7 is already the default and
// needs no 37.
INSTANTIATE_TEST_SUITE_P(
    ColourLayer, Changes,
    ::testing::Values(Change{"same attribute", 0x1E, 0x1E, ""},
                      Change{"bright foreground added", 0x07, 0x0E, "\x1b[1;33m"},
                      Change{"only the background", 0x0E, 0x1E, "\x1b[44m"},
                      Change{"bright switched off needs a reset", 0x0E, 0x06, "\x1b[0;33m"},
                      Change{"blink switched off needs a reset", 0x9F, 0x1F, "\x1b[0;1;44m"},
                      Change{"back to the default", 0x9F, 0x07, "\x1b[0m"},
                      Change{"reset shorter than two colours", 0x1E, 0x07, "\x1b[0m"},
                      Change{"blink added", 0x07, 0x87, "\x1b[5m"},
                      Change{"reverse colours", 0x07, 0x70, "\x1b[30;47m"},
                      Change{"dark grey is black made bright", 0x07, 0x08, "\x1b[1;30m"},
                      Change{"all four at once", 0x07, 0x9A, "\x1b[1;5;32;44m"}));

// Four parameters are enough even with a reset: one is needed only when bright or blink goes off,
// so at most the other of the two is set again, giving 0, that one, a foreground and a background.
TEST(ColourLayer, AnyAttributeInOneSequenceOfAtMostFourParameters) {
    for (int from = 0; from < 256; ++from)
        for (int to = 0; to < 256; ++to) {
            std::string change = renditionChange(static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to));
            if (from == to) {
                ASSERT_TRUE(change.empty());
                continue;
            }
            // The search starts at index 1 to pass over the sequence's own beginning; a hit would
            // mean a second sequence.
            ASSERT_EQ(change.find("\x1b[", 1), std::string::npos) << from << " -> " << to;
            ASSERT_LE(std::count(change.begin(), change.end(), ';'), 3) << from << " -> " << to;
            StreamPlayer player;
            player.console.rendition = static_cast<std::uint8_t>(from);
            playStream(player, change);
            ASSERT_EQ(player.console.rendition, to) << from << " -> " << to;
        }
}

// attrs needs at least one entry for each character, since it is indexed without a check.
PictureRow rowOf(const std::string& chars, const std::vector<std::uint8_t>& attrs) {
    PictureRow row;
    for (std::size_t i = 0; i < chars.size(); ++i)
        row.cells.push_back({static_cast<std::uint8_t>(chars[i]), attrs[i], {1, static_cast<int>(i) + 1}});
    return row;
}

// base is both the colour the screen was cleared in and the rendition in force before the first
// cell.
std::string pictureBytes(const std::vector<PictureRow>& rows, std::uint8_t base) {
    CompiledText out;
    appendPicture(rows, base, out);
    return out.bytes;
}

TEST(ColourLayer, ARunOfOneColourIsOneChange) {
    EXPECT_EQ(pictureBytes({rowOf("AB", {0x0E, 0x1E})}, 0x07), "\x1b[1;33mA\x1b[44mB");
    EXPECT_EQ(pictureBytes({rowOf("ABC", {0x0E, 0x0E, 0x0E})}, 0x07), "\x1b[1;33mABC");
}

TEST(ColourLayer, AColourGoesOnAcrossALineBreak) {
    EXPECT_EQ(pictureBytes({rowOf("AB", {0x0E, 0x0E}), rowOf("C", {0x0E})}, 0x07), "\x1b[1;33mAB\nC");
}

TEST(ColourLayer, BlanksNeedOnlyTheirBackground) {
    // The blank between two yellow-on-blue letters is written in the
    // letters' colours although the layer gives it red on blue.
    EXPECT_EQ(pictureBytes({rowOf("A B", {0x1E, 0x14, 0x1E})}, 0x07), "\x1b[1;33;44mA B");
}

TEST(ColourLayer, BlanksTheClearScreenGaveAreSteppedOverOrLeftOut) {
    std::string wide(30, ' ');
    wide.front() = 'A';
    wide.back() = 'B';
    std::vector<std::uint8_t> attrs(30, 0x07);
    attrs.front() = attrs.back() = 0x0C;
    // The 28 blanks between the letters have the base background, so a cursor move of 28 columns
    // replaces them.
    EXPECT_EQ(pictureBytes({rowOf(wide, attrs)}, 0x07), "\x1b[1;31mA\x1b[28CB");
    // Blanks at the end of a row are not written at all.
    EXPECT_EQ(pictureBytes({rowOf("A   ", {0x0C, 0x0C, 0x07, 0x07})}, 0x07), "\x1b[1;31mA");
}

TEST(ColourLayer, AFullRowNeedsNoLineBreak) {
    std::string full(80, '#');
    std::vector<std::uint8_t> attrs(80, 0x07);
    // The 80th character already takes the cursor to the next row, so a line break here would
    // leave an empty row.
    EXPECT_EQ(pictureBytes({rowOf(full, attrs), rowOf("#", {0x07})}, 0x07), full + "#");
}

// The fewest changes that can give every cell its colours, found by trying
// every attribute for every blank that needs only a background.
int fewestChanges(const std::vector<PictureRow>& rows, std::uint8_t base) {
    struct Need {
        std::uint8_t attr;
        bool backgroundOnly;
    };
    std::vector<Need> needs;
    for (const PictureRow& row : rows) {
        // Stays -1 for a row with nothing but blanks on the base background, which then adds no
        // needs.
        int last = -1;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const PictureCell& cell = row.cells[c];
            if (cell.ch != ' ' || (cell.attr & 0x70) != (base & 0x70)) last = static_cast<int>(c);
        }
        for (int c = 0; c <= last; ++c) {
            const PictureCell& cell = row.cells[static_cast<std::size_t>(c)];
            bool blank = cell.ch == ' ';
            if (blank && (cell.attr & 0x70) == (base & 0x70)) continue; // stepped over
            // A blank keeps only its background bits; the search below fills in its foreground and
            // blink.
            needs.push_back({static_cast<std::uint8_t>(blank ? cell.attr & 0x70 : cell.attr), blank});
        }
    }
    int best = 1 << 30;
    std::vector<std::uint8_t> chosen(needs.size());
    // Goes through the cells in writing order with the attribute in force, and gives up a branch
    // once it has as many changes as the best one found. The lambda takes itself as a parameter in
    // order to recurse.
    auto search = [&](auto&& self, std::size_t i, std::uint8_t current, int changes) -> void {
        if (changes >= best) return;
        if (i == needs.size()) {
            best = changes;
            return;
        }
        if (!needs[i].backgroundOnly) {
            std::uint8_t a = needs[i].attr;
            self(self, i + 1, a, changes + (a == current ? 0 : 1));
            return;
        }
        // A blank has 16 foregrounds times 2 blink states, 32 choices, so three of them give at
        // most 32768 paths.
        for (int fg = 0; fg < 16; ++fg)
            for (int blink = 0; blink < 2; ++blink) {
                auto a = static_cast<std::uint8_t>(needs[i].attr | fg | (blink << 7));
                self(self, i + 1, a, changes + (a == current ? 0 : 1));
            }
    };
    search(search, 0, base, 0);
    return best;
}

int renditionsIn(const std::string& bytes) {
    int count = 0;
    StreamPlayer player;
    for (char ch : bytes) {
        // The bytes go through the player so that a letter m drawn as a character is not counted
        // as the end of a rendition.
        AnsiEvent e = playStreamByte(player, static_cast<unsigned char>(ch));
        if (e.kind == AnsiEventKind::Sequence && e.byte == 'm') ++count;
    }
    return count;
}

// Random small pictures: written after a clear screen in the base colour,
// the compiled bytes give every cell its character and colours (a blank its
// background), and use no more renditions than the fewest possible.
TEST(ColourLayer, RandomPicturesShowAsDrawnWithTheFewestChanges) {
    // A fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(20260422);
    const std::uint8_t palette[] = {0x07, 0x0E, 0x1E, 0x14, 0x9F, 0x70, 0x08, 0x4C};
    // A plain remainder gives the same numbers with every standard library, which the standard
    // distributions do not promise.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int tried = 0;
    while (tried < 400) {
        std::uint8_t base = palette[pick(8)];
        std::vector<PictureRow> rows(static_cast<std::size_t>(1 + pick(3)));
        int backgroundOnly = 0;
        for (PictureRow& row : rows) {
            int width = 1 + pick(8);
            for (int c = 0; c < width; ++c) {
                PictureCell cell;
                cell.ch = static_cast<std::uint8_t>(" A#"[pick(3)]);
                cell.attr = palette[pick(8)];
                // This is the condition under which fewestChanges records a blank as a need with a
                // free foreground, so the count bounds its search.
                if (cell.ch == ' ' && (cell.attr & 0x70) != (base & 0x70)) ++backgroundOnly;
                row.cells.push_back(cell);
            }
        }
        if (backgroundOnly > 3) continue; // keeps the exhaustive search small
        ++tried;

        // The second clear fills the screen in the base colours that the rendition before it has
        // set. Blanks that pictureBytes leaves out then already have the right background.
        std::string bytes = "\x1b[2J" + renditionFromAnything(base) + "\x1b[2J" + pictureBytes(rows, base);
        StreamPlayer player;
        playStream(player, bytes);
        const ScreenModel& screen = player.screen;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
                const PictureCell& want = rows[r].cells[c];
                const Cell& got = screen.cells[r][c];
                ASSERT_EQ(got.ch, want.ch) << "row " << r << " column " << c;
                if (want.ch == ' ')
                    ASSERT_EQ(got.attr & 0x70, want.attr & 0x70) << "row " << r << " column " << c;
                else
                    ASSERT_EQ(got.attr, want.attr) << "row " << r << " column " << c;
            }
        // Equality is the right test, since a smaller count would mean that the search had missed
        // a solution.
        ASSERT_EQ(renditionsIn(pictureBytes(rows, base)), fewestChanges(rows, base));
    }
}

} // namespace
} // namespace zx
