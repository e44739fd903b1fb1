/*
 * Checks the help pop-up's text, its drawing and removal over a filled screen, and the reading of
 * plain and extended keys. A PipedConsole feeds the keys: run hands over one string at each wait,
 * while type and runTypedAhead queue bytes beforehand. The difference matters because readKey
 * throws away what is queued before it waits, while handleExtendedKey and the pop-up take queued
 * bytes. An extended key is a 0 followed by a scan code, and handleExtendedKey starts at the scan
 * code, so its tests queue no 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "console/key_waits.h"
#include "tests/reader/piped_console.h"
#include "tests/reader/screen_fill.h"
#include "tests/screen_text.h"
#include "tests/case_names.h"

namespace zx {
namespace {

using namespace std::string_literals;
using testing::cellAt;
using testing::expectHelpBoxOver;
using testing::HelpAttribute;
using testing::fillScreen;
using testing::PipedConsole;
using testing::sameCells;

struct HelpCase {
    HelpKind kind;
    const char* title; // in the top border
};

// GoogleTest finds this through the argument's type, so it must stay in the namespace of HelpCase.
void PrintTo(const HelpCase& k, std::ostream* os) { *os << (k.kind == HelpPageOne ? "welcome help" : "reading help"); }

const HelpCase HelpCases[] = {
    {HelpPageOne, " Welcome To Zembrowix Magazine "},
    {HelpReading, " Zembrowix Help! "},
};

class HelpTextTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpTextTest, IsSeventeenRowsWithADoubleBoxInRowsTwoToSixteen) {
    const char* text = helpText(GetParam().kind);
    // 17 rows of 49 characters make 833, with no line ends between them. Row r starts at byte (r -
    // 1) * 49, so one character too many or too few would shift every row after it.
    ASSERT_EQ(std::strlen(text), 833u);
    auto row = [&](int r) { return std::string(text + (r - 1) * 49, 49); };
    EXPECT_EQ(row(1), std::string(49, ' '));
    EXPECT_EQ(row(17), std::string(49, ' '));
    for (int r = 2; r <= 16; ++r) {
        std::string line = row(r);
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(line.front(), ' ');
        EXPECT_EQ(line.back(), ' ');
        const char left = r == 2 ? '\xC9' : r == 16 ? '\xC8' : '\xBA';
        const char right = r == 2 ? '\xBB' : r == 16 ? '\xBC' : '\xBA';
        EXPECT_EQ(line[1], left);
        EXPECT_EQ(line[47], right);
        for (int col = 2; col < 47; ++col) {
            const char c = static_cast<char>(line[static_cast<std::size_t>(col)]);
            if (r == 16) {
                EXPECT_EQ(c, '\xCD') << "column " << col;
            }
            // Where char is signed, bytes from 0x80 up are negative and fail the first comparison;
            // where it is unsigned, they fail the second. Row 2 is left to the check after the
            // loop because its title breaks the line.
            if (r > 2 && r < 16) {
                EXPECT_TRUE(c >= ' ' && c <= '~') << "column " << col;
            }
        }
    }
    // The top border: the title between two equal runs of double lines.
    std::string top = row(2).substr(2, 45);
    std::string title = GetParam().title;
    // The border has 45 places between its corners. The welcome title's 31 characters leave 14, 7
    // on each side; the reading title's 17 leave 28, 14 on each side.
    std::size_t run = (45 - title.size()) / 2;
    EXPECT_EQ(top, std::string(run, '\xCD') + title + std::string(45 - run - title.size(), '\xCD'));
}

TEST(HelpText, RowsReadAsWritten) {
    auto row = [](HelpKind kind, int r) { return std::string(helpText(kind) + (r - 1) * 49, 49); };
    EXPECT_EQ(row(HelpPageOne, 13), " \xBA               [Q] to QUIT                   \xBA ");
    EXPECT_EQ(row(HelpPageOne, 14), " \xBA           [I] for INSTANT QUIT              \xBA ");
    EXPECT_EQ(row(HelpReading, 9), " \xBA               [ESC]= Quit Article           \xBA ");
    EXPECT_EQ(row(HelpReading, 12), " \xBA                      Press F2 from any page \xBA ");
}

INSTANTIATE_TEST_SUITE_P(Kinds, HelpTextTest, ::testing::ValuesIn(HelpCases),
                         [](const auto& testInfo) { return testInfo.param.kind == HelpPageOne ? "PageOne" : "Reading"; });

class HelpPopUpTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpPopUpTest, F1ShowsTheBoxUntilOneKeyThenEveryCellIsBack) {
    PipedConsole c;
    const ScreenModel before = fillScreen();
    const std::string streamBefore = c.output();
    const HelpKind kind = GetParam().kind;
    std::uint8_t result = 0;
    c.type("\x3B"); // the scan code of F1, after the 0 the caller read
    // The queued scan code is read first, then the pop-up waits once and the q closes it. The
    // answer is still the code of F1, not the q.
    auto waits = c.run({"q"}, [&] { result = handleExtendedKey(kind); });

    EXPECT_EQ(result, ScanF1);
    ASSERT_EQ(waits.size(), 1u);
    expectHelpBoxOver(waits[0].screen, before, kind);
    EXPECT_EQ(waits[0].screen.cursor, (Position{20, 16})) << "the cursor waits on the spare row";
    EXPECT_TRUE(sameCells(consoleScreen(), before)) << "every cell of the screen as before";
    EXPECT_EQ(c.output(), streamBefore) << "the pop-up writes nothing to the stream";

    // The window is the whole screen again and the colours stay black on cyan.
    EXPECT_EQ(consoleScreen().cursor, (Position{0, 0}));
    // Clearing tests both points at once: a window still set to the box would leave filled cells
    // around it, and a colour put back would give the blanks another attribute.
    clearWindow();
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) ASSERT_EQ(cellAt(consoleScreen(), col, row), (Cell{' ', HelpAttribute}));
}

TEST_P(HelpPopUpTest, WithoutASaveBufferTheBoxIsDrawnAndStays) {
    PipedConsole c;
    const ScreenModel before = fillScreen();
    const HelpKind kind = GetParam().kind;
    // With an empty save buffer there is nothing to restore from, so the key ends the wait but the
    // box remains. The x can be queued beforehand because the pop-up does not throw typed keys
    // away.
    c.runTypedAhead("x", [&] { showHelpPopUp(kind, {}); });
    expectHelpBoxOver(consoleScreen(), before, kind);
    EXPECT_EQ(consoleScreen().cursor, (Position{0, 0})) << "the window is the whole screen again";

    // F1 again draws the box in the same place.
    c.runTypedAhead("x", [&] { showHelpPopUp(kind, {}); });
    expectHelpBoxOver(consoleScreen(), before, kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HelpPopUpTest, ::testing::ValuesIn(HelpCases),
                         [](const auto& testInfo) { return testInfo.param.kind == HelpPageOne ? "PageOne" : "Reading"; });

struct ExtendedKeyCase {
    const char* description;
    std::uint8_t scan;
    bool streamOnly;
    // The scan code for keys the caller acts on and 0 for other extended keys. In stream-only mode
    // it is 0x20, a space, which navigatePage drops as a key without meaning.
    std::uint8_t result;
    bool helpShown; // the pop-up took the key typed after the scan code
};

// Test names and failure messages show the case by its description.
using zx::testing::PrintTo;

const ExtendedKeyCase ExtendedKeyCases[] = {
    {"F1 shows the help", 0x3B, false, ScanF1, true},
    {"F2 handed back", 0x3C, false, ScanF2, false},
    {"PgUp handed back", 0x49, false, ScanPgUp, false},
    {"PgDn handed back", 0x51, false, ScanPgDn, false},
    {"F3 gives 0", 0x3D, false, 0, false},
    {"F10 gives 0", 0x44, false, 0, false},
    {"F12 gives 0", 0x86, false, 0, false},
    {"Up gives 0", 0x48, false, 0, false},
    {"Home gives 0", 0x47, false, 0, false},
    {"End gives 0", 0x4F, false, 0, false},
    {"stream only F1 is dead", 0x3B, true, 0x20, false},
    {"stream only F2 is dead", 0x3C, true, 0x20, false},
    {"stream only PgUp is dead", 0x49, true, 0x20, false},
    {"stream only PgDn is dead", 0x51, true, 0x20, false},
    {"stream only Up is dead", 0x48, true, 0x20, false},
};

class ExtendedKeyTest : public ::testing::TestWithParam<ExtendedKeyCase> {};

TEST_P(ExtendedKeyTest, ReadsTheScanCodeAndAnswers) {
    const ExtendedKeyCase& k = GetParam();
    PipedConsole c;
    const ScreenModel before = fillScreen();
    streamOnlyMode = k.streamOnly ? 1 : 0;
    std::uint8_t result = 0xFF;
    int nextKey = -1;
    // The braces make two bytes, the scan code and a z. With parentheses the scan code would be
    // taken as a count of z's.
    c.runTypedAhead(std::string{static_cast<char>(k.scan), 'z'}, [&] {
        result = handleExtendedKey(HelpReading);
        // In the F1 case the pop-up has already taken the z, and a read would wait for a key that
        // never comes; the check leaves nextKey at -1 instead.
        if (keyAvailable()) nextKey = readKeyByte();
    });
    EXPECT_EQ(result, k.result);
    EXPECT_EQ(nextKey, k.helpShown ? -1 : 'z') << "only the scan code is read, unless the help took a key";
    EXPECT_TRUE(sameCells(consoleScreen(), before));
}

INSTANTIATE_TEST_SUITE_P(Keys, ExtendedKeyTest, ::testing::ValuesIn(ExtendedKeyCases),
                         zx::testing::CaseNamer{});

TEST(ReadKey, ThrowsAwayWhatWasTypedBeforeItWaits) {
    PipedConsole c;
    std::uint8_t key = 0;
    c.type("ab\0\x3B"s);
    auto waits = c.run({"k"}, [&] { key = readKey(); });
    EXPECT_EQ(key, 'k');
    EXPECT_EQ(waits.size(), 1u);
}

TEST(ReadKey, DiscardTypeAheadDropsEveryWaitingByteWithoutWaiting) {
    PipedConsole c;
    c.runTypedAhead("\0\x51xyz"s, [] { discardTypeAhead(); });
    EXPECT_EQ(c.unread(), 0);
    EXPECT_EQ(keyAvailable(), 0);
}

// On a door's stream the caller's keys stay as they are: "?" and Ctrl+W are
// F1 and F2 only in terminal mode.
TEST(ReadKey, StandInKeysAreThemselvesInStreamMode) {
    PipedConsole c;
    std::uint8_t first = 0, second = 0;
    // The keys come at separate waits because the second readKey would throw away a byte queued
    // behind the first.
    c.run({"?", "\x17"}, [&] {
        first = readKey();
        second = readKey();
    });
    EXPECT_EQ(first, '?');
    EXPECT_EQ(second, 0x17);
}

} // namespace
} // namespace zx
