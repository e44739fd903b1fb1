// Helpers for tests that run programs and watch them: a private directory,
// files read whole, commands run without a shell, a process's state in
// /proc, and waits that poll with a bounded deadline.
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zx::testing {

// How long any one wait of these tests may take before it fails.
inline constexpr std::chrono::seconds WaitLimit{20};

// Polls condition every few milliseconds until it holds; false when the limit
// passed first.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = WaitLimit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

inline std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zx-terminal-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
        EXPECT_FALSE(path.empty());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
};

struct CommandResult {
    int status = -1; // exit status, -1 when it did not exit normally
    std::string output;
};

// Runs argv (no shell, PATH searched) with the given variables removed from
// its environment, collecting standard output. The output goes through a
// file, not a pipe: a daemon the command starts (a tmux server) may keep it
// open after the command itself has ended.
inline CommandResult runCommand(const std::vector<std::string>& argv,
                                const std::vector<std::string>& unset = {}) {
    CommandResult result;
    char path[] = "/tmp/zx-command-XXXXXX";
    int out = ::mkstemp(path);
    if (out < 0) return result;
    ::unlink(path);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, 1);
        int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 2);
        ::close(out);
        ::close(devNull);
        for (const std::string& name : unset) ::unsetenv(name.c_str());
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    char buffer[4096];
    ssize_t n;
    off_t at = 0;
    while ((n = ::pread(out, buffer, sizeof buffer, at)) > 0) {
        result.output.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    ::close(out);
    return result;
}

// The state letter of a process in /proc ('S' sleeping, 'T' stopped...), or
// 0 when it is gone.
inline char processState(pid_t pid) {
    std::optional<std::string> stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return 0;
    std::size_t close = stat->rfind(')');
    return close != std::string::npos && close + 2 < stat->size() ? (*stat)[close + 2] : 0;
}

// True while the process's group is the foreground group of its terminal,
// as /proc tells it (its process group and its terminal's foreground group);
// false when it is gone or in the background. A shell takes the terminal
// back only some time after its job stops, so a test that stops a program
// waits for this to turn false before it acts on the stopped job.
inline bool holdsTheTerminal(pid_t pid) {
    std::optional<std::string> stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return false;
    std::size_t close = stat->rfind(')');
    if (close == std::string::npos) return false;
    // After the name: state, ppid, pgrp, session, tty_nr, tpgid.
    std::istringstream fields(stat->substr(close + 1));
    std::string state;
    long ppid = 0, pgrp = 0, session = 0, ttyNr = 0, tpgid = 0;
    if (!(fields >> state >> ppid >> pgrp >> session >> ttyNr >> tpgid)) return false;
    return pgrp == tpgid;
}

} // namespace zx::testing
