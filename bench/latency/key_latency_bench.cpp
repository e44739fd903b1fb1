// Key-to-screen latency under a pseudo-terminal of 80x25: the time from a key
// written to the terminal until the last byte of the screen it brings has
// come back. The magazine turns the Pages of an Article (D, then U, in turn);
// beside it a trivial program (raw_answer) answers each key with the very
// bytes the magazine sent for it, so the difference is what the magazine
// itself costs (decoding, the console, the renderer). Each iteration is one
// key; the median and the 99th percentile over all of them are the figures.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/latency/pty_run.h"

namespace {

using zx::bench::PtyRun;
using zx::bench::startOnPty;
using Clock = std::chrono::steady_clock;

// Everything the program writes until it has been quiet for the pause: what
// a key brought, learned once before the measurement.
std::string readUntilQuiet(int fd, std::chrono::milliseconds pause) {
    std::string got;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(pause.count())) <= 0) return got;
        char buffer[65536];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return got;
        got.append(buffer, static_cast<std::size_t>(n));
    }
}

// Reads until count bytes have come; false when a second passes first.
bool readCount(int fd, std::size_t count) {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    std::size_t got = 0;
    char buffer[65536];
    while (got < count) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return got == count;
}

void send(int fd, char key) { (void)!::write(fd, &key, 1); }

// Waits until the program has put its terminal in raw mode.
bool awaitRawMode(int master) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        termios modes{};
        if (::tcgetattr(master, &modes) == 0 && (modes.c_lflag & ICANON) == 0) return true;
        ::usleep(1000);
    }
    return false;
}

constexpr char TurnKeys[2] = {'d', 'u'};
constexpr auto Quiet = std::chrono::milliseconds(300);

// Starts the magazine and opens Page One's first Article (past the two
// opening Screens), on its first Page.
bool openArticle(PtyRun& run) {
    if (!startOnPty(run, {ZX_MAGAZINE_PATH}, "terminal") || !awaitRawMode(run.master)) return false;
    readUntilQuiet(run.master, Quiet);
    for (char key : {' ', ' ', 'A'}) {
        send(run.master, key);
        if (readUntilQuiet(run.master, Quiet).empty()) return false;
    }
    return true;
}

// What the magazine sends for D and for U, turning between the first two
// Pages; empty when the two turns do not give the same bytes twice.
const std::vector<std::string>& magazineAnswers() {
    static const std::vector<std::string> answers = [] {
        std::vector<std::string> a;
        PtyRun run;
        if (!openArticle(run)) return a;
        // The first turns set the terminal's colours the way every later
        // one finds them; from the third on, the bytes repeat.
        std::vector<std::string> seen;
        for (int i = 0; i < 6; ++i) {
            send(run.master, TurnKeys[i % 2]);
            seen.push_back(readUntilQuiet(run.master, Quiet));
        }
        if (seen[2].empty() || seen[2] != seen[4] || seen[3] != seen[5]) return a;
        return std::vector<std::string>{seen[2], seen[3]};
    }();
    return answers;
}

double percentile(std::vector<double> micros, double q) {
    std::sort(micros.begin(), micros.end());
    return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
}

// One key and its whole screen; the time in microseconds, or a negative
// value when the screen did not come whole within a second.
double turnOnce(const PtyRun& run, char key, std::size_t bytes) {
    const auto begin = Clock::now();
    send(run.master, key);
    if (!readCount(run.master, bytes)) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

// Writes the answers for raw_answer: each a 4-byte length, then its bytes.
bool writeAnswers(const char* path, const std::vector<std::string>& answers) {
    std::ofstream file(path, std::ios::binary);
    for (const std::string& a : answers) {
        auto length = static_cast<std::uint32_t>(a.size());
        file.write(reinterpret_cast<const char*>(&length), 4);
        file.write(a.data(), static_cast<std::streamsize>(a.size()));
    }
    return static_cast<bool>(file);
}

// The magazine and the trivial program run side by side, each key going to
// both in turn (which goes first alternates), so that the load of a shared
// machine falls on both alike. The time of an iteration is the magazine's.
void BM_KeyToScreen(benchmark::State& state) {
    const std::vector<std::string>& answers = magazineAnswers();
    if (answers.empty()) {
        state.SkipWithError("the magazine could not be brought to an Article's Pages, or its turns did not repeat");
        return;
    }
    PtyRun magazine;
    if (!openArticle(magazine)) {
        state.SkipWithError("the magazine could not be brought to an Article's Pages");
        return;
    }
    // Two turns first, as when the answers were learned: every turn measured
    // then sends exactly the answer's bytes.
    for (char key : TurnKeys) {
        send(magazine.master, key);
        readUntilQuiet(magazine.master, Quiet);
    }
    char path[] = "/tmp/zx-answers-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    ::close(fd);
    PtyRun trivial;
    const bool started =
        writeAnswers(path, answers) && startOnPty(trivial, {ZX_RAW_ANSWER_PATH, path}, "terminal") && awaitRawMode(trivial.master);
    if (!started) {
        ::unlink(path);
        state.SkipWithError("the trivial program could not be started");
        return;
    }
    std::vector<double> magazineTimes;
    std::vector<double> trivialTimes;
    std::size_t i = 0;
    for (auto _ : state) {
        const char key = TurnKeys[i % 2];
        const std::size_t bytes = answers[i % 2].size();
        double m = 0;
        double t = 0;
        if (i % 4 < 2) {
            m = turnOnce(magazine, key, bytes);
            t = turnOnce(trivial, key, bytes);
        } else {
            t = turnOnce(trivial, key, bytes);
            m = turnOnce(magazine, key, bytes);
        }
        if (m < 0 || t < 0) {
            state.SkipWithError("a screen did not come whole within a second");
            break;
        }
        state.SetIterationTime(m / 1e6);
        magazineTimes.push_back(m);
        trivialTimes.push_back(t);
        ++i;
    }
    ::unlink(path);
    if (magazineTimes.empty()) return;
    state.counters["magazine_median_us"] = percentile(magazineTimes, 0.5);
    state.counters["magazine_p99_us"] = percentile(magazineTimes, 0.99);
    state.counters["trivial_median_us"] = percentile(trivialTimes, 0.5);
    state.counters["trivial_p99_us"] = percentile(trivialTimes, 0.99);
    state.counters["median_ratio"] = percentile(magazineTimes, 0.5) / percentile(trivialTimes, 0.5);
    state.counters["p99_ratio"] = percentile(magazineTimes, 0.99) / percentile(trivialTimes, 0.99);
    state.counters["bytes_per_key"] = static_cast<double>(answers[0].size() + answers[1].size()) / 2;
}

BENCHMARK(BM_KeyToScreen)->Iterations(4000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
