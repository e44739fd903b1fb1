// Console services: the output stream, the keys and the direct window
// operations, on the one 80x25 screen of the run. Whether the screen is drawn
// on a terminal or the stream goes out as it is, is decided here once, at
// start-up; nothing above asks.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "console/screen_model.h"

namespace zx {

// Set to 1 by the switch "/0" at start-up and never changed: nothing is shown
// outside the output stream and no extended key is acted on.
extern std::int16_t streamOnlyMode;

enum class ConsoleMode : std::uint8_t {
    Stream,   // standard output carries the CP437 stream itself
    Terminal, // the screen is drawn on a UTF-8 terminal
};

// The mode a run gets: ZEMBROWIX_CONSOLE=terminal or stream decides when set;
// else the terminal when standard output is one and "/0" was not given.
ConsoleMode chooseConsoleMode(bool streamOnly, const char* override, bool outputIsTerminal);

struct ConsoleSetup {
    int inFd = 0;
    int outFd = 1;
    ConsoleMode mode = ConsoleMode::Stream;
    // Bits per second of the modem line whose pace the output keeps; 0 lets
    // everything out at once.
    int lineSpeed = 0;
};

// How the keys are waited for.
struct KeyWaitSetup {
    // How long an unfinished sequence (a lone ESC) waits for its next byte
    // before it is taken as it stands; unset, ZEMBROWIX_ESC_WAIT_MS or the
    // session's own (TerminalKeyWait at a local terminal, else StreamKeyWait).
    std::optional<std::chrono::milliseconds> settleWait;
    // Called whenever a key read is about to block until input comes, with
    // nothing read and not decoded left: the moment a reader at the keyboard
    // would press the next key (the short wait inside a sequence is not one).
    std::function<void()> onKeyWait;
    // How long a key wait may last without a key before the run ends as I
    // ends it; unset, ZEMBROWIX_IDLE_MINUTES decides (unset too: for ever).
    std::optional<std::chrono::milliseconds> idleLimit;
};

// Starts the console of the run (again, in tests): blank screen, window the
// whole screen, colours light grey on black.
void openConsole(const ConsoleSetup& setup, const KeyWaitSetup& keys = {});

// Starts the console of the program on standard input and output, in the mode
// chooseConsoleMode gives for streamOnlyMode, the environment and the output,
// at the line speed ZEMBROWIX_BAUD asks for. A line speed out of range ends
// the run at once, status 2, with a line on standard error, before anything
// is taken.
void startConsole();

ConsoleMode consoleMode();

// The screen as the console holds it.
const ScreenModel& consoleScreen();

// Output stream. The text's LF bytes reach the console as CR LF.
void writeScreen(const char* text); // the text, then a newline
void writeText(const char* text);   // the text alone

// Everything written so far reaches standard output (the stream's bytes, or
// the changes of the screen on a terminal). Called before every key wait.
// With a line speed, the bytes written since are let out at the line's pace,
// the screen drawn as they arrive; a key typed meanwhile lets the rest out at
// once and is thrown away.
void flushConsole();

// Keys. An extended key gives 0, then its scan code at the next read.
int keyAvailable();
// The next key byte, typed ahead or not: nothing is thrown away. The waits
// that take any key as "go on" (the help pop-up, the closing Screens, a
// picture) read with it; the waits for a choice read with readKey
// (key_waits.h), which first throws away what was typed ahead.
std::uint8_t readKeyByte();
// readKeyByte, then the byte written as by windowWrite.
std::uint8_t readKeyEcho();
// The key byte written as by windowWrite, a 0 included (as a cell of its own).
void echoKey(std::uint8_t key);

// A rectangle of the screen for the window operations: columns and rows
// counted from 1, both edges included.
struct ScreenArea {
    int left;
    int top;
    int right;
    int bottom;
};

inline constexpr ScreenArea WholeScreenArea{1, 1, 80, 25};

// Direct window operations: they change the screen only, never the stream.
void setWindow(int left, int top, int right, int bottom);
// The same for an area (cursor to its top-left cell).
void setWindow(ScreenArea area);
void setTextColour(int colour);
void setTextBackground(int colour);
void clearWindow();
void windowWrite(const char* text);
// The format with its first "%s" replaced by text. The text is never read as
// a format; "%%" stands for one "%".
void windowPrint(const char* format, const char* text);
// Columns and rows from 1. False, nothing copied, unless the rectangle is on
// the screen, ordered and the buffer big enough (two bytes a cell).
bool saveRect(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer);
bool restoreRect(int left, int top, int right, int bottom, std::span<const std::uint8_t> buffer);

// Ends the run: pending output written, the terminal given back as it was
// found, status 0.
[[noreturn]] void endRun();

} // namespace zx
