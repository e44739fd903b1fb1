// The whole issue walked with the test driver, on pipes with "/0" (the stream
// byte for byte) and on a pseudo-terminal (the console's screen cell for cell
// at every key wait), and the count of what the walk reached: every Section
// and menu, every Article to its last Page, every SingleScreen.
#include <gtest/gtest.h>

#include <iostream>

#include "issue/content.h"
#include "tests/shell/terminal_screen.h"
#include "tests/walk/issue_walk.h"

namespace zx::testing {
namespace {

class DriverWalk : public ::testing::TestWithParam<RunMode> {};

TEST_P(DriverWalk, ReachesEveryItemAndComesBack) {
    const bool stream = GetParam() == RunMode::Stream;
    RunOptions options = terminalRunOf(MagazineProgram);
    if (stream) {
        options = RunOptions{};
        options.program = MagazineProgram;
        options.arguments = {"/0"};
        options.mode = RunMode::Stream;
    }
    const IssueWalk walk = wholeIssueWalk(stream);
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    std::string why;
    ASSERT_TRUE(runWalk(run, walk, stream ? WalkCheck::Stream : WalkCheck::Terminal, false, why)) << why;
    ASSERT_TRUE(sendKey(run, "I")) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited && status.code == 0) << describe(status);
    std::cout << describeWalk(walk) << "\n";
#ifdef ZX_COMPLETE_ISSUE
    // The whole issue: 8 Sections and the Gallery, the 25 Articles of the
    // menus and Page One's two with their 134 Pages, and 15 SingleScreens.
    EXPECT_EQ(TheIssue.sectionCount, 8);
    EXPECT_EQ(walk.menus, 9);
    EXPECT_EQ(walk.articles, 27);
    EXPECT_EQ(walk.pages, 134);
    EXPECT_EQ(walk.singleScreens, 15);
#endif
}

INSTANTIATE_TEST_SUITE_P(Modes, DriverWalk, ::testing::Values(RunMode::Stream, RunMode::Terminal),
                         [](const ::testing::TestParamInfo<RunMode>& mode) {
                             return mode.param == RunMode::Stream ? std::string("OnPipes")
                                                                  : std::string("OnATerminal");
                         });

} // namespace
} // namespace zx::testing
