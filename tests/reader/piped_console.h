// The console of a test on two pipes held by the test, in stream mode: the
// screen model is kept, the window operations change it, and the stream's
// bytes can be read back.
//
// Keys reach the code in two ways. type() puts them in the input at once,
// as keys typed ahead. run() types each of its keys only when the code is
// blocked waiting for a key with nothing left to read, the moment a reader
// at the keyboard would press it; it learns that from the thread's system
// call in /proc, so no timing is guessed. It notes the screen and the stream
// at each of those waits. When the code waits once more than the keys given,
// the input is closed, the console ends the run, and the test program fails
// with a message.
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "tests/stream_text.h"

namespace zx::testing {

// Set while a test's code runs: a run ended by the console then is a failure.
inline std::atomic<bool> codeRunning{false};

inline void failOnEndOfRun() {
    if (codeRunning) {
        std::fputs("FAILED: the code waited for a key after the last key the test gave,"
                   " and the console ended the run\n",
                   stderr);
        std::fflush(stderr);
        _exit(1);
    }
}

// The screen and the stream when the code waited for a key.
struct KeyWait {
    ScreenModel screen;
    std::string output; // every stream byte up to the wait
};

// Whether thread tid is blocked in a system call that waits for fd to be
// readable, with no time limit: read, or poll, ppoll, select or pselect on it.
inline bool blockedOnInput(pid_t tid, int fd) {
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    if (!(file >> number)) return false; // "running"
    unsigned long arg[6] = {};
    for (unsigned long& a : arg) file >> std::hex >> a;
    auto pollsFd = [&](unsigned long fds, unsigned long count) {
        const auto* p = reinterpret_cast<const pollfd*>(fds);
        for (unsigned long i = 0; i < count; ++i)
            if (p[i].fd == fd && (p[i].events & POLLIN)) return true;
        return false;
    };
    auto selectsFd = [&](unsigned long nfds, unsigned long readSet) {
        return readSet != 0 && static_cast<unsigned long>(fd) < nfds &&
               FD_ISSET(fd, reinterpret_cast<const fd_set*>(readSet));
    };
    switch (number) {
    case SYS_read:
        return static_cast<int>(arg[0]) == fd;
#ifdef SYS_poll
    case SYS_poll:
        return static_cast<int>(arg[2]) < 0 && pollsFd(arg[0], arg[1]);
#endif
    case SYS_ppoll:
        return arg[2] == 0 && pollsFd(arg[0], arg[1]);
#ifdef SYS_select
    case SYS_select:
        return arg[4] == 0 && selectsFd(arg[0], arg[1]);
#endif
    case SYS_pselect6:
        return arg[4] == 0 && selectsFd(arg[0], arg[1]);
    default:
        return false;
    }
}

struct PipedConsole {
    int out[2] = {-1, -1};
    int in[2] = {-1, -1};
    std::string stream; // stream bytes read back so far

    PipedConsole() {
        static const bool guarded = std::atexit(failOnEndOfRun) == 0;
        EXPECT_TRUE(guarded);
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(pipe(in), 0);
        fcntl(out[0], F_SETFL, O_NONBLOCK);
        streamOnlyMode = 0;
        openConsole({in[0], out[1], ConsoleMode::Stream});
    }
    ~PipedConsole() {
        streamOnlyMode = 0;
        for (int fd : {out[0], out[1], in[0], in[1]})
            if (fd >= 0) close(fd);
    }
    PipedConsole(const PipedConsole&) = delete;
    PipedConsole& operator=(const PipedConsole&) = delete;

    // Keys typed ahead, before the code runs.
    void type(const std::string& keys) {
        ASSERT_EQ(write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Bytes typed and not read yet.
    int unread() const {
        int count = 0;
        ioctl(in[0], FIONREAD, &count);
        return count;
    }

    // Every stream byte written so far.
    const std::string& output() {
        flushConsole();
        drain();
        return stream;
    }

    // Runs code on this thread, typing keys[i] at its i-th wait for a key
    // that finds nothing to read. Returns the screen and stream of each wait.
    // Every key must be waited for and read.
    std::vector<KeyWait> run(const std::vector<std::string>& keys, const std::function<void()>& code) {
        std::vector<KeyWait> waits;
        std::atomic<bool> done{false};
        const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
        std::thread typist([&] {
            while (!done) {
                drain();
                if (unread() == 0 && blockedOnInput(tid, in[0])) {
                    if (waits.size() == keys.size()) {
                        close(in[1]); // nothing more will come: the console ends the run
                        in[1] = -1;
                        return;
                    }
                    drain(); // all the code wrote before it blocked
                    waits.push_back({consoleScreen(), stream});
                    const std::string& key = keys[waits.size() - 1];
                    EXPECT_EQ(write(in[1], key.data(), key.size()), static_cast<ssize_t>(key.size()));
                }
                std::this_thread::yield();
            }
        });
        codeRunning = true;
        code();
        codeRunning = false;
        flushConsole();
        done = true;
        typist.join();
        drain();
        EXPECT_EQ(waits.size(), keys.size()) << "keys the code never waited for";
        EXPECT_EQ(unread(), 0) << "typed keys the code never read";
        return waits;
    }

    // Runs code on keys typed ahead only (for waits that do not discard).
    void runTypedAhead(const std::string& keys, const std::function<void()>& code) {
        type(keys);
        run({}, code);
    }

private:
    void drain() {
        char buffer[4096];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) stream.append(buffer, static_cast<std::size_t>(n));
    }
};

} // namespace zx::testing
