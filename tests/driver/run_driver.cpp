#include "tests/driver/run_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace zx::testing {
namespace {

// How long one round of waiting lasts before the program's state is looked
// at again (unless output arrives first).
constexpr int PollMilliseconds = 1;

// A wait on the input that ends by itself within this time is a pause inside
// the reading of one key, such as the short wait for the rest of an escape
// sequence after a lone ESC: a key sent into it would be taken as part of
// that sequence. Only a wait with no timeout, or a longer one, waits for a key.
constexpr long long LongestPauseMilliseconds = 1000;

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

void setCloseOnExec(int fd) { ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC); }

// False with errno set when the file cannot be opened or read; an empty file
// is not read either (ENODATA).
bool readSmallFile(const std::string& path, std::string& content) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    content.clear();
    char buffer[1024];
    int readErrno = ENODATA;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n < 0) readErrno = errno;
            break;
        }
    }
    ::close(fd);
    if (content.empty()) errno = readErrno;
    return !content.empty();
}

std::string procPath(pid_t pid, const char* entry) {
    return "/proc/" + std::to_string(pid) + "/" + entry;
}

// --- Output ---------------------------------------------------------------

// Reads what is there without blocking. On a pty master a read that finds
// nothing first waits for the terminal's pending transfer, so after the
// program has blocked, this gets every byte it wrote before.
void drain(int& fd, bool& open, std::string& into, bool closeAtEnd) {
    if (!open) return;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // End of file, or EIO once every holder of the pty's other side is gone.
        open = false;
        if (closeAtEnd) closeFd(fd);
        return;
    }
}

void drainAll(ProgramRun& run) {
    // The pty master is also the input: it stays open until closeInput.
    drain(run.output, run.outputOpen, run.out, run.mode == RunMode::Stream);
    drain(run.errors, run.errorsOpen, run.err, true);
}

// Waits up to the poll interval for output (or, with wantWrite, for room to
// write the input).
void pollOnce(ProgramRun& run, int milliseconds, bool wantWrite) {
    pollfd fds[3];
    nfds_t count = 0;
    if (run.outputOpen) fds[count++] = {run.output, POLLIN, 0};
    if (run.errorsOpen) fds[count++] = {run.errors, POLLIN, 0};
    if (wantWrite && run.input >= 0) fds[count++] = {run.input, POLLOUT, 0};
    ::poll(fds, count, milliseconds);
}

// --- Ending -----------------------------------------------------------------

void record(ProgramRun& run, int waitStatus) {
    run.ended = true;
    // With the program gone, the driver's hold on the terminal must go too:
    // the master reads end of file only once nobody holds the other side.
    closeFd(run.terminal);
    if (WIFEXITED(waitStatus)) {
        run.status.exited = true;
        run.status.code = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        run.status.signal = WTERMSIG(waitStatus);
    }
}

bool reapIfEnded(ProgramRun& run) {
    if (run.ended) return true;
    int waitStatus = 0;
    pid_t r = ::waitpid(run.pid, &waitStatus, WNOHANG);
    if (r == run.pid) {
        record(run, waitStatus);
        return true;
    }
    return false;
}

void killAndReap(ProgramRun& run) {
    if (run.pid <= 0 || run.ended) return;
    ::kill(run.pid, SIGKILL);
    int waitStatus = 0;
    while (::waitpid(run.pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    record(run, waitStatus);
}

// --- The key wait -----------------------------------------------------------

struct ProcStatus {
    char state = '?';
    unsigned long long voluntarySwitches = 0;
};

bool readStatus(pid_t pid, ProcStatus& status) {
    std::string text;
    if (!readSmallFile(procPath(pid, "status"), text)) return false;
    std::size_t state = text.find("\nState:");
    std::size_t switches = text.find("\nvoluntary_ctxt_switches:");
    if (state == std::string::npos || switches == std::string::npos) return false;
    std::size_t letter = text.find_first_not_of(" \t", state + 7);
    if (letter == std::string::npos) return false;
    status.state = text[letter];
    status.voluntarySwitches = std::strtoull(text.c_str() + switches + 25, nullptr, 10);
    return true;
}

// A blocked system call as /proc/<pid>/syscall shows it: the number and six
// arguments. "running" and "-1 ..." (blocked outside a system call) are not.
struct BlockedCall {
    long number = -1;
    unsigned long long args[6] = {};
};

bool parseSyscall(const std::string& line, BlockedCall& call) {
    const char* p = line.c_str();
    char* end = nullptr;
    call.number = std::strtol(p, &end, 10);
    if (end == p || call.number < 0) return false;
    for (unsigned long long& arg : call.args) {
        p = end;
        arg = std::strtoull(p, &end, 16);
        if (end == p) return false;
    }
    return true;
}

bool isProgramInput(const ProgramRun& run, unsigned long long fd) {
    if (fd > 1u << 20) return false;
    struct stat st {};
    if (::stat(procPath(run.pid, ("fd/" + std::to_string(fd)).c_str()).c_str(), &st) != 0) {
        return false;
    }
    return st.st_dev == run.inputDevice && st.st_ino == run.inputInode;
}

bool readProgramMemory(const ProgramRun& run, unsigned long long address, void* into, std::size_t size) {
    if (address == 0) return false;
    int fd = ::open(procPath(run.pid, "mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t n = ::pread(fd, into, size, static_cast<off_t>(address));
    ::close(fd);
    return n == static_cast<ssize_t>(size);
}

bool pollsInput(const ProgramRun& run, unsigned long long fdsAddress, unsigned long long count) {
    constexpr std::size_t MaxFds = 64;
    if (count == 0 || count > MaxFds) return false;
    pollfd fds[MaxFds];
    if (!readProgramMemory(run, fdsAddress, fds, count * sizeof(pollfd))) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (fds[i].fd >= 0 && (fds[i].events & (POLLIN | POLLRDNORM)) &&
            isProgramInput(run, static_cast<unsigned long long>(fds[i].fd))) {
            return true;
        }
    }
    return false;
}

bool selectsInput(const ProgramRun& run, unsigned long long count, unsigned long long setAddress) {
    if (count == 0 || count > FD_SETSIZE) return false;
    constexpr std::size_t WordBits = 8 * sizeof(unsigned long);
    unsigned long words[FD_SETSIZE / WordBits] = {};
    std::size_t used = (count + WordBits - 1) / WordBits;
    if (!readProgramMemory(run, setAddress, words, used * sizeof(unsigned long))) return false;
    for (unsigned long long fd = 0; fd < count; ++fd) {
        if ((words[fd / WordBits] >> (fd % WordBits) & 1u) && isProgramInput(run, fd)) return true;
    }
    return false;
}

// The timeout of a wait, in milliseconds, from a struct timespec (or, with
// micro, a struct timeval) in the program's memory: -1 for none (a null
// pointer). A timeout that cannot be read counts as a short one.
long long timeoutAt(const ProgramRun& run, unsigned long long address, bool micro) {
    if (address == 0) return -1;
    long long parts[2] = {0, 0}; // seconds, then nano- or microseconds
    if (!readProgramMemory(run, address, parts, sizeof parts)) return 0;
    if (parts[0] < 0) return 0;
    if (parts[0] > 1000000000LL) return 1000000000000LL; // far beyond any deadline
    return parts[0] * 1000 + parts[1] / (micro ? 1000 : 1000000);
}

// Whether a wait with this timeout (-1: none) waits for a key.
bool waitsLongEnough(long long milliseconds) {
    return milliseconds < 0 || milliseconds > LongestPauseMilliseconds;
}

// True when the blocked call waits for input on standard input, with no
// timeout or a long one. /proc/<pid>/syscall gives the number and the raw
// arguments: read(fd, ...); poll(fds, count, milliseconds);
// ppoll(fds, count, timespec*, ...); select(count, readSet, writeSet,
// exceptSet, timeval*); pselect6(count, readSet, writeSet, exceptSet,
// timespec*, ...).
bool waitsForKey(const ProgramRun& run, const BlockedCall& c) {
    switch (c.number) {
    case SYS_read:
        return isProgramInput(run, c.args[0]);
#ifdef SYS_poll
    case SYS_poll: // the timeout is an int, negative for none
        return waitsLongEnough(static_cast<std::int32_t>(static_cast<std::uint32_t>(c.args[2] & 0xFFFFFFFFu))) &&
               pollsInput(run, c.args[0], c.args[1]);
#endif
    case SYS_ppoll:
        return waitsLongEnough(timeoutAt(run, c.args[2], false)) && pollsInput(run, c.args[0], c.args[1]);
#ifdef SYS_select
    case SYS_select:
        return waitsLongEnough(timeoutAt(run, c.args[4], true)) && selectsInput(run, c.args[0], c.args[1]);
#endif
    case SYS_pselect6:
        return waitsLongEnough(timeoutAt(run, c.args[4], false)) && selectsInput(run, c.args[0], c.args[1]);
    default:
        return false;
    }
}

// Bytes the program could read from its standard input now, or -1 when that
// cannot be told. On the terminal this counts what the line discipline holds
// for the program (in canonical mode only complete lines), not bytes still on
// their way from the driver's side.
int pendingInput(const ProgramRun& run) {
    int fd = run.mode == RunMode::Stream ? run.input : run.terminal;
    int pending = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &pending) != 0) return -1;
    return pending;
}

// One look at the program. The status is read before and after the system
// call so that both describe the same sleep. seen says what was found, for
// the message when the deadline passes.
bool inKeyWait(ProgramRun& run, std::string& seen) {
    ProcStatus before, after;
    if (!readStatus(run.pid, before)) {
        seen = errnoText(procPath(run.pid, "status").c_str());
        return false;
    }
    std::string line;
    if (!readSmallFile(procPath(run.pid, "syscall"), line)) {
        seen = std::string("state ") + before.state + ", " + errnoText(procPath(run.pid, "syscall").c_str());
        return false;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    seen = std::string("state ") + before.state + ", syscall " + line;
    std::string wchan;
    if (readSmallFile(procPath(run.pid, "wchan"), wchan)) seen += ", wchan " + wchan;
    if (before.state != 'S') return false;
    BlockedCall call;
    if (!parseSyscall(line, call) || !waitsForKey(run, call)) return false;
    if (!readStatus(run.pid, after)) return false;
    if (after.state != 'S' || after.voluntarySwitches != before.voluntarySwitches) return false;
    // The wait the last key was sent in, before the program ran to take it.
    if (run.keySent && before.voluntarySwitches == run.waitSwitches) return false;
    int pending = pendingInput(run);
    if (pending != 0) {
        seen += pending < 0 ? ", input cannot be checked" : ", " + std::to_string(pending) + " bytes of input pending";
        return false;
    }
    run.waitSwitches = before.voluntarySwitches;
    run.keySent = false;
    return true;
}

// Passes the deadline: the program is killed and the failure says what was
// being waited for and where the program was.
void failAtDeadline(ProgramRun& run, const std::string& waitingFor, const std::string& seen) {
    killAndReap(run);
    run.status.killedAtDeadline = true;
    drainAll(run);
    run.failure = "deadline passed while waiting for " + waitingFor;
    if (!seen.empty()) run.failure += " (last seen: " + seen + ")";
}

} // namespace

ProgramRun::~ProgramRun() {
    killAndReap(*this);
    if (input == output) output = -1;
    closeFd(input);
    closeFd(output);
    closeFd(errors);
    closeFd(terminal);
}

bool startRun(ProgramRun& run, const RunOptions& options) {
    if (run.pid != -1) {
        run.failure = "this run was started already";
        return false;
    }
    static const bool pipeIgnored = [] {
        ::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)pipeIgnored;

    // Everything the child needs is made before fork: after it, the child
    // only makes system calls.
    std::vector<std::string> argStore;
    argStore.push_back(options.program);
    argStore.insert(argStore.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> envStore;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        std::string_view name = entry.substr(0, entry.find('='));
        bool replaced = std::any_of(options.environment.begin(), options.environment.end(),
                                    [&](const std::string& extra) {
                                        return std::string_view(extra).substr(0, extra.find('=')) == name;
                                    });
        if (!replaced) envStore.emplace_back(entry);
    }
    for (const std::string& extra : options.environment) {
        if (extra.find('=') != std::string::npos) envStore.push_back(extra); // a bare name only removes
    }
    std::vector<char*> argv, envp;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    int errPipe[2], execPipe[2];
    int childIn = -1, childOut = -1, parentIn = -1, parentOut = -1;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        run.failure = errnoText("pipe");
        return false;
    }
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        run.failure = errnoText("pipe");
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        return false;
    }
    bool ready = true;
    if (options.mode == RunMode::Stream) {
        int inPipe[2], outPipe[2];
        if (::pipe2(inPipe, O_CLOEXEC) != 0) {
            ready = false;
        } else if (::pipe2(outPipe, O_CLOEXEC) != 0) {
            ::close(inPipe[0]);
            ::close(inPipe[1]);
            ready = false;
        } else {
            childIn = inPipe[0];
            parentIn = inPipe[1];
            childOut = outPipe[1];
            parentOut = outPipe[0];
            if (options.outputPipeSize > 0 && ::fcntl(childOut, F_SETPIPE_SZ, options.outputPipeSize) < 0) {
                ready = false;
            }
        }
        if (!ready) run.failure = errnoText("pipe");
    } else {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(options.rows);
        size.ws_col = static_cast<unsigned short>(options.columns);
        int master = -1, slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
            run.failure = errnoText("openpty");
            ready = false;
        } else {
            setCloseOnExec(master);
            setCloseOnExec(slave);
            // A new pty starts in the line discipline's usual state: canonical
            // input, echo, LF sent as CR LF; that is what a door gets.
            if (!options.doorLineMode) {
                termios raw{};
                ::tcgetattr(slave, &raw);
                ::cfmakeraw(&raw);
                ::tcsetattr(slave, TCSANOW, &raw);
            }
            childIn = childOut = slave;
            parentIn = parentOut = master;
        }
    }
    if (!ready) {
        for (int fd : {errPipe[0], errPipe[1], execPipe[0], execPipe[1]}) ::close(fd);
        return false;
    }
    struct stat inputStat {};
    ::fstat(childIn, &inputStat);

    pid_t pid = ::fork();
    if (pid == 0) {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        for (int s = 1; s < NSIG; ++s) ::sigaction(s, &dfl, nullptr);
        if (options.mode == RunMode::Terminal) {
            ::setsid();
            ::ioctl(childIn, TIOCSCTTY, 0);
        }
        ::dup2(childIn, 0);
        ::dup2(childOut, 1);
        ::dup2(errPipe[1], 2);
        if (options.nonBlocking) {
            for (int fd : {0, 1}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        for (int fd : options.closedDescriptors) ::close(fd);
        for (const ResourceLimit& l : options.limits) {
            const rlimit limit{static_cast<rlim_t>(l.value), static_cast<rlim_t>(l.value)};
            if (::setrlimit(l.resource, &limit) != 0) ::_exit(126);
        }
        if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) ::_exit(126);
        // Whatever else the test process holds must not reach the program.
        ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
        ::execve(argv[0], argv.data(), envp.data());
        int e = errno;
        (void)!::write(execPipe[1], &e, sizeof e);
        ::_exit(127);
    }
    int forkErrno = errno;
    // The driver keeps the program's side of a terminal open to see the input
    // waiting there (see pendingInput); it closes it when the program ends.
    int terminalSide = -1;
    if (childIn == childOut) {
        terminalSide = childIn;
    } else {
        ::close(childIn);
        ::close(childOut);
    }
    ::close(errPipe[1]);
    ::close(execPipe[1]);
    auto giveUp = [&](const std::string& why) {
        run.failure = why;
        if (terminalSide >= 0) ::close(terminalSide);
        if (parentIn != parentOut) ::close(parentIn);
        ::close(parentOut);
        ::close(errPipe[0]);
        ::close(execPipe[0]);
        return false;
    };
    if (pid < 0) {
        errno = forkErrno;
        return giveUp(errnoText("fork"));
    }
    int execErrno = 0;
    ssize_t n;
    while ((n = ::read(execPipe[0], &execErrno, sizeof execErrno)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof execErrno)) {
        int waitStatus = 0;
        ::waitpid(pid, &waitStatus, 0);
        errno = execErrno;
        return giveUp(errnoText(("cannot start " + options.program).c_str()));
    }
    ::close(execPipe[0]);

    run.mode = options.mode;
    run.pid = pid;
    run.input = parentIn;
    run.output = parentOut;
    run.errors = errPipe[0];
    run.terminal = terminalSide;
    run.outputOpen = run.errorsOpen = true;
    run.inputDevice = inputStat.st_dev;
    run.inputInode = inputStat.st_ino;
    run.deadline = RunClock::now() + options.deadline;
    setNonBlocking(run.input);
    setNonBlocking(run.output);
    setNonBlocking(run.errors);
    run.failure.clear();
    return true;
}

bool waitForKeyWait(ProgramRun& run) {
    if (run.pid <= 0) {
        run.failure = "the run was not started";
        return false;
    }
    std::string seen;
    for (;;) {
        drainAll(run);
        if (reapIfEnded(run)) {
            drainAll(run);
            run.failure = "the program ended (" + describe(run.status) + ") instead of waiting for a key";
            return false;
        }
        if (inKeyWait(run, seen)) return true;
        if (RunClock::now() >= run.deadline) {
            failAtDeadline(run, "a key wait", seen);
            return false;
        }
        pollOnce(run, PollMilliseconds, false);
    }
}

bool sendKeys(ProgramRun& run, std::initializer_list<std::string_view> keys) {
    int n = 0;
    for (std::string_view key : keys) {
        ++n;
        if (!sendKey(run, key)) {
            run.failure = "key " + std::to_string(n) + " of " + std::to_string(keys.size()) + ": " + run.failure;
            return false;
        }
    }
    return true;
}

bool sendKey(ProgramRun& run, std::string_view bytes) {
    if (!waitForKeyWait(run)) return false;
    if (run.input < 0) {
        run.failure = "the input is closed";
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(run.input, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            run.keySent = true; // the wait it was sent in is over
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Input full: keep collecting output while the program catches up.
            drainAll(run);
            if (RunClock::now() >= run.deadline) {
                failAtDeadline(run, "room to send a key", "");
                return false;
            }
            pollOnce(run, PollMilliseconds, true);
            continue;
        }
        run.failure = errnoText("cannot send the key");
        return false;
    }
    return true;
}

bool resizeTerminal(ProgramRun& run, int columns, int rows) {
    if (run.mode != RunMode::Terminal || run.input < 0 || run.ended) {
        run.failure = "no terminal to resize";
        return false;
    }
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (::ioctl(run.input, TIOCSWINSZ, &size) != 0) {
        run.failure = errnoText("cannot resize the terminal");
        return false;
    }
    return true;
}

const std::string& output(ProgramRun& run) {
    drainAll(run);
    return run.out;
}

std::string takeOutput(ProgramRun& run) {
    drainAll(run);
    std::string fresh = run.out.substr(run.taken);
    run.taken = run.out.size();
    return fresh;
}

const std::string& errorOutput(ProgramRun& run) {
    drainAll(run);
    return run.err;
}

void closeInput(ProgramRun& run) {
    drainAll(run);
    if (run.mode == RunMode::Terminal) {
        // The master is the terminal itself: closing it is the hang-up.
        run.outputOpen = false;
        run.output = -1;
    }
    closeFd(run.input);
}

ExitStatus waitForExit(ProgramRun& run) {
    if (run.pid <= 0) {
        run.failure = "the run was not started";
        return run.status;
    }
    while (!reapIfEnded(run)) {
        drainAll(run);
        if (RunClock::now() >= run.deadline) {
            failAtDeadline(run, "the program to end", "");
            return run.status;
        }
        pollOnce(run, PollMilliseconds, false);
    }
    // The rest of the output, up to end of file on both channels (unless
    // something the program left behind keeps them open past the deadline).
    for (;;) {
        drainAll(run);
        if (!run.outputOpen && !run.errorsOpen) break;
        if (RunClock::now() >= run.deadline) break;
        pollOnce(run, PollMilliseconds, false);
    }
    return run.status;
}

ExitStatus killRun(ProgramRun& run) {
    killAndReap(run);
    drainAll(run);
    return run.status;
}

std::string describe(const ExitStatus& status) {
    if (status.killedAtDeadline) return "killed at the deadline";
    if (status.exited) return "exit " + std::to_string(status.code);
    if (status.signal != 0) {
        return "signal " + std::to_string(status.signal) + " (" + ::strsignal(status.signal) + ")";
    }
    return "still running";
}

} // namespace zx::testing
