#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "console/console_state.h"
#include "console/settings.h"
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

// How long start-up waits for a terminal asked to become 80x25 to answer
// with its new size, so that one that does so shows the first Screen, not the
// too-small message; a terminal that ignores the request costs this once.
constexpr std::chrono::milliseconds ResizeAnswerWait{200};

// The window-size request of xterm and the terminals that follow it.
std::string sizeRequest(int columns, int rows) {
    return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

// After the size was asked again: it is the size asked for (the terminal
// honoured the request; it is given back on the way out), or the reader has
// made it another (it stays as the reader left it).
void noteSize(TerminalState& t) {
    const bool asked = t.columns == t.askedColumns && t.rows == t.askedRows;
    const bool found = t.columns == t.foundColumns && t.rows == t.foundRows;
    switch (t.sizeRequest) {
    case TerminalState::SizeRequest::Asked:
        if (asked) {
            t.sizeRequest = TerminalState::SizeRequest::Changed;
            setSizeUndo(sizeRequest(t.foundColumns, t.foundRows));
        } else if (!found) {
            t.sizeRequest = TerminalState::SizeRequest::None;
        }
        break;
    case TerminalState::SizeRequest::Changed:
        if (!asked) {
            t.sizeRequest = TerminalState::SizeRequest::None;
            setSizeUndo({});
        }
        break;
    case TerminalState::SizeRequest::None:
        break;
    }
}

// A terminal smaller than the screen is asked to grow to it (never to shrink
// in the other direction), and given a moment to answer.
void askForScreenSize(Console& c) {
    TerminalState& t = c.terminal;
    t.foundColumns = t.columns;
    t.foundRows = t.rows;
    t.askedColumns = std::max(t.columns, ScreenColumns);
    t.askedRows = std::max(t.rows, ScreenRows);
    t.sizeRequest = TerminalState::SizeRequest::Asked;
    const std::string ask = sizeRequest(t.askedColumns, t.askedRows);
    if (!writeFully(c.outFd, ask.data(), ask.size()) || terminalWakeFd() < 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + ResizeAnswerWait;
    while (t.sizeRequest == TerminalState::SizeRequest::Asked) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd wake{terminalWakeFd(), POLLIN, 0};
        if (::poll(&wake, 1, static_cast<int>(left)) <= 0) continue;
        drainTerminalWake();
        TerminalNotices notices = takeTerminalNotices();
        if (notices.resized) {
            querySize(c);
            noteSize(t);
        }
    }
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
    // At 16 colours the terminal's own colours become the VGA ones (brown
    // rather than yellow) until the run gives the terminal back.
    const PaletteControl palette = choosePaletteControl(c.terminal.options.depth, term, std::getenv("TMUX"));
    if (palette != PaletteControl::None) {
        const std::string set = paletteSetting(palette);
        setPaletteChange(set, paletteReset(palette));
        writeFully(c.outFd, set.data(), set.size());
    }
    if (terminalTooSmall(c) && resizeAllowed(std::getenv("ZEMBROWIX_RESIZE"))) askForScreenSize(c);
}

void presentTerminal(Console& c) {
    TerminalState& t = c.terminal;
    // A resize or a resume since the last look: the terminal's content is not
    // known any more. A resume asks the size too: while the run was stopped
    // the terminal's resize signal went to the shell's process group, not to
    // this one.
    TerminalNotices notices = takeTerminalNotices();
    if (notices.resized || notices.redraw) {
        querySize(c);
        noteSize(t);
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
