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
#include "console/terminal_renderer.h"
#include "console/vga_palette.h"
#include "console/window.h"

namespace zx {
namespace {

// An xterm-like terminal of 80x25, just what the renderer may send: CR, LF,
// Backspace, cursor position and moves, erase characters, erase display and
// renditions, with the deferred wrap after the last column.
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
    int cellsSent = 0; // characters written plus cells erased one by one
    int scrolls = 0;
    std::string faults; // anything the renderer should never send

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
                pen.fg = AnsiToPcColour[n - 30];
            } else if (n >= 90 && n <= 97) {
                pen.fg = AnsiToPcColour[n - 90] + 8;
            } else if (n >= 40 && n <= 47) {
                pen.bg = AnsiToPcColour[n - 40];
            } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                (n == 38 ? pen.fg : pen.bg) = pcColourOf(p[i + 2], p[i + 3], p[i + 4]);
                i += 4;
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
        ++cellsSent;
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
                case 'D': col = std::max(col - param(0, 1), 0); break;
                case 'X':
                    for (int i = 0; i < param(0, 1) && col + i < ScreenColumns; ++i) {
                        cells[row][col + i] = SimCell{U' ', -1, pen.bg, false};
                        ++cellsSent;
                    }
                    break;
                case 'J':
                    for (auto& r : cells)
                        for (SimCell& c : r) c = SimCell{U' ', -1, pen.bg, false};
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
    TerminalView view;
    SimTerminal terminal;
    const RenderOptions options = GetParam();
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
        const int before = terminal.cellsSent;
        terminal.play(r.out);
        ASSERT_EQ(terminal.differences(model), "") << "step " << step;
        ASSERT_EQ(terminal.faults, "") << "step " << step;
        ASSERT_EQ(terminal.scrolls, 0) << "step " << step;
        if (step > 0) {
            EXPECT_EQ(terminal.cellsSent - before, r.changed) << "step " << step;
        }
    }
}

std::string optionsName(const RenderOptions& o) {
    const char* depth = o.depth == ColourDepth::TrueColour ? "TrueColour"
                        : o.depth == ColourDepth::Colours256 ? "Colours256"
                                                              : "Colours16";
    return std::string(depth) + (o.eraseInColour ? "Erasing" : "WritingBlanks");
}

INSTANTIATE_TEST_SUITE_P(Options, RendererPlayed,
                         ::testing::Values(RenderOptions{ColourDepth::TrueColour, true},
                                           RenderOptions{ColourDepth::TrueColour, false},
                                           RenderOptions{ColourDepth::Colours16, true},
                                           RenderOptions{ColourDepth::Colours16, false}),
                         [](const auto& testCase) { return optionsName(testCase.param); });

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
    terminal.play(popUp.out);
    EXPECT_EQ(terminal.differences(model), "");

    ASSERT_TRUE(copyRectIn(model, box, saved));
    model.cursor = {24, 79};
    const int before = terminal.cellsSent;
    Rendered back = render(view, model, options);
    EXPECT_EQ(back.changed, 49 * 18);
    terminal.play(back.out);
    EXPECT_EQ(terminal.differences(model), "");
    EXPECT_EQ(terminal.cellsSent - before, 49 * 18);
    // The put-back cells go out in one run per row: 18 moves at most, no
    // cursor move inside a row.
    std::size_t moves = 0;
    for (std::size_t at = back.out.find("\x1b["); at != std::string::npos; at = back.out.find("\x1b[", at + 2)) {
        std::size_t end = back.out.find_first_of("HCD", at + 2);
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

} // namespace

void PrintTo(const RenderOptions& o, std::ostream* os) { *os << optionsName(o); }

} // namespace zx
