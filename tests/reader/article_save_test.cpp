// F2 in a savable Article, through the pager: the dialog, the file, and the
// Page shown afterwards.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "reader/pager.h"
#include "reader/save_dialog.h"
#include "tests/reader/piped_console.h"
#include "tests/reader/reader_fixtures.h"
#include "tests/reader/screen_fill.h"
#include "tests/screen_text.h"
#include "tests/case_names.h"

namespace zx {
namespace {

using namespace std::string_literals;
using testing::boxRow;
using testing::expectRedBorder;
using testing::pagesShown;
using testing::PipedConsole;
using testing::rowText;
using testing::ScratchDirectory;

const std::string LongLine(85, 'w');
const std::string MiddlePage = "\x1b[2J\x1b[0;32m" + LongLine + "\n\x1b[1mtail";

const Page SavablePages[] = {
    "\x1b[2J\x1b[1;37;44m SAVED ARTICLE \x1b[0m\n\xC9\xCD\xBB line \x82\n",
    MiddlePage.c_str(),
    "\x1b[2J\x1b[10;5Hend\x1b[s\n\x1b[u.",
    "\x1b[2J\x1b[0;1;31m\xDB\xDB\xB2\xB1\xB0 Page four\n\x1b[0m",
};
const Article SavableArticle{SavablePages, 4, true};

// The Pages with their sequences left out, their line ends as CR LF and a
// CR after 80 characters of a line.
const std::string SavedFile = " SAVED ARTICLE \r\n\xC9\xCD\xBB line \x82\r\n"s + std::string(80, 'w') + "\r" +
                              std::string(5, 'w') + "\r\ntail" + "end\r\n." + "\xDB\xDB\xB2\xB1\xB0 Page four\r\n";

// The characters of every row.
std::vector<std::string> screenText(const ScreenModel& s) {
    std::vector<std::string> rows;
    for (int row = 0; row < ScreenRows; ++row) rows.push_back(rowText(s, row));
    return rows;
}

class ArticleSave : public ScratchDirectory {};

TEST_F(ArticleSave, F2OnPageThreeSavesEveryPageAndShowsPageZero) {
    PipedConsole c;
    auto waits = c.run({"d", "d", "d", "\0\x3C"s, "saved.txt\r", "\x1b"}, [] { readArticle(SavableArticle); });
    ASSERT_EQ(waits.size(), 6u);
    EXPECT_EQ(boxRow(waits[4].screen, 3), "       Save this article as :") << "the dialog over Page 3";
    EXPECT_EQ(rowText(waits[4].screen, 0), rowText(waits[3].screen, 0));
    EXPECT_EQ(files(), (std::set<std::string>{"saved.txt"}));
    EXPECT_EQ(contents("saved.txt"), SavedFile);
    EXPECT_EQ(saveFile, nullptr) << "closed";
    EXPECT_EQ(waits[5].output, pagesShown(SavableArticle, {0, 1, 2, 3, 0})) << "the dialog is not in the stream";
    EXPECT_EQ(screenText(waits[5].screen), screenText(waits[0].screen)) << "Page 0 and its prompt";
}

TEST_F(ArticleSave, SavingTwiceUnderOneNameGivesTheSameFile) {
    create("again.txt", std::string(9000, 'x'));
    PipedConsole c;
    c.run({"\0\x3C"s, "again.txt\r", "l", "\0\x3C"s, "again.txt\r", "\x1b"}, [] { readArticle(SavableArticle); });
    EXPECT_EQ(contents("again.txt"), SavedFile) << "the longer file there before is replaced";
    EXPECT_EQ(c.output(), pagesShown(SavableArticle, {0, 0, 3, 0}));
}

TEST_F(ArticleSave, ESCInTheDialogLeavesTheArticle) {
    PipedConsole c;
    c.run({"d", "\0\x3C"s, "half\x1b"}, [] { readArticle(SavableArticle); });
    EXPECT_EQ(c.output(), pagesShown(SavableArticle, {0, 1})) << "no Page written after the dialog";
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(saveFile, nullptr);
    EXPECT_EQ(boxRow(consoleScreen(), 6), "       half\x1b") << "the dialog stays until the caller's Screen";
}

TEST_F(ArticleSave, ANameThatCannotBeOpenedLeavesTheArticleAfterItsKey) {
    PipedConsole c;
    auto waits = c.run({"\0\x3C"s, "nodir/f.txt\r", "k"}, [] { readArticle(SavableArticle); });
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(boxRow(waits[2].screen, 8), "  cannot open nodir/f.txt");
    EXPECT_EQ(c.output(), pagesShown(SavableArticle, {0}));
    EXPECT_EQ(saveFile, nullptr);
    EXPECT_TRUE(files().empty());
}

TEST_F(ArticleSave, ANonASCIINameIsSavedUnderItsUTF8Spelling) {
    setenv("LC_ALL", "C.UTF-8", 1);
    PipedConsole c;
    c.run({"\0\x3C"s, "R\x82sum\x82 \x9C.txt\r", "\x1b"}, [] { readArticle(SavableArticle); });
    unsetenv("LC_ALL");
    EXPECT_EQ(files(), (std::set<std::string>{"R\xC3\xA9sum\xC3\xA9 \xC2\xA3.txt"}));
    EXPECT_EQ(contents("R\xC3\xA9sum\xC3\xA9 \xC2\xA3.txt"), SavedFile);
}

// --- a file that cannot be written to the end ---------------------------------

const std::string HugePage = "\x1b[2J" + std::string(100000, 'h');
const Page HugePages[] = {HugePage.c_str()};
const Article HugeArticle{HugePages, 1, true};

struct FullDeviceCase {
    const char* description;
    const Article* article;
    bool fileThere; // a file of the name is there before
};

// Test names and failure messages show the case by its description.
using zx::testing::PrintTo;

const FullDeviceCase FullDeviceCases[] = {
    // The few bytes wait in the file's buffer until the close.
    {"the close fails over an earlier file", &SavableArticle, true},
    {"a write fails over an earlier file", &HugeArticle, true},
    {"the close fails on a new name", &SavableArticle, false},
    {"a write fails on a new name", &HugeArticle, false},
};

// Files no larger than a few bytes (as a full disk or a host's file-size
// limit makes them), for the length of a test.
class FullDeviceTest : public ScratchDirectory, public ::testing::WithParamInterface<FullDeviceCase> {
protected:
    static constexpr rlim_t Limit = 16;
    void SetUp() override {
        ScratchDirectory::SetUp();
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous_), 0);
    }
    void TearDown() override {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ScratchDirectory::TearDown();
    }
    void limitFileSize() {
        const rlimit limit{Limit, previous_.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

private:
    rlimit previous_{};
};

// The reader is told, the earlier file is as it was byte for byte, and no
// part of the Article is left anywhere.
TEST_P(FullDeviceTest, IsToldInTheDialogThenPageZeroAndTheEarlierFileStays) {
    const FullDeviceCase& k = GetParam();
    const Article& article = *k.article;
    const std::string earlier(3400, 'e');
    if (k.fileThere) create("full.txt", earlier);
    limitFileSize();
    PipedConsole c;
    auto waits = c.run({"\0\x3C"s, "full.txt\r", "k", "\x1b"}, [&] { readArticle(article); });
    ASSERT_EQ(waits.size(), 4u);
    const ScreenModel& told = waits[2].screen;
    expectRedBorder(told);
    EXPECT_EQ(boxRow(told, 1), "");
    EXPECT_EQ(boxRow(told, 2), "  Sorry, Zembrowix Magazine");
    EXPECT_EQ(boxRow(told, 3), "  could not finish writing full.txt");
    for (int row = 4; row <= 9; ++row) EXPECT_EQ(boxRow(told, row), "") << "row " << row;
    EXPECT_EQ(testing::cellAt(told, DialogBox.left + 2, DialogBox.top + 1).attr, 0x70) << "black on light grey";
    EXPECT_EQ(waits[2].output, pagesShown(article, {0}));
    EXPECT_EQ(c.output(), pagesShown(article, {0, 0})) << "then Page 0, as after a save";
    EXPECT_EQ(saveFile, nullptr);
    if (k.fileThere) {
        EXPECT_EQ(files(), (std::set<std::string>{"full.txt"}));
        EXPECT_EQ(contents("full.txt"), earlier);
    } else {
        EXPECT_TRUE(files().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, FullDeviceTest, ::testing::ValuesIn(FullDeviceCases),
                         zx::testing::CaseNamer{});

} // namespace
} // namespace zx
