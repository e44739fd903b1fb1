/*
 * Runs a program in a detached tmux session and judges it by what the pane shows. Every tmux
 * command goes through Tmux::run, and captured text becomes rows of cells in parsePane, whose
 * colour tokens are compared as strings with the ones colourToken builds from the model. The await
 * functions repeat such a comparison until it fits or the wait runs out, because the program draws
 * in its own time. The shell script from paneCommand and the helpers resume and statusOf talk
 * through files in one TempDir: a FIFO to go on after a stop, and plain files for the settings and
 * the exit status.
 */
#include "tests/terminal/tmux_pane.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "console/cp437.h"
#include "console/vga_palette.h"

namespace zx::testing {

// Where tmux is not on the PATH, runCommand's child exits with 127, so this gives false.
bool tmuxInstalled() { return runCommand({"tmux", "-V"}).status == 0; }

Tmux::Tmux(const std::string& name) {
    // The count is shared by all Tmux objects of the process; with the process id it gives each
    // object its own socket name, even when two objects get the same name.
    static std::atomic<int> count{0};
    socket = "zx-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
}

// The result is dropped: when no server was started, or it has already ended, the command merely
// fails.
Tmux::~Tmux() { run({"kill-server"}); }

CommandResult Tmux::run(const std::vector<std::string>& args) const {
    // -L picks this object's own server, and -f /dev/null keeps the user's tmux configuration out
    // of the tests.
    std::vector<std::string> argv = {"tmux", "-L", socket, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    // Without these two variables tmux does not take itself to be running inside a pane of an
    // outer tmux when the tests are started from one.
    return runCommand(argv, {"TMUX", "TMUX_PANE"});
}

// The session is detached, so no terminal has to be attached and -x and -y set the pane's size.
// The script is a single argument to sh -c. True means only that tmux made the session, not that
// the script has got anywhere yet.
bool Tmux::start(const std::string& script, int columns, int rows) const {
    return run({"new-session", "-d", "-s", PaneSession, "-x", std::to_string(columns), "-y", std::to_string(rows),
                "sh", "-c", script})
               .status == 0;
}

// -N keeps the spaces at a row's end, so blanks the program wrote can be told from cells left out;
// text() goes without it.
std::string Tmux::capture() const { return run({"capture-pane", "-e", "-p", "-N", "-t", PaneSession}).output; }

std::string Tmux::text() const { return run({"capture-pane", "-p", "-t", PaneSession}).output; }

// tmux prints the column first. If the command fails its output is empty, sscanf fills nothing and
// both fields stay -1.
Position Tmux::cursor() const {
    std::string xy = run({"display-message", "-p", "-t", PaneSession, "#{cursor_x} #{cursor_y}"}).output;
    Position p{-1, -1};
    std::sscanf(xy.c_str(), "%d %d", &p.col, &p.row);
    return p;
}

std::string Tmux::paneTty() const {
    std::string tty = run({"display-message", "-p", "-t", PaneSession, "#{pane_tty}"}).output;
    while (!tty.empty() && tty.back() == '\n') tty.pop_back();
    return tty;
}

// send-keys looks its arguments up as key names, so "C-z" is Ctrl+Z; literal() passes -l to have
// the text typed character by character.
void Tmux::keys(const std::vector<std::string>& names) const {
    std::vector<std::string> args = {"send-keys", "-t", PaneSession};
    args.insert(args.end(), names.begin(), names.end());
    run(args);
}

void Tmux::literal(const std::string& text) const { run({"send-keys", "-t", PaneSession, "-l", text}); }

void Tmux::resize(int columns, int rows) const {
    run({"resize-window", "-t", PaneSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

// The pen, the rendition now in force, is carried from one line to the next, since a newline ends
// the row without resetting it. Empty lines still become rows, which keeps row numbers in step
// with the pane; a last line without a newline counts if it has cells.
Pane parsePane(const std::string& capture) {
    Pane pane;
    PaneCell pen;
    std::vector<PaneCell> row;
    const auto* p = reinterpret_cast<const unsigned char*>(capture.data());
    const auto* end = p + capture.size();
    while (p < end) {
        if (*p == '\n') {
            pane.rows.push_back(row);
            row.clear();
            ++p;
            continue;
        }
        if (*p == 0x1B && p + 1 < end && p[1] == '[') {
            const auto* q = p + 2;
            // Starting from one zero makes a bare ESC[m a reset, and an omitted number counts as
            // 0. For example 38;5;196 gives {38, 5, 196}.
            std::vector<int> params{0};
            while (q < end && ((*q >= '0' && *q <= '9') || *q == ';')) {
                if (*q == ';') {
                    params.push_back(0);
                } else {
                    params.back() = params.back() * 10 + (*q - '0');
                }
                ++q;
            }
            if (q < end && *q == 'm') {
                // Numbers not listed here, such as 1 for bold, leave the pen as it is, so the
                // comparisons do not notice them.
                for (std::size_t i = 0; i < params.size(); ++i) {
                    int n = params[i];
                    if (n == 0) {
                        pen = PaneCell{};
                    } else if (n == 5) {
                        pen.blink = true;
                    } else if (n == 25) {
                        pen.blink = false;
                    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
                        pen.fg = "c" + std::to_string(n);
                    } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
                        pen.bg = "c" + std::to_string(n);
                    } else if (n == 39) {
                        pen.fg = "d";
                    } else if (n == 49) {
                        pen.bg = "d";
                    } else if ((n == 38 || n == 48) && i + 1 < params.size()) {
                        std::string token;
                        if (params[i + 1] == 5 && i + 2 < params.size()) {
                            token = "i" + std::to_string(params[i + 2]);
                            i += 2;
                        } else if (params[i + 1] == 2 && i + 4 < params.size()) {
                            token = "r" + std::to_string(params[i + 2]) + "," + std::to_string(params[i + 3]) +
                                    "," + std::to_string(params[i + 4]);
                            i += 4;
                        }
                        (n == 38 ? pen.fg : pen.bg) = token;
                    }
                }
            }
            // Sequences that end in another letter than m are skipped without effect; one cut off
            // by the end of the text ends the parse.
            p = q < end ? q + 1 : q;
            continue;
        }
        char32_t code = U'?';
        int taken = decodeUtf8(p, end, &code);
        // At least one byte is always taken, so the loop cannot stand still on bytes that do not
        // decode.
        if (taken <= 0) taken = 1;
        PaneCell cell = pen;
        cell.ch = code;
        row.push_back(cell);
        p += taken;
    }
    if (!row.empty()) pane.rows.push_back(row);
    return pane;
}

const PaneDepth PaneDepths[3] = {
    {"TrueColour", "COLORTERM=truecolor TERM=tmux-256color", {ColourDepth::TrueColour, false}},
    {"Colours256", "-u COLORTERM TERM=xterm-256color", {ColourDepth::Colours256, false}},
    // GNU screen's TERM outside tmux: blanks are written, so the capture
    // holds every cell of every row.
    {"Colours16", "-u COLORTERM -u TMUX TERM=screen", {ColourDepth::Colours16, true}},
};


namespace {

// The spelling must stay the same as the one parsePane builds for 24-bit colours, since the two
// are compared as strings.
std::string rgbToken(Rgb c) {
    return "r" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Gives the token parsePane should find for PC colour pc, 0-15 for a foreground and 0-7 for a
// background. With 16 colours, pc 12 adds entry 12 & 7 = 4 of AnsiPcColour to 90, and pc 4 adds
// the same entry to 30.
std::string colourToken(int pc, bool foreground, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::TrueColour: return rgbToken(VgaPalette[pc]);
    case ColourDepth::Colours256: return "i" + std::to_string(nearestXterm256(VgaPalette[pc]));
    case ColourDepth::Colours16:
        if (!foreground) return "c" + std::to_string(40 + AnsiPcColour[pc & 7]);
        return "c" + std::to_string((pc < 8 ? 30 : 90) + AnsiPcColour[pc & 7]);
    }
    return "?";
}

std::string describe(char32_t c) {
    std::string s;
    appendUtf8(s, c);
    return "'" + s + "' U+" + std::to_string(static_cast<unsigned>(c));
}

} // namespace

std::string paneDifferences(const std::string& capture, const ScreenModel& model, const PaneCheck& check,
                            int fromRow) {
    Pane pane = parsePane(capture);
    std::string differences;
    int found = 0;
    // Counts every difference but writes out only the first six, with rows and columns from 1;
    // nine differences end in "3 more".
    auto note = [&](int row, int col, const std::string& what) {
        if (found++ < 6) differences += "row " + std::to_string(row + 1) + " col " + std::to_string(col + 1) + ": " + what + "\n";
    };
    for (int row = fromRow; row < ScreenRows; ++row) {
        // With fromRow 5, model row 5 is held against pane row 0, while the messages give the
        // model's row. A row the capture lacks is treated as one with no cells.
        const std::size_t paneRow = static_cast<std::size_t>(row - fromRow);
        const std::vector<PaneCell> empty;
        const std::vector<PaneCell>& cells = paneRow < pane.rows.size() ? pane.rows[paneRow] : empty;
        for (int col = 0; col < ScreenColumns; ++col) {
            const Cell want = model.cells[row][col];
            const bool blank = want.ch == ' ' || want.ch == 0;
            // The background is three bits of the attribute, the foreground the low four: 0x1E is
            // background 1, foreground 14.
            const std::string bg = colourToken((want.attr >> 4) & 7, false, check.depth);
            if (static_cast<std::size_t>(col) >= cells.size()) {
                if (!blank || check.blanksWritten) note(row, col, "missing from the pane");
                continue;
            }
            const PaneCell& got = cells[static_cast<std::size_t>(col)];
            const char32_t ch = cp437ToUnicode(want.ch);
            if (got.ch != ch) note(row, col, "character " + describe(got.ch) + ", model " + describe(ch));
            if (got.bg != bg) note(row, col, "background " + got.bg + ", model " + bg);
            if (blank) continue; // a blank shows its background only
            const std::string fg = colourToken(want.attr & 0x0F, true, check.depth);
            if (got.fg != fg) note(row, col, "foreground " + got.fg + ", model " + fg);
            if (got.blink != ((want.attr & BlinkBit) != 0)) note(row, col, "blink differs");
        }
    }
    if (found > 6) differences += std::to_string(found - 6) + " more\n";
    return differences;
}

std::string captureDifferences(const std::string& capture, const std::string& earlier) {
    const Pane now = parsePane(capture);
    const Pane then = parsePane(earlier);
    std::string differences;
    int found = 0;
    // Stands in for a cell that one capture lacks: a space in default colours.
    const PaneCell erased;
    for (std::size_t row = 0; row < std::max(now.rows.size(), then.rows.size()); ++row) {
        const std::vector<PaneCell> none;
        const std::vector<PaneCell>& a = row < now.rows.size() ? now.rows[row] : none;
        const std::vector<PaneCell>& b = row < then.rows.size() ? then.rows[row] : none;
        for (std::size_t col = 0; col < std::max(a.size(), b.size()); ++col) {
            const bool inA = col < a.size();
            const bool inB = col < b.size();
            const PaneCell& x = inA ? a[col] : erased;
            const PaneCell& y = inB ? b[col] : erased;
            const bool blank = x.ch == U' ' && y.ch == U' ';
            bool same = x.ch == y.ch;
            if (same && !blank) same = x.fg == y.fg && x.bg == y.bg && x.blink == y.blink;
            // Backgrounds of blanks are compared only where both captures hold the cell; an erased
            // cell has no background of its own to compare.
            if (same && blank && inA && inB) same = x.bg == y.bg;
            if (!same && found++ < 6) {
                differences += "row " + std::to_string(row + 1) + " col " + std::to_string(col + 1) + ": " +
                               describe(x.ch) + " " + x.fg + " on " + x.bg + ", earlier " + describe(y.ch) + " " +
                               y.fg + " on " + y.bg + "\n";
            }
        }
    }
    if (found > 6) differences += std::to_string(found - 6) + " more\n";
    return differences;
}

std::string awaitPane(const Tmux& tmux, const ScreenModel& model, const PaneCheck& check) {
    std::string differences;
    // The capture and the cursor come from two tmux commands, so they may show different moments
    // of the drawing; a mismatch from that is gone at a later poll. Each poll starts the text
    // afresh, so the last one is what is returned.
    waitUntil([&] {
        differences = paneDifferences(tmux.capture(), model, check);
        Position cursor = tmux.cursor();
        if (cursor != model.cursor) {
            differences += "cursor at row " + std::to_string(cursor.row + 1) + " col " +
                           std::to_string(cursor.col + 1) + ", model row " + std::to_string(model.cursor.row + 1) +
                           " col " + std::to_string(model.cursor.col + 1) + "\n";
        }
        return differences.empty();
    });
    return differences;
}

// Rows are separated by newlines in the captured text, so a text that runs over the end of a row
// is not found.
bool awaitPaneText(const Tmux& tmux, const std::string& text, std::string& shown) {
    return waitUntil([&] {
        shown = tmux.text();
        return shown.find(text) != std::string::npos;
    });
}

// The FIFO is made before the script can open it. set -m gives each job its own process group, and
// a trap with a command, unlike an ignored signal, is not inherited by the program. Status 148 is
// 128 + 20, SIGTSTP on Linux: the loop waits for a line, and fg returns the next status, 148 again
// after another stop. The status is written before DIR/after, an order statusOf relies on, and cat
// keeps the pane open.
std::string paneCommand(const TempDir& dir, const std::string& environment, const std::string& command) {
    ::mkfifo(dir.file("resume").c_str(), 0600);
    // kill-server needs no socket name here: tmux sets TMUX in the pane's shell, which leads the
    // command to this server.
    const std::string watcher = "(while kill -0 " + std::to_string(::getpid()) +
                                " 2>/dev/null; do sleep 1; done; tmux kill-server) >/dev/null 2>&1 & ";
    // Standard error, the shell's and the command's, goes to DIR/errors:
    // the pane shows only what the command writes on its output, and not
    // the shell's word about a job that a signal ended.
    return "set -m; trap : INT QUIT; ulimit -c 0; exec 2>> " + dir.file("errors") + "; " + watcher + "stty -g > " +
           dir.file("before") + "; env " + environment + " " + command + "; s=$?; while [ $s -eq 148 ]; do read go < " + dir.file("resume") +
           "; fg > /dev/null; s=$?; done; echo $s > " + dir.file("status") + "; stty -g > " + dir.file("after") +
           "; exec cat";
}

bool resume(const TempDir& dir) {
    // The shell reads once it has seen the stop; opening without blocking
    // until it does, so a shell that never reads fails the test instead of
    // hanging it.
    int fd = -1;
    // Opening a FIFO for writing without blocking fails while nobody has it open for reading, so
    // success shows that the shell has reached its read.
    waitUntil([&] { return (fd = ::open(dir.file("resume").c_str(), O_WRONLY | O_NONBLOCK)) >= 0; });
    if (fd < 0) return false;
    // The newline completes the shell's read; the script does not look at the word.
    bool written = ::write(fd, "go\n", 3) == 3;
    ::close(fd);
    return written;
}

std::string statusOf(const TempDir& dir) {
    std::optional<std::string> status;
    // Despite its name, status holds DIR/after here. The shell creates that file empty before stty
    // fills it, hence the test for content; once it has some, DIR/status is complete.
    waitUntil([&] { return (status = readFile(dir.file("after"))).has_value() && !status->empty(); });
    std::string text = readFile(dir.file("status")).value_or("none");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// O_NOCTTY keeps the terminal from becoming the test process's own controlling terminal. A failed
// open ends only this function, not its caller.
void writeTo(const std::string& tty, const std::string& text) {
    int fd = ::open(tty.c_str(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

int unreadInput(const std::string& tty) {
    int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    // FIONREAD counts the waiting bytes without taking them, so the program can still read them;
    // -1 means the terminal could not be opened or asked.
    int count = -1;
    if (::ioctl(fd, FIONREAD, &count) != 0) count = -1;
    ::close(fd);
    return count;
}

// runCommand gives stty /dev/null as its input, so the terminal is named with -F. The newline at
// the end is kept, as it is in DIR/before.
std::string sttyOf(const std::string& tty) { return runCommand({"stty", "-g", "-F", tty}).output; }

void stopTwiceAndResume(const Tmux& tmux, const TempDir& dir, pid_t pid, const std::string& before,
                        const std::function<std::string()>& drawnAgain) {
    const std::string tty = tmux.paneTty();
    // Taken while the program runs, so the program must already be in raw mode on entry; each
    // resume is measured against this text.
    const std::string raw = sttyOf(tty);
    ASSERT_NE(raw, before) << "the terminal is not in raw mode";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "stopped by Ctrl+Z" : "stopped by SIGTSTP from elsewhere");
        if (round == 0) {
            tmux.keys({"C-z"});
        } else {
            ASSERT_EQ(::kill(pid, SIGTSTP), 0);
        }
        EXPECT_TRUE(waitUntil([&] { return processState(pid) == 'T'; }))
            << "the program did not stop: state " << processState(pid);
        EXPECT_TRUE(waitUntil([&] { return !holdsTheTerminal(pid); })) << "the shell did not take the terminal";
        EXPECT_EQ(sttyOf(tty), before) << "settings while stopped";
        // Resets the colours, clears the screen and writes at row 5, column 5, so that a program
        // which does not redraw cannot pass on what it drew before the stop.
        writeTo(tty, "\x1b[0m\x1b[2J\x1b[5;5Hwritten while stopped");
        // Ends the function on failure, since a program still stopped would only let the following
        // waits run out.
        ASSERT_TRUE(resume(dir)) << "the shell is not waiting to resume the program";
        // Settled before the drawing is checked and before the next round, so the second stop
        // meets a program that has taken the terminal again.
        EXPECT_TRUE(waitUntil([&] { return sttyOf(tty) == raw; })) << "raw mode not taken again";
        EXPECT_EQ(drawnAgain(), "") << "not drawn again after the resume";
    }
}

} // namespace zx::testing
