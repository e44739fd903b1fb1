// Whole runs at a modem line's pace (ZEMBROWIX_BAUD): the same bytes and the
// same screens as without it, a key typed while a Screen arrives only
// finishing the Screen, and a setting out of range refused before anything
// is shown.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/stream_player.h"
#include "issue/content.h"
#include "tests/driver/run_driver.h"
#include "tests/shell/terminal_screen.h"
#include "tests/stream_text.h"

namespace zx::testing {
namespace {

// The fastest line: every Screen still goes through the paced path, in a
// fraction of a second.
const std::string Fast = "ZEMBROWIX_BAUD=115200";
// The slowest: Page One alone takes over a minute, longer than any run's
// deadline, so a run that finishes a Screen within it was not waiting on the
// line.
const std::string Slow = "ZEMBROWIX_BAUD=300";

RunOptions streamRun(std::vector<std::string> arguments, std::vector<std::string> environment) {
    RunOptions options;
    options.program = MagazineProgram;
    options.arguments = std::move(arguments);
    options.environment = std::move(environment);
    return options;
}

// Into a Section, an Article, a Page on, back out and through the closing.
const std::vector<std::string> WalkKeys = {"E", "A", "D", "\x1b", "R", "Q", " "};

std::string streamOfWalk(const std::vector<std::string>& environment) {
    ProgramRun run;
    EXPECT_TRUE(startRun(run, streamRun({"/0"}, environment))) << run.failure;
    for (const std::string& key : WalkKeys) EXPECT_TRUE(sendKey(run, key)) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited && status.code == 0) << describe(status);
    return output(run);
}

TEST(PacedRun, TheStreamAtALinesPaceIsTheSameBytes) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    const std::string unpaced = streamOfWalk({});
    ASSERT_FALSE(unpaced.empty());
    EXPECT_EQ(streamOfWalk({Fast}), unpaced);
}

// At every key wait of the walk, the terminal shows the screen the console
// holds without pacing: the console's screen after the same walk's stream.
TEST(PacedRun, TheTerminalAtALinesPaceEndsEachScreenAsWithout) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    const std::vector<std::string> keys = {"x", "x", "E", "A", "D", "\x1b", "R"};

    // The same walk on pipes without "/0": the opening Screens too, as the
    // terminal shows them.
    std::vector<std::string> expected;
    {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, streamRun({}, {}))) << run.failure;
        for (const std::string& key : keys) {
            ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
            expected.push_back(output(run));
            ASSERT_TRUE(sendKey(run, key)) << run.failure;
        }
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        expected.push_back(output(run));
    }

    RunOptions options = terminalRunOf(MagazineProgram);
    options.environment.push_back(Fast);
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    for (std::size_t i = 0; i <= keys.size(); ++i) {
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(terminalDifferences(output(run), consoleAfter(expected[i])), "") << "at key wait " << i;
        if (i < keys.size()) {
            ASSERT_TRUE(sendKey(run, keys[i])) << run.failure;
        }
    }
    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited && status.code == 0) << describe(status);
}

// Typed as soon as the first bytes of the Screen arrive, while the line has
// most of it still to carry (whole is the Screen's size on the way out).
void typeWhileArriving(ProgramRun& run, const std::string& key, std::size_t whole) {
    while (output(run).empty() && !run.ended && RunClock::now() < run.deadline) {
        pollfd ready{run.output, POLLIN, 0};
        ::poll(&ready, 1, 100);
    }
    ASSERT_FALSE(output(run).empty()) << "nothing arrived";
    ASSERT_LT(output(run).size(), whole) << "the Screen was whole before the key";
    ASSERT_EQ(::write(run.input, key.data(), key.size()), static_cast<ssize_t>(key.size()));
}

TEST(PacedRun, AKeyWhileAScreenArrivesFinishesItAndDoesNothingElse) {
    const std::string pageOne = asScreen(TheIssue.pageOneScreen);
    ProgramRun run;
    ASSERT_TRUE(startRun(run, streamRun({"/0"}, {Slow}))) << run.failure;
    // "i" at Page One would end the run: typed while Page One arrives, it
    // only finishes it.
    typeWhileArriving(run, "i", pageOne.size());
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(output(run), pageOne);
    EXPECT_FALSE(run.ended);

    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited && status.code == 0) << describe(status);
    EXPECT_EQ(output(run), pageOne);
}

TEST(PacedRun, AKeyWhileTheTitleArrivesOnTheTerminalLeavesTheTitleWhole) {
    RunOptions options = terminalRunOf(MagazineProgram);
    options.environment.push_back(Slow);
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    // Any key leaves the Title Screen: typed while it arrives, this one
    // only finishes it, and the Title Screen waits for a key of its own.
    typeWhileArriving(run, "x", asScreen(TheIssue.titleScreen).size());
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(terminalDifferences(output(run), consoleAfter(asScreen(TheIssue.titleScreen))), "");
    closeInput(run);
    ExitStatus status = waitForExit(run);
    EXPECT_FALSE(status.killedAtDeadline) << describe(status);
}

// Caught between two frames, the terminal shows a Screen half arrived as a
// DOS screen shows it: exactly the console's cells after the bytes so far,
// not the finished Screen's cells in the order a renderer would send them.
TEST(PacedRun, AHalfArrivedScreenIsTheConsoleAfterTheBytesSoFar) {
    RunOptions options = terminalRunOf(MagazineProgram);
    options.environment.push_back(Slow);
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    // Some frames in (a byte every 33 ms at 300 bps), then a quiet moment
    // between two of them.
    auto quietFor = [&](int milliseconds) {
        pollfd ready{run.output, POLLIN, 0};
        return ::poll(&ready, 1, milliseconds) == 0;
    };
    while (output(run).size() < 200 && RunClock::now() < run.deadline) quietFor(100);
    while (!quietFor(8) && RunClock::now() < run.deadline) output(run);
    PlayedTerminal terminal;
    terminal.play(output(run));

    const std::string title = asScreen(TheIssue.titleScreen);
    StreamPlayer player;
    std::size_t arrived = 0;
    while (arrived < title.size() && terminal.differences(player.screen, 1) != "") {
        playStreamByte(player, static_cast<unsigned char>(title[arrived]));
        ++arrived;
    }
    EXPECT_EQ(terminal.differences(player.screen), "") << "no run of the Title's first bytes gives what the terminal shows";
    EXPECT_LT(arrived, title.size() / 2) << "the Title had arrived already";
    closeInput(run);
    EXPECT_FALSE(waitForExit(run).killedAtDeadline);
}

TEST(PacedRun, ALineSpeedOutOfRangeIsRefusedBeforeAnythingIsShown) {
    for (const char* setting : {"0", "299", "115201", "fast", "", "2400bps", "-9600"}) {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, streamRun({"/0"}, {std::string("ZEMBROWIX_BAUD=") + setting})))
            << run.failure;
        ExitStatus status = waitForExit(run);
        EXPECT_TRUE(status.exited && status.code == 2) << setting << ": " << describe(status);
        EXPECT_EQ(output(run), "") << setting;
        const std::string& err = errorOutput(run);
        EXPECT_NE(err.find("ZEMBROWIX_BAUD"), std::string::npos) << setting << ": " << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
}

} // namespace
} // namespace zx::testing
