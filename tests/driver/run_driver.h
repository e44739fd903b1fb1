// Whole-run test driver: starts a program on pipes or under a pseudo-terminal,
// sends each key only once the program is blocked waiting for one, collects
// everything it writes and reports how it ended.
//
// A run has one deadline, counted from its start. Every wait below gives up
// when it passes, kills the program and returns false (or a status with
// killedAtDeadline), so a hung program fails its test instead of hanging it.
// Nothing here sleeps for a fixed time: the driver polls the program's output
// and its state in /proc with a short interval until the condition holds.
//
// Each ProgramRun is meant for one thread. The first start sets the test
// process's SIGPIPE to "ignore", so a write to a program that already ended
// fails with EPIPE instead of ending the test.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace zx::testing {

#ifdef ZX_MAGAZINE_PATH
// The magazine program, for tests that link zx_magazine_driver (defined only
// when the build has the zembrowix target).
inline constexpr const char* MagazineProgram = ZX_MAGAZINE_PATH;
#endif

enum class RunMode : std::uint8_t {
    Stream,   // standard input and output are pipes
    Terminal, // standard input and output are a pseudo-terminal
};

struct ResourceLimit {
    int resource = 0;
    std::uint64_t value = 0;
};

struct RunOptions {
    std::string program;                  // path of the executable (no PATH search)
    std::vector<std::string> arguments;   // argv[1] on; argv[0] is the program's path
    std::vector<std::string> environment; // "NAME=value", added to the inherited ones
                                          // (replacing one of the same name); a bare
                                          // "NAME" removes an inherited one
    RunMode mode = RunMode::Stream;
    // Terminal mode only.
    int columns = 80;
    int rows = 25;
    // The state door hosts hand a door: canonical line input with echo, output
    // processing on (LF sent as CR LF). False puts the terminal in raw mode.
    bool doorLineMode = true;
    std::chrono::milliseconds deadline{30000};
    // Standard descriptors (0, 1 or 2) the program starts without, as a
    // shell's "<&-" or ">&-" leaves them: closed just before it starts.
    std::vector<int> closedDescriptors;
    // The program's current directory; empty: the test's own.
    std::string workingDirectory;
    // Standard input and output made non-blocking (O_NONBLOCK), as some
    // hosts hand a door its socket or pipe.
    bool nonBlocking = false;
    // Stream mode: the capacity of the output pipe in bytes (at least a
    // page); 0 leaves the system's.
    int outputPipeSize = 0;
    // Resource limits the program starts under (RLIMIT_STACK, RLIMIT_FSIZE,
    // ...), soft and hard alike.
    std::vector<ResourceLimit> limits;
};

struct ExitStatus {
    bool exited = false;           // ended by exit or return: code is valid
    int code = -1;                 // exit status when exited
    int signal = 0;                // the terminating signal when not exited
    bool killedAtDeadline = false; // the driver killed it when the deadline passed
};

using RunClock = std::chrono::steady_clock;

struct ProgramRun {
    ProgramRun() = default;
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun(); // a program still running is killed and reaped

    RunMode mode = RunMode::Stream;
    pid_t pid = -1;
    int input = -1;  // stream: write end of standard input; terminal: the pty master
    int output = -1; // stream: read end of standard output; terminal: the pty master
    int errors = -1; // read end of standard error (a pipe in both modes)
    int terminal = -1; // terminal: the driver's own hold on the program's side of
                       // the pty, to see the input waiting there; closed at the end
    bool outputOpen = false;
    bool errorsOpen = false;
    // Identity of the program's standard input (device and inode), to tell a
    // wait on it from a wait on anything else.
    dev_t inputDevice = 0;
    ino_t inputInode = 0;

    std::string out;       // every byte received from standard output (or the terminal)
    std::string err;       // every byte received from standard error
    std::size_t taken = 0; // how much of out takeOutput has handed back

    RunClock::time_point deadline{};
    // Voluntary context switches of the program at the key wait a key was
    // sent in: a wait with the same count is that wait still, before the
    // program ran to take the key, so only a wait with another count is new.
    unsigned long long waitSwitches = 0;
    bool keySent = false;

    bool ended = false; // reaped; status holds how it ended
    ExitStatus status;
    std::string failure; // why the last failed operation failed
};

// Starts the program. False with run.failure set when it could not be started
// (no such file, not executable, pipes or pty unavailable).
bool startRun(ProgramRun& run, const RunOptions& options);

// Waits until the program is blocked waiting for a key: asleep (state S in
// /proc/<pid>/status) in read(2) on its standard input, or in poll, ppoll,
// select or pselect with its standard input among the descriptors it waits
// to read (beside others, such as a wake-up pipe), and no byte of input
// waiting for it. A wait that ends by itself within a second (the short wait
// for the rest of an escape sequence after a lone ESC) does not count, as a
// key sent into it would join that sequence; a longer timeout does. After
// input was sent, only a new wait counts. False when the program ended or the
// deadline passed (see run.failure, which says where the program was).
bool waitForKeyWait(ProgramRun& run);

// Waits for the key wait, then sends the key's bytes in one write, so they
// arrive together: one key of several bytes (0 and a scan code, or a
// terminal's escape sequence such as "\e[A"), or a key followed by bytes
// that are type-ahead to the program, which a discarding wait throws away.
bool sendKey(ProgramRun& run, std::string_view bytes);

// A scripted run's keys, each sent at a key wait of its own as sendKey sends
// it. False at the first that cannot be sent; run.failure then names it.
bool sendKeys(ProgramRun& run, std::initializer_list<std::string_view> keys);

// Terminal mode: gives the terminal a new size. The kernel sends the program
// SIGWINCH and wakes it before this returns, so the next waitForKeyWait sees
// it only once it has dealt with the change and waits again (a program that
// ignores the signal stays in its wait, which still counts). False in stream
// mode or when the program has ended.
bool resizeTerminal(ProgramRun& run, int columns, int rows);

// Every byte of standard output (or the terminal) received so far; what the
// program wrote before its current key wait is all there.
const std::string& output(ProgramRun& run);

// The bytes received since the previous takeOutput.
std::string takeOutput(ProgramRun& run);

// Every byte of standard error received so far.
const std::string& errorOutput(ProgramRun& run);

// Stream: closes standard input, so the program reads end of file.
// Terminal: hangs up the pty (the master is closed after reading what the
// terminal has received); the program gets SIGHUP.
void closeInput(ProgramRun& run);

// Waits until the program ends (killing it at the deadline) and collects the
// rest of its output.
ExitStatus waitForExit(ProgramRun& run);

// Kills the program now and reaps it.
ExitStatus killRun(ProgramRun& run);

// "exit 3", "signal 9 (Killed)", "killed at the deadline": for messages.
std::string describe(const ExitStatus& status);

} // namespace zx::testing
