// Small program the driver's own tests run in place of the magazine. It only
// uses read(2), write(2) and the wait calls themselves, so what the driver
// sees in /proc is exactly what each mode does.
//
//   echo         a header line, then for each key: throw away type-ahead,
//                write "key? ", read one byte, write "got <byte>\n".
//                'q' exits 0, 'e' exits 42, 's' ends by SIGTERM; end of input
//                exits 3.
//   timed <call> first waits 300 ms for input with a timeout (poll, ppoll,
//                select or pselect), writes "ready\n", then waits with the
//                same call and no timeout, reads one byte, writes
//                "got <byte>\n", waits again with a timeout of a minute,
//                reads and writes the same way, and exits 0.
//   escape       for each key: throw away type-ahead, write "key? ", poll a
//                pipe of its own and standard input with no timeout, read
//                one byte. An ESC then waits 100 ms for more: with nothing
//                it writes "esc\n", else it reads what came and writes
//                "sequence <bytes after the ESC>\n". Any other byte writes
//                "got <byte>\n"; 'q' exits 0.
//   winch        writes "size=<columns>x<rows>\n" and "key? ", then polls
//                standard input and a pipe its SIGWINCH handler writes to;
//                a resize writes the new size and "key? " again, a key
//                writes "got <byte>\n" and exits 0.
//   elsewhere    writes "blocked\n" and blocks reading a pipe of its own.
//   flood        writes 1 MiB of text, then reads one byte and exits 0.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

void say(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) std::_Exit(99);
        done += static_cast<std::size_t>(n);
    }
}

void discardTypeAhead() {
    for (;;) {
        pollfd pfd{0, POLLIN, 0};
        if (::poll(&pfd, 1, 0) <= 0 || !(pfd.revents & POLLIN)) return;
        char byte;
        if (::read(0, &byte, 1) != 1) return;
    }
}

std::string header() {
    std::string h = "tty=" + std::to_string(::isatty(0));
    winsize ws{};
    termios t{};
    if (::isatty(0) && ::ioctl(0, TIOCGWINSZ, &ws) == 0 && ::tcgetattr(0, &t) == 0) {
        h += " size=" + std::to_string(ws.ws_col) + "x" + std::to_string(ws.ws_row);
        h += " icanon=" + std::to_string((t.c_lflag & ICANON) ? 1 : 0);
        h += " echo=" + std::to_string((t.c_lflag & ECHO) ? 1 : 0);
    }
    const char* probe = std::getenv("ZX_DRIVER_PROBE");
    h += " probe=" + std::string(probe ? probe : "-") + "\n";
    return h;
}

int echoKeys() {
    say(1, header());
    say(2, "helper stderr\n");
    for (;;) {
        discardTypeAhead();
        say(1, "key? ");
        char byte;
        ssize_t n = ::read(0, &byte, 1);
        if (n != 1) return 3;
        say(1, std::string("got ") + byte + "\n");
        if (byte == 'q') return 0;
        if (byte == 'e') return 42;
        if (byte == 's') ::raise(SIGTERM);
    }
}

// One wait on standard input with the given call; timeoutMs < 0 for none.
// Returns true when input is ready.
bool waitWith(const std::string& call, int timeoutMs) {
    timespec ts{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000L};
    bool forever = timeoutMs < 0;
    pollfd pfd{0, POLLIN, 0};
    fd_set set;
    FD_ZERO(&set);
    FD_SET(0, &set);
    long r = -1;
    // The system calls themselves, not the library's wrappers, so each one
    // is the call its name says.
    if (call == "poll") {
        r = ::syscall(SYS_poll, &pfd, 1, forever ? -1 : timeoutMs);
    } else if (call == "ppoll") {
        r = ::syscall(SYS_ppoll, &pfd, 1, forever ? nullptr : &ts, nullptr, 0);
    } else if (call == "select") {
        r = ::syscall(SYS_select, 1, &set, nullptr, nullptr, forever ? nullptr : &tv);
    } else if (call == "pselect") {
        r = ::syscall(SYS_pselect6, 1, &set, nullptr, nullptr, forever ? nullptr : &ts, nullptr);
    } else {
        std::_Exit(98);
    }
    return r > 0;
}

int timedFirst(const std::string& call) {
    if (waitWith(call, 300)) return 4; // nobody should have typed yet
    say(1, "ready\n");
    for (int timeout : {-1, 60000}) {
        if (!waitWith(call, timeout)) return 5;
        char byte;
        if (::read(0, &byte, 1) != 1) return 3;
        say(1, std::string("got ") + byte + "\n");
    }
    return 0;
}

int escapeKeys() {
    int wake[2];
    if (::pipe(wake) != 0) return 6;
    for (;;) {
        discardTypeAhead();
        say(1, "key? ");
        pollfd fds[2] = {{wake[0], POLLIN, 0}, {0, POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0) return 5;
        char byte;
        if (::read(0, &byte, 1) != 1) return 3;
        if (byte != 0x1B) {
            say(1, std::string("got ") + byte + "\n");
            if (byte == 'q') return 0;
            continue;
        }
        pollfd in{0, POLLIN, 0};
        if (::poll(&in, 1, 100) <= 0) {
            say(1, "esc\n");
            continue;
        }
        std::string rest;
        while (::poll(&in, 1, 0) > 0 && ::read(0, &byte, 1) == 1) rest += byte;
        say(1, "sequence " + rest + "\n");
    }
}

int wakePipe[2] = {-1, -1};

void onWindowChange(int) {
    char byte = 1;
    (void)!::write(wakePipe[1], &byte, 1);
}

std::string terminalSize() {
    winsize ws{};
    ::ioctl(0, TIOCGWINSZ, &ws);
    return "size=" + std::to_string(ws.ws_col) + "x" + std::to_string(ws.ws_row) + "\n";
}

int reportResizes() {
    if (::pipe(wakePipe) != 0) return 6;
    struct sigaction action {};
    action.sa_handler = onWindowChange;
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &action, nullptr);
    say(1, terminalSize());
    say(1, "key? ");
    for (;;) {
        pollfd fds[2] = {{0, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue; // interrupted by the signal
        if (fds[1].revents & POLLIN) {
            char drained[16];
            (void)!::read(wakePipe[0], drained, sizeof drained);
            say(1, terminalSize());
            say(1, "key? ");
            continue;
        }
        char byte;
        if (::read(0, &byte, 1) != 1) return 3;
        say(1, std::string("got ") + byte + "\n");
        return 0;
    }
}

int blockElsewhere() {
    int fds[2];
    if (::pipe(fds) != 0) return 6;
    say(1, "blocked\n");
    char byte;
    return ::read(fds[0], &byte, 1) == 1 ? 0 : 7;
}

int flood() {
    std::string line(63, 'x');
    line += '\n';
    std::string block;
    for (int i = 0; i < 1024; ++i) block += line;
    for (int i = 0; i < 16; ++i) say(1, block); // 16 * 64 KiB
    char byte;
    return ::read(0, &byte, 1) == 1 ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "echo") return echoKeys();
    if (mode == "timed" && argc > 2) return timedFirst(argv[2]);
    if (mode == "escape") return escapeKeys();
    if (mode == "winch") return reportResizes();
    if (mode == "elsewhere") return blockElsewhere();
    if (mode == "flood") return flood();
    say(2, "driver_helper: unknown mode\n");
    return 2;
}
