// The program as a door host runs it: "/0" on a pseudo-terminal handed over
// in line mode with echo (canonical input, LF sent as CR LF), Enter sent as
// CR NUL, keys one at a time, and a hang-up at the end. The caller must get
// exactly the stream a run on pipes writes, and the hang-up must end the run
// at once, with no busy loop before or after it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "issue/content.h"
#include "tests/stream_text.h"
#include "tests/walk/issue_walk.h"
#include "tests/case_names.h"

namespace zx::testing {
namespace {

// The program's CPU time so far (user and system), in clock ticks, from
// /proc; -1 when it cannot be read.
long long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = -1;
    long long stime = -1;
    // Fields 3 on; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) utime = std::stoll(field);
        if (number == 15) stime = std::stoll(field);
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double ticksToMilliseconds(long long ticks) { return 1000.0 * static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK)); }

// The CPU time of the children reaped so far, in milliseconds.
double childrenCpuMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    auto ms = [](timeval t) { return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

RunOptions onPipes() {
    RunOptions options;
    options.program = MagazineProgram;
    options.arguments = {"/0"};
    options.mode = RunMode::Stream;
    options.environment = {"ZEMBROWIX_CONSOLE"};
    return options;
}

// How the door's host has the door take a hang-up.
struct DoorCase {
    const char* name;
    bool hangUpIgnored; // SIGHUP ignored (as under nohup): the hang-up is only the end of input
};

using zx::testing::PrintTo;

// A door host's pseudo-terminal, the door's controlling terminal: line mode
// with echo, as the driver leaves it with doorLineMode, and no terminal type
// of note.
RunOptions asADoor(const DoorCase& c) {
    RunOptions options = onPipes();
    options.mode = RunMode::Terminal;
    options.doorLineMode = true;
    options.environment = {"ZEMBROWIX_CONSOLE", "TERM=ansi-bbs", "COLORTERM"};
    if (c.hangUpIgnored) {
        // The ignored signal stays ignored across exec, in the same process.
        options.program = "/bin/sh";
        options.arguments = {"-c", "trap '' HUP; exec \"$0\" \"$@\"", MagazineProgram, "/0"};
    }
    return options;
}

class DoorWalk : public ::testing::TestWithParam<DoorCase> {};

// The idle wait measured at the door's last key wait: long enough that a
// loop polling without blocking would show hundreds of milliseconds.
constexpr std::chrono::milliseconds IdleWindow{500};

TEST_P(DoorWalk, TheCallerGetsThePipesStreamAndTheHangUpEndsTheRunAtOnce) {
    const DoorCase& c = GetParam();
    const IssueWalk walk = wholeIssueWalk(true);
    ASSERT_FALSE(walk.steps.empty());

    ProgramRun pipes;
    std::string why;
    ASSERT_TRUE(startRun(pipes, onPipes())) << pipes.failure;
    ASSERT_TRUE(runWalk(pipes, walk, WalkCheck::Stream, false, why)) << "on pipes: " << why;
    const std::string piped = output(pipes);
    closeInput(pipes);
    ExitStatus pipesEnd = waitForExit(pipes);
    EXPECT_TRUE(pipesEnd.exited && pipesEnd.code == 0) << describe(pipesEnd);
    EXPECT_EQ(output(pipes), piped) << "written after the end of input";

    ProgramRun door;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(startRun(door, asADoor(c))) << door.failure;
    ASSERT_TRUE(runWalk(door, walk, WalkCheck::Stream, true, why)) << "as a door: " << why;
    const auto walked = std::chrono::steady_clock::now();
    // Byte for byte: nothing echoed, no LF made CR LF by the terminal.
    EXPECT_TRUE(output(door) == piped) << "the door's stream differs from the pipes' ("
                                       << output(door).size() << " and " << piped.size() << " bytes)";

    // At its key wait the program uses no CPU time.
    const long long walkTicks = cpuTicks(door.pid);
    std::this_thread::sleep_for(IdleWindow);
    const long long idleTicks = cpuTicks(door.pid) - walkTicks;
    ASSERT_GE(walkTicks, 0);
    EXPECT_LE(ticksToMilliseconds(idleTicks), 50.0) << "CPU time used while waiting for a key";

    const double reapedBefore = childrenCpuMilliseconds();
    const auto hungUp = std::chrono::steady_clock::now();
    closeInput(door);
    ExitStatus end = waitForExit(door);
    const auto ended = std::chrono::steady_clock::now();
    const double runCpu = childrenCpuMilliseconds() - reapedBefore;
    // As the controlling terminal's hang-up: SIGHUP, or the end of input
    // when the program sees that first; with the signal ignored, the end of
    // input, status 0.
    const bool byEndOfInput = end.exited && end.code == 0;
    EXPECT_TRUE(byEndOfInput || (!c.hangUpIgnored && end.signal == SIGHUP)) << describe(end);
    EXPECT_FALSE(end.killedAtDeadline);
    // A generous bound, for loaded machines; the figure itself is printed
    // and recorded in docs/testing.md.
    const double toEnd = milliseconds(ended - hungUp);
    EXPECT_LT(toEnd, 2000.0) << "the hang-up did not end the run";
    // What the run used after the walk's last key wait: a loop spinning on
    // the hung-up terminal would show here.
    const double afterWalk = runCpu - ticksToMilliseconds(walkTicks + idleTicks);
    EXPECT_LE(afterWalk, 50.0) << "CPU time used between the last key wait and the end";

    std::cout << describeWalk(walk) << ", " << piped.size() << " bytes\n"
              << c.name << ": walk " << milliseconds(walked - started) << " ms wall, " << ticksToMilliseconds(walkTicks)
              << " ms CPU; idle " << IdleWindow.count() << " ms at a key wait: " << ticksToMilliseconds(idleTicks)
              << " ms CPU; hang-up to end " << toEnd << " ms (" << describe(end) << "); whole run " << runCpu
              << " ms CPU\n";
}

// A host that hands the door its pipes non-blocking, the caller's side small
// and read only now and then: where the line backs up the door waits until
// it can write more, and the whole walk is the stream of ordinary pipes.
TEST(DoorWalk, ANonBlockingLineThatBacksUpFinishesTheWalk) {
    const IssueWalk walk = wholeIssueWalk(true);
    ASSERT_FALSE(walk.steps.empty());
    RunOptions options = onPipes();
    options.nonBlocking = true;
    options.outputPipeSize = 4096;
    ProgramRun run;
    ASSERT_TRUE(startRun(run, options)) << run.failure;
    // The reader pauses before it takes anything: Page One is larger than
    // the pipe.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string why;
    ASSERT_TRUE(runWalk(run, walk, WalkCheck::Stream, false, why)) << why;
    closeInput(run);
    ExitStatus end = waitForExit(run);
    EXPECT_TRUE(end.exited && end.code == 0) << describe(end);
}

// The host gets its line back as it handed it over when the caller leaves
// with I or Q, or when the host ends the door with SIGTERM (a caller's time
// run out): line mode with echo, output processing on; raw only while the
// run lasts.
TEST(DoorWalk, TheHostGetsItsLineModeBackAfterEveryWayOut) {
    struct Leave {
        const char* name;
        const char* keys; // each a key of its own
        int signal;       // sent to the door instead, or 0
        std::string written;
    };
    const Leave leaves[] = {
        {"I", "I", 0, ""},
        // From Page One the reset comes once more after the closing's own.
        {"Q", "Q ", 0,
         asScreen(TheIssue.closingReminderScreen) + asScreen(TheIssue.attributeReset) +
             asScreen(TheIssue.attributeReset)},
        {"SIGTERM", "", SIGTERM, ""},
    };
    for (const Leave& leave : leaves) {
        ProgramRun door;
        ASSERT_TRUE(startRun(door, asADoor({"HangUpSignal", false}))) << door.failure;
        ASSERT_TRUE(waitForKeyWait(door)) << door.failure;
        EXPECT_EQ(takeOutput(door), asScreen(TheIssue.pageOneScreen));
        termios modes{};
        // On Linux the master side reads the terminal's settings.
        ASSERT_EQ(::tcgetattr(door.input, &modes), 0);
        EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u) << "not raw during the run";
        for (const char* key = leave.keys; *key != '\0'; ++key) {
            ASSERT_TRUE(sendKey(door, std::string(1, *key))) << door.failure;
        }
        if (leave.signal != 0) {
            ASSERT_EQ(::kill(door.pid, leave.signal), 0);
        }
        ExitStatus end = waitForExit(door);
        if (leave.signal != 0) {
            EXPECT_EQ(end.signal, leave.signal) << describe(end);
        } else {
            EXPECT_TRUE(end.exited && end.code == 0) << describe(end);
        }
        EXPECT_EQ(takeOutput(door), leave.written) << "after " << leave.name;
        ASSERT_EQ(::tcgetattr(door.input, &modes), 0);
        EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ICANON | ECHO | ISIG))
            << "line mode not given back after " << leave.name;
        EXPECT_EQ(modes.c_oflag & (OPOST | ONLCR), static_cast<tcflag_t>(OPOST | ONLCR))
            << "output processing not given back after " << leave.name;
        EXPECT_NE(modes.c_iflag & ICRNL, 0u) << "input processing not given back after " << leave.name;
    }
}

const DoorCase DoorCases[] = {
    {"HangUpSignal", false},
    {"HangUpSignalIgnored", true},
};

INSTANTIATE_TEST_SUITE_P(HangUps, DoorWalk, ::testing::ValuesIn(DoorCases),
                         zx::testing::CaseNamer{});

} // namespace
} // namespace zx::testing
