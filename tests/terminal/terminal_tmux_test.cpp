// The probe on a real terminal, in tmux at 80x25: the pane, characters and
// colours, must be the model cell by cell; keys sent by tmux arrive as PC
// keys; a resize is answered; and every way out leaves the terminal's
// settings as they were.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <atomic>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/small_terminal_message.h"
#include "console/terminal_capabilities.h"
#include "console/terminal_renderer.h"
#include "console/vga_palette.h"
#include "tests/screen_text.h"
#include "tests/terminal/probe_harness.h"

namespace zx::testing {
namespace {

bool tmuxInstalled() { return runCommand({"tmux", "-V"}).status == 0; }

// A tmux server of the test's own (private socket), killed at the end.
struct Tmux {
    std::string socket;
    explicit Tmux(const std::string& name) {
        static std::atomic<int> count{0};
        socket = "zx-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
    }
    ~Tmux() { run({"kill-server"}); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    CommandResult run(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {"tmux", "-L", socket, "-f", "/dev/null"};
        argv.insert(argv.end(), args.begin(), args.end());
        return runCommand(argv, {"TMUX", "TMUX_PANE"});
    }
    // The pane runs script with sh (not the user's shell: its job control
    // is the one the tests know).
    bool start(const std::string& script, int columns = ScreenColumns, int rows = ScreenRows) const {
        return run({"new-session", "-d", "-s", "probe", "-x", std::to_string(columns), "-y",
                    std::to_string(rows), "sh", "-c", script})
                   .status == 0;
    }
    std::string capture() const { return run({"capture-pane", "-e", "-p", "-N", "-t", "probe"}).output; }
    Position cursor() const {
        std::string xy = run({"display-message", "-p", "-t", "probe", "#{cursor_x} #{cursor_y}"}).output;
        Position p{-1, -1};
        std::sscanf(xy.c_str(), "%d %d", &p.col, &p.row);
        return p;
    }
    std::string paneTty() const {
        std::string tty = run({"display-message", "-p", "-t", "probe", "#{pane_tty}"}).output;
        while (!tty.empty() && tty.back() == '\n') tty.pop_back();
        return tty;
    }
    void keys(const std::vector<std::string>& names) const {
        std::vector<std::string> args = {"send-keys", "-t", "probe"};
        args.insert(args.end(), names.begin(), names.end());
        run(args);
    }
    void literal(const std::string& text) const { run({"send-keys", "-t", "probe", "-l", text}); }
    void resize(int columns, int rows) const {
        run({"resize-window", "-t", "probe", "-x", std::to_string(columns), "-y", std::to_string(rows)});
    }
};

// One cell of a captured pane: its character and colours as tmux reports
// them. Colours are written as tokens: "d" the default, "c<n>" an SGR colour
// number (30-37, 90-97, 40-47), "i<n>" an entry of the 256-colour set,
// "r<r>,<g>,<b>" 24-bit.
struct PaneCell {
    char32_t ch = U' ';
    std::string fg = "d";
    std::string bg = "d";
    bool blink = false;
};

struct Pane {
    std::vector<std::vector<PaneCell>> rows;
};

// Reads capture-pane -e output: each line's characters with the renditions
// tmux puts before them.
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
            p = q < end ? q + 1 : q;
            continue;
        }
        char32_t code = U'?';
        int taken = decodeUtf8(p, end, &code);
        if (taken <= 0) taken = 1;
        PaneCell cell = pen;
        cell.ch = code;
        row.push_back(cell);
        p += taken;
    }
    if (!row.empty()) pane.rows.push_back(row);
    return pane;
}

std::string rgbToken(Rgb c) {
    return "r" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::string colourToken(int pc, bool foreground, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::TrueColour: return rgbToken(VgaPalette[pc]);
    case ColourDepth::Colours256: return "i" + std::to_string(nearestXterm256(VgaPalette[pc]));
    case ColourDepth::Colours16:
        if (!foreground) return "c" + std::to_string(40 + PcToAnsiColour[pc & 7]);
        return "c" + std::to_string((pc < 8 ? 30 : 90) + PcToAnsiColour[pc & 7]);
    }
    return "?";
}

struct PaneCheck {
    ColourDepth depth = ColourDepth::TrueColour;
    // Blanks erased at a row's end are left out of tmux's capture: where the
    // renderer erases (rather than writes blanks), a capture row may end
    // early as long as the model has only blanks there.
    bool blanksWritten = false;
};

std::string describe(char32_t c) {
    std::string s;
    appendUtf8(s, c);
    return "'" + s + "' U+" + std::to_string(static_cast<unsigned>(c));
}

// The cells of model rows [fromRow, 25) against the pane's rows from 0 on,
// columns 0-79; empty when they match, else the first differences.
std::string paneDifferences(const std::string& capture, const ScreenModel& model, const PaneCheck& check,
                            int fromRow = 0) {
    Pane pane = parsePane(capture);
    std::string differences;
    int found = 0;
    auto note = [&](int row, int col, const std::string& what) {
        if (found++ < 6) differences += "row " + std::to_string(row + 1) + " col " + std::to_string(col + 1) + ": " + what + "\n";
    };
    for (int row = fromRow; row < ScreenRows; ++row) {
        const std::size_t paneRow = static_cast<std::size_t>(row - fromRow);
        const std::vector<PaneCell> empty;
        const std::vector<PaneCell>& cells = paneRow < pane.rows.size() ? pane.rows[paneRow] : empty;
        for (int col = 0; col < ScreenColumns; ++col) {
            const Cell want = model.cells[row][col];
            const bool blank = want.ch == ' ' || want.ch == 0;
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

// Waits until the pane shows the model and has the cursor where the model
// has it; the differences left when the wait ran out.
std::string awaitPane(const Tmux& tmux, const ScreenModel& model, const PaneCheck& check) {
    std::string differences;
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

// The pane's command, run by a shell with job control as a reader's shell
// would: the probe in a process group of its own, the terminal's settings
// noted before and after it, its exit status (128 + the signal for one that
// ended it), and the pane kept open afterwards. The trap keeps the shell
// from ending itself when a Ctrl+C ends the probe. When the probe stops, the
// shell waits for a line on DIR/resume and then brings it back with fg.
//
// A watcher in the background ends the tmux server once the test process is
// gone, so a test killed half-way (a time limit run out) leaves nothing
// running behind it.
std::string paneCommand(const TempDir& dir, const std::string& environment, const std::string& probeArguments = "") {
    ::mkfifo(dir.file("resume").c_str(), 0600);
    const std::string watcher = "(while kill -0 " + std::to_string(::getpid()) +
                                " 2>/dev/null; do sleep 1; done; tmux kill-server) >/dev/null 2>&1 & ";
    return "set -m; trap : INT QUIT; ulimit -c 0; " + watcher + "stty -g > " + dir.file("before") + "; env " + environment + " " + ProbeProgram +
           " " + dir.path + probeArguments + "; s=$?; while [ $s -eq 148 ]; do read go < " + dir.file("resume") +
           "; fg > /dev/null; s=$?; done; echo $s > " + dir.file("status") + "; stty -g > " + dir.file("after") +
           "; exec cat";
}

void resume(const TempDir& dir) {
    // The shell reads once it has seen the stop; opening without blocking
    // until it does, so a shell that never reads fails the test instead of
    // hanging it.
    int fd = -1;
    waitUntil([&] { return (fd = ::open(dir.file("resume").c_str(), O_WRONLY | O_NONBLOCK)) >= 0; });
    ASSERT_GE(fd, 0) << "the shell is not waiting to resume the probe";
    EXPECT_EQ(::write(fd, "go\n", 3), 3);
    ::close(fd);
}

std::string statusOf(const TempDir& dir) {
    std::optional<std::string> status;
    waitUntil([&] { return (status = readFile(dir.file("after"))).has_value() && !status->empty(); });
    std::string text = readFile(dir.file("status")).value_or("none");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void writeTo(const std::string& tty, const std::string& text) {
    int fd = ::open(tty.c_str(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

// Bytes typed on the terminal that no one has read yet.
int unreadInput(const std::string& tty) {
    int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    int count = -1;
    if (::ioctl(fd, FIONREAD, &count) != 0) count = -1;
    ::close(fd);
    return count;
}

std::string sttyOf(const std::string& tty) { return runCommand({"stty", "-g", "-F", tty}).output; }

struct DepthCase {
    const char* name;
    const char* environment;
    PaneCheck check;
};

const DepthCase Depths[] = {
    {"TrueColour", "COLORTERM=truecolor TERM=tmux-256color", {ColourDepth::TrueColour, false}},
    {"Colours256", "-u COLORTERM TERM=xterm-256color", {ColourDepth::Colours256, false}},
    // GNU screen's TERM outside tmux: blanks are written, so the capture
    // holds every cell of every row.
    {"Colours16", "-u COLORTERM -u TMUX TERM=screen", {ColourDepth::Colours16, true}},
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class PaneMatchesModel : public ::testing::TestWithParam<DepthCase> {};

// The coloured screen (with its full row and its scroll at row 25), a pop-up
// over it, the pop-up put back: each time the pane is the model; after the
// run the last screen stays above the prompt's line and the settings are
// those found.
TEST_P(PaneMatchesModel, AtEveryKeyWait) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    const DepthCase& c = GetParam();
    TempDir dir;
    Tmux tmux(c.name);
    ASSERT_TRUE(tmux.start(paneCommand(dir, c.environment)));
    std::optional<ModelDump> model;
    for (int wait = 0; wait < 3; ++wait) {
        model = awaitModel(dir, wait);
        ASSERT_TRUE(model) << "the probe never reached key wait " << wait;
        if (wait == 0) {
            // The model itself holds the full row, and scrolled at row 25:
            // the last line written is on row 24 with the row below it blank.
            const std::string digits = "01234567890123456789012345678901234567890123456789012345678901234567890123456789";
            bool fullRow = false;
            for (int row = 0; row + 1 < ScreenRows; ++row) {
                fullRow = fullRow || (rowText(model->screen, row) == digits &&
                                      rowText(model->screen, row + 1) == "After the full row");
            }
            EXPECT_TRUE(fullRow);
            EXPECT_EQ(rowText(model->screen, 23), "Line 11 of the scrolling part");
            EXPECT_EQ(rowText(model->screen, 0).substr(0, 4), "AbCd") << "the title row scrolled off";
        }
        EXPECT_EQ(awaitPane(tmux, model->screen, c.check), "") << "at key wait " << wait;
        tmux.keys({"n"});
    }
    model = awaitModel(dir, 3);
    ASSERT_TRUE(model);
    EXPECT_EQ(awaitPane(tmux, model->screen, c.check), "");
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
    EXPECT_EQ(readFile(dir.file("after")), readFile(dir.file("before")));
    // No alternate screen: the last screen stays, moved up a row by the
    // line the prompt gets below it.
    std::string left;
    bool stayed = waitUntil([&] {
        Pane pane = parsePane(tmux.capture());
        left.clear();
        for (int row = 1; row < ScreenRows && left.empty(); ++row) {
            for (int col = 0; col < ScreenColumns; ++col) {
                char32_t want = cp437ToUnicode(model->screen.cells[row][col].ch);
                const auto r = static_cast<std::size_t>(row - 1);
                const auto k = static_cast<std::size_t>(col);
                char32_t got = r < pane.rows.size() && k < pane.rows[r].size() ? pane.rows[r][k].ch : U' ';
                if (got != want) {
                    left = "row " + std::to_string(row + 1) + " differs after the run";
                    break;
                }
            }
        }
        return left.empty() && tmux.cursor() == Position{ScreenRows - 1, 0};
    });
    EXPECT_TRUE(stayed) << left;
}

INSTANTIATE_TEST_SUITE_P(Depths, PaneMatchesModel, ::testing::ValuesIn(Depths),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

std::string ext(std::uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

struct TmuxKey {
    const char* name; // tmux's key name, or the text sent literally
    bool literal;
    std::string key;  // the PC key bytes the probe reads
};

const TmuxKey TmuxKeys[] = {
    {"F1", false, ext(0x3B)},     {"F2", false, ext(0x3C)},     {"F3", false, ext(0x3D)},
    {"F4", false, ext(0x3E)},     {"F5", false, ext(0x3F)},     {"F6", false, ext(0x40)},
    {"F7", false, ext(0x41)},     {"F8", false, ext(0x42)},     {"F9", false, ext(0x43)},
    {"F10", false, ext(0x44)},    {"F11", false, ext(0x85)},    {"F12", false, ext(0x86)},
    {"Home", false, ext(0x47)},   {"Up", false, ext(0x48)},     {"PPage", false, ext(0x49)},
    {"Left", false, ext(0x4B)},   {"Right", false, ext(0x4D)},  {"End", false, ext(0x4F)},
    {"Down", false, ext(0x50)},   {"NPage", false, ext(0x51)},  {"IC", false, ext(0x52)},
    {"DC", false, ext(0x53)},     {"M-1", false, ext(0x3B)},    {"M-0", false, ext(0x44)},
    {"BSpace", false, "\b"},      {"Enter", false, "\r"},       {"Escape", false, "\x1b"},
    {"a", true, "a"},             {"\xc3\xa9", true, "\x82"},   {"\xe2\x95\x94", true, "\xc9"},
    {"\xe2\x82\xac" "x", true, "x"}, // the euro sign has no CP437 byte: dropped
    {"M-x", false, ""},              // Alt and a letter: no key at all
};

// Every key as tmux sends it reaches the probe as the PC key.
TEST(TmuxKeys, ArriveAsPcKeys) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TempDir dir;
    Tmux tmux("keys");
    ASSERT_TRUE(tmux.start(paneCommand(dir, "COLORTERM=truecolor")));
    for (int wait = 0; wait < 3; ++wait) {
        ASSERT_TRUE(awaitModel(dir, wait));
        tmux.keys({"n"});
    }
    std::size_t seen = 3;
    for (const TmuxKey& k : TmuxKeys) {
        if (k.literal) {
            tmux.literal(k.name);
        } else {
            tmux.keys({k.name});
        }
        // A key that gives nothing is followed by a marker key, to show when
        // it has been read; any other is read once its bytes are there.
        std::string expected = k.key;
        if (expected.empty()) {
            tmux.literal("z");
            expected = "z";
        }
        std::string got;
        waitUntil([&] {
            std::string all = keysRead(dir);
            got = all.substr(std::min(seen, all.size()));
            return got.size() >= expected.size();
        });
        EXPECT_EQ(got, expected) << "key " << k.name;
        seen += got.size();
    }
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
}

// readKeyEcho puts the key on the screen through the window operations.
TEST(TmuxKeys, EchoedKeyShowsInTheWindow) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TempDir dir;
    Tmux tmux("echo");
    ASSERT_TRUE(tmux.start(paneCommand(dir, "COLORTERM=truecolor")));
    ASSERT_TRUE(awaitModel(dir, 0));
    tmux.keys({"n"});
    std::optional<ModelDump> popUp = awaitModel(dir, 1);
    ASSERT_TRUE(popUp);
    tmux.keys({"e"});
    ASSERT_TRUE(awaitModel(dir, 2));
    tmux.literal("\xc3\xa9");
    std::optional<ModelDump> echoed = awaitModel(dir, 3);
    ASSERT_TRUE(echoed);
    const Position at = popUp->screen.cursor;
    EXPECT_EQ(echoed->screen.cells[at.row][at.col].ch, 0x82);
    EXPECT_EQ(echoed->screen.cells[at.row][at.col].attr, 0x3F); // the window's white on cyan
    EXPECT_EQ(awaitPane(tmux, echoed->screen, {}), "");
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
}

// Below 80x25 the pane shows the short message; back at 80x25, and at any
// larger size, the screen is drawn again.
TEST(TmuxResize, MessageWhenSmallRedrawWhenLargeAgain) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TempDir dir;
    Tmux tmux("resize");
    ASSERT_TRUE(tmux.start(paneCommand(dir, "COLORTERM=truecolor")));
    std::optional<ModelDump> model = awaitModel(dir, 0);
    ASSERT_TRUE(model);
    ASSERT_EQ(awaitPane(tmux, model->screen, {}), "");

    const struct {
        int columns;
        int rows;
    } smallSizes[] = {{80, 24}, {40, 10}};
    for (const auto& size : smallSizes) {
        tmux.resize(size.columns, size.rows);
        std::string message = smallTerminalMessage(size.columns, size.rows);
        std::string firstLine = message.substr(0, message.find('\r'));
        std::string shown;
        bool messageShown = waitUntil([&] {
            shown = tmux.run({"capture-pane", "-p", "-t", "probe"}).output;
            return shown.rfind(firstLine, 0) == 0;
        });
        EXPECT_TRUE(messageShown) << size.columns << "x" << size.rows << " shows:\n" << shown;
        for (const std::string& line : {firstLine}) EXPECT_LE(line.size(), static_cast<std::size_t>(size.columns));
    }
    // Keys typed while the message shows are not answered.
    tmux.literal("k");
    EXPECT_TRUE(waitUntil([&] { return unreadInput(tmux.paneTty()) == 0; }));
    tmux.resize(80, 25);
    EXPECT_EQ(awaitPane(tmux, model->screen, {}), "") << "after the resize back to 80x25";
    tmux.resize(100, 30);
    EXPECT_EQ(awaitPane(tmux, model->screen, {}), "") << "after the resize to 100x30";
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
    EXPECT_EQ(keysRead(dir), "q");
}

// A reader who cannot make the terminal larger leaves from the message with
// Ctrl+C, as it says, and gets the terminal back as from any other way out.
TEST(TmuxResize, CtrlCAtTheMessageGivesTheTerminalBack) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TempDir dir;
    Tmux tmux("smallquit");
    ASSERT_TRUE(tmux.start(paneCommand(dir, "COLORTERM=truecolor")));
    std::optional<ModelDump> model = awaitModel(dir, 0);
    ASSERT_TRUE(model);
    ASSERT_EQ(awaitPane(tmux, model->screen, {}), "");
    const std::string before = readFile(dir.file("before")).value_or("");
    ASSERT_FALSE(before.empty());
    tmux.resize(80, 24);
    std::string shown;
    EXPECT_TRUE(waitUntil([&] {
        shown = tmux.run({"capture-pane", "-p", "-t", "probe"}).output;
        return shown.find("Ctrl+C") != std::string::npos;
    })) << "the message does not say how to leave:\n"
        << shown;
    tmux.keys({"C-c"});
    EXPECT_EQ(statusOf(dir), "130");
    EXPECT_EQ(readFile(dir.file("after")), before);
}

struct WayOut {
    const char* name;
    const char* keys;  // tmux keys that end the run, or null
    int signal;        // a signal sent to the probe, or 0
    const char* status;
};

const WayOut WaysOut[] = {
    {"QuitKey", "q", 0, "0"},
    {"CtrlC", "C-c", 0, "130"},
    {"CtrlBackslash", "C-\\", 0, "131"},
    {"Sigint", nullptr, SIGINT, "130"},
    {"Sigterm", nullptr, SIGTERM, "143"},
    {"Sighup", nullptr, SIGHUP, "129"},
    {"Sigquit", nullptr, SIGQUIT, "131"},
};

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

class TerminalGivenBack : public ::testing::TestWithParam<WayOut> {};

// Whatever ends the run, at a key wait with the pop-up on the screen, the
// terminal's settings afterwards are the ones it had before.
TEST_P(TerminalGivenBack, SettingsAsFound) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    const WayOut& w = GetParam();
    TempDir dir;
    Tmux tmux(w.name);
    ASSERT_TRUE(tmux.start(paneCommand(dir, "COLORTERM=truecolor")));
    ASSERT_TRUE(awaitModel(dir, 0));
    tmux.keys({"n"});
    std::optional<ModelDump> model = awaitModel(dir, 1);
    ASSERT_TRUE(model);
    ASSERT_EQ(awaitPane(tmux, model->screen, {}), "");
    const std::string before = readFile(dir.file("before")).value_or("");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(sttyOf(tmux.paneTty()), before) << "the probe's terminal is not in raw mode";
    if (w.keys != nullptr) {
        tmux.keys({w.keys});
    } else {
        ASSERT_EQ(::kill(probePid(dir), w.signal), 0);
    }
    EXPECT_EQ(statusOf(dir), w.status);
    EXPECT_EQ(readFile(dir.file("after")), before);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalGivenBack, ::testing::ValuesIn(WaysOut),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// With "/0" on a terminal the stream goes out as it is, but the keyboard is
// still read raw, and given back at the end.
TEST(TerminalGivenBack, StreamModeOnATerminal) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TempDir dir;
    Tmux tmux("stream");
    ASSERT_TRUE(tmux.start(paneCommand(dir, "COLORTERM=truecolor", " stream")));
    ASSERT_TRUE(awaitModel(dir, 0));
    const std::string before = readFile(dir.file("before")).value_or("");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(sttyOf(tmux.paneTty()), before) << "the keyboard is not read raw";
    tmux.keys({"n"}); // a single key, no Enter
    ASSERT_TRUE(awaitModel(dir, 1));
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
    EXPECT_EQ(readFile(dir.file("after")), before);
}

// Suspended, the run gives the terminal back; resumed, it takes raw mode
// again and draws the screen afresh.
TEST(TerminalSuspend, GivenBackWhileStoppedTakenAgainOnResume) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TempDir dir;
    Tmux tmux("suspend");
    ASSERT_TRUE(tmux.start(paneCommand(dir, "COLORTERM=truecolor")));
    std::optional<ModelDump> model = awaitModel(dir, 0);
    ASSERT_TRUE(model);
    ASSERT_EQ(awaitPane(tmux, model->screen, {}), "");
    const std::string before = readFile(dir.file("before")).value_or("");
    const std::string tty = tmux.paneTty();
    const std::string raw = sttyOf(tty);
    ASSERT_NE(raw, before);
    const pid_t pid = probePid(dir);
    // Stopped once from the keyboard, once by a signal from elsewhere.
    for (int round = 0; round < 2; ++round) {
        if (round == 0) {
            tmux.keys({"C-z"});
        } else {
            ASSERT_EQ(::kill(pid, SIGTSTP), 0);
        }
        EXPECT_TRUE(waitUntil([&] { return processState(pid) == 'T'; }))
            << "the probe did not stop: state " << processState(pid);
        EXPECT_EQ(sttyOf(tty), before) << "settings while stopped";
        // Something else writes on the terminal meanwhile.
        writeTo(tty, "\x1b[0m\x1b[2J\x1b[5;5Hwritten while stopped");
        resume(dir);
        EXPECT_TRUE(waitUntil([&] { return sttyOf(tty) == raw; })) << "raw mode not taken again";
        EXPECT_EQ(awaitPane(tmux, model->screen, {}), "") << "not drawn again after the resume";
    }
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
    EXPECT_EQ(readFile(dir.file("after")), before);
}

} // namespace
} // namespace zx::testing
