#include <gtest/gtest.h>

#include <string>

#include "tests/driver/run_driver.h"
#include "tests/tools/issue_tree.h"

namespace zx {
namespace {

using namespace zx::testing;

// The preview tool under a pseudo-terminal: each text of a source is drawn and
// held until a key, and the last key ends the preview with status 0.
TEST(PreviewTerminal, ShowsEachTextUntilAKey) {
    IssueTree tree;
    tree.write("catalogue.txt", std::string(ShellCatalogue) +
                                    "direct A AnnouncementsArticle announcements pages=2 title=\"News\"\n");
    tree.write("announcements/AnnouncementsArticle.zx",
               "@text yellow on blue\nFirst ░▒▓ page\n@text\nSecond page\n");
    ProgramRun run;
    RunOptions options;
    options.program = ZX_VIEW_PATH;
    options.arguments = {tree.path("announcements/AnnouncementsArticle.zx")};
    options.mode = RunMode::Terminal;
    ASSERT_TRUE(startRun(run, options)) << run.failure;

    ASSERT_TRUE(waitForKeyWait(run)) << run.failure << errorOutput(run);
    std::string first = takeOutput(run);
    EXPECT_NE(first.find("First ░▒▓ page"), std::string::npos) << first;
    EXPECT_EQ(first.find("Second"), std::string::npos);

    ASSERT_TRUE(sendKey(run, " ")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure << errorOutput(run);
    std::string second = takeOutput(run);
    EXPECT_NE(second.find("Second page"), std::string::npos) << second;

    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited && status.code == 0) << describe(status) << errorOutput(run);
}

} // namespace
} // namespace zx
