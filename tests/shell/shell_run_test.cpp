// Whole runs of the program in stream mode, byte for byte: the command line,
// the opening Screens, Page One's keys and the two ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issue/content.h"
#include "issue/page_layout.h"
#include "tests/driver/run_driver.h"
#include "tests/stream_text.h"

namespace zx::testing {
namespace {

RunOptions magazine(std::vector<std::string> arguments) {
    RunOptions options;
    options.program = MagazineProgram;
    options.arguments = std::move(arguments);
    options.mode = RunMode::Stream;
    return options;
}

void expectCleanExit(ProgramRun& run) {
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(errorOutput(run), "");
}

const std::string PageOne = asScreen(TheIssue.pageOneScreen);
const std::string Reset = asScreen(TheIssue.attributeReset);

TEST(ShellRun, StreamOnlyInstantQuitWritesPageOneAndNothingMore) {
    for (const char* key : {"I", "i"}) {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, magazine({"/0"}))) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(output(run), PageOne);
        ASSERT_TRUE(sendKey(run, key)) << run.failure;
        expectCleanExit(run);
        EXPECT_EQ(output(run), PageOne) << "key " << key;
    }
}

TEST(ShellRun, StreamOnlyQuitShowsOnlyTheReminderAndResetsTwice) {
    for (const char* key : {"Q", "q"}) {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, magazine({"/0"}))) << run.failure;
        ASSERT_TRUE(sendKey(run, key)) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(output(run), PageOne + asScreen(TheIssue.closingReminderScreen));
        ASSERT_TRUE(sendKey(run, " ")) << run.failure;
        expectCleanExit(run);
        EXPECT_EQ(output(run), PageOne + asScreen(TheIssue.closingReminderScreen) + Reset + Reset)
            << "key " << key;
    }
}

// Without "/0" each opening Screen waits for one key, and Q goes through all
// three closing Screens, one key each.
TEST(ShellRun, NormalRunShowsOpeningAndClosingScreensOneKeyEach) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, magazine({}))) << run.failure;
    std::string expected = asScreen(TheIssue.titleScreen);
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(output(run), expected);

    const std::vector<std::pair<const char*, const char*>> steps = {
        {"x", TheIssue.creditsScreen},        {"\r", TheIssue.pageOneScreen},
        {"Q", TheIssue.closingMessageScreen}, {"a", TheIssue.closingLogoScreen},
        {"b", TheIssue.closingReminderScreen},
    };
    for (const auto& [key, screen] : steps) {
        ASSERT_TRUE(sendKey(run, key)) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        expected += asScreen(screen);
        EXPECT_EQ(output(run), expected) << "after key " << key;
    }
    ASSERT_TRUE(sendKey(run, "c")) << run.failure;
    expectCleanExit(run);
    EXPECT_EQ(output(run), expected + Reset + Reset);
}

// Only a first argument of exactly "/0" turns the opening Screens off.
TEST(ShellRun, OnlyAnExactFirstArgumentSelectsStreamOnly) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"/O"}, {"-0"}, {"/00"}, {"/"}, {""}, {"x", "/0"}, {"/0 "},
    };
    for (const auto& arguments : commandLines) {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, magazine(arguments))) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(output(run), asScreen(TheIssue.titleScreen))
            << "first argument \"" << arguments[0] << "\"";
    }
    ProgramRun run;
    ASSERT_TRUE(startRun(run, magazine({"/0", "extra"}))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(output(run), PageOne);
}

// --help and --version, exact first arguments only, answer on standard
// output with status 0 and nothing more; on a terminal they take nothing of
// it (no escape sequence, no raw mode). Any near miss starts the magazine.
TEST(ShellRun, HelpAndVersionAnswerAndTakeNoTerminal) {
    for (RunMode mode : {RunMode::Stream, RunMode::Terminal}) {
        for (const auto& [argument, start] : {std::pair{"--help", "usage: zembrowix [/0]"},
                                              std::pair{"--version", "zembrowix 1.0"}}) {
            RunOptions options = magazine({argument, "/0"});
            options.mode = mode;
            ProgramRun run;
            ASSERT_TRUE(startRun(run, options)) << run.failure;
            ExitStatus status = waitForExit(run);
            EXPECT_TRUE(status.exited && status.code == 0) << argument << ": " << describe(status);
            EXPECT_EQ(output(run).rfind(start, 0), 0u) << output(run);
            EXPECT_EQ(output(run).find('\x1b'), std::string::npos) << argument;
            EXPECT_EQ(errorOutput(run), "");
        }
    }
    const std::vector<std::vector<std::string>> nearMisses = {
        {"x", "--help"}, {"--HELP"}, {"-h"}, {"--help "}, {"--versions"}, {"help"},
    };
    for (const auto& arguments : nearMisses) {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, magazine(arguments))) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(output(run), asScreen(TheIssue.titleScreen)) << "first argument \"" << arguments[0] << "\"";
    }
}

// A key typed before a choice's wait began is thrown away: "ab" at the title
// moves one step on, and the credits wait for a key of their own.
TEST(ShellRun, TypeAheadBeforeAChoiceIsThrownAway) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, magazine({}))) << run.failure;
    ASSERT_TRUE(sendKey(run, "ab")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(output(run), asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen));

    // At Page One: "x" does nothing and the "I" typed with it is discarded.
    ASSERT_TRUE(sendKeys(run, {"y", "xI"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    const std::string opening =
        asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen) + PageOne;
    EXPECT_EQ(output(run), opening);
    ASSERT_TRUE(sendKey(run, "I")) << run.failure;
    expectCleanExit(run);
    EXPECT_EQ(output(run), opening);
}

// The closing Screens read their keys without discarding, so keys typed with
// Q skip through them.
TEST(ShellRun, ClosingWaitsTakeKeysTypedAhead) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, magazine({}))) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"1", "2", "Qxy"})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    const std::string opening =
        asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen) + PageOne;
    const std::string closing = asScreen(TheIssue.closingMessageScreen) +
                                asScreen(TheIssue.closingLogoScreen) +
                                asScreen(TheIssue.closingReminderScreen);
    EXPECT_EQ(output(run), opening + closing);
    ASSERT_TRUE(sendKey(run, "z")) << run.failure;
    expectCleanExit(run);
    EXPECT_EQ(output(run), opening + closing + Reset + Reset);
}

// An extended key at a closing Screen is two keys: its 0 ends one wait, its
// scan code the next. At the last one the scan code is left unread.
TEST(ShellRun, ExtendedKeyAtAClosingScreenCountsAsTwoKeys) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, magazine({}))) << run.failure;
    ASSERT_TRUE(sendKeys(run, {"1", "2", "q", std::string("\0\x3b", 2)})) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_TRUE(output(run).ends_with(asScreen(TheIssue.closingReminderScreen)));
    ASSERT_TRUE(sendKey(run, std::string("\0\x44", 2))) << run.failure;
    expectCleanExit(run);
    EXPECT_TRUE(output(run).ends_with(asScreen(TheIssue.closingReminderScreen) + Reset + Reset));
}

// Keys that Page One does not list write nothing, and F1 shows nothing when
// only the stream is shown.
TEST(ShellRun, KeysPageOneDoesNotListWriteNothing) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, magazine({"/0"}))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(takeOutput(run), PageOne);
    const std::vector<std::string> keys = {
        "\x1b", "C", "d", "G", "j", "K", "l", "m", "O", "P", "t", "U", "x", "Y", "z",
        "0",    "7", " ", "\r", "\x80", "\xe9",
        std::string("\0\x3b", 2),  // F1
        std::string("\0\x3c", 2),  // F2
        std::string("\0\x49", 2),  // PgUp
        std::string("\0\x51", 2),  // PgDn
        std::string("\0\x48", 2),  // Up
    };
    for (const std::string& key : keys) {
        ASSERT_TRUE(sendKey(run, key)) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(takeOutput(run), "") << "key byte " << int(static_cast<unsigned char>(key[0]));
    }
    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    expectCleanExit(run);
    EXPECT_EQ(output(run), PageOne);
}

// Page One's two Articles through the pager, byte for byte: each Page with its
// newline and the page prompt; D past the last Page goes back to Page One.
TEST(ShellRun, DirectArticlesPageThroughToPageOne) {
    struct Case {
        const char* key;
        const Article* article;
        int pages;
    };
    for (const Case& c : {Case{"A", TheIssue.announcements, 5}, Case{"n", TheIssue.kelvarodeNews, 4}}) {
        ASSERT_NE(c.article, nullptr) << c.key;
        ASSERT_EQ(c.article->pageCount, c.pages) << c.key;
        EXPECT_FALSE(c.article->savable) << c.key;
        ProgramRun run;
        ASSERT_TRUE(startRun(run, magazine({"/0"}))) << run.failure;
        ASSERT_TRUE(sendKey(run, c.key)) << run.failure;
        std::string expected = PageOne;
        for (int page = 0; page < c.pages; ++page) {
            expected += asScreen(c.article->pages[page]);
            expected += asStream(PagePrompt);
            ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
            EXPECT_EQ(output(run), expected) << c.key << " page " << page;
            ASSERT_TRUE(sendKey(run, page % 2 == 0 ? "D" : "d")) << run.failure;
        }
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(output(run), expected + PageOne) << c.key;
        ASSERT_TRUE(sendKey(run, "I")) << run.failure;
        expectCleanExit(run);
    }
}

// End of input is a way out too: status 0, nothing more written.
TEST(ShellRun, EndOfInputEndsTheRunCleanly) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, magazine({"/0"}))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    closeInput(run);
    expectCleanExit(run);
    EXPECT_EQ(output(run), PageOne);
}

// Started without standard input, standard output or both, the run ends at
// once with status 0: a missing input is the end of input, a missing output a
// reader gone. (The descriptors the program makes for itself must not take
// their places.)
TEST(ShellRun, ClosedStandardDescriptorsEndTheRunCleanly) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<int> closed;
    } cases[] = {
        {"no input, /0", {"/0"}, {0}},
        {"no input", {}, {0}},
        {"no output, /0", {"/0"}, {1}},
        {"no output", {}, {1}},
        {"neither, /0", {"/0"}, {0, 1}},
        {"no input, no error output", {"/0"}, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        RunOptions options = magazine(c.arguments);
        options.closedDescriptors = c.closed;
        options.deadline = std::chrono::milliseconds(10000);
        ASSERT_TRUE(startRun(run, options)) << run.failure;
        expectCleanExit(run);
    }
}

} // namespace
} // namespace zx::testing
