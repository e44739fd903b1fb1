// Whole runs in terminal mode under a pseudo-terminal: what the reader's
// terminal shows is the console's screen, cell by cell.
#include <gtest/gtest.h>

#include <string>

#include "console/key_input.h"
#include "issue/content.h"
#include "tests/driver/run_driver.h"
#include "tests/stream_text.h"
#include "tests/shell/terminal_screen.h"

namespace zx::testing {
namespace {

// The console's screen at Page One: the opening Screens, then Page One, as
// the stream would carry them.
ScreenModel pageOneModel() {
    return consoleAfter(asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen) +
                        asScreen(TheIssue.pageOneScreen));
}

TEST(ShellTerminal, PageOneOnTheTerminalIsTheConsoleScreen) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, terminalRunOf(MagazineProgram))) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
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
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(sendKey(run, "\x1bOP")) << run.failure; // F1 as xterm sends it
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;

    const ScreenModel before = pageOneModel();
    ScreenModel withHelp = before;
    const char* text = helpText(HelpPageOne);
    for (int row = 0; row < HelpTextRows; ++row)
        for (int col = 0; col < HelpColumns; ++col)
            withHelp.cells[HelpBox.top - 1 + row][HelpBox.left - 1 + col] =
                Cell{static_cast<std::uint8_t>(text[row * HelpColumns + col]), 0x30};
    withHelp.cursor = Position{HelpBox.bottom - 1, HelpBox.left - 1};
    EXPECT_EQ(terminalDifferences(output(run), withHelp), "");

    ASSERT_TRUE(sendKey(run, "\x1b")) << run.failure; // closes it, and nothing more
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    ScreenModel after = before;
    after.cursor = Position{0, 0}; // the window is the whole screen again
    EXPECT_EQ(terminalDifferences(output(run), after), "");

    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    EXPECT_TRUE(waitForExit(run).exited);
}

} // namespace
} // namespace zx::testing
