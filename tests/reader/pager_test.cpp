/*
 * Drives navigatePage and readArticle with scripted keys and compares the answer, the bytes sent
 * and the screen at each wait. navigatePage writes the prompt, drops keys without meaning and
 * answers with a Page number or a quit or save code; readArticle writes the Page it is led to and
 * asks again, until the answer is past the last Page or a quit. Each string in a key list is
 * handed over at one wait, and the pager throws away what is queued before it waits, so two page
 * keys that should both count need two strings.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_waits.h"
#include "reader/pager.h"
#include "tests/reader/piped_console.h"
#include "tests/reader/reader_fixtures.h"
#include "tests/reader/screen_fill.h"
#include "tests/screen_text.h"
#include "tests/case_names.h"

namespace zx {
namespace {

using namespace std::string_literals;
using testing::asStream;
using testing::boxRow;
using testing::expectHelpBoxOver;
using testing::expectRedBorder;
using testing::pagesShown;
using testing::PipedConsole;
using testing::rowText;
using testing::sameCells;

// The Pages differ in colours, cursor moves and bytes above ASCII, so a wrong Page or a changed
// byte shows in the stream. The second has no line end of its own, which shows that the one after
// a Page is written separately.
const Page FivePages[] = {
    "\x1b[2J\x1b[0;1;33;44m  FIRST BULLETIN\n\x1b[0;37;40m\xC9\xCD\xCD\xBB the board is up\n",
    "\x1b[2J\x1b[5;10H\x1b[1;32mSecond\x1b[0m page\n\n\xB0\xB1\xB2\xDB",
    "\x1b[2J\x1b[0;36mThird page, line one\nline two\nline three\n",
    "\x1b[2J\x1b[0;35;47mFourth \x82t\x82\n",
    "\x1b[2J\x1b[0;31mThe last page\n\x1b[0m",
};
// The last value says that the Article cannot be saved, so F2 brings up the notice instead of the
// save dialog.
const Article FivePageArticle{FivePages, 5, false};

const Page OnePage[] = {"\x1b[2JThe only page\n"};
const Article OnePageArticle{OnePage, 1, false};

// The prompt as the stream carries it.
const std::string PromptBytes = asStream(PagePrompt);

// --- navigatePage: one prompt, then keys until a page key --------------------

struct NavigateCase {
    const char* description;
    // Pages count from 0, so with a pageCount of 5 the last one is 4.
    std::int16_t current;
    std::int16_t pageCount;
    std::vector<std::string> keys; // one per wait
    // Going on from the last Page is not held back: D on Page 4 of 5 gives 5, which readArticle
    // takes as the end. Going back is held at 0, so U on Page 0 gives 0 and the Page is written
    // again.
    std::int16_t result;
    bool streamOnly = false;
};

// Test names and failure messages show the case by its description.
using zx::testing::PrintTo;

// The bytes above ASCII include page letters with the top bit set: 0xC4 is D plus 0x80, 0xE4 is d,
// 0xE2 is b and 0xEC is l. Code that looked at only seven bits would turn the page on them, while
// here the B that follows gives the answer. In the stream-only row PgDn must be dead too, so only
// the final U counts and Page 2 becomes 1.
const NavigateCase NavigateCases[] = {
    {"D goes on", 1, 5, {"D"}, 2},
    {"d goes on", 1, 5, {"d"}, 2},
    {"PgDn goes on", 1, 5, {"\0\x51"s}, 2},
    {"D on the last Page is past it", 4, 5, {"D"}, 5},
    {"d on the last Page is past it", 4, 5, {"d"}, 5},
    {"PgDn on the last Page is past it", 4, 5, {"\0\x51"s}, 5},
    {"U goes back", 3, 5, {"U"}, 2},
    {"u goes back", 3, 5, {"u"}, 2},
    {"PgUp goes back", 3, 5, {"\0\x49"s}, 2},
    {"U on Page 0 stays", 0, 5, {"U"}, 0},
    {"u on Page 0 stays", 0, 5, {"u"}, 0},
    {"PgUp on Page 0 stays", 0, 5, {"\0\x49"s}, 0},
    {"B to the first", 3, 5, {"B"}, 0},
    {"b to the first", 3, 5, {"b"}, 0},
    {"L to the last", 1, 5, {"L"}, 4},
    {"l to the last", 1, 5, {"l"}, 4},
    {"L on the last", 4, 5, {"L"}, 4},
    {"ESC leaves", 2, 5, {"\x1b"}, NavQuit},
    {"F2 saves", 2, 5, {"\0\x3C"s}, NavSave},
    {"one Page D leaves", 0, 1, {"d"}, 1},
    {"one Page L stays", 0, 1, {"l"}, 0},
    {"one Page U stays", 0, 1, {"u"}, 0},
    {"one Page B stays", 0, 1, {"b"}, 0},
    {"keys that mean nothing are dropped",
     2,
     5,
     {"1", " ", "\r", "\n", "x", "Q", "\x7f", "\x80", "\xC4", "\xFF", "\0\x48"s, "\0\x3D"s, "\0\x47"s, "\0\x86"s,
      "\0\x00"s, "d"},
     3},
    {"letters above ASCII match nothing", 2, 5, {"\xC4", "\xE4", "\xE2", "\xEC", "\x82", "B"}, 0},
    {"stream only every extended key is dead",
     2,
     5,
     {"\0\x3B"s, "\0\x3C"s, "\0\x49"s, "\0\x51"s, "\0\x48"s, "U"},
     1,
     true},
    {"stream only letters work", 2, 5, {"l"}, 4, true},
    {"stream only ESC works", 2, 5, {"\x1b"}, NavQuit, true},
};

class NavigatePageTest : public ::testing::TestWithParam<NavigateCase> {};

TEST_P(NavigatePageTest, WritesThePromptOnceAndAnswersThePageKey) {
    const NavigateCase& k = GetParam();
    PipedConsole c;
    streamOnlyMode = k.streamOnly ? 1 : 0;
    // No Page has this number, so a result that was never set cannot pass for an answer.
    std::int16_t result = -99;
    auto waits = c.run(k.keys, [&] { result = navigatePage(k.current, k.pageCount); });
    EXPECT_EQ(result, k.result);
    // The output at a later wait must still be a single prompt, so a dropped key may neither echo
    // nor bring the prompt up again.
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_EQ(waits[i].output, PromptBytes) << "at wait " << i << ": the prompt, once, before the first wait";
    EXPECT_EQ(c.output(), PromptBytes) << "the keys wrote nothing";
}

INSTANTIATE_TEST_SUITE_P(Keys, NavigatePageTest, ::testing::ValuesIn(NavigateCases),
                         zx::testing::CaseNamer{});

TEST(NavigatePage, PromptIsTheSeventyOneBytesUnderThePage) {
    EXPECT_EQ(std::string(PagePrompt),
              "\n   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article");
    PipedConsole c;
    // The text stands in row 23, index 22. The line end that writeScreen adds leads to index 23,
    // and the one that opens the prompt to index 24, the last row. That leaves one blank row
    // between them, and a further line end would scroll the Page. The prompt's other 70 characters
    // put the cursor at column index 70.
    writeScreen("\x1b[2J\x1b[23;1HPage text");
    auto waits = c.run({"\x1b"}, [] { navigatePage(0, 3); });
    EXPECT_EQ(rowText(waits[0].screen, 22), "Page text");
    EXPECT_EQ(rowText(waits[0].screen, 23), "");
    EXPECT_EQ(rowText(waits[0].screen, 24), "   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article");
    EXPECT_EQ(waits[0].screen.cursor, (Position{24, 70})) << "the cursor waits after the prompt";
}

TEST(NavigatePage, KeysTypedBeforeThePromptAreThrownAway) {
    PipedConsole c;
    // The literal is split before the d because d is a hex digit and would be read as part of the
    // escape \x3C. The s suffix applies to the joined literal and keeps the bytes after the 0.
    c.type("L\0\x3C"s "d");
    std::int16_t result = -99;
    c.run({"u"}, [&] { result = navigatePage(2, 5); });
    EXPECT_EQ(result, 1);
}

TEST(NavigatePage, KeysTypedBehindAKeyThatMeansNothingAreThrownAwayToo) {
    PipedConsole c;
    std::int16_t result = -99;
    // "x" and the "L" typed right behind it: the L is gone before the next wait.
    c.run({"xL", "b"}, [&] { result = navigatePage(2, 5); });
    // An L that survived would have given 4, the last Page.
    EXPECT_EQ(result, 0);
}

TEST(NavigatePage, F1ShowsTheReadingHelpAndThenWaitsOnTheSamePage) {
    PipedConsole c;
    testing::fillScreen();
    std::int16_t result = -99;
    // The three waits are the prompt, the pop-up and the prompt's wait again. The d then leads
    // from Page 2 to 3, so neither F1 nor the q that closed the help had moved it.
    auto waits = c.run({"\0\x3B"s, "q", "d"}, [&] { result = navigatePage(2, 5); });
    ASSERT_EQ(waits.size(), 3u);
    expectHelpBoxOver(waits[1].screen, waits[0].screen, HelpReading);
    EXPECT_TRUE(sameCells(waits[2].screen, waits[0].screen)) << "the Page and prompt are back, cell for cell";
    EXPECT_EQ(waits[2].output, waits[0].output) << "nothing written again after the help";
    EXPECT_EQ(result, 3) << "the Q that closed the help did nothing more";
}

// --- readArticle: the Pages written for a run of keys ------------------------

struct ReadCase {
    const char* description;
    const Article* article;
    std::vector<std::string> keys; // one per wait
    // Page 0 comes first without a key, and a key that leads to the same Page adds it again: l, L
    // and ESC give 0, 4, 4. Dropped keys and the key that leaves add nothing.
    std::vector<int> shown;        // the Pages written, in order
    bool streamOnly = false;
};

// Test names and failure messages show the case by its description.

const ReadCase ReadCases[] = {
    {"D five times reads every Page and leaves", &FivePageArticle, {"d", "d", "d", "d", "D"}, {0, 1, 2, 3, 4}},
    {"PgDn five times reads every Page and leaves",
     &FivePageArticle,
     {"\0\x51"s, "\0\x51"s, "\0\x51"s, "\0\x51"s, "\0\x51"s},
     {0, 1, 2, 3, 4}},
    {"U PgUp and B on Page 0 write it again", &FivePageArticle, {"U", "\0\x49"s, "B", "u", "b", "\x1b"}, {0, 0, 0, 0, 0, 0}},
    {"L writes the last Page and D leaves", &FivePageArticle, {"L", "D"}, {0, 4}},
    {"L on the last Page writes it again", &FivePageArticle, {"l", "L", "\x1b"}, {0, 4, 4}},
    {"both cases are alike", &FivePageArticle, {"D", "d", "U", "u", "L", "B", "l", "b", "\x1b"}, {0, 1, 2, 1, 0, 4, 0, 4, 0}},
    {"keys that do nothing write nothing",
     &FivePageArticle,
     {"1", " ", "\r", "z", "\x80", "\xFF", "\0\x48"s, "\0\x50"s, "d", "\x1b"},
     {0, 1}},
    {"type ahead is thrown away before each prompt", &FivePageArticle, {"dL", "dd", "u\x1b", "\x1b"}, {0, 1, 2, 1}},
    {"ESC on a later Page leaves at once", &FivePageArticle, {"d", "d", "\x1b"}, {0, 1, 2}},
    {"one Page Article D leaves at once", &OnePageArticle, {"d"}, {0}},
    {"one Page Article L U B write Page 0 again", &OnePageArticle, {"l", "u", "b", "\0\x51"s}, {0, 0, 0, 0}},
    {"stream only F1 F2 PgUp PgDn do nothing",
     &FivePageArticle,
     {"d", "\0\x3B"s, "\0\x3C"s, "\0\x49"s, "\0\x51"s, "u", "\x1b"},
     {0, 1, 0},
     true},
};

class ReadArticleTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadArticleTest, WritesEachPageItLeadsToWithThePrompt) {
    const ReadCase& k = GetParam();
    PipedConsole c;
    streamOnlyMode = k.streamOnly ? 1 : 0;
    c.run(k.keys, [&] { readArticle(*k.article); });
    std::string expected;
    for (int i : k.shown) expected += pagesShown(*k.article, {i});
    EXPECT_EQ(c.output(), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReadArticleTest, ::testing::ValuesIn(ReadCases),
                         zx::testing::CaseNamer{});

TEST(ReadArticle, FivePagesAndDFiveTimesGiveThisStreamByteForByte) {
    PipedConsole c;
    c.run({"D", "D", "D", "D", "D"}, [] { readArticle(FivePageArticle); });
    const std::string prompt = "\r\n   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article";
    // The bytes are spelled out instead of built with pagesShown, so a mistake shared by that
    // helper and the pager would still show. Each line feed goes out as CR LF. The first Page ends
    // with its own line end, then comes the one written after a Page, then the one that opens the
    // prompt; the second Page lacks the first of these.
    EXPECT_EQ(c.output(),
              "\x1b[2J\x1b[0;1;33;44m  FIRST BULLETIN\r\n\x1b[0;37;40m\xC9\xCD\xCD\xBB the board is up\r\n\r\n" + prompt +
                  "\x1b[2J\x1b[5;10H\x1b[1;32mSecond\x1b[0m page\r\n\r\n\xB0\xB1\xB2\xDB\r\n" + prompt +
                  "\x1b[2J\x1b[0;36mThird page, line one\r\nline two\r\nline three\r\n\r\n" + prompt +
                  "\x1b[2J\x1b[0;35;47mFourth \x82t\x82\r\n\r\n" + prompt +
                  "\x1b[2J\x1b[0;31mThe last page\r\n\x1b[0m\r\n" + prompt);
}

TEST(ReadArticle, EachWaitComesAfterThePageAndItsPromptReachedTheStream) {
    PipedConsole c;
    auto waits = c.run({"d", "\x1b"}, [] { readArticle(FivePageArticle); });
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].output, pagesShown(FivePageArticle, {0}));
    EXPECT_EQ(waits[1].output, pagesShown(FivePageArticle, {0, 1}));
    // The Page places this text at row 5, column 10, counted from 1; rowText counts from 0.
    EXPECT_EQ(rowText(waits[1].screen, 4, 9), "Second page");
}

TEST(ReadArticle, F1OnAPageShowsTheReadingHelpAndPutsThePageBack) {
    PipedConsole c;
    // By wait: d leaves Page 0, F1 opens the help on Page 1, ESC closes it, d goes on to Page 2
    // and the last ESC leaves.
    auto waits = c.run({"d", "\0\x3B"s, "\x1b", "d", "\x1b"}, [] { readArticle(FivePageArticle); });
    ASSERT_EQ(waits.size(), 5u);
    expectHelpBoxOver(waits[2].screen, waits[1].screen, HelpReading);
    EXPECT_TRUE(sameCells(waits[3].screen, waits[1].screen)) << "every cell as before the help";
    EXPECT_EQ(waits[3].output, waits[1].output) << "nothing written again after the help";
    // The ESC that closed the help was consumed: D then turned the page.
    EXPECT_EQ(c.output(), pagesShown(FivePageArticle, {0, 1, 2}));
}

TEST(ReadArticle, AnExtendedKeyClosingTheHelpHasItsScanCodeThrownAway) {
    PipedConsole c;
    // PgDn closes the help: its 0 is the help's key, its scan code is
    // thrown away by the next prompt's wait, so no page is turned.
    auto waits = c.run({"\0\x3B"s, "\0\x51"s, "\0\x3B"s, "\0\x3B"s, "\x1b"}, [] { readArticle(FivePageArticle); });
    // Waits 1 and 3 are the pop-ups, and 0, 2 and 4 are the prompt of Page 0. A scan code taken
    // for a key of its own would change this count or the screens.
    ASSERT_EQ(waits.size(), 5u);
    expectHelpBoxOver(waits[1].screen, waits[0].screen, HelpReading);
    EXPECT_TRUE(sameCells(waits[2].screen, waits[0].screen)) << "no second pop-up, no page turned";
    expectHelpBoxOver(waits[3].screen, waits[0].screen, HelpReading);
    EXPECT_TRUE(sameCells(waits[4].screen, waits[0].screen)) << "F1 closing the help opens no second one";
    EXPECT_EQ(c.output(), pagesShown(FivePageArticle, {0}));
}

TEST(ReadArticle, F2InAnArticleThatCannotBeSavedShowsTheNoticeThenPageZero) {
    PipedConsole c;
    // After the notice, D D B: Page 0 written once more after Page 2, as
    // after the notice, to compare with.
    auto waits = c.run({"d", "d", "\0\x3C"s, "k", "d", "d", "b", "\x1b"}, [] { readArticle(FivePageArticle); });
    // Wait 3 is the notice and wait 4 is Page 0 after it; wait 7 is Page 0 reached by B. Both
    // times the Page before was Page 2, so the screens can be compared cell for cell.
    ASSERT_EQ(waits.size(), 8u);
    const ScreenModel& notice = waits[3].screen;
    expectRedBorder(notice);
    EXPECT_EQ(boxRow(notice, 1), "");
    EXPECT_EQ(boxRow(notice, 2), "");
    EXPECT_EQ(boxRow(notice, 3), "   Sorry.");
    EXPECT_EQ(boxRow(notice, 4), "   Announcement and");
    EXPECT_EQ(boxRow(notice, 5), "   Kelvarode Information cannot");
    EXPECT_EQ(boxRow(notice, 6), "   be saved to a file.");
    EXPECT_EQ(boxRow(notice, 7), "");
    EXPECT_EQ(boxRow(notice, 8), "   Hit any key to continue. . .");
    EXPECT_EQ(boxRow(notice, 9), "");
    // DialogBox counts rows and columns from 1 and cells from 0, hence the two subtractions. In
    // the attribute the high digit is the background and the low one the text colour.
    EXPECT_EQ(notice.cells[DialogBox.top - 1][DialogBox.left - 1].attr, 0x70) << "black on light grey";
    EXPECT_EQ(notice.cells[7][15].attr, 0x70);
    EXPECT_EQ(waits[3].output, pagesShown(FivePageArticle, {0, 1, 2})) << "the notice is not in the stream";
    EXPECT_EQ(waits[4].output, pagesShown(FivePageArticle, {0, 1, 2, 0}));
    EXPECT_EQ(c.output(), pagesShown(FivePageArticle, {0, 1, 2, 0, 1, 2, 0}));
    EXPECT_TRUE(sameCells(waits[4].screen, waits[7].screen)) << "Page 0 and its prompt, nothing of the notice";
}

TEST(ReadArticle, AnExtendedKeyClosingTheNoticeHasItsScanCodeThrownAway) {
    PipedConsole c;
    // The notice takes the 0 of PgDn as its key. The scan code is still queued when Page 0 is
    // written again, and the prompt's wait drops it.
    c.run({"\0\x3C"s, "\0\x51"s, "\x1b"}, [] { readArticle(OnePageArticle); });
    EXPECT_EQ(c.output(), pagesShown(OnePageArticle, {0, 0})) << "the PgDn closing the notice turned no page";
}

// The x is taken by the notice, which leaves the ESC for the prompt of Page 0. If the notice
// dropped queued keys as the prompt does, the ESC would close it and no key would be left to end
// the Article.
TEST(ReadArticle, KeysTypedBeforeTheNoticeCloseIt) {
    PipedConsole c;
    // The notice does not throw away what was typed: the x typed behind F2 closes it.
    c.run({"\0\x3C"s "x", "\x1b"}, [] { readArticle(FivePageArticle); });
    EXPECT_EQ(c.output(), pagesShown(FivePageArticle, {0, 0}));
}

} // namespace
} // namespace zx
