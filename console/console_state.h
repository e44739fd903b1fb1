// The console's own state, shared by the parts of the console layer only
// (stream, window operations, terminal renderer, keyboard).
#pragma once
#include <string>

#include "console/ansi_console.h"
#include "console/console.h"
#include "console/window.h"

namespace zx {

struct Console {
    ConsoleMode mode = ConsoleMode::Stream;
    int inFd = 0;
    int outFd = 1;
    ScreenModel screen;
    AnsiConsole ansi;
    TextWindow window;
    std::string pendingStream; // stream bytes not yet on standard output
    int pendingBells = 0;      // bells rung by the window operations, not yet sounded
    bool ending = false;       // endRun has begun
};

Console& theConsole();

// Writes all of the bytes to fd, waiting while it is full. False when the
// other side has gone (a hang-up) or the descriptor fails.
bool writeFully(int fd, const char* bytes, std::size_t count);

// Terminal mode, kept in terminal.cpp: drawing the screen and giving the
// terminal back.
void startTerminal(Console& console);
void presentTerminal(Console& console);
void finishTerminal(Console& console);

} // namespace zx
