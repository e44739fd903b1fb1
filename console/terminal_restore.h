// Giving the terminal back as it was found: the input's modes, and on the
// output the colours reset, the cursor shown and put below the screen. The
// state lives in plain globals so that signal handlers can use it with
// async-signal-safe calls only.
#pragma once
#include <string_view>

namespace zx {

// Puts fd in raw mode without echo (signal keys still act), after keeping its
// modes; nothing when fd is no terminal. Any earlier raw input is given back
// first.
void takeRawInput(int fd);

// The output terminal, from now on drawn on: on the way out it gets its
// colours reset, its cursor shown and put on the line below the screen.
void takeOutputTerminal(int fd);

// Both given back now (as on every way out); afterwards nothing is held.
// Safe to call twice.
void giveTerminalBack();

// The run changed the output terminal's colours: reset is written whenever
// the terminal is given back (on the way out and while the run is stopped),
// set again when a stopped run goes on. Empty bytes: nothing changed.
void setPaletteChange(std::string_view set, std::string_view reset);

// The run changed the output terminal's size: undo is written on the way out
// (not while stopped). Empty: nothing to give back.
void setSizeUndo(std::string_view undo);

// Installs the handlers once: SIGINT, SIGTERM, SIGHUP and SIGQUIT give the
// terminal back and end the run as the signal would; SIGTSTP gives it back
// while the run is stopped and takes it again when it goes on; SIGWINCH notes
// a resize. Standard library exit paths give it back too, and SIGPIPE is
// ignored so that a reader gone away is seen as a failed write.
void installTerminalHandlers();

// A descriptor that becomes readable when a resize or a resume wants the
// screen drawn again; a key wait polls it beside the input, and drains it
// before it looks at the notices.
int terminalWakeFd();
void drainTerminalWake();

struct TerminalNotices {
    bool resized = false; // the terminal's size may have changed
    bool redraw = false;  // the run went on after a stop: draw everything again
};

// The notices since the last call, cleared.
TerminalNotices takeTerminalNotices();

} // namespace zx
