// A run in the background of a job-control shell: started with "&", or
// stopped with Ctrl+Z and sent on with "bg". There the terminal belongs to
// the shell, and the run is stopped as soon as it reads or changes the
// terminal's modes. The shell's "kill %1" (SIGTERM, then SIGCONT) must end
// it all the same, as it ends any program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "tests/terminal/test_process.h"

namespace zx::testing {
namespace {

// What the little shell saw, as its exit code.
enum ShellVerdict {
    EndedBySigterm = 0,
    StoppedAgain = 1,   // the run stopped again instead of ending
    StillRunning = 2,   // neither ended nor stopped in time
    NeverStopped = 3,   // started in the background, the run was not stopped
    EndedOtherwise = 4, // it ended, but not by SIGTERM
    ShellFailed = 5,
};

enum class HowBackgrounded { StartedWithAmpersand, CtrlZThenBg };

// Waits for the run to change state (WUNTRACED), for at most limit.
bool awaitState(pid_t pid, int& status, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        pid_t r = ::waitpid(pid, &status, WNOHANG | WUNTRACED);
        if (r == pid) return true;
        ::usleep(5000);
    }
    return false;
}

// The shell's side, in the session leader of the pseudo-terminal: runs the
// probe in a job of its own, puts it in the background as asked, then kills
// it as "kill %1" does. Never returns.
[[noreturn]] void runShell(int slave, const std::string& dir, HowBackgrounded how) {
    ::setsid();
    if (::ioctl(slave, TIOCSCTTY, 0) != 0) ::_exit(ShellFailed);
    ::signal(SIGTTOU, SIG_IGN); // as shells do, so that tcsetpgrp works from here
    bool foreground = how == HowBackgrounded::CtrlZThenBg;
    pid_t job = ::fork();
    if (job == 0) {
        ::setpgid(0, 0);
        if (foreground) ::tcsetpgrp(slave, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 2);
        ::setenv("TERM", "xterm", 1);
        ::unsetenv("ZEMBROWIX_CONSOLE");
        ::execl(ZX_TERMINAL_PROBE, ZX_TERMINAL_PROBE, dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(job, job);
    if (foreground) {
        ::tcsetpgrp(slave, job);
        // At its first key wait, Ctrl+Z; then the shell takes the terminal
        // back and sends the job on in the background.
        if (!waitUntil([&] { return std::filesystem::exists(dir + "/model.0"); })) ::_exit(ShellFailed);
        ::kill(-job, SIGTSTP);
        int status = 0;
        if (!awaitState(job, status, std::chrono::seconds(5)) || !WIFSTOPPED(status)) ::_exit(ShellFailed);
        ::tcsetpgrp(slave, ::getpgrp());
        ::kill(-job, SIGCONT);
    }
    // Started in the background, the run stops at its first touch of the
    // terminal; sent on after Ctrl+Z, it may as well wait for a key that the
    // shell's terminal never gives it. Either way it is then killed.
    int status = 0;
    bool stopped = awaitState(job, status, std::chrono::milliseconds(foreground ? 500 : 5000));
    if (stopped && !WIFSTOPPED(status)) ::_exit(EndedOtherwise);
    if (!stopped && !foreground) {
        ::kill(job, SIGKILL);
        ::_exit(NeverStopped);
    }
    ::kill(-job, SIGTERM);
    ::kill(-job, SIGCONT);
    ShellVerdict verdict = StillRunning;
    if (awaitState(job, status, std::chrono::seconds(3))) {
        if (WIFSTOPPED(status)) {
            verdict = StoppedAgain;
        } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) {
            verdict = EndedBySigterm;
        } else {
            verdict = EndedOtherwise;
        }
    }
    if (verdict == StoppedAgain || verdict == StillRunning) {
        ::kill(job, SIGKILL);
        ::waitpid(job, &status, 0);
    }
    ::_exit(verdict);
}

int runInBackgroundAndKill(HowBackgrounded how) {
    TempDir dir;
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return ShellFailed;
    pid_t shell = ::fork();
    if (shell == 0) {
        ::close(master);
        runShell(slave, dir.path, how);
    }
    ::close(slave);
    // Whatever the run writes is read, so that it never waits on a full
    // terminal; the shell's end is the end of the test.
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    while (::waitpid(shell, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(shell, SIGKILL);
            ::waitpid(shell, &status, 0);
            break;
        }
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            char bytes[4096];
            [[maybe_unused]] ssize_t n = ::read(master, bytes, sizeof bytes);
        }
    }
    ::close(master);
    return WIFEXITED(status) ? WEXITSTATUS(status) : ShellFailed;
}

TEST(BackgroundRun, KillEndsARunStartedInTheBackground) {
    EXPECT_EQ(runInBackgroundAndKill(HowBackgrounded::StartedWithAmpersand), EndedBySigterm)
        << "1: stopped again, 2: still running, 3: never stopped, 4: ended otherwise, 5: the test's shell failed";
}

TEST(BackgroundRun, KillEndsARunSentToTheBackgroundAfterCtrlZ) {
    EXPECT_EQ(runInBackgroundAndKill(HowBackgrounded::CtrlZThenBg), EndedBySigterm)
        << "1: stopped again, 2: still running, 3: never stopped, 4: ended otherwise, 5: the test's shell failed";
}

} // namespace
} // namespace zx::testing
