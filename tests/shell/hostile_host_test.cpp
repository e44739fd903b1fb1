// Whole runs under hosts that make life hard for a program: a small stack
// limit, a terminal that stops reading, the signals that end a run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "issue/content.h"
#include "tests/driver/run_driver.h"
#include "tests/shell/terminal_screen.h"
#include "tests/stream_text.h"
#include "tests/terminal/test_process.h"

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

// Fills the terminal's output until it takes no more byte, as a terminal
// that has stopped reading leaves it: written through a descriptor of the
// test's own, non-blocking, so the run's own stays as it was.
bool fillTerminal(const ProgramRun& run) {
    const char* name = ::ptsname(run.input);
    if (name == nullptr) return false;
    const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    // The kernel moves the bytes on to the reading side's buffer a moment
    // later, which makes room again: full is when a pause has made none.
    const std::string chunk(4096, '.');
    bool wrote = true;
    bool failed = false;
    for (int round = 0; round < 100 && wrote && !failed; ++round) {
        wrote = false;
        for (std::size_t size : {chunk.size(), std::size_t{1}}) {
            while (::write(fd, chunk.data(), size) > 0) wrote = true;
            failed = failed || errno != EAGAIN;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::close(fd);
    return !wrote && !failed;
}

// The terminal's line mode with echo, as a shell has it: the program found
// it so and must leave it so.
RunOptions lineModeTerminal() {
    RunOptions options = terminalRunOf(MagazineProgram);
    options.doorLineMode = true;
    options.limits = {{RLIMIT_CORE, 0}}; // a fault signal leaves no core file
    return options;
}

bool lineModeBack(const ProgramRun& run) {
    termios modes{};
    // On Linux the master side reads the terminal's settings.
    if (::tcgetattr(run.input, &modes) != 0) return false;
    return (modes.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
}

// Reaps the run without reading what it wrote; false when it has not ended
// within the time.
bool reapedWithin(ProgramRun& run, std::chrono::milliseconds limit, int& waitStatus) {
    const bool ended = waitUntil([&] { return ::waitpid(run.pid, &waitStatus, WNOHANG) == run.pid; }, limit);
    if (ended) {
        run.ended = true; // reaped here: the driver must not kill the number again
        run.status.exited = WIFEXITED(waitStatus);
        run.status.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
    }
    return ended;
}

// A terminal that has stopped reading (its window frozen, its program
// stopped) and whose output is full: the restore sequence cannot be written.
// An ending signal still ends the run within a second, and the terminal's
// modes are given back.
TEST(HostileHost, AnEndingSignalEndsARunWhoseTerminalDoesNotRead) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, lineModeTerminal())) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        ASSERT_TRUE(fillTerminal(run));

        ASSERT_EQ(::kill(run.pid, sig), 0);
        int waitStatus = 0;
        ASSERT_TRUE(reapedWithin(run, std::chrono::milliseconds(1000), waitStatus))
            << strsignal(sig) << " did not end the run within a second";
        EXPECT_TRUE(WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == sig) << strsignal(sig);
        EXPECT_TRUE(lineModeBack(run)) << strsignal(sig) << ": the modes were not given back";
    }
}

// Every other signal that ends the run, from a host's limits to a fault of
// the run itself: the terminal is given back (the restore sequence written,
// line mode with echo), and the run dies of that very signal.
TEST(HostileHost, FatalSignalsGiveTheTerminalBack) {
    for (int sig : {SIGXCPU, SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, lineModeTerminal())) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        takeOutput(run);
        ASSERT_EQ(::kill(run.pid, sig), 0);
        ExitStatus status = waitForExit(run);
        EXPECT_EQ(status.signal, sig) << strsignal(sig) << ": " << describe(status);
        EXPECT_NE(takeOutput(run).find("\x1b[0m\x1b[?25h\x1b[25;1H"), std::string::npos)
            << strsignal(sig) << ": no restore sequence";
        EXPECT_TRUE(lineModeBack(run)) << strsignal(sig) << ": the modes were not given back";
    }
}

} // namespace
} // namespace zx::testing
