#include "console/terminal_restore.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/write_fully.h"

namespace zx {
namespace {

// Written to the output terminal on the way out (and while stopped): default
// colours, the cursor shown, and the shell's next line below the screen.
constexpr char OutputRestore[] = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

int inputFd = -1;
termios foundModes{};
termios rawModes{};
volatile std::sig_atomic_t inputHeld = 0;

int outputFd = -1;
volatile std::sig_atomic_t outputHeld = 0;

// What the run changed on the output terminal, as the bytes that undo it and
// (for the palette) do it again: in fixed buffers, for the signal handlers.
struct HeldBytes {
    char bytes[512];
    volatile std::sig_atomic_t length = 0;
};
HeldBytes paletteSet;
HeldBytes paletteReset;
HeldBytes sizeUndo;

void hold(HeldBytes& held, std::string_view bytes) {
    held.length = 0;
    std::size_t n = bytes.size() < sizeof held.bytes ? bytes.size() : 0; // too long: not held at all
    if (n > 0) std::memcpy(held.bytes, bytes.data(), n);
    held.length = static_cast<std::sig_atomic_t>(n);
}

void writeHeld(const HeldBytes& held) {
    if (held.length > 0) writeFully(outputFd, held.bytes, static_cast<std::size_t>(held.length));
}

volatile std::sig_atomic_t resizeNotice = 0;
volatile std::sig_atomic_t redrawNotice = 0;
int wakePipe[2] = {-1, -1};
bool installed = false;

// How long the way out waits for a terminal that has stopped reading to take
// the restore sequence; then the run ends all the same.
constexpr int RestoreWaitMilliseconds = 250;

// The signals that end the run, the terminal given back first: the ways of
// ending it from outside (among them what a host's processor and file-size
// limits send, and the signals the run has no use of its own for), and the
// faults of the run itself.
constexpr int EndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGXCPU,
                                 SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2};
constexpr int FaultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The faults' handler runs on a stack of its own: the run's own may be what
// overflowed.
alignas(16) char faultStack[64 * 1024];

// Everything from here to the handlers uses async-signal-safe calls only.

void wake() {
    if (wakePipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(wakePipe[1], &byte, 1);
    }
}

// Whether the run is in the terminal's foreground (true where there is no
// terminal to ask).
bool inForeground() {
    int fd = inputHeld != 0 ? inputFd : (outputHeld != 0 ? outputFd : -1);
    if (fd < 0) return true;
    pid_t foreground = ::tcgetpgrp(fd);
    return foreground == -1 || foreground == ::getpgrp();
}

// Writes what gives the output terminal back (the palette, the restore
// sequence, and when ending the size), waiting a little at most: a terminal
// that has stopped reading must not hold the way out. The descriptor is
// non-blocking only for that moment; after a piece that could not be
// written, the rest is not tried.
void writeRestore(bool ending) {
    const int flags = ::fcntl(outputFd, F_GETFL);
    const bool madeNonBlocking =
        flags >= 0 && (flags & O_NONBLOCK) == 0 && ::fcntl(outputFd, F_SETFL, flags | O_NONBLOCK) == 0;
    auto put = [](const char* bytes, std::size_t count) {
        return count == 0 || writeWithin(outputFd, bytes, count, RestoreWaitMilliseconds);
    };
    const bool written = put(paletteReset.bytes, static_cast<std::size_t>(paletteReset.length)) &&
                         put(OutputRestore, sizeof OutputRestore - 1);
    if (written && ending) put(sizeUndo.bytes, static_cast<std::size_t>(sizeUndo.length));
    if (madeNonBlocking) ::fcntl(outputFd, F_SETFL, flags);
}

// ending: the run is ending, not stopping; only then is the size given back
// (a stopped run is taken up again at the size it left).
void giveBackNow(bool ending) {
    // A terminal gone leaves nothing more to give back there.
    if (outputHeld != 0) writeRestore(ending);
    // In the background the modes are the shell's already (a stop gave them
    // back, and a run going on there does not take them again); changing
    // them from there would stop the run instead of ending it.
    if (inputHeld != 0 && inForeground()) ::tcsetattr(inputFd, TCSANOW, &foundModes);
}

// After a stop: raw again and the screen drawn afresh, unless the run now
// goes on in the background. There the terminal is the shell's: changing its
// modes would stop the run again, and drawing would cover the shell's lines.
// The resume to the foreground comes back here.
void takeAgainNow() {
    if (!inForeground()) return;
    if (inputHeld != 0) ::tcsetattr(inputFd, TCSANOW, &rawModes);
    if (outputHeld != 0) writeHeld(paletteSet);
    redrawNotice = 1;
    wake();
}

void setDisposition(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction action{};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART | flags; // a key wait's poll is woken all the same
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
}

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void onEndingSignal(int sig) {
    giveBackNow(true);
    inputHeld = 0;
    outputHeld = 0;
    setDisposition(sig, SIG_DFL);
    unblock(sig);
    ::raise(sig); // ends the run as the signal would have
}

void onStop(int sig) {
    int savedErrno = errno;
    giveBackNow(false);
    setDisposition(sig, SIG_DFL);
    unblock(sig);
    ::raise(sig); // stopped here until SIGCONT
    setDisposition(sig, onStop);
    takeAgainNow();
    errno = savedErrno;
}

void onContinue(int) {
    int savedErrno = errno;
    takeAgainNow(); // also after a stop that could not be caught
    errno = savedErrno;
}

void onResize(int) {
    int savedErrno = errno;
    resizeNotice = 1;
    wake();
    errno = savedErrno;
}

// Installs the handler unless the signal was ignored when the run began (as
// for a run started in the background or under nohup).
void catchUnlessIgnored(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction old{};
    ::sigaction(sig, nullptr, &old);
    if (old.sa_handler != SIG_IGN) setDisposition(sig, handler, flags);
}

// Holds back the signals whose handlers touch the terminal while the normal
// code changes what they see.
struct SignalsHeld {
    sigset_t previous;
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : EndingSignals) sigaddset(&set, sig);
        sigaddset(&set, SIGTSTP);
        sigaddset(&set, SIGCONT);
        ::sigprocmask(SIG_BLOCK, &set, &previous);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

} // namespace

void takeRawInput(int fd) {
    {
        SignalsHeld held;
        if (inputHeld != 0) {
            ::tcsetattr(inputFd, TCSANOW, &foundModes);
            inputHeld = 0;
        }
        termios modes{};
        if (::isatty(fd) != 1 || ::tcgetattr(fd, &modes) != 0) return;
        inputFd = fd;
        foundModes = modes;
        rawModes = modes;
        ::cfmakeraw(&rawModes);
        rawModes.c_lflag |= ISIG; // Ctrl+C and Ctrl+Z act as on any program
        rawModes.c_cc[VMIN] = 1;
        rawModes.c_cc[VTIME] = 0;
        inputHeld = 1;
    }
    // With the signals let through: a run started in the background is
    // stopped here until it is brought to the foreground, and a kill meanwhile
    // must still end it.
    ::tcsetattr(fd, TCSANOW, &rawModes);
}

void takeOutputTerminal(int fd) {
    SignalsHeld held;
    outputFd = fd;
    outputHeld = 1;
}

void giveTerminalBack() {
    SignalsHeld held;
    giveBackNow(true);
    inputHeld = 0;
    outputHeld = 0;
    hold(paletteSet, {});
    hold(paletteReset, {});
    hold(sizeUndo, {});
}

void setPaletteChange(std::string_view set, std::string_view reset) {
    SignalsHeld held;
    hold(paletteSet, set);
    hold(paletteReset, reset);
}

void setSizeUndo(std::string_view undo) {
    SignalsHeld held;
    hold(sizeUndo, undo);
}

void installTerminalHandlers() {
    if (installed) return;
    installed = true;
    if (::pipe(wakePipe) == 0) {
        for (int& fd : wakePipe) {
            // Never one of the standard descriptors, even when the run was
            // started without them: a key wait would take it for its input.
            if (fd <= STDERR_FILENO) {
                int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
                ::close(fd);
                fd = moved;
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    for (int sig : EndingSignals) catchUnlessIgnored(sig, onEndingSignal);
    stack_t faultStackArea{};
    faultStackArea.ss_sp = faultStack;
    faultStackArea.ss_size = sizeof faultStack;
    const int onOwnStack = ::sigaltstack(&faultStackArea, nullptr) == 0 ? SA_ONSTACK : 0;
    for (int sig : FaultSignals) catchUnlessIgnored(sig, onEndingSignal, onOwnStack);
    catchUnlessIgnored(SIGTSTP, onStop);
    setDisposition(SIGCONT, onContinue);
    setDisposition(SIGWINCH, onResize);
    setDisposition(SIGPIPE, SIG_IGN);
    std::atexit([] { giveTerminalBack(); });
}

int terminalWakeFd() { return wakePipe[0]; }

void drainTerminalWake() {
    char bytes[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

TerminalNotices takeTerminalNotices() {
    TerminalNotices notices;
    if (resizeNotice != 0) {
        resizeNotice = 0;
        notices.resized = true;
    }
    if (redrawNotice != 0) {
        redrawNotice = 0;
        notices.redraw = true;
    }
    return notices;
}

} // namespace zx
