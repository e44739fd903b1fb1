// What discarding a paste costs: 1 MiB of bytes that are no key of Page One,
// typed ahead all at once under a pseudo-terminal of 80x25, in terminal mode
// and as a door (/0). The figure is the processor time the magazine spends
// (user and system, from /proc) from the first byte until it waits for a key
// again; the goal in terminal mode is less than a tenth of a second.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/latency/pty_run.h"

namespace {

using zx::bench::PtyRun;
using zx::bench::startOnPty;

constexpr std::size_t PasteSize = 1 << 20;

bool start(PtyRun& run, bool door) {
    const bool started = door ? startOnPty(run, {ZX_MAGAZINE_PATH, "/0"}, "stream")
                              : startOnPty(run, {ZX_MAGAZINE_PATH}, "terminal");
    if (started) ::fcntl(run.master, F_SETFL, ::fcntl(run.master, F_GETFL) | O_NONBLOCK);
    return started;
}

// Reads what the program writes until it has been quiet for the pause.
void drainUntilQuiet(int fd, int pauseMs) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, pauseMs) <= 0) return;
        char buffer[65536];
        if (::read(fd, buffer, sizeof buffer) <= 0) return;
    }
}

// User and system time of the process so far, in seconds.
double processorSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Writes all of the bytes to the master, reading what comes back meanwhile.
bool paste(int master, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        pollfd p{master, POLLIN | POLLOUT, 0};
        if (::poll(&p, 1, 10000) <= 0) return false;
        if ((p.revents & POLLIN) != 0) {
            char buffer[65536];
            (void)::read(master, buffer, sizeof buffer);
        }
        if ((p.revents & POLLOUT) != 0) {
            ssize_t n = ::write(master, bytes.data() + sent, bytes.size() - sent);
            if (n > 0) sent += static_cast<std::size_t>(n);
        }
        if ((p.revents & (POLLERR | POLLHUP)) != 0) return false;
    }
    return true;
}

void BM_PasteAtPageOne(benchmark::State& state) {
    const bool door = state.range(0) != 0;
    const std::string bytes(PasteSize, 'x'); // no key of Page One
    double spent = 0;
    for (auto _ : state) {
        PtyRun run;
        if (!start(run, door)) {
            state.SkipWithError("cannot start the magazine");
            return;
        }
        drainUntilQuiet(run.master, 500);
        if (!door) {
            // The two opening Screens, a key each.
            for (int i = 0; i < 2; ++i) {
                (void)::write(run.master, " ", 1);
                drainUntilQuiet(run.master, 300);
            }
        }
        const double before = processorSeconds(run.pid);
        if (!paste(run.master, bytes)) {
            state.SkipWithError("the paste did not go through");
            return;
        }
        // Done when a while passes without the processor time growing.
        double now = processorSeconds(run.pid);
        for (;;) {
            drainUntilQuiet(run.master, 300);
            const double later = processorSeconds(run.pid);
            if (later == now) break;
            now = later;
        }
        spent = now - before;
    }
    state.counters["processor_s_per_MiB"] = spent;
    state.SetLabel(door ? "door (/0)" : "terminal mode");
}

} // namespace

BENCHMARK(BM_PasteAtPageOne)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
