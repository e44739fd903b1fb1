// Whole runs in terminal mode under a pseudo-terminal: what the reader's
// terminal shows is the console's screen, cell by cell.
#include <gtest/gtest.h>

#include <string>

#include "console/help_popup.h"
#include "issue/content.h"
#include "tests/driver/run_driver.h"
#include "tests/stream_text.h"
#include "tests/help_box.h"
#include "tests/shell/terminal_screen.h"

namespace zx::testing {
namespace {

// The console's screen at Page One: the opening Screens, then Page One, as
// the stream would carry them.
std::string openingStream() {
    return asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen) + asScreen(TheIssue.pageOneScreen);
}

ScreenModel pageOneModel() { return consoleAfter(openingStream()); }

TEST(ShellTerminal, PageOneOnTheTerminalIsTheConsoleScreen) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, terminalRunOf(MagazineProgram))) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"x", "x"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(terminalDifferences(output(run), pageOneModel()), "");

    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 0);
}

// F1 at Page One: the welcome help in black on cyan over Page One, its spare
// row and everything around it untouched; after its key, Page One again.
TEST(ShellTerminal, HelpPopUpOverPageOneAndPageOneAfterIt) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, terminalRunOf(MagazineProgram))) << run.failure;
    // Past the two opening Screens, then F1 as xterm sends it.
    ASSERT_TRUE(sendKeys(run, {"x", "x", "\x1bOP"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;

    const ScreenModel before = pageOneModel();
    EXPECT_EQ(terminalDifferences(output(run), withHelpOver(before, HelpPageOne)), "");

    ASSERT_TRUE(sendKey(run, "\x1b")) << run.failure; // closes it, and nothing more
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    ScreenModel after = before;
    after.cursor = Position{0, 0}; // the window is the whole screen again
    EXPECT_EQ(terminalDifferences(output(run), after), "");

    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    EXPECT_TRUE(waitForExit(run).exited);
}

// F1 in a Section menu: the reading help over the menu Screen, and the menu
// exactly as before once it closes; R then brings Page One back.
TEST(ShellTerminal, HelpPopUpOverAMenuAndTheMenuAfterIt) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    const Section& section = *TheIssue.sections[0];
    ProgramRun run;
    ASSERT_TRUE(startRun(run, terminalRunOf(MagazineProgram))) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"x", "x", std::string(1, section.key)})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    const std::string opening = openingStream();
    const ScreenModel menu = consoleAfter(opening + asScreen(section.menuScreen));
    EXPECT_EQ(terminalDifferences(output(run), menu), "");

    ASSERT_TRUE(sendKey(run, "\x1bOP")) << run.failure; // F1 as xterm sends it
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(terminalDifferences(output(run), withHelpOver(menu, HelpReading)), "");

    ASSERT_TRUE(sendKey(run, "q")) << run.failure; // only closes the help
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    ScreenModel after = menu;
    after.cursor = Position{0, 0}; // the window is the whole screen again
    EXPECT_EQ(terminalDifferences(output(run), after), "");

    ASSERT_TRUE(sendKey(run, "r")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(terminalDifferences(output(run), consoleAfter(opening + asScreen(section.menuScreen) +
                                                             asScreen(TheIssue.pageOneScreen))),
              "");
    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    EXPECT_TRUE(waitForExit(run).exited);
}

// "?" opens the help as F1 does, at Page One and in a menu, for terminals
// that keep F1 for themselves; Ctrl+W, F2's stand-in, does nothing there.
TEST(ShellTerminal, QuestionMarkOpensTheHelpAtPageOneAndInAMenu) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    const Section& section = *TheIssue.sections[0];
    ProgramRun run;
    ASSERT_TRUE(startRun(run, terminalRunOf(MagazineProgram))) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"x", "x", "\x17", "?"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    const ScreenModel pageOne = pageOneModel();
    EXPECT_EQ(terminalDifferences(output(run), withHelpOver(pageOne, HelpPageOne)), "");

    // A key closes the help; the Section's menu, and ? there.
    ASSERT_TRUE(sendKeys(run, {"x", std::string(1, section.key), "?"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    const std::string opening = openingStream();
    const ScreenModel menu = consoleAfter(opening + asScreen(section.menuScreen));
    EXPECT_EQ(terminalDifferences(output(run), withHelpOver(menu, HelpReading)), "");

    ASSERT_TRUE(sendKeys(run, {"x", "i"})) << run.failure;
    EXPECT_TRUE(waitForExit(run).exited);
}

} // namespace
} // namespace zx::testing
