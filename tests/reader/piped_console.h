// The console of a test on two pipes held by the test, in stream mode: the
// screen model is kept, the window operations change it, and the stream's
// bytes can be read back.
//
// Keys reach the code in two ways. type() puts them in the input at once,
// as keys typed ahead. run() types each of its keys only when the code is
// about to wait for a key with nothing left to read, the moment a reader at
// the keyboard would press it: the console says so (ConsoleSetup's
// onKeyWait), so no timing is guessed and no second thread is needed. It
// notes the screen and the stream at each of those waits. When the code
// waits once more than the keys given, the input is closed, the console ends
// the run, and the test program fails with a message. A lone ESC settles at
// once (no wait for the rest of a sequence): each key is written whole.
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/stream_text.h"

namespace zx::testing {

// Set while a test's code runs: a run ended by the console then is a failure.
inline bool codeRunning = false;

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
        // The stream is read back only at key waits, on this thread: room for
        // all a test writes between two of them.
        fcntl(out[1], F_SETPIPE_SZ, 1 << 20);
        streamOnlyMode = 0;
        openConsole({in[0], out[1], ConsoleMode::Stream}, {std::chrono::milliseconds(0), [this] { atKeyWait(); }, std::nullopt});
    }
    ~PipedConsole() {
        streamOnlyMode = 0;
        // The console lets go of the pipes and of this object.
        openConsole({-1, -1, ConsoleMode::Stream});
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

    // Runs code, typing keys[i] at its i-th wait for a key that finds
    // nothing to read. Returns the screen and stream of each wait. Every key
    // must be waited for and read.
    std::vector<KeyWait> run(const std::vector<std::string>& keys, const std::function<void()>& code) {
        keys_ = &keys;
        waits_.clear();
        codeRunning = true;
        code();
        codeRunning = false;
        keys_ = nullptr;
        flushConsole();
        drain();
        EXPECT_EQ(waits_.size(), keys.size()) << "keys the code never waited for";
        EXPECT_EQ(unread(), 0) << "typed keys the code never read";
        return std::move(waits_);
    }

    // Runs code on keys typed ahead only (for waits that do not discard).
    void runTypedAhead(const std::string& keys, const std::function<void()>& code) {
        type(keys);
        run({}, code);
    }

private:
    const std::vector<std::string>* keys_ = nullptr; // while run() runs
    std::vector<KeyWait> waits_;

    // The console is about to wait for a key: the next key is typed, unless
    // input is waiting still (then the wait is no wait).
    void atKeyWait() {
        if (keys_ == nullptr) return;
        drain();
        if (unread() != 0) return;
        if (waits_.size() == keys_->size()) {
            close(in[1]); // nothing more will come: the console ends the run
            in[1] = -1;
            return;
        }
        waits_.push_back({consoleScreen(), stream}); // all the code wrote before it waits
        const std::string& key = (*keys_)[waits_.size() - 1];
        EXPECT_EQ(write(in[1], key.data(), key.size()), static_cast<ssize_t>(key.size()));
    }

    void drain() {
        char buffer[4096];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) stream.append(buffer, static_cast<std::size_t>(n));
    }
};

} // namespace zx::testing
