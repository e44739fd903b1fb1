// Whole runs under hosts that make life hard for a program: a small stack
// limit, and the terminal mode's first draw on it.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

#include "issue/content.h"
#include "tests/driver/run_driver.h"
#include "tests/shell/terminal_screen.h"
#include "tests/stream_text.h"

namespace zx::testing {
namespace {

// A stack limit of 128 KB: the terminal mode draws its Screens and ends as
// ever (the renderer's working storage is not on the stack).
TEST(HostileHost, TerminalModeDrawsUnderASmallStackLimit) {
    RunOptions options = terminalRunOf(MagazineProgram);
    options.limits = {{RLIMIT_STACK, 128 * 1024}};
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(terminalDifferences(output(run), consoleAfter(asScreen(TheIssue.titleScreen))), "");
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 0);
}

} // namespace
} // namespace zx::testing
