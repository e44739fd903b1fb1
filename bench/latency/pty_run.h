// The magazine (or a program standing in for it) on a pseudo-terminal of
// 80x25 of its own, as an xterm announcing 24-bit colour: for the benchmarks
// that time keys and what they cost.
#pragma once
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zx::bench {

struct PtyRun {
    pid_t pid = -1;
    int master = -1;
    PtyRun() = default;
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;
    ~PtyRun() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (master >= 0) ::close(master);
    }
};

// Starts argv (argv[0] a path) on the terminal, ZEMBROWIX_CONSOLE set to
// consoleMode ("terminal" or "stream").
inline bool startOnPty(PtyRun& run, const std::vector<std::string>& argv, const char* consoleMode) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_t pid = ::forkpty(&run.master, nullptr, nullptr, &size);
    if (pid < 0) return false;
    if (pid == 0) {
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("COLORTERM", "truecolor", 1);
        ::setenv("ZEMBROWIX_CONSOLE", consoleMode, 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    run.pid = pid;
    return true;
}

} // namespace zx::bench
