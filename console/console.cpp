#include "console/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console_state.h"
#include "console/line_pacing.h"
#include "console/terminal_restore.h"
#include "console/write_fully.h"

namespace zx {

std::int16_t streamOnlyMode = 0;

namespace {

Console theOne;

// Stream bytes are written in pieces of this size at most, so a long run of
// Screens without a key wait does not pile up.
constexpr std::size_t StreamFlushSize = 1 << 16;

using Clock = std::chrono::steady_clock;

// The stream's bytes so far go to standard output.
void writeStream(Console& c) {
    if (c.pendingStream.empty()) return;
    bool written = writeFully(c.outFd, c.pendingStream.data(), c.pendingStream.size());
    c.pendingStream.clear();
    if (!written && !c.ending) endRun(); // the caller has hung up
}

// Bytes reach the console's screen, and in stream mode the stream.
void apply(Console& c, const char* bytes, std::size_t count) {
    ansiWrite(c.screen, c.ansi, reinterpret_cast<const unsigned char*>(bytes), count);
    if (c.mode == ConsoleMode::Stream) {
        c.pendingStream.append(bytes, count);
        if (c.pendingStream.size() >= StreamFlushSize) writeStream(c);
    }
}

void feed(Console& c, const char* bytes, std::size_t count) {
    if (c.lineSpeed > 0) {
        c.lineBytes.append(bytes, count);
        return;
    }
    apply(c, bytes, count);
}

// What the line still holds reaches the screen at once: a window operation
// or a look at the screen comes after the output written before it.
void settleLine(Console& c) {
    if (c.lineBytes.empty()) return;
    std::string bytes;
    bytes.swap(c.lineBytes);
    apply(c, bytes.data(), bytes.size());
}

// Shows what has arrived so far: the terminal drawn, or the stream written.
void showArrived(Console& c) {
    if (c.mode == ConsoleMode::Terminal) {
        presentTerminal(c);
    } else {
        writeStream(c);
    }
}

// Lets the line's bytes out at its pace, a frame at a time, sleeping in
// between; a key typed meanwhile lets the rest out at once and is dropped,
// as every key typed ahead of a wait is. The frames are counted back from
// the moment the last byte is carried, one frame's time apart, so that the
// last frame shows the whole of it on time.
void letLineOut(Console& c) {
    std::string bytes;
    bytes.swap(c.lineBytes);
    const Clock::time_point start = Clock::now();
    const std::chrono::nanoseconds whole = lineTimeFor(bytes.size(), c.lineSpeed);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::chrono::nanoseconds left = whole - (Clock::now() - start);
        const auto framesLeft = left.count() > 0 ? left / PacedFrameInterval : 0;
        const std::chrono::nanoseconds at = whole - framesLeft * PacedFrameInterval;
        if (waitForInput(c, start + at)) {
            apply(c, bytes.data() + sent, bytes.size() - sent);
            showArrived(c);
            if (!c.input.ended) dropTypedInput(c);
            return;
        }
        const std::size_t due = framesLeft == 0 ? bytes.size()
                                                : std::min(bytes.size(), lineBytesCarried(at, c.lineSpeed));
        if (due > sent) {
            apply(c, bytes.data() + sent, due - sent);
            sent = due;
            showArrived(c);
        }
    }
}

// Each LF of a stored text reaches the console as CR LF.
void emit(Console& c, const char* text, std::size_t count) {
    while (count > 0) {
        const char* lf = static_cast<const char*>(std::memchr(text, '\n', count));
        std::size_t run = lf ? static_cast<std::size_t>(lf - text) : count;
        if (run > 0) feed(c, text, run);
        if (!lf) break;
        feed(c, "\r\n", 2);
        text += run + 1;
        count -= run + 1;
    }
}

void ringBells(Console& c, int bells) {
    // Bells are sounded on the terminal; in the stream they would be bytes the
    // caller's screen has not been sent, so there they stay silent.
    if (c.mode == ConsoleMode::Terminal) c.pendingBells += bells;
}

// A standard descriptor the run was started without is taken by /dev/null,
// opened for reading only: a missing input then reads as the end of input
// and a missing output fails its first write, both of which end the run;
// and no descriptor the program opens later (the wake pipe, a save file)
// can take the number and be mistaken for the keyboard or the screen.
void holdClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

} // namespace

Console& theConsole() { return theOne; }

ConsoleMode chooseConsoleMode(bool streamOnly, const char* override, bool outputIsTerminal) {
    if (override != nullptr) {
        if (std::strcmp(override, "terminal") == 0) return ConsoleMode::Terminal;
        if (std::strcmp(override, "stream") == 0) return ConsoleMode::Stream;
    }
    return (outputIsTerminal && !streamOnly) ? ConsoleMode::Terminal : ConsoleMode::Stream;
}

void openConsole(const ConsoleSetup& setup, const KeyWaitSetup& keys) {
    Console& c = theOne;
    c.mode = setup.mode;
    c.inFd = setup.inFd;
    c.outFd = setup.outFd;
    resetScreen(c.screen);
    c.ansi = AnsiConsole{};
    c.window = TextWindow{};
    c.pendingStream.clear();
    c.lineSpeed = setup.lineSpeed;
    c.lineBytes.clear();
    c.pendingBells = 0;
    c.ending = false;
    startKeyInput(c, keys);
    if (c.mode == ConsoleMode::Terminal) startTerminal(c);
}

void startConsole() {
    const char* speedSetting = std::getenv("ZEMBROWIX_BAUD");
    std::optional<int> lineSpeed = parseLineSpeed(speedSetting);
    if (!lineSpeed) {
        std::fprintf(stderr,
                     "zembrowix: ZEMBROWIX_BAUD=%.20s is not a line speed: give bits per second "
                     "from %d to %d, such as 2400, or leave it unset\n",
                     speedSetting, LowestLineSpeed, HighestLineSpeed);
        std::exit(2);
    }
    holdClosedStandardDescriptors();
    // Before anything is taken: every way out, a signal included, gives the
    // terminal back, and a reader gone away is a failed write, not SIGPIPE.
    installTerminalHandlers();
    openConsole({STDIN_FILENO, STDOUT_FILENO,
                 chooseConsoleMode(streamOnlyMode != 0, std::getenv("ZEMBROWIX_CONSOLE"),
                                   ::isatty(STDOUT_FILENO) == 1),
                 *lineSpeed});
}

ConsoleMode consoleMode() { return theOne.mode; }

const ScreenModel& consoleScreen() {
    settleLine(theOne);
    return theOne.screen;
}

void writeScreen(const char* text) {
    emit(theOne, text, std::strlen(text));
    emit(theOne, "\n", 1);
}

void writeText(const char* text) { emit(theOne, text, std::strlen(text)); }

void flushConsole() {
    Console& c = theOne;
    if (!c.lineBytes.empty()) letLineOut(c);
    showArrived(c);
}

void setWindow(int left, int top, int right, int bottom) {
    settleLine(theOne);
    setWindowArea(theOne.window, theOne.screen, left, top, right, bottom);
}

void setWindow(ScreenArea area) { setWindow(area.left, area.top, area.right, area.bottom); }

void setTextColour(int colour) { setWindowColour(theOne.window, colour); }

void setTextBackground(int colour) { setWindowBackground(theOne.window, colour); }

void clearWindow() {
    settleLine(theOne);
    clearTextWindow(theOne.window, theOne.screen);
}

void windowWrite(const char* text) {
    settleLine(theOne);
    int bells = writeInWindow(theOne.window, theOne.screen,
                              reinterpret_cast<const unsigned char*>(text), std::strlen(text));
    ringBells(theOne, bells);
}

void windowPrint(const char* format, const char* text) {
    settleLine(theOne);
    auto put = [](const char* bytes, std::size_t count) {
        int bells = writeInWindow(theOne.window, theOne.screen,
                                  reinterpret_cast<const unsigned char*>(bytes), count);
        ringBells(theOne, bells);
    };
    bool replaced = false;
    const char* run = format;
    const char* p = format;
    while (*p != '\0') {
        if (p[0] == '%' && (p[1] == 's' || p[1] == '%')) {
            put(run, static_cast<std::size_t>(p - run));
            if (p[1] == '%') {
                put("%", 1);
            } else if (!replaced) {
                put(text, std::strlen(text));
                replaced = true;
            }
            p += 2;
            run = p;
        } else {
            ++p;
        }
    }
    put(run, static_cast<std::size_t>(p - run));
}

bool saveRect(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer) {
    settleLine(theOne);
    return copyRectOut(theOne.screen, Rect{left - 1, top - 1, right - 1, bottom - 1}, buffer);
}

bool restoreRect(int left, int top, int right, int bottom, std::span<const std::uint8_t> buffer) {
    settleLine(theOne);
    return copyRectIn(theOne.screen, Rect{left - 1, top - 1, right - 1, bottom - 1}, buffer);
}

std::uint8_t readKeyEcho() {
    std::uint8_t key = readKeyByte();
    echoKey(key);
    return key;
}

void echoKey(std::uint8_t key) {
    settleLine(theOne);
    int bells = writeInWindow(theOne.window, theOne.screen, &key, 1);
    ringBells(theOne, bells);
}

void endRun() {
    Console& c = theOne;
    if (!c.ending) {
        c.ending = true;
        flushConsole();
        finishTerminal(c);
    }
    std::exit(0);
}

} // namespace zx
