// The renderer's output played on a small terminal of the test's own: the
// terminal must end up showing the model, and only the cells that changed
// may be sent.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/ansi_console.h"
#include "console/cp437.h"
#include "console/small_terminal_message.h"
#include "console/terminal_capabilities.h"
#include "console/terminal_renderer.h"
#include "console/vga_palette.h"
#include "console/window.h"

namespace zx {
namespace {

// An xterm-like terminal of 80x25, just what the renderer may send: CR, LF,
// Backspace, cursor position, moves up, down, along and to a column, erase
// characters, erase to the end of the row, erase display and renditions (16,
// 256 and 24-bit colours), with the deferred wrap after the last column. Erasing fills with the
// background set, as xterm and tmux do, or, like GNU screen, with the
// default colours.
struct SimTerminal {
    struct SimCell {
        char32_t ch = U' ';
        int fg = -1; // PC colour, -1 the terminal's default
        int bg = -1;
        bool blink = false;
    };
    SimCell cells[ScreenRows][ScreenColumns];
    int row = 0;
    int col = 0;
    bool wrapPending = false;
    SimCell pen;
    bool erasesInColour = true;
    // Since beginRender: the cells a character was written to or whose look
    // an erase changed, and how many there are.
    bool touched[ScreenRows][ScreenColumns] = {};
    bool written[ScreenRows][ScreenColumns] = {};
    int cellsTouched = 0;
    int scrolls = 0;
    std::string faults; // anything the renderer should never send

    explicit SimTerminal(bool inColour = true) : erasesInColour(inColour) {}

    void beginRender() {
        for (auto& r : touched) std::fill(std::begin(r), std::end(r), false);
        for (auto& r : written) std::fill(std::begin(r), std::end(r), false);
        cellsTouched = 0;
    }

    void touch(int r, int c) {
        if (!touched[r][c]) ++cellsTouched;
        touched[r][c] = true;
    }

    static bool looksSame(const SimCell& a, const SimCell& b) {
        if (a.ch != b.ch || a.bg != b.bg) return false;
        return a.ch == U' ' || (a.fg == b.fg && a.blink == b.blink);
    }

    void eraseCell(int r, int c) {
        const SimCell blank{U' ', -1, erasesInColour ? pen.bg : -1, false};
        if (!looksSame(cells[r][c], blank)) touch(r, c);
        cells[r][c] = blank;
    }

    static int pcColourOf256(int index) {
        for (int i = 0; i < 16; ++i) {
            if (nearestXterm256(VgaPalette[i]) == index) return i;
        }
        return -2;
    }

    static int pcColourOf(int r, int g, int b) {
        for (int i = 0; i < 16; ++i) {
            if (VgaPalette[i] == Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                     static_cast<std::uint8_t>(b)}) {
                return i;
            }
        }
        return -2;
    }

    void rendition(const std::vector<int>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            int n = p[i];
            if (n == 0) {
                pen = SimCell{};
            } else if (n == 5) {
                pen.blink = true;
            } else if (n == 25) {
                pen.blink = false;
            } else if (n >= 30 && n <= 37) {
                pen.fg = AnsiPcColour[n - 30];
            } else if (n >= 90 && n <= 97) {
                pen.fg = AnsiPcColour[n - 90] + 8;
            } else if (n >= 40 && n <= 47) {
                pen.bg = AnsiPcColour[n - 40];
            } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                (n == 38 ? pen.fg : pen.bg) = pcColourOf(p[i + 2], p[i + 3], p[i + 4]);
                i += 4;
            } else if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                (n == 38 ? pen.fg : pen.bg) = pcColourOf256(p[i + 2]);
                i += 2;
            } else {
                faults += "rendition " + std::to_string(n) + "; ";
            }
        }
    }

    void lineFeed() {
        if (row == ScreenRows - 1) {
            ++scrolls;
        } else {
            ++row;
        }
    }

    void print(char32_t ch) {
        if (wrapPending) {
            col = 0;
            lineFeed();
            wrapPending = false;
        }
        SimCell c = pen;
        c.ch = ch;
        cells[row][col] = c;
        if (written[row][col]) faults += "a cell written twice; ";
        written[row][col] = true;
        touch(row, col);
        if (col == ScreenColumns - 1) {
            wrapPending = true;
        } else {
            ++col;
        }
    }

    void play(const std::string& out) {
        const auto* p = reinterpret_cast<const unsigned char*>(out.data());
        const auto* end = p + out.size();
        while (p < end) {
            unsigned char b = *p;
            if (b == 0x1B) {
                if (p + 1 >= end || p[1] != '[') {
                    faults += "ESC without [; ";
                    ++p;
                    continue;
                }
                p += 2;
                bool isPrivate = p < end && *p == '?';
                if (isPrivate) ++p;
                std::vector<int> params;
                bool digits = false;
                int n = 0;
                while (p < end && ((*p >= '0' && *p <= '9') || *p == ';')) {
                    if (*p == ';') {
                        params.push_back(digits ? n : 0);
                        n = 0;
                        digits = false;
                    } else {
                        n = n * 10 + (*p - '0');
                        digits = true;
                    }
                    ++p;
                }
                if (digits || !params.empty()) params.push_back(digits ? n : 0);
                if (p >= end) break;
                unsigned char final = *p++;
                auto param = [&](std::size_t i, int fallback) {
                    return i < params.size() && params[i] != 0 ? params[i] : fallback;
                };
                if (isPrivate) continue; // cursor shown
                wrapPending = wrapPending && final == 'm';
                switch (final) {
                case 'm': rendition(params.empty() ? std::vector<int>{0} : params); break;
                case 'H':
                    row = std::min(param(0, 1), ScreenRows) - 1;
                    col = std::min(param(1, 1), ScreenColumns) - 1;
                    break;
                case 'C': col = std::min(col + param(0, 1), ScreenColumns - 1); break;
                case 'A': row = std::max(row - param(0, 1), 0); break;
                case 'B': row = std::min(row + param(0, 1), ScreenRows - 1); break;
                case 'G': col = std::min(param(0, 1), ScreenColumns) - 1; break;
                case 'D': col = std::max(col - param(0, 1), 0); break;
                case 'X':
                    for (int i = 0; i < param(0, 1) && col + i < ScreenColumns; ++i) eraseCell(row, col + i);
                    break;
                case 'K':
                    if (!params.empty()) faults += "erase in row other than to its end; ";
                    for (int c = col; c < ScreenColumns; ++c) eraseCell(row, c);
                    break;
                case 'J':
                    if (params.size() != 1 || params[0] != 2) faults += "erase in display other than all; ";
                    for (int r = 0; r < ScreenRows; ++r)
                        for (int c = 0; c < ScreenColumns; ++c) eraseCell(r, c);
                    break;
                default: faults += "sequence "; faults += static_cast<char>(final); faults += "; ";
                }
                continue;
            }
            if (b == '\r') {
                col = 0;
                wrapPending = false;
                ++p;
            } else if (b == '\n') {
                lineFeed();
                wrapPending = false;
                ++p;
            } else if (b == '\b') {
                if (wrapPending) faults += "backspace after the last column; ";
                col = std::max(col - 1, 0);
                ++p;
            } else if (b < 0x20) {
                faults += "control " + std::to_string(b) + "; ";
                ++p;
            } else {
                char32_t code = 0;
                int taken = decodeUtf8(p, end, &code);
                if (taken <= 0) {
                    faults += "bad UTF-8; ";
                    taken = 1;
                }
                print(code);
                p += taken;
            }
        }
    }

    // Empty when the terminal shows the model: characters, colours, blink,
    // the cursor; a blank shows its background only.
    std::string differences(const ScreenModel& model) const {
        std::string d;
        for (int r = 0; r < ScreenRows; ++r) {
            for (int c = 0; c < ScreenColumns; ++c) {
                const Cell want = model.cells[r][c];
                const SimCell& got = cells[r][c];
                const bool blank = want.ch == ' ' || want.ch == 0;
                bool same = got.ch == cp437ToUnicode(want.ch) && got.bg == ((want.attr >> 4) & 7);
                if (!blank) same = same && got.fg == (want.attr & 15) && got.blink == ((want.attr & 0x80) != 0);
                if (!same && d.size() < 200) d += "cell " + std::to_string(r + 1) + "," + std::to_string(c + 1) + "; ";
            }
        }
        if (wrapPending || row != model.cursor.row || col != model.cursor.col) d += "cursor; ";
        return d;
    }
};

struct Rendered {
    std::string out;
    int changed = 0;
};

Rendered render(TerminalView& view, const ScreenModel& model, const RenderOptions& options) {
    Rendered r;
    r.changed = changedCells(view, model);
    renderScreen(view, model, options, r.out);
    return r;
}

void feed(ScreenModel& screen, AnsiConsole& ansi, const std::string& text) {
    ansiWrite(screen, ansi, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Random changes of every kind, each rendered and played: the terminal
// always shows the model, and exactly the changed cells are sent.
class RendererPlayed : public ::testing::TestWithParam<RenderOptions> {};

TEST_P(RendererPlayed, TerminalShowsModelAndOnlyChangesAreSent) {
    std::mt19937 random(1234);
    ScreenModel model;
    resetScreen(model);
    AnsiConsole ansi;
    const RenderOptions options = GetParam();
    TerminalView view;
    SimTerminal terminal(options.eraseInColour);
    for (int step = 0; step < 300; ++step) {
        switch (random() % 5) {
        case 0: { // text at a place, in a rendition
            std::string text = "\x1b[" + std::to_string(random() % 25 + 1) + ";" + std::to_string(random() % 80 + 1) +
                               "H\x1b[0;" + std::to_string(30 + random() % 8) + ";" + std::to_string(40 + random() % 8) +
                               (random() % 3 == 0 ? ";1" : "") + (random() % 5 == 0 ? ";5" : "") + "m";
            int length = static_cast<int>(random() % 120);
            for (int i = 0; i < length; ++i) text += static_cast<char>(random() % 4 == 0 ? ' ' : 1 + random() % 255);
            feed(model, ansi, text);
            break;
        }
        case 1: { // a window cleared in a colour
            TextWindow w;
            int left = static_cast<int>(random() % 80) + 1, top = static_cast<int>(random() % 25) + 1;
            setWindowArea(w, model, left, top, std::min(80, left + static_cast<int>(random() % 50)),
                          std::min(25, top + static_cast<int>(random() % 18)));
            setWindowBackground(w, static_cast<int>(random() % 8));
            clearTextWindow(w, model);
            break;
        }
        case 2: feed(model, ansi, "\r\n"); break; // may scroll
        case 3: feed(model, ansi, "\x1b[" + std::to_string(40 + random() % 8) + "m\x1b[2J"); break;
        default: break; // nothing changed: nothing but the cursor may be sent
        }
        Rendered r = render(view, model, options);
        terminal.beginRender();
        terminal.play(r.out);
        ASSERT_EQ(terminal.differences(model), "") << "step " << step;
        ASSERT_EQ(terminal.faults, "") << "step " << step;
        ASSERT_EQ(terminal.scrolls, 0) << "step " << step;
        if (step > 0) {
            EXPECT_EQ(terminal.cellsTouched, r.changed) << "step " << step;
        }
    }
}

std::string optionsName(const RenderOptions& o) {
    const char* depth = o.depth == ColourDepth::TrueColour ? "TrueColour"
                        : o.depth == ColourDepth::Colours256 ? "Colours256"
                                                              : "Colours16";
    return std::string(depth) + (o.eraseInColour ? "Erasing" : "WritingBlanks") +
           (o.screenFillsTerminal ? "Fills80x25" : "");
}

INSTANTIATE_TEST_SUITE_P(Options, RendererPlayed,
                         ::testing::Values(RenderOptions{ColourDepth::TrueColour, true, false},
                                           RenderOptions{ColourDepth::TrueColour, false, false},
                                           RenderOptions{ColourDepth::Colours16, true, false},
                                           RenderOptions{ColourDepth::Colours16, false, false},
                                           RenderOptions{ColourDepth::TrueColour, true, true},
                                           RenderOptions{ColourDepth::TrueColour, false, true},
                                           RenderOptions{ColourDepth::Colours256, true, true},
                                           RenderOptions{ColourDepth::Colours16, true, true}),
                         [](const auto& testCase) { return optionsName(testCase.param); });

ScreenModel modelFrom(const std::string& text) {
    ScreenModel model;
    resetScreen(model);
    AnsiConsole ansi;
    feed(model, ansi, text);
    return model;
}

// A screen full of text in one colour on another, every row.
std::string fullText(const char* rendition) {
    std::string text = std::string("\x1b[") + rendition + "m\x1b[2J";
    for (int row = 0; row < 25; ++row) {
        text += "\x1b[" + std::to_string(row + 1) + ";1H";
        for (int col = 0; col < (row == 24 ? 79 : 80); ++col) text += static_cast<char>('a' + (row * 3 + col) % 26);
    }
    return text;
}

// The ways of erasing at once: the whole terminal cleared in a colour, a
// row's end erased, and where either must not be used. Each screen is drawn
// on the simulated terminal (over the first where there is one): it shows the
// model, and after a first screen only the changed cells are touched.
struct ErasingCase {
    const char* name;
    RenderOptions options;
    const char* first; // drawn before, or null: the terminal shows nothing known
    std::string second;
    std::vector<std::string> sent;    // each somewhere in what the second sends
    std::vector<std::string> notSent; // none of them in it
};

TEST(RendererErasing, ClearsAndRowEndsWhereAllowed) {
    const RenderOptions fills{ColourDepth::TrueColour, true, true};
    const RenderOptions larger{ColourDepth::TrueColour, true, false};
    const RenderOptions screenProgram{ColourDepth::TrueColour, false, true};
    const std::string sparse = "\x1b[0;37;40m\x1b[2J\x1b[5;10HA B, on a black screen\x1b[20;1HThe end";
    // The first screen, but its third row ends after 10 letters.
    const std::string row3Short = fullText("0;33;41") + "\x1b[3;11H\x1b[0;37;40m\x1b[K";
    const std::string shortRow = "\x1b[0;37;40m\x1b[2J\x1b[3;1H" + std::string(70, 'x');
    const ErasingCase cases[] = {
        {"a black screen drawn whole is cleared in black, the blank between letters written",
         fills, nullptr, sparse, {"\x1b[?25h\x1b[0;48;2;0;0;0m\x1b[2J", "A B"}, {"X", "\x1b[K"}},
        {"the same in 16 colours", {ColourDepth::Colours16, true, true}, nullptr, sparse,
         {"\x1b[0;40m\x1b[2J"}, {"X"}},
        {"the same in 256 colours", {ColourDepth::Colours256, true, true}, nullptr, sparse,
         {"\x1b[0;48;5;16m\x1b[2J"}, {"X"}},
        {"on a larger terminal the clear is in the default colours and row ends are counted out",
         larger, nullptr, sparse, {"\x1b[0m\x1b[?25h\x1b[H\x1b[2J", "X"}, {"\x1b[0;4", "\x1b[K"}},
        {"where erasing drops the background, blanks are written", screenProgram, nullptr, sparse,
         {"\x1b[0m\x1b[?25h\x1b[H\x1b[2J"}, {"\x1b[0;4", "\x1b[K", "X"}},
        {"a full screen going nearly empty is cleared in its new background", fills, "full",
         "\x1b[0;37;44m\x1b[2J\x1b[12;30HThe end", {"\x1b[2J"}, {"X", "\x1b[K"}},
        {"one cell that stays as it was keeps the clear away", fills, "full",
         "\x1b[0;37;44m\x1b[2J\x1b[0;33;41m\x1b[1;1Ha", {"\x1b[K"}, {"\x1b[2J"}},
        {"a row's end going blank is erased to the end", fills, "full", row3Short, {"\x1b[K"}, {"\x1b[2J"}},
        {"a row's end on a larger terminal is counted out", larger, "full", row3Short, {"\x1b[70X"}, {"\x1b[K"}},
        {"a row's blank end after a new text is erased to the end", fills, "short",
         "\x1b[0;37;40m\x1b[2J\x1b[3;1H" + std::string(5, 'y'), {"yyyyy\x1b[K"}, {"\x1b[2J", "X"}},
    };
    for (const ErasingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalView view;
        SimTerminal terminal(c.options.eraseInColour);
        if (c.first != nullptr) {
            const std::string firstText =
                std::string(c.first) == "full" ? fullText("0;33;41") : shortRow;
            terminal.play(render(view, modelFrom(firstText), c.options).out);
        }
        const ScreenModel model = modelFrom(c.second);
        Rendered r = render(view, model, c.options);
        terminal.beginRender();
        terminal.play(r.out);
        EXPECT_EQ(terminal.differences(model), "");
        EXPECT_EQ(terminal.faults, "");
        if (c.first != nullptr) {
            EXPECT_EQ(terminal.cellsTouched, r.changed);
        }
        for (const std::string& s : c.sent) EXPECT_NE(r.out.find(s), std::string::npos) << s;
        for (const std::string& s : c.notSent) EXPECT_EQ(r.out.find(s), std::string::npos) << s;
        EXPECT_EQ(render(view, model, c.options).out, "");
    }
}

// A full screen drawn, a 49x18 pop-up over it, the pop-up's rectangle put
// back: each render sends only the cells that changed, and the one after the
// putting back sends nothing once more.
TEST(RendererChanges, PopUpPutBackSendsOnlyItsCells) {
    ScreenModel model;
    resetScreen(model);
    AnsiConsole ansi;
    std::string text = "\x1b[2J";
    for (int row = 0; row < 25; ++row) {
        text += "\x1b[" + std::to_string(row + 1) + ";1H\x1b[0;3" + std::to_string(row % 8) + ";4" +
                std::to_string((row + 1) % 8) + "m";
        for (int col = 0; col < (row == 24 ? 79 : 80); ++col) text += static_cast<char>('A' + (row + col) % 26);
    }
    feed(model, ansi, text);
    TerminalView view;
    SimTerminal terminal;
    RenderOptions options;
    terminal.play(render(view, model, options).out);

    const Rect box{16, 3, 64, 20};
    std::vector<std::uint8_t> saved(rectBytes(box));
    ASSERT_TRUE(copyRectOut(model, box, saved));
    TextWindow w;
    setWindowArea(w, model, 17, 4, 65, 21);
    setWindowBackground(w, 3);
    clearTextWindow(w, model);
    const char* line = "  Help text in the box  ";
    writeInWindow(w, model, reinterpret_cast<const unsigned char*>(line), std::strlen(line));
    Rendered popUp = render(view, model, options);
    EXPECT_EQ(popUp.changed, 49 * 18);
    terminal.beginRender();
    terminal.play(popUp.out);
    EXPECT_EQ(terminal.differences(model), "");

    ASSERT_TRUE(copyRectIn(model, box, saved));
    model.cursor = {24, 79};
    Rendered back = render(view, model, options);
    EXPECT_EQ(back.changed, 49 * 18);
    terminal.beginRender();
    terminal.play(back.out);
    EXPECT_EQ(terminal.differences(model), "");
    EXPECT_EQ(terminal.faults, "");
    EXPECT_EQ(terminal.cellsTouched, 49 * 18);
    // The put-back cells go out in one run per row: 18 moves at most, no
    // cursor move inside a row.
    std::size_t moves = 0;
    for (std::size_t at = back.out.find("\x1b["); at != std::string::npos; at = back.out.find("\x1b[", at + 2)) {
        std::size_t end = back.out.find_first_of("HABCDG", at + 2);
        std::size_t sgr = back.out.find('m', at + 2);
        if (end != std::string::npos && (sgr == std::string::npos || end < sgr)) ++moves;
    }
    EXPECT_LE(moves, 18u + 1u); // and one to the cursor's place

    Rendered again = render(view, model, options);
    EXPECT_EQ(again.out, "");
}

// Bright colours are colours, never bold, in every depth.
TEST(RendererColours, BrightIsNeverBold) {
    for (ColourDepth depth : {ColourDepth::Colours16, ColourDepth::Colours256, ColourDepth::TrueColour}) {
        ScreenModel model;
        resetScreen(model);
        model.cells[0][0] = Cell{'X', 0x0E}; // yellow on black
        model.cells[0][1] = Cell{'Y', 0x9F}; // blinking white on blue
        TerminalView view;
        std::string out;
        renderScreen(view, model, RenderOptions{depth, true}, out);
        EXPECT_EQ(out.find("[1;"), std::string::npos);
        EXPECT_EQ(out.find(";1m"), std::string::npos);
        EXPECT_EQ(out.find("[1m"), std::string::npos);
        if (depth == ColourDepth::Colours16) {
            EXPECT_NE(out.find("93"), std::string::npos); // bright yellow
            EXPECT_NE(out.find("97"), std::string::npos); // bright white
        }
        EXPECT_NE(out.find(";5m"), std::string::npos); // the blink
    }
}

TEST(RendererColours, NearestOf256) {
    EXPECT_EQ(nearestXterm256(VgaPalette[0]), 16);  // black: the cube's corner
    EXPECT_EQ(nearestXterm256(VgaPalette[15]), 231); // white
    EXPECT_EQ(nearestXterm256(VgaPalette[7]), 248);  // light grey: the grey ramp
    EXPECT_EQ(nearestXterm256(VgaPalette[8]), 240);  // dark grey
    EXPECT_EQ(nearestXterm256(VgaPalette[1]), 19);   // blue
}

struct DepthChoice {
    const char* colorterm;
    const char* term;
    ColourDepth depth;
};

TEST(RendererColours, DepthFromTheEnvironment) {
    const DepthChoice choices[] = {
        {"truecolor", "xterm-256color", ColourDepth::TrueColour},
        {"24bit", "linux", ColourDepth::TrueColour},
        {nullptr, "xterm-256color", ColourDepth::Colours256},
        {nullptr, "tmux-256color", ColourDepth::Colours256},
        {"", "screen-256color", ColourDepth::Colours256},
        {nullptr, "xterm", ColourDepth::Colours256},
        {nullptr, "linux", ColourDepth::Colours16},
        {nullptr, "screen", ColourDepth::Colours16},
        {nullptr, nullptr, ColourDepth::Colours16},
        // Terminals that do 24-bit colour without saying so in COLORTERM.
        {nullptr, "mlterm", ColourDepth::TrueColour},
        {nullptr, "alacritty", ColourDepth::TrueColour},
        {nullptr, "xterm-kitty", ColourDepth::TrueColour},
        {nullptr, "rxvt", ColourDepth::Colours16},
    };
    for (const DepthChoice& c : choices) {
        EXPECT_EQ(chooseColourDepth(c.colorterm, c.term), c.depth)
            << (c.colorterm ? c.colorterm : "(none)") << " " << (c.term ? c.term : "(none)");
    }
}

// GNU screen erases in its default colours unless told otherwise: there
// blanks are written out; everywhere else (tmux among them, whatever TERM it
// gives) erasing fills with the background set.
TEST(RendererColours, WhereErasingKeepsTheBackground) {
    EXPECT_FALSE(erasesInColour("screen", nullptr));
    EXPECT_FALSE(erasesInColour("screen-256color", ""));
    EXPECT_TRUE(erasesInColour("screen", "/tmp/tmux-1000/default,1234,0"));
    EXPECT_TRUE(erasesInColour("xterm-256color", nullptr));
    EXPECT_TRUE(erasesInColour("linux", nullptr));
    EXPECT_TRUE(erasesInColour(nullptr, nullptr));
}

// The message fits any terminal: no line wider than it, no more lines than
// it has rows.
TEST(SmallTerminal, MessageFits) {
    const int sizes[][2] = {{80, 24}, {79, 25}, {40, 10}, {20, 3}, {12, 1}, {5, 2}, {1, 1}};
    for (const auto& size : sizes) {
        std::string message = smallTerminalMessage(size[0], size[1]);
        ASSERT_FALSE(message.empty()) << size[0] << "x" << size[1];
        int lines = 0;
        std::size_t start = 0;
        for (;;) {
            std::size_t end = message.find("\r\n", start);
            std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
            EXPECT_LE(line.size(), static_cast<std::size_t>(size[0])) << size[0] << "x" << size[1] << ": " << line;
            ++lines;
            if (end == std::string::npos) break;
            start = end + 2;
        }
        EXPECT_LE(lines, size[1]) << size[0] << "x" << size[1];
    }
    EXPECT_NE(smallTerminalMessage(80, 24).find("80x25"), std::string::npos);
}

// Wherever there is room for it, the message says how to leave at once, for
// a reader who cannot make the terminal larger.
TEST(SmallTerminal, MessageSaysHowToLeave) {
    const int sizes[][2] = {{80, 24}, {79, 25}, {40, 10}, {20, 3}, {30, 1}, {16, 1}, {12, 1}, {8, 2}};
    for (const auto& size : sizes) {
        const std::string message = smallTerminalMessage(size[0], size[1]);
        std::string joined;
        for (char ch : message) {
            if (ch == '\r') continue;
            joined += ch == '\n' ? ' ' : ch;
        }
        EXPECT_NE(joined.find("Ctrl+C"), std::string::npos) << size[0] << "x" << size[1] << ": " << joined;
    }
    EXPECT_NE(smallTerminalMessage(80, 24).find("larger"), std::string::npos);
}

} // namespace

void PrintTo(const RenderOptions& o, std::ostream* os) { *os << optionsName(o); }

} // namespace zx

namespace zx {
namespace {

struct PaletteChoice {
    ColourDepth depth;
    const char* term;
    const char* tmux;
    PaletteControl control;
};

// The terminal's own colours are set only at 16 colours, and only where the
// terminal takes a palette sequence.
TEST(RendererColours, WhereThePaletteIsSet) {
    const char* const inTmux = "/tmp/tmux-0/default,1234,0";
    const PaletteChoice choices[] = {
        {ColourDepth::Colours16, nullptr, nullptr, PaletteControl::Osc4},
        {ColourDepth::Colours16, "rxvt", nullptr, PaletteControl::Osc4},
        {ColourDepth::Colours16, "screen", inTmux, PaletteControl::Osc4},
        {ColourDepth::Colours16, "linux", nullptr, PaletteControl::LinuxConsole},
        {ColourDepth::Colours16, "screen", nullptr, PaletteControl::None},
        {ColourDepth::Colours16, "ansi", nullptr, PaletteControl::None},
        {ColourDepth::Colours16, "vt100", nullptr, PaletteControl::None},
        {ColourDepth::Colours16, "dumb", nullptr, PaletteControl::None},
        {ColourDepth::Colours256, "xterm-256color", nullptr, PaletteControl::None},
        {ColourDepth::TrueColour, "linux", nullptr, PaletteControl::None},
    };
    for (const PaletteChoice& c : choices) {
        EXPECT_EQ(choosePaletteControl(c.depth, c.term, c.tmux), c.control)
            << static_cast<int>(c.depth) << " " << (c.term ? c.term : "(none)") << (c.tmux ? " in tmux" : "");
    }
}

// Each of the terminal's colours becomes the VGA colour the renderer sends
// it for: colour 3 (yellow) the VGA brown, colour 4 blue, 11 bright yellow
// (PC 14), 12 bright blue (PC 9); and the reset gives the terminal its own.
TEST(RendererColours, ThePaletteSequencesSetTheVgaColours) {
    const std::string osc = paletteSetting(PaletteControl::Osc4);
    EXPECT_EQ(osc.rfind("\x1b]4;0;rgb:00/00/00;1;rgb:aa/00/00;2;rgb:00/aa/00;3;rgb:aa/55/00;4;rgb:00/00/aa;", 0), 0u) << osc;
    EXPECT_NE(osc.find(";11;rgb:ff/ff/55;12;rgb:55/55/ff;"), std::string::npos) << osc;
    EXPECT_EQ(osc.substr(osc.size() - 18), ";15;rgb:ff/ff/ff\x1b\\");
    EXPECT_EQ(paletteReset(PaletteControl::Osc4), "\x1b]104\x1b\\");

    const std::string linux = paletteSetting(PaletteControl::LinuxConsole);
    EXPECT_EQ(linux.size(), 16u * 10u);
    EXPECT_NE(linux.find("\x1b]P3aa5500"), std::string::npos);
    EXPECT_NE(linux.find("\x1b]Pbffff55"), std::string::npos);
    EXPECT_EQ(paletteReset(PaletteControl::LinuxConsole), "\x1b]R");

    EXPECT_EQ(paletteSetting(PaletteControl::None), "");
    EXPECT_EQ(paletteReset(PaletteControl::None), "");
}

} // namespace
} // namespace zx
