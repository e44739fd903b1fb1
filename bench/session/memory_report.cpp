// Memory of stream-mode sessions ("/0" on pipes), as a board with many lines
// runs them: the peak resident memory of one session, and the private memory
// each session holds (what one more concurrent session adds) when fifty run
// at once. Each session is taken to Page One, into a Section's menu and an
// Article's second Page, then measured from /proc while it waits for a key.
//
//   memory_report [sessions]      (default 50)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "issue/content.h"

namespace {

struct Session {
    pid_t pid = -1;
    int input = -1;
    int output = -1;
};

bool start(Session& s) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return false;
    s.pid = ::fork();
    if (s.pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        char* argv[] = {const_cast<char*>(ZX_MAGAZINE_PATH), const_cast<char*>("/0"), nullptr};
        ::execv(ZX_MAGAZINE_PATH, argv);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    s.input = in[1];
    s.output = out[0];
    ::fcntl(s.output, F_SETFL, O_NONBLOCK);
    return s.pid > 0;
}

// Reads whatever the session has written, so that it never blocks on a full pipe.
void drain(const Session& s) {
    char buffer[65536];
    while (::read(s.output, buffer, sizeof buffer) > 0) {
    }
}

// "Name:   123 kB" fields of a /proc file, in kB.
std::map<std::string, long> fields(const std::string& path) {
    std::map<std::string, long> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        long value = 0;
        if (words >> name >> value && !name.empty() && name.back() == ':') {
            name.pop_back();
            out[name] = value;
        }
    }
    return out;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 50;
    if (count < 1) count = 1;
    if (zx::TheIssue.sectionCount == 0) {
        std::fprintf(stderr, "the issue has no Section to walk into\n");
        return 1;
    }
    const zx::Section& section = *zx::TheIssue.sections[0];
    char article = 0;
    for (int i = 0; i < section.itemCount; ++i)
        if (section.items[i].kind == zx::ItemKind::PagedArticle) {
            article = section.items[i].key;
            break;
        }

    std::vector<Session> sessions(static_cast<std::size_t>(count));
    for (Session& s : sessions)
        if (!start(s)) {
            std::perror("cannot start a session");
            return 1;
        }
    // Each key once every session waits for it: the waits discard keys typed
    // before them.
    std::string keys = std::string(1, section.key) + (article ? std::string(1, article) + "D" : "");
    for (char key : keys) {
        pause(300);
        for (Session& s : sessions) {
            drain(s);
            (void)!::write(s.input, &key, 1);
        }
    }
    pause(500);
    long privateTotal = 0, pssTotal = 0, peak = 0;
    for (Session& s : sessions) {
        drain(s);
        std::string proc = "/proc/" + std::to_string(s.pid);
        std::map<std::string, long> rollup = fields(proc + "/smaps_rollup");
        std::map<std::string, long> status = fields(proc + "/status");
        privateTotal += rollup["Private_Clean"] + rollup["Private_Dirty"];
        pssTotal += rollup["Pss"];
        peak = std::max(peak, status["VmHWM"]);
    }
    for (Session& s : sessions) {
        ::close(s.input); // end of input ends each run with status 0
    }
    int clean = 0;
    for (Session& s : sessions) {
        int status = 0;
        drain(s);
        ::waitpid(s.pid, &status, 0);
        clean += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::close(s.output);
    }
    std::printf("sessions: %d, each at Page %s of Section %c's item %c\n", count, article ? "2" : "-",
                section.key, article ? article : '-');
    std::printf("peak resident memory of one session (VmHWM, largest): %ld kB\n", peak);
    std::printf("private memory per session (Private_Clean + Private_Dirty, mean): %.1f kB\n",
                static_cast<double>(privateTotal) / count);
    std::printf("proportional set size per session (Pss, mean): %.1f kB\n", static_cast<double>(pssTotal) / count);
    std::printf("sessions that ended with status 0: %d of %d\n", clean, count);
    return clean == count ? 0 : 1;
}
