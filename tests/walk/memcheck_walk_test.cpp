// The whole walk through the issue under valgrind's memcheck, in each mode:
// the stream on pipes ("/0") and the terminal on a pseudo-terminal. No error
// of any kind, and no block lost (definitely or indirectly) at the end.
// Skipped where valgrind is not installed, and in the sanitizer build, whose
// program cannot run under valgrind.
#include <gtest/gtest.h>

#include <iostream>
#include <regex>

#include "issue/content.h"
#include "tests/terminal/test_process.h"
#include "tests/walk/issue_walk.h"
#include "tests/case_names.h"

namespace zx::testing {
namespace {

// The status valgrind ends with when it found an error or a leak; the
// program itself always ends with 0.
constexpr int MemcheckErrorStatus = 97;

bool valgrindInstalled() { return runCommand({"valgrind", "--version"}).status == 0; }

struct MemcheckCase {
    const char* name;
    RunMode mode;
};

using zx::testing::PrintTo;

class MemcheckWalk : public ::testing::TestWithParam<MemcheckCase> {};

// The figures of a memcheck log: "ERROR SUMMARY: ..." and the heap and leak
// summaries, a line each.
std::string summaryOf(const std::string& log) {
    std::string summary;
    const std::regex line(R"(==\d+== +((ERROR SUMMARY|total heap usage|in use at exit|definitely lost|indirectly lost|possibly lost|All heap blocks).*))");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) summary += (*it)[1].str() + "\n";
    return summary;
}

TEST_P(MemcheckWalk, NoErrorNoLeak) {
#ifdef ZX_PROGRAM_SANITIZED
    GTEST_SKIP() << "the program is built with the sanitizers, which valgrind cannot run";
#endif
    if (!valgrindInstalled()) GTEST_SKIP() << "valgrind is not installed";
    const MemcheckCase& c = GetParam();
    const bool stream = c.mode == RunMode::Stream;
    TempDir dir;
    const std::string log = dir.file("memcheck.log");
    RunOptions options;
    options.program = runCommand({"sh", "-c", "command -v valgrind"}).output;
    while (!options.program.empty() && options.program.back() == '\n') options.program.pop_back();
    options.arguments = {"--tool=memcheck",
                         "--leak-check=full",
                         "--errors-for-leak-kinds=definite,indirect",
                         "--error-exitcode=" + std::to_string(MemcheckErrorStatus),
                         "--log-file=" + log,
                         MagazineProgram};
    if (stream) options.arguments.push_back("/0");
    options.mode = c.mode;
    options.doorLineMode = false;
    options.environment = {"ZEMBROWIX_CONSOLE", "TERM=xterm-256color", "COLORTERM=truecolor"};
    options.deadline = std::chrono::minutes(5);
    options.workingDirectory = dir.path;

    const IssueWalk walk = wholeIssueWalk(stream);
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    std::string why;
    ASSERT_TRUE(runWalk(run, walk, stream ? WalkCheck::Stream : WalkCheck::Terminal, false, why)) << why;
    if (!stream) {
        // What only the terminal has: the help over Page One and over a
        // Page, a save, a save whose file cannot be opened, a resize below
        // 80x25 and back. Keys as xterm sends them.
        const ArticleAt at = firstArticle();
        ASSERT_NE(at.item, nullptr);
        const std::vector<std::string> keys = {
            "\x1bOP", "x", std::string(1, at.section->key), std::string(1, at.item->key), "\x1bOP", "x",
            "\x1bOQ", "memcheck.txt\r", "\x1bOQ", "no-such-folder/x.txt\r", " ", "R"};
        for (const std::string& key : keys) ASSERT_TRUE(sendKey(run, key)) << run.failure;
        ASSERT_TRUE(resizeTerminal(run, 80, 24)) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        ASSERT_TRUE(resizeTerminal(run, 80, 25)) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(readFile(dir.file("memcheck.txt")).value_or("").empty(), false) << "the save wrote nothing";
    }
    // The way out that runs the most: Q and the closing Screens, a key each.
    const int closingScreens = stream ? 1 : 3;
    ASSERT_TRUE(sendKey(run, "Q")) << run.failure;
    for (int i = 0; i < closingScreens; ++i) ASSERT_TRUE(sendKey(run, " ")) << run.failure;
    ExitStatus status = waitForExit(run);
    const std::string report = readFile(log).value_or("");
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 0) << "memcheck found something:\n" << report;
    EXPECT_NE(report.find("ERROR SUMMARY: 0 errors from 0 contexts"), std::string::npos) << report;
    std::cout << c.name << ": " << describeWalk(walk) << "\n" << summaryOf(report);
}

const MemcheckCase MemcheckCases[] = {
    {"StreamOnPipes", RunMode::Stream},
    {"TerminalOnAPty", RunMode::Terminal},
};

INSTANTIATE_TEST_SUITE_P(Modes, MemcheckWalk, ::testing::ValuesIn(MemcheckCases),
                         zx::testing::CaseNamer{});

} // namespace
} // namespace zx::testing
