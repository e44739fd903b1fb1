// Start-up to a complete Page One in stream mode ("/0" on pipes), beside a
// trivial program built the same way that writes the same bytes: each run
// starts the program, reads until the whole of Page One has arrived, then
// ends its input and waits for it to exit. The ratio of the two is the
// figure; both are timed in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "issue/content.h"

namespace {

std::size_t pageOneBytes() {
    std::size_t n = 2; // the newline after it, as CR LF
    for (const char* p = zx::TheIssue.pageOneScreen; *p != '\0'; ++p) n += *p == '\n' ? 2 : 1;
    return n;
}

// One start of the program to its complete Page One and its end; false when
// it could not be started or wrote less.
bool startToPageOne(const char* program, std::size_t expected) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return false;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        char* argv[] = {const_cast<char*>(program), const_cast<char*>("/0"), nullptr};
        ::execv(program, argv);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    std::size_t got = 0;
    char buffer[8192];
    while (got < expected) {
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(in[1]); // end of input: the run ends
    while (::read(out[0], buffer, sizeof buffer) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return got >= expected && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startUp(benchmark::State& state, const char* program) {
    std::size_t expected = pageOneBytes();
    for (auto _ : state) {
        if (!startToPageOne(program, expected)) {
            state.SkipWithError("the program did not write its Page One and end with status 0");
            return;
        }
    }
    state.SetLabel(std::to_string(expected) + " bytes of Page One");
}

BENCHMARK_CAPTURE(startUp, Magazine, ZX_MAGAZINE_PATH)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(startUp, TrivialProgram, ZX_TRIVIAL_DOOR_PATH)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
