// What a terminal shows after the bytes a run sent it: the bytes are played
// into an 80x25 terminal emulator, and its cells are compared with a screen
// model as the program's renderer should draw it (the CP437 character as its
// Unicode equivalent, the VGA colours, blink, the cursor).
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "console/screen_model.h"
#include "tests/driver/run_driver.h"

struct VTerm;

namespace zx::testing {

// Plays the bytes into a fresh 80x25 UTF-8 terminal and describes every cell
// and the cursor that differ from the model, a line each ("" when none).
// At most limit differences are listed.
std::string terminalDifferences(std::string_view terminalBytes, const ScreenModel& expected,
                                int limit = 12);

// The characters a fresh 80x25 UTF-8 terminal shows after the bytes, as
// PlayedTerminal::text gives them.
std::string terminalText(std::string_view terminalBytes);

// A fresh 80x25 UTF-8 terminal that a run's bytes are played into piece by
// piece as they come, for a long run checked at every key wait.
struct PlayedTerminal {
    PlayedTerminal();
    ~PlayedTerminal();
    PlayedTerminal(const PlayedTerminal&) = delete;
    PlayedTerminal& operator=(const PlayedTerminal&) = delete;

    void play(std::string_view terminalBytes);
    // As terminalDifferences, for the bytes played so far.
    std::string differences(const ScreenModel& expected, int limit = 12) const;
    // The characters shown, row by row, each row ended by a line feed
    // (characters beyond ASCII as '?').
    std::string text() const;

    VTerm* vt = nullptr;
};

// A run of the program on an 80x25 pseudo-terminal in raw mode, as an xterm
// that announces 24-bit colour: the colours read back are the VGA colours.
inline RunOptions terminalRunOf(std::string program) {
    RunOptions options;
    options.program = std::move(program);
    options.mode = RunMode::Terminal;
    options.columns = ScreenColumns;
    options.rows = ScreenRows;
    options.doorLineMode = false;
    options.environment = {"TERM=xterm-256color", "COLORTERM=truecolor"};
    return options;
}

// The screen model after the bytes reach a cleared DOS console.
ScreenModel consoleAfter(std::string_view streamBytes);

} // namespace zx::testing
