#include "tests/driver/run_driver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace zx::testing {
namespace {

RunOptions helper(std::vector<std::string> arguments, RunMode mode = RunMode::Stream) {
    RunOptions o;
    o.program = DRIVER_HELPER_PATH;
    o.arguments = std::move(arguments);
    o.mode = mode;
    return o;
}

// The helper throws away type-ahead before each wait, so a key the driver
// sent too early would go missing from the transcript.
TEST(RunDriverStream, EveryKeyArrivesInOrderAndOutputIsComplete) {
    ProgramRun run;
    RunOptions o = helper({"echo"});
    o.environment = {"ZX_DRIVER_PROBE=seen"};
    ASSERT_TRUE(startRun(run, o)) << run.failure;

    std::string expected = "tty=0 probe=seen\n";
    // Every key but the helper's three ways out (q, e, s).
    const std::string keys = "abcdfghijklmnoprtuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char key : keys) {
        ASSERT_TRUE(sendKey(run, std::string(1, key))) << run.failure;
        expected += std::string("key? got ") + key + "\n";
    }
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    expected += "key? ";
    // Everything written before the wait is there once the wait is seen.
    EXPECT_EQ(output(run), expected);

    closeInput(run);
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 3);
    EXPECT_EQ(output(run), expected);
    EXPECT_EQ(errorOutput(run), "helper stderr\n");
}

// Entries are added to the inherited environment, replace one of the same
// name, or remove it when given as a bare name.
TEST(RunDriverStream, EnvironmentIsInheritedReplacedOrRemoved) {
    struct EnvCase {
        std::vector<std::string> environment;
        const char* header;
    };
    const EnvCase cases[] = {
        {{}, "tty=0 probe=inherited\n"},
        {{"ZX_DRIVER_PROBE=given"}, "tty=0 probe=given\n"},
        {{"ZX_DRIVER_PROBE"}, "tty=0 probe=-\n"},
    };
    ASSERT_EQ(::setenv("ZX_DRIVER_PROBE", "inherited", 1), 0);
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(c.header);
        ProgramRun run;
        RunOptions o = helper({"echo"});
        o.environment = c.environment;
        ASSERT_TRUE(startRun(run, o)) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(output(run), std::string(c.header) + "key? ");
    }
    ::unsetenv("ZX_DRIVER_PROBE");
}

TEST(RunDriverStream, TakeOutputHandsBackOnlyWhatIsNew) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, helper({"echo"})));
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(takeOutput(run), "tty=0 probe=-\nkey? ");
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(takeOutput(run), "got x\nkey? ");
    EXPECT_EQ(takeOutput(run), "");
}

// Bytes after the first are type-ahead: read by nobody but the discard.
TEST(RunDriverStream, ExtraBytesOfAKeyAreTypeAhead) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, helper({"echo"})));
    ASSERT_TRUE(sendKey(run, "xyz")) << run.failure;
    ASSERT_TRUE(sendKey(run, "q")) << run.failure;
    EXPECT_EQ(waitForExit(run).code, 0);
    EXPECT_EQ(output(run), "tty=0 probe=-\nkey? got x\nkey? got q\n");
}

struct EndCase {
    const char* key;
    bool exited;
    int code;
    int signal;
};

TEST(RunDriverStream, ReportsHowTheProgramEnded) {
    const EndCase cases[] = {
        {"q", true, 0, 0},
        {"e", true, 42, 0},
        {"s", false, -1, SIGTERM},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.key);
        ProgramRun run;
        ASSERT_TRUE(startRun(run, helper({"echo"})));
        ASSERT_TRUE(sendKey(run, c.key)) << run.failure;
        ExitStatus status = waitForExit(run);
        EXPECT_EQ(status.exited, c.exited) << describe(status);
        EXPECT_EQ(status.code, c.code);
        EXPECT_EQ(status.signal, c.signal);
        EXPECT_FALSE(status.killedAtDeadline);
        // Once it has ended, nothing waits for a key any more.
        EXPECT_FALSE(waitForKeyWait(run));
        EXPECT_NE(run.failure.find("ended"), std::string::npos) << run.failure;
    }
}

// A wait with a short timeout (such as the wait after a lone ESC) is not the
// key wait: "ready" is written only after it, so it must be in the output
// when the driver sees the wait; a key sent during the timed wait would make
// the helper exit 4. A wait with no timeout, and one with a timeout of a
// minute, are key waits (missing either would run into the deadline).
TEST(RunDriverStream, ShortTimedWaitsAreNotKeyWaitsLongAndUntimedOnesAre) {
    for (const char* call : {"poll", "ppoll", "select", "pselect"}) {
        SCOPED_TRACE(call);
        ProgramRun run;
        RunOptions o = helper({"timed", call});
        o.deadline = std::chrono::milliseconds(10000);
        ASSERT_TRUE(startRun(run, o));
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(output(run), "ready\n");
        ASSERT_TRUE(sendKey(run, "k")) << run.failure;
        ASSERT_TRUE(sendKey(run, "l")) << run.failure;
        ExitStatus status = waitForExit(run);
        EXPECT_EQ(status.code, 0) << describe(status);
        EXPECT_EQ(output(run), "ready\ngot k\ngot l\n");
    }
}

// The key wait polls standard input beside a pipe of its own; after a lone
// ESC the program waits a little for the rest of a sequence. A key sent into
// that pause would be read as "sequence x" instead of "esc" and "got x"; an
// escape sequence sent as one key arrives whole.
TEST(RunDriverBoth, LoneEscapeIsSettledBeforeTheNextKeyIsSent) {
    for (RunMode mode : {RunMode::Stream, RunMode::Terminal}) {
        SCOPED_TRACE(mode == RunMode::Stream ? "stream" : "terminal");
        ProgramRun run;
        RunOptions o = helper({"escape"}, mode);
        o.doorLineMode = false;
        ASSERT_TRUE(startRun(run, o)) << run.failure;
        for (const char* key : {"\x1b", "x", "\x1b", "\x1b[A", "y", "q"}) {
            ASSERT_TRUE(sendKey(run, key)) << run.failure;
        }
        ExitStatus status = waitForExit(run);
        EXPECT_EQ(status.code, 0) << describe(status);
        EXPECT_EQ(output(run), "key? esc\nkey? got x\nkey? esc\nkey? sequence [A\nkey? got y\nkey? got q\n");
    }
}

TEST(RunDriverStream, WaitOnSomethingElseFailsAtTheDeadlineAndIsKilled) {
    ProgramRun run;
    RunOptions o = helper({"elsewhere"});
    o.deadline = std::chrono::milliseconds(300);
    ASSERT_TRUE(startRun(run, o));
    EXPECT_FALSE(waitForKeyWait(run));
    EXPECT_NE(run.failure.find("deadline"), std::string::npos) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.killedAtDeadline);
    EXPECT_EQ(status.signal, SIGKILL);
    EXPECT_EQ(output(run), "blocked\n");
}

TEST(RunDriverStream, LargeOutputBeforeTheWaitDoesNotStallTheProgram) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, helper({"flood"})));
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    const std::string& all = output(run);
    EXPECT_EQ(all.size(), 1u << 20);
    EXPECT_EQ(all.find_first_not_of("x\n"), std::string::npos);
    ASSERT_TRUE(sendKey(run, " ")) << run.failure;
    EXPECT_EQ(waitForExit(run).code, 0);
}

TEST(RunDriverStream, AProgramThatCannotStartIsReported) {
    ProgramRun run;
    RunOptions o;
    o.program = "/nonexistent/zx-no-such-program";
    EXPECT_FALSE(startRun(run, o));
    EXPECT_NE(run.failure.find("/nonexistent/zx-no-such-program"), std::string::npos) << run.failure;
    EXPECT_NE(run.failure.find("No such file"), std::string::npos) << run.failure;
}

// A door's terminal: 80x25, canonical input with echo, LF out as CR LF. A
// key reaches the program with the line's end; the terminal echoes it.
TEST(RunDriverTerminal, DoorLineModeByDefault) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, helper({"echo"}, RunMode::Terminal))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(takeOutput(run), "tty=1 size=80x25 icanon=1 echo=1 probe=-\r\nkey? ");
    ASSERT_TRUE(sendKey(run, "k\n")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(takeOutput(run), "k\r\ngot k\r\nkey? ");
    EXPECT_EQ(errorOutput(run), "helper stderr\n");
}

TEST(RunDriverTerminal, RawModeOfAnotherSizeAndHangUp) {
    ProgramRun run;
    RunOptions o = helper({"echo"}, RunMode::Terminal);
    o.columns = 100;
    o.rows = 30;
    o.doorLineMode = false;
    ASSERT_TRUE(startRun(run, o)) << run.failure;
    for (char key : std::string("abc")) ASSERT_TRUE(sendKey(run, std::string(1, key))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(output(run), "tty=1 size=100x30 icanon=0 echo=0 probe=-\nkey? got a\nkey? got b\nkey? got c\nkey? ");
    closeInput(run);
    ExitStatus status = waitForExit(run);
    EXPECT_FALSE(status.exited) << describe(status);
    EXPECT_EQ(status.signal, SIGHUP);
}

// After a resize the driver waits for the program to have dealt with it:
// the new size is in the output when the next key wait is seen.
TEST(RunDriverTerminal, ResizeIsSeenBeforeTheNextKeyWait) {
    ProgramRun run;
    RunOptions o = helper({"winch"}, RunMode::Terminal);
    o.doorLineMode = false;
    ASSERT_TRUE(startRun(run, o)) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(takeOutput(run), "size=80x25\nkey? ");
    for (auto [columns, rows] : {std::pair{100, 40}, std::pair{60, 20}}) {
        ASSERT_TRUE(resizeTerminal(run, columns, rows)) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_EQ(takeOutput(run), "size=" + std::to_string(columns) + "x" + std::to_string(rows) + "\nkey? ");
    }
    ASSERT_TRUE(sendKey(run, "k")) << run.failure;
    EXPECT_EQ(waitForExit(run).code, 0);
    EXPECT_EQ(takeOutput(run), "got k\n");
}

TEST(RunDriverStream, OnlyATerminalCanBeResized) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, helper({"echo"})));
    EXPECT_FALSE(resizeTerminal(run, 100, 40));
    EXPECT_NE(run.failure.find("terminal"), std::string::npos) << run.failure;
}

TEST(RunDriverTerminal, TimedWaitsOnATerminalAsOnPipes) {
    ProgramRun run;
    RunOptions o = helper({"timed", "ppoll"}, RunMode::Terminal);
    o.doorLineMode = false;
    o.deadline = std::chrono::milliseconds(10000);
    ASSERT_TRUE(startRun(run, o));
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(output(run), "ready\n");
    ASSERT_TRUE(sendKey(run, "k")) << run.failure;
    ASSERT_TRUE(sendKey(run, "l")) << run.failure;
    EXPECT_EQ(waitForExit(run).code, 0);
    EXPECT_EQ(output(run), "ready\ngot k\ngot l\n");
}

} // namespace
} // namespace zx::testing
