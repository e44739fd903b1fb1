#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "console/console_state.h"
#include "console/small_terminal_message.h"
#include "console/terminal_capabilities.h"
#include "console/terminal_restore.h"
#include "console/write_fully.h"

namespace zx {
namespace {

void querySize(Console& c) {
    winsize size{};
    if (::ioctl(c.outFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        c.terminal.columns = size.ws_col;
        c.terminal.rows = size.ws_row;
    } else {
        c.terminal.columns = 0;
        c.terminal.rows = 0;
    }
    // Only where the screen is the whole terminal may a clear or an erase fill
    // the terminal with a Screen's background: on a larger one it would paint
    // beyond the 80x25 screen and stay under the shell's prompt.
    c.terminal.options.screenFillsTerminal =
        c.terminal.columns == ScreenColumns && c.terminal.rows == ScreenRows;
}

// Default colours, cleared, the message from the top left.
std::string messageFor(const TerminalState& t) {
    return "\x1b[0m\x1b[H\x1b[2J" + smallTerminalMessage(t.columns, t.rows);
}

} // namespace

bool terminalTooSmall(const Console& c) {
    const TerminalState& t = c.terminal;
    return c.mode == ConsoleMode::Terminal && t.columns > 0 && t.rows > 0 &&
           (t.columns < ScreenColumns || t.rows < ScreenRows);
}

void startTerminal(Console& c) {
    installTerminalHandlers();
    c.terminal = TerminalState{};
    const char* term = std::getenv("TERM");
    c.terminal.options.depth = chooseColourDepth(std::getenv("COLORTERM"), term);
    c.terminal.options.eraseInColour = erasesInColour(term, std::getenv("TMUX"));
    querySize(c);
    takeOutputTerminal(c.outFd);
}

void presentTerminal(Console& c) {
    TerminalState& t = c.terminal;
    // A resize or a resume since the last look: the terminal's content is not
    // known any more. A resume asks the size too: while the run was stopped
    // the terminal's resize signal went to the shell's process group, not to
    // this one.
    TerminalNotices notices = takeTerminalNotices();
    if (notices.resized || notices.redraw) querySize(c);
    if (notices.resized || notices.redraw) {
        t.view.known = false;
        t.messageShown = false;
    }
    std::string out;
    if (terminalTooSmall(c)) {
        if (!t.messageShown) out = messageFor(t);
        t.messageShown = true;
        t.view.known = false; // drawn afresh once the terminal is large enough
    } else {
        t.messageShown = false;
        renderScreen(t.view, c.screen, t.options, out);
    }
    out.append(static_cast<std::size_t>(c.pendingBells), '\a');
    c.pendingBells = 0;
    if (out.empty()) return;
    if (!writeFully(c.outFd, out.data(), out.size())) {
        t.view.known = false;
        if (!c.ending) endRun(); // the terminal has gone
    }
}

void finishTerminal(Console&) { giveTerminalBack(); }

} // namespace zx
