// The probe as a door: a pseudo-terminal in line mode with echo, as door
// hosts hand one over, and the stream mode the caller's terminal needs.
// Single keys must arrive, nothing may be echoed, and a hang-up or the end of
// input ends the run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "tests/terminal/probe_harness.h"

namespace zx::testing {
namespace {

struct ProbeProcess {
    pid_t pid = -1;
    int status = 0;
    bool reaped = false;

    ~ProbeProcess() {
        if (pid > 0 && !reaped) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
    }

    // Waits for the probe to end; false when it is still running at the
    // deadline.
    bool awaitEnd() {
        return waitUntil([&] { return reaped = ::waitpid(pid, &status, WNOHANG) == pid; });
    }
};

// Starts the probe on the given descriptors. With a slave name, the child
// opens it as its standard input and output, in a session of its own, as its
// controlling terminal or not.
void startProbe(ProbeProcess& probe, const TempDir& dir, int in, int out, const char* slave, bool controlling,
                const char* consoleMode) {
    probe.pid = ::fork();
    if (probe.pid == 0) {
        if (slave != nullptr) {
            ::setsid();
            int fd = ::open(slave, O_RDWR | (controlling ? 0 : O_NOCTTY));
            if (fd < 0) ::_exit(126);
            in = fd;
            out = fd;
        }
        ::dup2(in, 0);
        ::dup2(out, 1);
        int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 2);
        for (int fd = 3; fd < 256; ++fd) ::close(fd);
        if (consoleMode != nullptr) ::setenv("ZEMBROWIX_CONSOLE", consoleMode, 1);
        ::execl(ProbeProgram, ProbeProgram, dir.path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

struct Door {
    int master = -1;
    std::string slave;
    std::string out; // everything the probe wrote

    Door() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(master, 0);
        EXPECT_EQ(::grantpt(master), 0);
        EXPECT_EQ(::unlockpt(master), 0);
        slave = ::ptsname(master);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        // A door host's line mode: canonical input with echo, output
        // processing on.
        int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        termios modes{};
        ::tcgetattr(fd, &modes);
        modes.c_lflag |= ICANON | ECHO | ISIG;
        modes.c_oflag |= OPOST | ONLCR;
        ::tcsetattr(fd, TCSANOW, &modes);
        ::close(fd);
    }
    ~Door() { hangUp(); }
    Door(const Door&) = delete;
    Door& operator=(const Door&) = delete;

    termios modes() const {
        termios modes{};
        int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
        ::tcgetattr(fd, &modes);
        ::close(fd);
        return modes;
    }
    void send(const std::string& bytes) const {
        EXPECT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads what has come so far.
    const std::string& drain() {
        char buffer[4096];
        ssize_t n;
        while (master >= 0 && (n = ::read(master, buffer, sizeof buffer)) > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    void hangUp() {
        if (master >= 0) ::close(master);
        master = -1;
    }
};

// Whether the process is blocked in a poll with a time limit: waiting for
// the rest of a sequence.
bool inTimedPoll(pid_t pid) {
    std::optional<std::string> text = readFile("/proc/" + std::to_string(pid) + "/syscall");
    if (!text) return false;
    std::istringstream in(*text);
    long number = -1;
    unsigned long arg[3] = {};
    if (!(in >> number)) return false;
    for (unsigned long& a : arg) in >> std::hex >> a;
#ifdef SYS_poll
    if (number == SYS_poll) return static_cast<int>(arg[2]) > 0;
#endif
    return number == SYS_ppoll && arg[2] != 0;
}

// Waits until the keys file holds more than `seen` bytes (at least count of
// them), and returns the new ones.
std::string awaitKeys(const TempDir& dir, std::size_t seen, std::size_t count) {
    std::string got;
    waitUntil([&] {
        std::string all = keysRead(dir);
        got = all.size() > seen ? all.substr(seen) : "";
        return got.size() >= count;
    });
    return got;
}

TEST(DoorRun, SingleKeysArriveNothingEchoedHangUpEnds) {
    TempDir dir;
    Door door;
    ProbeProcess probe;
    startProbe(probe, dir, -1, -1, door.slave.c_str(), false, "stream");
    ASSERT_TRUE(awaitModel(dir, 0));
    // The exact CP437 stream reached the caller: raw bytes, each line ended
    // by the console's own CR LF and nothing added by the terminal.
    ASSERT_TRUE(waitUntil([&] { return door.drain().find("Cursor here ->") != std::string::npos; }));
    const std::string highHalf = "\x80\x81\x82\x83";
    EXPECT_NE(door.out.find(highHalf), std::string::npos);
    EXPECT_EQ(door.out.find("\r\r\n"), std::string::npos);
    EXPECT_NE(door.out.find("scrolling part\x1b[0m\r\n"), std::string::npos);
    // Raw mode without echo, taken by the probe.
    termios modes = door.modes();
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u);

    // A single key, no Enter after it, reaches the probe; nothing comes back.
    const std::size_t before = door.drain().size();
    door.send("n");
    ASSERT_TRUE(awaitModel(dir, 1)) << "a single key did not arrive";
    EXPECT_EQ(door.drain().substr(before), "") << "the key was echoed";

    struct {
        const char* sent;
        std::size_t length;
        std::string key;
    } keys[] = {
        {"\x1b[A", 3, std::string("\0\x48", 2)}, // an arrow from the caller's terminal
        {"\x1b[V", 3, std::string("\0\x49", 2)}, // ANSI-BBS PgUp
        {"\r\0", 2, "\r"},                       // telnet's Enter
        {"\r\n", 2, "\r"},
        {"\x7f", 1, "\b"},
        {"\x1b", 1, "\x1b"},                     // a lone ESC, after the wait
        {"\x82", 1, "\x82"},                     // CP437 as it comes
    };
    std::size_t seen = keysRead(dir).size();
    for (const auto& k : keys) {
        door.send(std::string(k.sent, k.length));
        std::string got = awaitKeys(dir, seen, k.key.size());
        EXPECT_EQ(got, k.key) << "sent " << std::string(k.sent, k.length);
        seen += got.size();
    }
    EXPECT_EQ(door.drain().substr(before), "") << "keys were echoed";

    // A sequence split across reads: the rest comes while the probe waits
    // for it, and the two pieces make one key.
    door.send("\x1b[");
    ASSERT_TRUE(waitUntil([&] { return inTimedPoll(probe.pid); })) << "no wait for the rest";
    door.send("A");
    std::string split = awaitKeys(dir, seen, 2);
    EXPECT_EQ(split, std::string("\0\x48", 2));
    seen += split.size();
    // Once the wait has run out, an ESC is the ESC key and what comes after
    // it is keys of its own.
    door.send("\x1b");
    std::string esc = awaitKeys(dir, seen, 1);
    EXPECT_EQ(esc, "\x1b");
    seen += esc.size();
    door.send("[A");
    EXPECT_EQ(awaitKeys(dir, seen, 2), "[A");

    door.hangUp();
    ASSERT_TRUE(probe.awaitEnd()) << "the hang-up did not end the run";
    EXPECT_TRUE(WIFEXITED(probe.status));
    EXPECT_EQ(WEXITSTATUS(probe.status), 0);
}

// As the controlling terminal of the probe's session, the hang-up comes as
// SIGHUP too: the run ends, by the signal or by the end of input, whichever
// the probe sees first.
TEST(DoorRun, HangUpOfTheControllingTerminalEndsTheRun) {
    TempDir dir;
    Door door;
    ProbeProcess probe;
    startProbe(probe, dir, -1, -1, door.slave.c_str(), true, nullptr);
    ASSERT_TRUE(awaitModel(dir, 0));
    door.drain();
    door.hangUp();
    ASSERT_TRUE(probe.awaitEnd()) << "the hang-up did not end the run";
    const bool byHangUp = WIFSIGNALED(probe.status) && WTERMSIG(probe.status) == SIGHUP;
    const bool byEndOfInput = WIFEXITED(probe.status) && WEXITSTATUS(probe.status) == 0;
    EXPECT_TRUE(byHangUp || byEndOfInput) << "status " << probe.status;
}

// Keys from a pipe: the end of the input ends the run with status 0 once the
// keys before it are read.
TEST(PipedRun, EndOfInputEndsTheRunWithStatusZero) {
    TempDir dir;
    int in[2];
    int out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    ProbeProcess probe;
    startProbe(probe, dir, in[0], out[1], nullptr, false, nullptr);
    ::close(in[0]);
    ::close(out[1]);
    ASSERT_EQ(::write(in[1], "n\x1b", 2), 2);
    ::close(in[1]);
    ASSERT_TRUE(probe.awaitEnd()) << "the end of input did not end the run";
    EXPECT_TRUE(WIFEXITED(probe.status));
    EXPECT_EQ(WEXITSTATUS(probe.status), 0);
    EXPECT_EQ(keysRead(dir), "n\x1b");
    EXPECT_TRUE(readModel(dir, 2).has_value());
    EXPECT_FALSE(readModel(dir, 3).has_value());
    ::close(out[0]);
}

} // namespace
} // namespace zx::testing
