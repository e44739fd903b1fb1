#include "console/terminal_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/vga_palette.h"

namespace zx {
namespace {

int foregroundOf(std::uint8_t attr) { return attr & 0x0F; }
int backgroundOf(std::uint8_t attr) { return (attr >> 4) & 0x07; }
int blinkOf(std::uint8_t attr) { return (attr & BlinkBit) != 0 ? 1 : 0; }

// A cell that shows a plain blank: only its background can be seen.
bool isBlank(Cell c) { return c.ch == ' ' || c.ch == 0; }

bool looksSame(Cell a, Cell b) {
    if (isBlank(a) && isBlank(b)) return backgroundOf(a.attr) == backgroundOf(b.attr);
    return a == b;
}

void appendNumber(std::string& out, int n) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) out += digits[--count];
}

// "\e[" n final, with n left out where it is 1.
void appendCsi(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) appendNumber(out, n);
    out += final;
}

struct PaletteCodes {
    int xterm[16];
};

const PaletteCodes& paletteCodes() {
    static const PaletteCodes codes = [] {
        PaletteCodes c{};
        for (int i = 0; i < 16; ++i) c.xterm[i] = nearestXterm256(VgaPalette[i]);
        return c;
    }();
    return codes;
}

void appendColour(std::string& out, bool foreground, int colour, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::Colours16:
        if (foreground) {
            appendNumber(out, (colour < 8 ? 30 : 90) + PcToAnsiColour[colour & 7]);
        } else {
            appendNumber(out, 40 + PcToAnsiColour[colour & 7]);
        }
        break;
    case ColourDepth::Colours256:
        out += foreground ? "38;5;" : "48;5;";
        appendNumber(out, paletteCodes().xterm[colour]);
        break;
    case ColourDepth::TrueColour: {
        const Rgb& rgb = VgaPalette[colour];
        out += foreground ? "38;2;" : "48;2;";
        appendNumber(out, rgb.r);
        out += ';';
        appendNumber(out, rgb.g);
        out += ';';
        appendNumber(out, rgb.b);
        break;
    }
    }
}

struct Renderer {
    TerminalView& view;
    const RenderOptions& options;
    std::string& out;

    // Sets what the cell needs of the pen; a blank needs its background only.
    void setPen(Cell cell) {
        const bool blank = isBlank(cell);
        const int fg = foregroundOf(cell.attr);
        const int bg = backgroundOf(cell.attr);
        const int blink = blinkOf(cell.attr);
        const bool newFg = !blank && view.foreground != fg;
        const bool newBg = view.background != bg;
        const bool newBlink = !blank && view.blink != blink;
        if (!newFg && !newBg && !newBlink) return;
        out += "\x1b[";
        bool first = true;
        auto separate = [&] {
            if (!first) out += ';';
            first = false;
        };
        if (newFg) {
            separate();
            appendColour(out, true, fg, options.depth);
            view.foreground = fg;
        }
        if (newBg) {
            separate();
            appendColour(out, false, bg, options.depth);
            view.background = bg;
        }
        if (newBlink) {
            separate();
            out += blink != 0 ? "5" : "25";
            view.blink = blink;
        }
        out += 'm';
    }

    // The shortest of the moves that are sure from where the cursor is.
    std::string movement(int row, int col) const {
        std::string best = "\x1b[";
        if (row != 0 || col != 0) appendNumber(best, row + 1);
        if (col != 0) {
            best += ';';
            appendNumber(best, col + 1);
        }
        best += 'H';
        if (view.row < 0) return best;
        auto consider = [&](const std::string& candidate) {
            if (candidate.size() < best.size()) best = candidate;
        };
        // To the column: absolute, or from where the cursor is when that is
        // known (not after the last column, where terminals differ).
        const bool colKnown = view.col >= 0 && view.col < ScreenColumns;
        auto toColumn = [&](std::string& m) {
            std::string shortest;
            appendCsi(shortest, col + 1, 'G');
            if (colKnown) {
                std::string along;
                if (col > view.col) {
                    appendCsi(along, col - view.col, 'C');
                } else if (view.col - col <= 2) {
                    along.assign(static_cast<std::size_t>(view.col - col), '\b');
                } else {
                    appendCsi(along, view.col - col, 'D');
                }
                if (along.size() <= shortest.size()) shortest = along;
            }
            m += shortest;
        };
        // Up or down in the column, then along the row.
        std::string vertical;
        if (row > view.row) appendCsi(vertical, row - view.row, 'B');
        if (row < view.row) appendCsi(vertical, view.row - row, 'A');
        toColumn(vertical);
        consider(vertical);
        // CR and line feeds: the row below exists, since the terminal has at
        // least 25 rows and row is one of them. (Where the terminal adds a CR
        // to each LF, the result is the same.)
        if (row >= view.row && row - view.row <= 3) {
            std::string down = "\r";
            down.append(static_cast<std::size_t>(row - view.row), '\n');
            if (col > 0) appendCsi(down, col, 'C');
            consider(down);
        }
        return best;
    }

    void moveTo(int row, int col) {
        if (view.row == row && view.col == col) return;
        out += movement(row, col);
        view.row = row;
        view.col = col;
    }

    void put(int row, int col, Cell cell) {
        moveTo(row, col);
        setPen(cell);
        appendUtf8(out, cp437ToUnicode(cell.ch));
        view.cells[row][col] = cell;
        ++view.col; // ScreenColumns after the last column
    }

    // Erases count blanks of the cell's background from the cursor on,
    // leaving the cursor where it is; toEnd erases to the end of the row
    // (count reaches it).
    void erase(int row, int col, int count, Cell cell, bool toEnd) {
        moveTo(row, col);
        setPen(cell);
        if (toEnd) {
            out += "\x1b[K";
        } else {
            appendCsi(out, count, 'X');
        }
        for (int i = 0; i < count; ++i) view.cells[row][col + i] = cell;
    }

    // Clears the whole terminal in the cell's background.
    void clearAll(Cell cell) {
        setPen(cell);
        out += "\x1b[2J";
        for (auto& r : view.cells) std::fill(std::begin(r), std::end(r), cell);
        view.known = true;
    }
};

bool differs(const TerminalView& view, const ScreenModel& screen, int row, int col) {
    return !view.known || !looksSame(view.cells[row][col], screen.cells[row][col]);
}

std::size_t csiLength(int n) {
    std::string s;
    appendCsi(s, n, 'X');
    return s.size();
}

// A piece of a row to send with one pen: cells [begin, end), put one by one
// or, for a run of blanks, erased at once (toEnd: the run reaches the end of
// the row and is erased to there). fg and blink are -1 where only blanks are
// in it (they show their background only).
struct Segment {
    int begin = 0;
    int end = 0;
    bool erase = false;
    bool toEnd = false;
    int fg = -1;
    int bg = 0;
    int blink = -1;
};

struct RowSegments {
    Segment items[ScreenColumns];
    int count = 0;
};

// Cells the terminal shows right that may still be written, to spare a
// jump over them: blanks a clear has just put there in place of changed ones.
using FillMask = bool[ScreenRows][ScreenColumns];

// The changed cells of the row, left to right, in pieces of one pen each.
// Where fill is given, a piece goes on over a few cells it marks when the
// piece goes on after them: writing them is shorter than the jump.
RowSegments rowSegments(const TerminalView& view, const ScreenModel& screen, const RenderOptions& options, int row,
                        const FillMask* fill) {
    const Cell* cells = screen.cells[row];
    // From each column on: whether anything differs, and the run of blanks
    // on one background that all need sending.
    // Also, from each column on, how many cells differ if all of them to the
    // end of the row are blanks on one background (else -1).
    bool differsFrom[ScreenColumns + 1];
    int blanksFrom[ScreenColumns + 1];
    int blankEndFrom[ScreenColumns + 1];
    differsFrom[ScreenColumns] = false;
    blanksFrom[ScreenColumns] = 0;
    blankEndFrom[ScreenColumns] = 0;
    for (int col = ScreenColumns - 1; col >= 0; --col) {
        const bool d = differs(view, screen, row, col);
        differsFrom[col] = d || differsFrom[col + 1];
        const bool sameBackground =
            col + 1 < ScreenColumns && backgroundOf(cells[col + 1].attr) == backgroundOf(cells[col].attr);
        blanksFrom[col] = d && isBlank(cells[col]) ? 1 + (sameBackground ? blanksFrom[col + 1] : 0) : 0;
        const bool endBlank = isBlank(cells[col]) && (col + 1 == ScreenColumns || sameBackground) &&
                              blankEndFrom[col + 1] >= 0;
        blankEndFrom[col] = endBlank ? blankEndFrom[col + 1] + (d ? 1 : 0) : -1;
    }
    // From a changed blank, the rest of the row is erased at once where it
    // is all blanks of that background and more than "\e[K" of them change.
    auto eraseToEnd = [&](int col) {
        return options.eraseInColour && options.screenFillsTerminal && blankEndFrom[col] > 3 &&
               differs(view, screen, row, col);
    };
    // A blank run is sent as one erase when the erase and the jump past it
    // are shorter than the blanks.
    auto eraseRun = [&](int col) {
        if (eraseToEnd(col)) return ScreenColumns - col;
        const int run = blanksFrom[col];
        if (!options.eraseInColour || run == 0) return 0;
        std::size_t cost = csiLength(run);
        if (differsFrom[col + run]) cost += csiLength(run);
        return cost < static_cast<std::size_t>(run) ? run : 0;
    };
    RowSegments segments;
    int col = 0;
    while (col < ScreenColumns) {
        if (!differs(view, screen, row, col)) {
            ++col;
            continue;
        }
        Segment& seg = segments.items[segments.count++];
        seg.begin = col;
        seg.bg = backgroundOf(cells[col].attr);
        if (int run = eraseRun(col); run > 0) {
            seg.erase = true;
            seg.toEnd = eraseToEnd(col);
            seg.end = col + run;
            col += run;
            continue;
        }
        // Whether the changed cell at c can go on in this piece.
        auto continues = [&](int c) {
            const Cell cell = cells[c];
            if (backgroundOf(cell.attr) != seg.bg || (c > seg.begin && eraseRun(c) > 0)) return false;
            return isBlank(cell) || seg.fg < 0 ||
                   (seg.fg == foregroundOf(cell.attr) && seg.blink == blinkOf(cell.attr));
        };
        while (col < ScreenColumns) {
            if (!differs(view, screen, row, col)) {
                int gapEnd = col;
                while (fill != nullptr && gapEnd < ScreenColumns && (*fill)[row][gapEnd] &&
                       !differs(view, screen, row, gapEnd) && backgroundOf(cells[gapEnd].attr) == seg.bg) {
                    ++gapEnd;
                }
                const int gap = gapEnd - col;
                if (gap == 0 || gapEnd == ScreenColumns || !differs(view, screen, row, gapEnd) ||
                    static_cast<std::size_t>(gap) > csiLength(gap) || !continues(gapEnd)) {
                    break;
                }
                col = gapEnd;
            }
            if (!continues(col)) break;
            const Cell cell = cells[col];
            if (!isBlank(cell) && seg.fg < 0) {
                seg.fg = foregroundOf(cell.attr);
                seg.blink = blinkOf(cell.attr);
            }
            ++col;
        }
        seg.end = col;
    }
    return segments;
}

void drawSegment(Renderer& r, const ScreenModel& screen, int row, const Segment& seg) {
    if (seg.erase) {
        r.erase(row, seg.begin, seg.end - seg.begin, screen.cells[row][seg.begin], seg.toEnd);
        return;
    }
    for (int col = seg.begin; col < seg.end; ++col) r.put(row, col, screen.cells[row][col]);
}

// The segments grouped by pen: the background the terminal has first, and
// within a background the blanks, then the foreground it has, then the
// rest; left to right inside each group. Ends with -1 when shorter than the
// row.
std::array<int, ScreenColumns + 1> colourOrder(const RowSegments& segments, const TerminalView& view) {
    std::array<int, ScreenColumns + 1> order;
    order.fill(-1);
    for (int i = 0; i < segments.count; ++i) order[static_cast<std::size_t>(i)] = i;
    auto key = [&](int i) {
        const Segment& s = segments.items[i];
        return std::array<int, 6>{s.bg != view.background, s.bg, s.fg >= 0, s.fg != view.foreground, s.fg, s.blink};
    };
    std::stable_sort(order.begin(), order.begin() + segments.count, [&](int a, int b) { return key(a) < key(b); });
    return order;
}

// The part of the view one row's drawing changes, to try a row two ways.
struct RowState {
    Cell cells[ScreenColumns];
    int row, col, foreground, background, blink;
};

RowState saveRow(const TerminalView& view, int row) {
    RowState state{};
    std::copy(std::begin(view.cells[row]), std::end(view.cells[row]), state.cells);
    state.row = view.row;
    state.col = view.col;
    state.foreground = view.foreground;
    state.background = view.background;
    state.blink = view.blink;
    return state;
}

void restoreRow(TerminalView& view, int row, const RowState& state) {
    std::copy(std::begin(state.cells), std::end(state.cells), view.cells[row]);
    view.row = state.row;
    view.col = state.col;
    view.foreground = state.foreground;
    view.background = state.background;
    view.blink = state.blink;
}

// Draws the changed cells row after row. Where colours change often along
// a row, the row is drawn one colour at a time with jumps between its
// pieces, if that is shorter (24-bit colour sequences cost more than a
// cursor jump).
void drawByRows(TerminalView& view, const ScreenModel& screen, const RenderOptions& options, const FillMask* fill,
                std::string& out) {
    for (int row = 0; row < ScreenRows; ++row) {
        RowSegments segments = rowSegments(view, screen, options, row, fill);
        if (segments.count == 0) continue;
        const RowState start = saveRow(view, row);
        std::string inOrder;
        Renderer left{view, options, inOrder};
        for (int i = 0; i < segments.count; ++i) drawSegment(left, screen, row, segments.items[i]);
        if (segments.count > 2) {
            const RowState afterInOrder = saveRow(view, row);
            restoreRow(view, row, start);
            std::string byColour;
            Renderer grouped{view, options, byColour};
            for (int i : colourOrder(segments, view)) {
                if (i < 0) break;
                drawSegment(grouped, screen, row, segments.items[i]);
            }
            if (byColour.size() < inOrder.size()) {
                out += byColour;
                continue;
            }
            restoreRow(view, row, afterInOrder);
        }
        out += inOrder;
    }
}

// Draws the changed cells of the whole screen one pen at a time, top to
// bottom within each.
void drawByColour(TerminalView& view, const ScreenModel& screen, const RenderOptions& options, const FillMask* fill,
                  std::string& out) {
    struct Placed {
        int row;
        Segment segment;
    };
    std::vector<Placed> all;
    for (int row = 0; row < ScreenRows; ++row) {
        RowSegments segments = rowSegments(view, screen, options, row, fill);
        for (int i = 0; i < segments.count; ++i) all.push_back({row, segments.items[i]});
    }
    auto key = [&](const Placed& p) {
        const Segment& s = p.segment;
        return std::array<int, 6>{s.bg != view.background, s.bg, s.fg >= 0, s.fg != view.foreground, s.fg, s.blink};
    };
    std::stable_sort(all.begin(), all.end(), [&](const Placed& a, const Placed& b) { return key(a) < key(b); });
    Renderer r{view, options, out};
    for (const Placed& p : all) drawSegment(r, screen, p.row, p.segment);
}

// Draws what differs, row by row or the whole screen one colour at a time,
// whichever is shorter; each ends with the cursor where the screen has it.
void drawChanges(TerminalView& view, const ScreenModel& screen, const RenderOptions& options, const FillMask* fill,
                 std::string& out) {
    const TerminalView before = view;
    std::string rowByRow;
    drawByRows(view, screen, options, fill, rowByRow);
    Renderer{view, options, rowByRow}.moveTo(screen.cursor.row, screen.cursor.col);
    const TerminalView afterRows = view;
    view = before;
    std::string byColour;
    drawByColour(view, screen, options, fill, byColour);
    Renderer{view, options, byColour}.moveTo(screen.cursor.row, screen.cursor.col);
    if (byColour.size() < rowByRow.size()) {
        out += byColour;
    } else {
        view = afterRows;
        out += rowByRow;
    }
}

// The background to clear the whole terminal in before drawing, or -1 where
// that is not to be tried: the most common one of the screen's blanks, where
// every cell that is not such a blank is to be sent anyway.
int clearingBackground(const TerminalView& view, const ScreenModel& screen, const RenderOptions& options) {
    if (!options.eraseInColour || !options.screenFillsTerminal) return -1;
    int count[8] = {};
    for (const auto& r : screen.cells) {
        for (Cell c : r) {
            if (isBlank(c)) ++count[backgroundOf(c.attr)];
        }
    }
    const int bg = static_cast<int>(std::max_element(std::begin(count), std::end(count)) - std::begin(count));
    if (count[bg] == 0) return -1;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col < ScreenColumns; ++col) {
            const Cell c = screen.cells[row][col];
            if (!(isBlank(c) && backgroundOf(c.attr) == bg) && !differs(view, screen, row, col)) return -1;
        }
    }
    return bg;
}

} // namespace

ColourDepth chooseColourDepth(const char* colorterm, const char* term) {
    if (colorterm != nullptr &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
        return ColourDepth::TrueColour;
    }
    if (term != nullptr && (std::strstr(term, "256color") != nullptr || std::strncmp(term, "xterm", 5) == 0)) {
        return ColourDepth::Colours256;
    }
    return ColourDepth::Colours16;
}

bool erasesInColour(const char* term, const char* tmux) {
    bool screenProgram = term != nullptr && std::strncmp(term, "screen", 6) == 0;
    bool inTmux = tmux != nullptr && *tmux != '\0';
    return !screenProgram || inTmux;
}

void renderScreen(TerminalView& view, const ScreenModel& screen, const RenderOptions& options,
                  std::string& out) {
    const TerminalView before = view;
    std::string drawn;
    if (!view.known) {
        // Default colours, cursor shown, everything cleared: what lies beyond
        // the 80x25 screen is the terminal's own again.
        drawn = "\x1b[0m\x1b[?25h\x1b[H\x1b[2J";
        view.row = 0;
        view.col = 0;
        view.foreground = -1;
        view.background = -1;
        view.blink = 0;
    }
    drawChanges(view, screen, options, nullptr, drawn);
    // Or the whole terminal cleared in the most common background and only
    // what differs from that drawn, where that is shorter and clears no cell
    // that stays as it is.
    if (const int bg = clearingBackground(before, screen, options); bg >= 0) {
        const TerminalView afterDrawn = view;
        view = before;
        std::string cleared;
        if (!view.known) {
            // Cursor shown, default colours but the background; where the
            // cursor is is not known.
            cleared = "\x1b[?25h\x1b[0;";
            appendColour(cleared, false, bg, options.depth);
            cleared += 'm';
            view.row = -1;
            view.col = -1;
            view.foreground = -1;
            view.background = bg;
            view.blink = 0;
        }
        // The blanks the clear puts in place of changed cells may be written
        // again where that spares a jump.
        FillMask fill;
        for (int row = 0; row < ScreenRows; ++row) {
            for (int col = 0; col < ScreenColumns; ++col) fill[row][col] = differs(view, screen, row, col);
        }
        Renderer{view, options, cleared}.clearAll(Cell{' ', static_cast<std::uint8_t>(bg << 4)});
        drawChanges(view, screen, options, &fill, cleared);
        if (cleared.size() < drawn.size()) {
            drawn.swap(cleared);
        } else {
            view = afterDrawn;
        }
    }
    out += drawn;
    view.known = true;
}

int changedCells(const TerminalView& view, const ScreenModel& screen) {
    int count = 0;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col < ScreenColumns; ++col) {
            if (differs(view, screen, row, col)) ++count;
        }
    }
    return count;
}

std::string smallTerminalMessage(int columns, int rows) {
    if (columns < 1 || rows < 1) return {};
    std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    // What to do, and how to leave now for a reader who cannot resize: the
    // longest of these that fits.
    const std::string texts[] = {
        "Zembrowix Magazine needs a terminal of at least 80x25; this one is " + size +
            ". Make the window larger and the magazine comes back where you left it. "
            "To quit now, press Ctrl+C.",
        "Make the terminal at least 80x25, or press Ctrl+C to quit.",
        "Needs 80x25. Ctrl+C quits",
        "80x25, or Ctrl+C",
        "Ctrl+C quits",
    };
    // Words put into lines of at most columns characters; a word longer than
    // a line is cut.
    auto wrap = [columns](std::string_view text) {
        std::string lines;
        std::size_t width = 0;
        int count = 1;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find(' ', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view word = text.substr(pos, end - pos);
            if (word.size() > static_cast<std::size_t>(columns)) word = word.substr(0, static_cast<std::size_t>(columns));
            if (width > 0 && width + 1 + word.size() > static_cast<std::size_t>(columns)) {
                lines += "\r\n";
                ++count;
                width = 0;
            }
            if (width > 0) {
                lines += ' ';
                ++width;
            }
            lines += word;
            width += word.size();
            pos = end + 1;
        }
        return std::pair<std::string, int>{lines, count};
    };
    for (const std::string& text : texts) {
        auto [lines, count] = wrap(text);
        if (count <= rows) return lines;
    }
    return texts[4].substr(0, static_cast<std::size_t>(columns));
}

} // namespace zx
