// How closely ZEMBROWIX_BAUD keeps a modem line's pace, and what it costs:
// at 2400, 9600 and 38400 bps, the time Page One and a whole picture take to
// arrive beside B x 10 / N (B the Screen's bytes, N the line speed), and the
// processor time the program used meanwhile, as a share of one core.
//
//   line_speed_report            (prints a table; about a minute)
//
// Stream mode ("/0" on pipes): Page One from the start of the run, then the
// Gallery's first picture from its key (the Fillers menu and the Gallery menu
// arrive whole before each next key is sent). Terminal mode (a
// pseudo-terminal, as xterm): the Title Screen from the start, to the last
// frame drawn.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "issue/content.h"

namespace {

using Clock = std::chrono::steady_clock;

std::size_t screenBytes(const char* text) {
    std::size_t n = 2; // the newline after it, as CR LF
    for (const char* p = text; *p != '\0'; ++p) n += *p == '\n' ? 2 : 1;
    return n;
}

// The processor time the process has used so far, in nanoseconds as the
// scheduler counts it.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    stat >> ns;
    return ns / 1e9;
}

struct Run {
    pid_t pid = -1;
    int in = -1;
    int out = -1;
};

Run startStream(int speed) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) std::exit(1);
    Run run;
    run.pid = ::fork();
    if (run.pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::setenv("ZEMBROWIX_BAUD", std::to_string(speed).c_str(), 1);
        char* argv[] = {const_cast<char*>(ZX_MAGAZINE_PATH), const_cast<char*>("/0"), nullptr};
        ::execv(ZX_MAGAZINE_PATH, argv);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    run.in = in[1];
    run.out = out[0];
    return run;
}

Run startTerminal(int speed) {
    Run run;
    int master = -1;
    winsize size{25, 80, 0, 0};
    run.pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (run.pid == 0) {
        ::setenv("ZEMBROWIX_BAUD", std::to_string(speed).c_str(), 1);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("COLORTERM", "truecolor", 1);
        char* argv[] = {const_cast<char*>(ZX_MAGAZINE_PATH), nullptr};
        ::execv(ZX_MAGAZINE_PATH, argv);
        ::_exit(127);
    }
    run.in = master;
    run.out = master;
    return run;
}

struct Arrival {
    Clock::time_point first; // the first bytes came
    std::size_t firstBytes = 0; // how many came then
    Clock::time_point last;  // the last did
};

// Reads until count bytes have come.
Arrival readBytes(const Run& run, std::size_t count) {
    char buffer[8192];
    std::size_t got = 0;
    Arrival arrival;
    while (got < count) {
        ssize_t n = ::read(run.out, buffer, std::min(sizeof buffer, count - got));
        if (n <= 0) std::exit(1);
        if (got == 0) {
            arrival.first = Clock::now();
            arrival.firstBytes = static_cast<std::size_t>(n);
        }
        got += static_cast<std::size_t>(n);
    }
    arrival.last = Clock::now();
    return arrival;
}

// Reads until the output has been quiet for the time (after it began).
Arrival readUntilQuiet(const Run& run, std::chrono::milliseconds quiet) {
    Arrival arrival;
    bool any = false;
    char buffer[8192];
    for (;;) {
        pollfd ready{run.out, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(quiet.count())) == 0 && any) return arrival;
        if (::read(run.out, buffer, sizeof buffer) <= 0) return arrival;
        arrival.last = Clock::now();
        if (!any) arrival.first = arrival.last;
        any = true;
    }
}

void finish(Run& run) {
    ::kill(run.pid, SIGTERM);
    char buffer[8192];
    while (::read(run.out, buffer, sizeof buffer) > 0) {
    }
    ::waitpid(run.pid, nullptr, 0);
    ::close(run.out);
    if (run.in != run.out) ::close(run.in);
}

// From the first bytes to the last: meanwhile the line carries the rest (the
// program's start-up and the first frame's bytes are not the line's time).
void row(const char* what, int speed, std::size_t bytes, const Arrival& arrival, double cpu) {
    double seconds = std::chrono::duration<double>(arrival.last - arrival.first).count();
    double expected = static_cast<double>(bytes - arrival.firstBytes) * 10.0 / speed;
    std::printf("| %-26s | %6d | %6zu | %8.3f | %8.3f | %+6.2f %% | %6.3f %% |\n", what, speed, bytes,
                expected, seconds, (seconds / expected - 1.0) * 100.0, cpu / seconds * 100.0);
    std::fflush(stdout);
}

} // namespace

int main() {
    const zx::Section* fillers = zx::findSection(zx::TheIssue, 'F');
    if (fillers == nullptr || fillers->itemCount == 0 || fillers->items[0].section == nullptr) {
        std::fputs("the issue has no Gallery under the Fillers\n", stderr);
        return 1;
    }
    const zx::Section* gallery = fillers->items[0].section;
    const std::size_t pageOne = screenBytes(zx::TheIssue.pageOneScreen);
    const std::size_t picture = screenBytes(gallery->items[0].screen);
    const std::size_t title = screenBytes(zx::TheIssue.titleScreen);

    std::puts("| Screen                     |    bps |  bytes | B*10/N s |  taken s |   off    |   cpu   |");
    std::puts("|----------------------------|--------|--------|----------|----------|----------|---------|");
    for (int speed : {2400, 9600, 38400}) {
        Run run = startStream(speed);
        double cpuBefore = cpuSeconds(run.pid);
        Arrival arrival = readBytes(run, pageOne);
        row("Page One (stream)", speed, pageOne, arrival, cpuSeconds(run.pid) - cpuBefore);

        if (::write(run.in, "F", 1) != 1) return 1;
        readBytes(run, screenBytes(fillers->menuScreen));
        if (::write(run.in, "A", 1) != 1) return 1;
        readBytes(run, screenBytes(gallery->menuScreen));
        cpuBefore = cpuSeconds(run.pid);
        if (::write(run.in, "A", 1) != 1) return 1;
        arrival = readBytes(run, picture);
        row("Gallery picture (stream)", speed, picture, arrival, cpuSeconds(run.pid) - cpuBefore);
        finish(run);

        // On the terminal the first frame holds however many bytes had come
        // by then, which its bytes do not tell: timed from the start of the
        // run, the program's start-up included.
        Clock::time_point started = Clock::now();
        run = startTerminal(speed);
        arrival = readUntilQuiet(run, std::chrono::milliseconds(500));
        arrival.first = started;
        arrival.firstBytes = 0;
        row("Title Screen (terminal)", speed, title, arrival, cpuSeconds(run.pid));
        finish(run);
    }
}
