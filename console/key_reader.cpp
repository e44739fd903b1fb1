// Reads standard input into key bytes (keyAvailable, readKeyByte): the
// reading, and the short wait for the rest of a sequence, are here; the
// decoding is the pure key decoder's, and the waits for a choice built on
// these are key_waits.cpp. Every wait blocks in poll; none spins.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "console/console_state.h"
#include "console/key_decoder.h"
#include "console/settings.h"
#include "console/terminal_restore.h"

namespace zx {
namespace {

using Clock = std::chrono::steady_clock;

// No deadline: wait until input comes.
constexpr Clock::time_point NoDeadline = Clock::time_point::max();

KeyEncoding encodingOf(const Console& c) {
    return c.mode == ConsoleMode::Terminal ? KeyEncoding::Utf8 : KeyEncoding::Bytes;
}

// Decodes the bytes read so far into key bytes, until there is a key to hand
// out or the rest is the start of something unfinished. With settle, the wait
// for the rest has run out: what is unfinished is taken as it stands.
void decodePending(Console& c, bool settle) {
    KeyInput& in = c.input;
    while (in.keys.empty() && !in.pending.empty()) {
        DecodedKey d = decodeKey(in.pending, encodingOf(c), settle || in.ended);
        if (d.kind == KeyDecodeKind::NeedMore) return;
        if (d.kind == KeyDecodeKind::Key) in.keys.append(reinterpret_cast<const char*>(d.key), d.keyLength);
        in.pending.erase(in.pending.begin(), in.pending.begin() + d.consumed);
    }
}

int pollTimeout(Clock::time_point deadline) {
    if (deadline == NoDeadline) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// A resize or a resume woke the wait: in terminal mode the screen is drawn
// again at once; in stream mode there is nothing of ours to redraw.
void answerWake(Console& c) {
    drainTerminalWake();
    if (c.mode == ConsoleMode::Terminal) {
        presentTerminal(c);
    } else {
        takeTerminalNotices();
    }
}

// Waits until input can be read, or until the deadline, and reads what there
// is. False when the deadline passed with nothing read; true when bytes came
// or the input ended.
bool takeInput(Console& c, Clock::time_point deadline) {
    KeyInput& in = c.input;
    for (;;) {
        pollfd fds[2] = {{c.inFd, POLLIN, 0}, {terminalWakeFd(), POLLIN, 0}};
        const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
        int ready = ::poll(fds, count, pollTimeout(deadline));
        if (ready < 0) {
            if (errno == EINTR) {
                if (c.mode == ConsoleMode::Terminal) presentTerminal(c);
                continue;
            }
            in.ended = true;
            return true;
        }
        if (count == 2 && (fds[1].revents & POLLIN) != 0) answerWake(c);
        if (fds[0].revents != 0) {
            std::uint8_t bytes[512];
            ssize_t n = ::read(c.inFd, bytes, sizeof bytes);
            if (n > 0) {
                in.pending.insert(in.pending.end(), bytes, bytes + n);
                in.lastArrival = Clock::now();
                return true;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            in.ended = true; // end of input, or a hang-up (EIO)
            return true;
        }
        if (ready == 0 || (deadline != NoDeadline && Clock::now() >= deadline)) return false;
    }
}

Clock::time_point idleDeadline(const KeyInput& in) {
    return in.idleLimit ? in.lastArrival + *in.idleLimit : NoDeadline;
}

// Waits for more of an unfinished sequence, up to the key wait after its
// last byte; settles it when nothing more comes.
void awaitRest(Console& c) {
    if (!takeInput(c, c.input.lastArrival + c.input.settleWait)) decodePending(c, true);
}

// Hands out the next byte of the key decoded (the decoder holds one key at a
// time: one byte, or 0 and a scan code).
std::uint8_t nextKeyByte(KeyInput& in) {
    auto byte = static_cast<std::uint8_t>(in.keys.front());
    in.keys.erase(0, 1);
    in.scanCodeDue = !in.keys.empty();
    return byte;
}

} // namespace

bool waitForInput(Console& c, Clock::time_point deadline) { return takeInput(c, deadline); }

void dropTypedInput(Console& c) {
    KeyInput& in = c.input;
    // The scan code of an extended key whose 0 is out still belongs to it.
    if (in.scanCodeDue) return;
    for (;;) {
        decodePending(c, false);
        if (!in.keys.empty()) {
            in.keys.clear();
            continue;
        }
        if (in.pending.empty() || in.ended) {
            in.pending.clear();
            return;
        }
        awaitRest(c);
    }
}

void startKeyInput(Console& c, const KeyWaitSetup& keys) {
    c.input = KeyInput{};
    const bool localTerminal = c.mode == ConsoleMode::Terminal && !remoteSession();
    c.input.settleWait =
        keys.settleWait.value_or(chooseKeyWait(localTerminal, std::getenv("ZEMBROWIX_ESC_WAIT_MS")));
    c.input.idleLimit = keys.idleLimit ? keys.idleLimit : idleLimit(std::getenv("ZEMBROWIX_IDLE_MINUTES"));
    c.input.lastArrival = Clock::now(); // the idle time counts from the start
    c.input.onKeyWait = keys.onKeyWait;
    takeRawInput(c.inFd);
}

void putScanCodeNext(std::uint8_t scan) {
    KeyInput& in = theConsole().input;
    in.keys.insert(in.keys.begin(), static_cast<char>(scan));
    in.scanCodeDue = true;
}

int keyAvailable() {
    Console& c = theConsole();
    KeyInput& in = c.input;
    if (in.scanCodeDue) return 1;
    if (terminalTooSmall(c)) {
        // Nothing typed counts while the screen cannot be seen (readKeyByte
        // drops it too): a wait that discards type-ahead must not take the
        // first key after the resize.
        in.keys.clear();
        in.pending.clear();
        return 0;
    }
    decodePending(c, false);
    if (in.keys.empty() && in.pending.empty() && !in.ended) {
        if (!takeInput(c, Clock::now())) return 0;
        decodePending(c, false);
    }
    // Bytes that begin a sequence are a key typed, or nothing: tell which.
    while (in.keys.empty() && !in.pending.empty()) {
        awaitRest(c);
        decodePending(c, false);
    }
    return in.keys.empty() ? 0 : 1;
}

std::uint8_t readKeyByte() {
    Console& c = theConsole();
    KeyInput& in = c.input;
    // Output still to be let out at the line's pace goes first, and keys
    // typed meanwhile go with it, as at every wait.
    if (!c.lineBytes.empty()) flushConsole();
    for (;;) {
        // The scan code of an extended key whose 0 is out belongs to it,
        // whatever happened since.
        if (in.scanCodeDue) return nextKeyByte(in);
        if (terminalTooSmall(c)) {
            // The reader cannot see the screen the keys would answer: they
            // are dropped until the terminal is large enough again.
            in.keys.clear();
            in.pending.clear();
        } else {
            decodePending(c, false);
            if (!in.keys.empty()) return nextKeyByte(in);
        }
        if (in.ended) endRun();
        if (in.pending.empty()) {
            // Drawn only now that the run waits for the reader: a key typed
            // ahead is answered (or thrown away) first, and the screen after
            // it is the one the reader sees. A paste of a megabyte thrown
            // away draws nothing.
            flushConsole();
            if (in.onKeyWait) in.onKeyWait();
            // A reader gone from the keyboard for the idle limit: the run
            // ends as I ends it.
            if (!takeInput(c, idleDeadline(in))) endRun();
        } else {
            awaitRest(c);
        }
    }
}

} // namespace zx
