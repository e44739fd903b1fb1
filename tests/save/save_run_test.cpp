// Saving an Article in a whole run under a pseudo-terminal, as a reader at a
// terminal does it: F2, the name typed, Enter; the file holds every Page as
// plain text and the screen shows Page 0 again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "issue/page_layout.h"
#include "tests/driver/run_driver.h"
#include "tests/stream_text.h"
#include "tests/shell/terminal_screen.h"
#include "tests/terminal/test_process.h"

namespace zx::testing {
namespace {

// The test Article's Pages as the saved file holds them: sequences left out,
// CR LF line ends, a CR put in at 80 columns.
const std::string SavedText =
    "The first page\r\nof the test article\r\n"
    "The second page, with a line of eighty characters:\r\n"
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890\r\r\n"
    "\r\nThe third page, with colour in the middle\r\n";

const char* const FirstPage = "\x1b[2J\x1b[0;1;33;40mThe first page\nof the test article\n";

RunOptions saveRun() {
    RunOptions options = terminalRunOf(SAVE_RUN_PROGRAM);
    options.environment.push_back("LC_ALL=C.UTF-8");
    return options;
}

TEST(SaveRun, F2OnALaterPageSavesTheWholeArticleAndShowsPageZero) {
    TempDir dir;
    ProgramRun run;
    ASSERT_TRUE(startRun(run, saveRun())) << run.failure;
    // Two Pages on, then F2 as xterm sends it.
    ASSERT_TRUE(sendKeys(run, {"d", "d", "\x1bOQ"})) << run.failure;
    // A name with a letter outside ASCII, typed as the terminal sends it.
    const std::string name = dir.path + "/caf\xc3\xa9.txt";
    ASSERT_TRUE(sendKey(run, name + "\r")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;

    EXPECT_EQ(readFile(name), SavedText);
    const std::string pageZero = asScreen(FirstPage) + asStream(PagePrompt);
    ScreenModel expected = consoleAfter(pageZero);
    EXPECT_EQ(terminalDifferences(output(run), expected), "");

    ASSERT_TRUE(sendKey(run, "\x1b")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 0);
}

// ESC in the dialog leaves the Article and creates nothing.
TEST(SaveRun, EscapeInTheDialogLeavesTheArticle) {
    TempDir dir;
    ProgramRun run;
    ASSERT_TRUE(startRun(run, saveRun())) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"\x1bOQ", dir.path + "/never", "\x1b"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    struct stat info;
    EXPECT_NE(stat((dir.path + "/never").c_str(), &info), 0);
    ScreenModel expected = consoleAfter(asScreen(FirstPage) + asStream(PagePrompt) +
                                        asScreen("\x1b[2JThe article was left."));
    const std::string shown = terminalDifferences(output(run), expected);
    EXPECT_EQ(shown, "");
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    EXPECT_TRUE(waitForExit(run).exited);
}

// Ctrl+W saves as F2 does, where a terminal keeps F2 or Alt+2; a "?" in the
// name it asks for is part of the name, not the help key.
TEST(SaveRun, CtrlWSavesAsF2AndAQuestionMarkInTheNameStaysInIt) {
    TempDir dir;
    ProgramRun run;
    ASSERT_TRUE(startRun(run, saveRun())) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"d", "\x17"})) << run.failure;
    const std::string name = dir.path + "/why?.txt";
    ASSERT_TRUE(sendKey(run, name + "\r")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;

    EXPECT_EQ(readFile(name), SavedText);
    EXPECT_EQ(terminalDifferences(output(run), consoleAfter(asScreen(FirstPage) + asStream(PagePrompt))), "");
    ASSERT_TRUE(sendKey(run, "\x1b")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    EXPECT_TRUE(waitForExit(run).exited);
}

// A host's file-size limit, which the kernel enforces with SIGXFSZ: the save
// fails and is told, the run goes on, and the file that was there before is
// as it was, byte for byte, with no part of the Article left beside it.
TEST(SaveRun, AFileSizeLimitLeavesTheEarlierFileAsItWas) {
    TempDir dir;
    const std::string name = dir.path + "/kept.txt";
    const std::string earlier(3400, 'k');
    std::ofstream(name, std::ios::binary) << earlier;
    RunOptions options = saveRun();
    options.limits = {{RLIMIT_FSIZE, 100}};
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"\x1bOQ", name + "\r"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_NE(terminalText(output(run)).find("could not finish writing"), std::string::npos);
    EXPECT_EQ(readFile(name), earlier);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path)) ++entries;
    EXPECT_EQ(entries, 1u) << "only the earlier file";

    // A key closes the message, ESC leaves the Article, x the run.
    ASSERT_TRUE(sendKeys(run, {"k", "\x1b", "x"})) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 0);
}

// A FIFO under the name typed: refused as a file that cannot be opened, at
// once, with no reader on the other end; the FIFO stays as it was.
TEST(SaveRun, AFifoUnderTheNameIsRefusedWithoutWaiting) {
    TempDir dir;
    const std::string name = dir.path + "/pipe";
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    RunOptions options = saveRun();
    options.deadline = std::chrono::milliseconds(10000);
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"\x1bOQ", name + "\r"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_NE(terminalText(output(run)).find("cannot open " + name.substr(0, 20)), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::lstat(name.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // A key closes the message, and the Article is left; x ends the run.
    ASSERT_TRUE(sendKeys(run, {"k", "x"})) << run.failure;
    EXPECT_TRUE(waitForExit(run).exited);
}

// A host's save folder: a plain name is saved inside it, not in the current
// folder; a name that would leave it is refused as a name that cannot be
// opened is (told, a key, and the Article left), and nothing is written.
TEST(SaveRun, TheSaveFolderHoldsEverySaveAndRefusesNamesThatLeaveIt) {
    TempDir saves, current;
    std::filesystem::create_directory(saves.path + "/sub");
    for (const std::string name : {"../outside.txt", "sub/inner.txt", "notes.txt"}) {
        RunOptions options = saveRun();
        options.environment.push_back("ZEMBROWIX_SAVE_DIR=" + saves.path);
        options.workingDirectory = current.path;
        ProgramRun run;
        ASSERT_TRUE(startRun(run, options)) << run.failure;
        ASSERT_TRUE(sendKeys(run, {"\x1bOQ", name + "\r"})) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        if (name == "notes.txt") {
            EXPECT_EQ(readFile(saves.path + "/notes.txt"), SavedText);
            EXPECT_EQ(terminalDifferences(output(run), consoleAfter(asScreen(FirstPage) + asStream(PagePrompt))), "");
            ASSERT_TRUE(sendKey(run, "\x1b")) << run.failure;
        } else {
            ASSERT_TRUE(sendKey(run, "x")) << run.failure; // closes the message
            ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
            EXPECT_EQ(terminalDifferences(output(run), consoleAfter(asScreen(FirstPage) + asStream(PagePrompt) +
                                                                     asScreen("\x1b[2JThe article was left."))),
                      "")
                << name;
        }
        ASSERT_TRUE(sendKey(run, "x")) << run.failure;
        EXPECT_TRUE(waitForExit(run).exited);
    }
    std::error_code error;
    EXPECT_FALSE(std::filesystem::exists(saves.path + "/../outside.txt", error));
    EXPECT_FALSE(std::filesystem::exists(saves.path + "/sub/inner.txt", error));
    EXPECT_TRUE(std::filesystem::is_empty(current.path, error));
}

// Saving turned off: F2 shows the cannot-save notice, its key gives the Page
// back, and no dialog takes the keys as a name.
TEST(SaveRun, SavingOffShowsTheCannotSaveNotice) {
    TempDir current;
    RunOptions options = saveRun();
    options.environment.push_back("ZEMBROWIX_SAVE_DIR=off");
    options.workingDirectory = current.path;
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    // A Page on, F2, and a key for the notice.
    ASSERT_TRUE(sendKeys(run, {"d", "\x1bOQ", "n"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(terminalDifferences(output(run), consoleAfter(asScreen(FirstPage) + asStream(PagePrompt))), "");
    ASSERT_TRUE(sendKey(run, "\x1b")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    EXPECT_TRUE(waitForExit(run).exited);
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_empty(current.path, error));
}

} // namespace
} // namespace zx::testing
