// The console's own state, shared by the parts of the console layer only
// (stream, window operations, terminal renderer, keyboard).
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/ansi_console.h"
#include "console/console.h"
#include "console/terminal_renderer.h"
#include "console/window.h"

namespace zx {

// The terminal the screen is drawn on, in terminal mode.
struct TerminalState {
    TerminalView view;     // what the terminal is known to show
    RenderOptions options; // how it is drawn there
    // The terminal's size; 0 where it cannot be told (then taken as large
    // enough).
    int columns = 0;
    int rows = 0;
    bool messageShown = false; // the too-small message is on the terminal
    // The terminal was asked to become at least 80x25 (asked*), from the size
    // it had (found*). Changed once it took the size asked for; after that,
    // any other size is the reader's resize, and the size is not given back.
    enum class SizeRequest : std::uint8_t { None, Asked, Changed };
    SizeRequest sizeRequest = SizeRequest::None;
    int foundColumns = 0;
    int foundRows = 0;
    int askedColumns = 0;
    int askedRows = 0;
};

// Standard input on its way to key bytes.
struct KeyInput {
    std::vector<std::uint8_t> pending; // bytes read, not yet decoded
    std::string keys;                  // the key decoded, its bytes not yet handed out
    bool scanCodeDue = false;          // the 0 of an extended key is out, its scan code not
    std::chrono::steady_clock::time_point lastArrival{}; // when bytes last came
    bool ended = false;                // end of input or a hang-up seen
    std::chrono::milliseconds settleWait{0}; // the wait for the rest of a sequence
    // How long a key wait lasts without a key before the run ends; unset:
    // for ever.
    std::optional<std::chrono::milliseconds> idleLimit;
    std::function<void()> onKeyWait;         // told before each blocking key wait
};

struct Console {
    ConsoleMode mode = ConsoleMode::Stream;
    int inFd = 0;
    int outFd = 1;
    ScreenModel screen;
    AnsiConsole ansi;
    TextWindow window;
    std::string pendingStream; // stream bytes not yet on standard output
    // With a line speed set, the output is let out at that line's pace: the
    // bytes written and not yet let out wait here, neither on the screen nor
    // in the stream yet.
    int lineSpeed = 0;
    std::string lineBytes;
    int pendingBells = 0;      // bells rung by the window operations, not yet sounded
    bool ending = false;       // endRun has begun
    TerminalState terminal;
    KeyInput input;
};

Console& theConsole();

// Terminal handling, kept in terminal.cpp. startTerminal takes the output
// terminal to draw on (terminal mode); presentTerminal puts the screen's
// changes on it; finishTerminal gives back whatever the console took (the
// output terminal, and standard input's modes in either mode).
void startTerminal(Console& console);
void presentTerminal(Console& console);
void finishTerminal(Console& console);

// True in terminal mode while the terminal is smaller than the screen: it
// shows a message instead, and keys wait for a resize.
bool terminalTooSmall(const Console& console);

// Makes scan the next key byte readKeyByte hands out, as the second half of
// an extended key whose 0 was just handed out (key_reader.cpp).
void putScanCodeNext(std::uint8_t scan);

// Starts the key input afresh on the console's input descriptor, putting a
// terminal there in raw mode (key_reader.cpp).
void startKeyInput(Console& console, const KeyWaitSetup& keys);

// Waits until input comes (read into the pending bytes), or until the
// deadline; false when the deadline passed with nothing read. A resize or a
// resume meanwhile draws the screen again.
bool waitForInput(Console& console, std::chrono::steady_clock::time_point deadline);

// Throws away every key typed so far, an unfinished sequence with the rest
// of it that comes within the key wait.
void dropTypedInput(Console& console);

} // namespace zx
