#include "console/terminal_renderer.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/vga_palette.h"

namespace zx {
namespace {

int blinkOf(std::uint8_t attr) { return blinksIn(attr) ? 1 : 0; }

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
    char text[12];
    for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
    out.append(text, static_cast<std::size_t>(count));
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

int digitCount(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4 + digitCount(n / 10000); }

// The length of what appendCsi appends.
int csiCost(int n) { return 3 + (n != 1 ? digitCount(n) : 0); }

// A CP437 character as UTF-8.
struct Utf8Form {
    char bytes[4];
    std::uint8_t length;
};

// A colour's parameters, as appendColour writes them.
struct ColourForm {
    char text[20];
    std::uint8_t length;
};

// Made once: what the renderer writes most, and its lengths, so that the
// ways of drawing a screen can be compared by length before any is written.
struct RenderTables {
    Utf8Form utf8[256];
    ColourForm colour[3][2][16]; // [depth][background][colour]
};

const RenderTables& renderTables() {
    static const RenderTables tables = [] {
        RenderTables t{};
        std::string s;
        for (int b = 0; b < 256; ++b) {
            s.clear();
            appendUtf8(s, cp437ToUnicode(static_cast<std::uint8_t>(b)));
            std::copy(s.begin(), s.end(), t.utf8[b].bytes);
            t.utf8[b].length = static_cast<std::uint8_t>(s.size());
        }
        for (int depth = 0; depth < 3; ++depth) {
            for (int background = 0; background < 2; ++background) {
                for (int colour = 0; colour < 16; ++colour) {
                    s.clear();
                    appendColour(s, background == 0, colour, static_cast<ColourDepth>(depth));
                    ColourForm& form = t.colour[depth][background][colour];
                    std::copy(s.begin(), s.end(), form.text);
                    form.length = static_cast<std::uint8_t>(s.size());
                }
            }
        }
        return t;
    }();
    return tables;
}

void appendTableColour(std::string& out, bool foreground, int colour, ColourDepth depth) {
    const ColourForm& form = renderTables().colour[static_cast<int>(depth)][foreground ? 0 : 1][colour];
    out.append(form.text, form.length);
}

// The ways of moving the cursor that are sure from where it is.
enum class MoveForm : std::uint8_t {
    Absolute, // to the row and column
    Vertical, // up or down in the column, then along the row
    Down,     // CR and line feeds, then forward
};

// How a column is reached from where the cursor is, along its row.
enum class ColumnForm : std::uint8_t {
    Absolute,   // to the column
    Forward,    // forward by count
    Backspaces, // one or two backspaces (or none)
    Back,       // back by count
};

ColumnForm columnForm(int fromCol, int col, int& cost) {
    cost = csiCost(col + 1);
    // From where the cursor is only when that is known (not after the last
    // column, where terminals differ).
    if (fromCol < 0 || fromCol >= ScreenColumns) return ColumnForm::Absolute;
    ColumnForm form = ColumnForm::Absolute;
    int along = 0;
    if (col > fromCol) {
        along = csiCost(col - fromCol);
        form = ColumnForm::Forward;
    } else if (fromCol - col <= 2) {
        along = fromCol - col;
        form = ColumnForm::Backspaces;
    } else {
        along = csiCost(fromCol - col);
        form = ColumnForm::Back;
    }
    if (along <= cost) {
        cost = along;
        return form;
    }
    return ColumnForm::Absolute;
}

// The shortest of the moves from (fromRow, fromCol) to (row, col), and its
// length; a row of -1 is not known.
MoveForm moveForm(int fromRow, int fromCol, int row, int col, int& cost) {
    cost = 3;
    if (row != 0 || col != 0) cost += digitCount(row + 1);
    if (col != 0) cost += 1 + digitCount(col + 1);
    if (fromRow < 0) return MoveForm::Absolute;
    MoveForm form = MoveForm::Absolute;
    int vertical = 0;
    columnForm(fromCol, col, vertical);
    if (row > fromRow) vertical += csiCost(row - fromRow);
    if (row < fromRow) vertical += csiCost(fromRow - row);
    if (vertical < cost) {
        cost = vertical;
        form = MoveForm::Vertical;
    }
    // CR and line feeds: the row below exists, since the terminal has at
    // least 25 rows and row is one of them. (Where the terminal adds a CR
    // to each LF, the result is the same.)
    if (row >= fromRow && row - fromRow <= 3) {
        const int down = 1 + (row - fromRow) + (col > 0 ? csiCost(col) : 0);
        if (down < cost) {
            cost = down;
            form = MoveForm::Down;
        }
    }
    return form;
}

void appendMove(std::string& out, int fromRow, int fromCol, int row, int col) {
    int cost = 0;
    switch (moveForm(fromRow, fromCol, row, col, cost)) {
    case MoveForm::Absolute:
        out += "\x1b[";
        if (row != 0 || col != 0) appendNumber(out, row + 1);
        if (col != 0) {
            out += ';';
            appendNumber(out, col + 1);
        }
        out += 'H';
        return;
    case MoveForm::Vertical: {
        if (row > fromRow) appendCsi(out, row - fromRow, 'B');
        if (row < fromRow) appendCsi(out, fromRow - row, 'A');
        int columnCost = 0;
        switch (columnForm(fromCol, col, columnCost)) {
        case ColumnForm::Absolute: appendCsi(out, col + 1, 'G'); break;
        case ColumnForm::Forward: appendCsi(out, col - fromCol, 'C'); break;
        case ColumnForm::Backspaces: out.append(static_cast<std::size_t>(fromCol - col), '\b'); break;
        case ColumnForm::Back: appendCsi(out, fromCol - col, 'D'); break;
        }
        return;
    }
    case MoveForm::Down:
        out += '\r';
        out.append(static_cast<std::size_t>(row - fromRow), '\n');
        if (col > 0) appendCsi(out, col, 'C');
        return;
    }
}

// What of the pen a cell needs changed, from the pen the terminal has.
struct PenChange {
    int fg;
    int bg;
    int blink;
    bool newFg;
    bool newBg;
    bool newBlink;
    bool any() const { return newFg || newBg || newBlink; }
};

PenChange penChange(int foreground, int background, int blink, Cell cell) {
    const bool blank = isBlank(cell);
    PenChange c{foregroundOf(cell.attr), backgroundOf(cell.attr), blinkOf(cell.attr), false, false, false};
    c.newFg = !blank && foreground != c.fg;
    c.newBg = background != c.bg;
    c.newBlink = !blank && blink != c.blink;
    return c;
}

constexpr char BlinkOn[] = "5";
constexpr char BlinkOff[] = "25";
constexpr char EraseToRowEnd[] = "\x1b[K";

// What a render writes first on a terminal whose content is not known:
// default colours, cursor shown, everything cleared, so that what lies beyond
// the 80x25 screen is the terminal's own again.
constexpr char FreshStart[] = "\x1b[0m\x1b[?25h\x1b[H\x1b[2J";
// Or, before clearing it in a background: the cursor shown and the default
// colours but that background (where the cursor is is then not known).
constexpr char ColouredStartHead[] = "\x1b[?25h\x1b[0;";
constexpr char ClearAll[] = "\x1b[2J";

struct Renderer {
    TerminalView& view;
    const RenderOptions& options;
    std::string& out;

    // Sets what the cell needs of the pen; a blank needs its background only.
    void setPen(Cell cell) {
        const PenChange change = penChange(view.foreground, view.background, view.blink, cell);
        if (!change.any()) return;
        out += "\x1b[";
        bool first = true;
        auto separate = [&] {
            if (!first) out += ';';
            first = false;
        };
        if (change.newFg) {
            separate();
            appendTableColour(out, true, change.fg, options.depth);
            view.foreground = change.fg;
        }
        if (change.newBg) {
            separate();
            appendTableColour(out, false, change.bg, options.depth);
            view.background = change.bg;
        }
        if (change.newBlink) {
            separate();
            out += change.blink != 0 ? BlinkOn : BlinkOff;
            view.blink = change.blink;
        }
        out += 'm';
    }

    void moveTo(int row, int col) {
        if (view.row == row && view.col == col) return;
        appendMove(out, view.row, view.col, row, col);
        view.row = row;
        view.col = col;
    }

    // Puts the cells [begin, end) of a row that need one pen: set at the
    // first cell, and at the first that is no blank (firstInk); the others
    // need nothing new.
    void putRun(int row, int begin, int end, int firstInk, const Cell* cells) {
        moveTo(row, begin);
        setPen(cells[begin]);
        const RenderTables& tables = renderTables();
        for (int col = begin; col < end; ++col) {
            if (col == firstInk) setPen(cells[col]);
            const Utf8Form& form = tables.utf8[cells[col].ch];
            out.append(form.bytes, form.length);
        }
        std::copy(cells + begin, cells + end, view.cells[row] + begin);
        view.col = end; // ScreenColumns after the last column
    }

    // Erases count blanks of the cell's background from the cursor on,
    // leaving the cursor where it is; toEnd erases to the end of the row
    // (count reaches it).
    void erase(int row, int col, int count, Cell cell, bool toEnd) {
        moveTo(row, col);
        setPen(cell);
        if (toEnd) {
            out += EraseToRowEnd;
        } else {
            appendCsi(out, count, 'X');
        }
        for (int i = 0; i < count; ++i) view.cells[row][col + i] = cell;
    }

    // Clears the whole terminal in the cell's background.
    void clearAll(Cell cell) {
        setPen(cell);
        out += ClearAll;
        for (auto& r : view.cells) std::fill(std::begin(r), std::end(r), cell);
        view.known = true;
    }
};

bool differs(const TerminalView& view, const ScreenModel& screen, int row, int col) {
    return !view.known || !looksSame(view.cells[row][col], screen.cells[row][col]);
}


// A piece of a row to send with one pen: cells [begin, end), put one by one
// or, for a run of blanks, erased at once (toEnd: the run reaches the end of
// the row and is erased to there). fg and blink are -1 where only blanks are
// in it (they show their background only).
struct Segment {
    int begin;
    int end;
    bool erase;
    bool toEnd;
    int fg;
    int bg;
    int blink;
    int firstInk; // the first cell that is no blank, or end
};

// Filled by rowSegments: only the first count items are set.
struct RowSegments {
    Segment items[ScreenColumns];
    int count;
};

// Cells the terminal shows right that may still be written, to spare a
// jump over them: blanks a clear has just put there in place of changed ones.
using FillMask = bool[ScreenRows][ScreenColumns];

// The changed cells of the row, left to right, in pieces of one pen each.
// Where fill is given, a piece goes on over a few cells it marks when the
// piece goes on after them: writing them is shorter than the jump.
void rowSegments(RowSegments& segments, const TerminalView& view, const ScreenModel& screen,
                 const RenderOptions& options, int row, const FillMask* fill) {
    const Cell* cells = screen.cells[row];
    // For each column: whether it differs; and from each column on, whether
    // anything differs, the run of blanks on one background that all need
    // sending, and how many cells differ if all of them to the end of the
    // row are blanks on one background (else -1).
    bool differsAt[ScreenColumns + 1];
    bool differsFrom[ScreenColumns + 1];
    int blanksFrom[ScreenColumns + 1];
    int blankEndFrom[ScreenColumns + 1];
    // From each changed blank: the blanks to send as one erase (0: none),
    // and whether the erase reaches the end of the row.
    int eraseRunAt[ScreenColumns + 1];
    bool eraseToEndAt[ScreenColumns + 1];
    differsAt[ScreenColumns] = false;
    differsFrom[ScreenColumns] = false;
    blanksFrom[ScreenColumns] = 0;
    blankEndFrom[ScreenColumns] = 0;
    eraseRunAt[ScreenColumns] = 0;
    eraseToEndAt[ScreenColumns] = false;
    const bool mayEraseToEnd = options.eraseInColour && options.screenFillsTerminal;
    const Cell* shown = view.cells[row];
    segments.count = 0;
    // A row the terminal shows as it is has nothing to send.
    if (view.known && std::equal(cells, cells + ScreenColumns, shown)) return;
    int nextBackground = -1; // of the cell right of col; none past the row's end
    for (int col = ScreenColumns - 1; col >= 0; --col) {
        const Cell now = cells[col];
        const Cell was = shown[col];
        const bool blank = isBlank(now);
        const int background = backgroundOf(now.attr);
        // As differs, spelled out: this is the renderer's innermost loop.
        const bool d = !view.known || (blank && isBlank(was) ? ((now.attr ^ was.attr) & BackgroundBits) != 0 : !(now == was));
        differsAt[col] = d;
        differsFrom[col] = d || differsFrom[col + 1];
        const bool sameBackground = background == nextBackground;
        nextBackground = background;
        blanksFrom[col] = d && blank ? 1 + (sameBackground ? blanksFrom[col + 1] : 0) : 0;
        const bool endBlank = blank && (col + 1 == ScreenColumns || sameBackground) && blankEndFrom[col + 1] >= 0;
        blankEndFrom[col] = endBlank ? blankEndFrom[col + 1] + (d ? 1 : 0) : -1;
        // From a changed blank, the rest of the row is erased at once where
        // it is all blanks of that background and more than "\e[K" of them
        // change. Else a blank run is sent as one erase when the erase and
        // the jump past it are shorter than the blanks (never for fewer
        // than four: an erase takes three bytes at least).
        eraseToEndAt[col] = mayEraseToEnd && blankEndFrom[col] > 3 && d;
        int run = 0;
        if (eraseToEndAt[col]) {
            run = ScreenColumns - col;
        } else if (options.eraseInColour && blanksFrom[col] >= 4) {
            const int blanks = blanksFrom[col];
            int cost = csiCost(blanks);
            if (differsFrom[col + blanks]) cost += csiCost(blanks);
            if (cost < blanks) run = blanks;
        }
        eraseRunAt[col] = run;
    }
    int col = 0;
    while (col < ScreenColumns) {
        if (!differsAt[col]) {
            ++col;
            continue;
        }
        Segment& seg = segments.items[segments.count++];
        seg = Segment{col, col, false, false, -1, backgroundOf(cells[col].attr), -1, col};
        if (const int run = eraseRunAt[col]; run > 0) {
            seg.erase = true;
            seg.toEnd = eraseToEndAt[col];
            seg.end = col + run;
            col += run;
            continue;
        }
        // Whether the changed cell at c can go on in this piece.
        auto continues = [&](int c) {
            const Cell cell = cells[c];
            if (backgroundOf(cell.attr) != seg.bg || (c > seg.begin && eraseRunAt[c] > 0)) return false;
            return isBlank(cell) || seg.fg < 0 ||
                   (seg.fg == foregroundOf(cell.attr) && seg.blink == blinkOf(cell.attr));
        };
        while (col < ScreenColumns) {
            if (!differsAt[col]) {
                int gapEnd = col;
                while (fill != nullptr && gapEnd < ScreenColumns && (*fill)[row][gapEnd] && !differsAt[gapEnd] &&
                       backgroundOf(cells[gapEnd].attr) == seg.bg) {
                    ++gapEnd;
                }
                const int gap = gapEnd - col;
                if (gap == 0 || gapEnd == ScreenColumns || !differsAt[gapEnd] || gap > csiCost(gap) ||
                    !continues(gapEnd)) {
                    break;
                }
                col = gapEnd;
            }
            if (!continues(col)) break;
            const Cell cell = cells[col];
            if (!isBlank(cell) && seg.fg < 0) {
                seg.fg = foregroundOf(cell.attr);
                seg.blink = blinkOf(cell.attr);
                seg.firstInk = col;
            }
            ++col;
        }
        seg.end = col;
        if (seg.fg < 0) seg.firstInk = col;
    }
}

void drawSegment(Renderer& r, const ScreenModel& screen, int row, const Segment& seg) {
    if (seg.erase) {
        r.erase(row, seg.begin, seg.end - seg.begin, screen.cells[row][seg.begin], seg.toEnd);
        return;
    }
    r.putRun(row, seg.begin, seg.end, seg.firstInk, screen.cells[row]);
}

// Where the terminal's cursor is and the pen it has: the part of a view
// that the ways of drawing leave differently.
struct DrawState {
    int row = -1;
    int col = -1;
    int foreground = -1;
    int background = -1;
    int blink = -1;
};

DrawState stateOf(const TerminalView& view) {
    return {view.row, view.col, view.foreground, view.background, view.blink};
}

// A segment's place in the order by pen: the background the terminal has
// first, then the others from 0 up; within a background the blanks, then the
// foreground the terminal has, then the others from 0 up; then by blink.
constexpr int PenRanks = 9 * 18 * 3;

int penRank(const Segment& s, const DrawState& at) {
    const int bgRank = s.bg == at.background ? 0 : 1 + s.bg;
    const int fgRank = s.fg < 0 ? 0 : (s.fg == at.foreground ? 1 : 2 + s.fg);
    return (bgRank * 18 + fgRank) * 3 + (s.blink + 1);
}

// A segment of a row, for drawing the whole screen in one order.
struct Placed {
    std::uint8_t row;
    std::uint8_t index;
};

constexpr int MaxSegments = ScreenRows * ScreenColumns;

// The segments of each row of the screen against what the view shows.
struct ScreenSegments {
    RowSegments rows[ScreenRows];
};

// Orders the segments by pen, keeping their order (left to right, top to
// bottom) within a pen.
// False when the order was so already.
bool sortByPen(Placed* order, int count, const ScreenSegments& segments, const DrawState& at) {
    if (count <= ScreenColumns) {
        // A row's few: sorted in place, equal ranks kept in order.
        int ranks[ScreenColumns];
        bool moved = false;
        for (int i = 0; i < count; ++i) {
            const Placed p = order[i];
            const int rank = penRank(segments.rows[p.row].items[p.index], at);
            int j = i;
            while (j > 0 && ranks[j - 1] > rank) {
                ranks[j] = ranks[j - 1];
                order[j] = order[j - 1];
                --j;
                moved = true;
            }
            ranks[j] = rank;
            order[j] = p;
        }
        return moved;
    }
    int starts[PenRanks + 1] = {};
    std::uint16_t ranks[MaxSegments];
    Placed sorted[MaxSegments];
    for (int i = 0; i < count; ++i) {
        const Placed p = order[i];
        ranks[i] = static_cast<std::uint16_t>(penRank(segments.rows[p.row].items[p.index], at));
        ++starts[ranks[i] + 1];
    }
    for (int r = 0; r < PenRanks; ++r) starts[r + 1] += starts[r];
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        const int to = starts[ranks[i]]++;
        sorted[to] = order[i];
        moved = moved || to != i;
    }
    std::copy(sorted, sorted + count, order);
    return moved;
}

// Byte counts of what the Renderer appends, worked out without appending:
// the ways of drawing a screen are compared by these, and only the shortest
// is then written.
struct CostModel {
    const RenderTables& tables;
    const RenderOptions& options;
    // For each row, the UTF-8 bytes of its cells before each column.
    int utf8Before[ScreenRows][ScreenColumns + 1];

    CostModel(const ScreenModel& screen, const RenderOptions& o) : tables(renderTables()), options(o) {
        for (int row = 0; row < ScreenRows; ++row) {
            utf8Before[row][0] = 0;
            for (int col = 0; col < ScreenColumns; ++col) {
                utf8Before[row][col + 1] = utf8Before[row][col] + tables.utf8[screen.cells[row][col].ch].length;
            }
        }
    }

    int colourCost(bool foreground, int colour) const {
        return tables.colour[static_cast<int>(options.depth)][foreground ? 0 : 1][colour].length;
    }

    // As Renderer::setPen.
    int pen(DrawState& at, Cell cell) const {
        const PenChange change = penChange(at.foreground, at.background, at.blink, cell);
        if (!change.any()) return 0;
        int cost = 3 - 1; // "\e[", "m", one ';' fewer than parts
        if (change.newFg) {
            cost += colourCost(true, change.fg) + 1;
            at.foreground = change.fg;
        }
        if (change.newBg) {
            cost += colourCost(false, change.bg) + 1;
            at.background = change.bg;
        }
        if (change.newBlink) {
            cost += static_cast<int>(change.blink != 0 ? sizeof BlinkOn : sizeof BlinkOff); // with its ';'
            at.blink = change.blink;
        }
        return cost;
    }

    // As Renderer::moveTo.
    static int move(DrawState& at, int row, int col) {
        if (at.row == row && at.col == col) return 0;
        int cost = 0;
        moveForm(at.row, at.col, row, col, cost);
        at.row = row;
        at.col = col;
        return cost;
    }

    // As drawSegment.
    int segment(DrawState& at, const ScreenModel& screen, int row, const Segment& seg) const {
        const Cell* cells = screen.cells[row];
        int cost = move(at, row, seg.begin) + pen(at, cells[seg.begin]);
        if (seg.erase) return cost + (seg.toEnd ? static_cast<int>(sizeof EraseToRowEnd - 1) : csiCost(seg.end - seg.begin));
        // The pen changes at the first cell, and at the first that is no
        // blank; every other cell of a segment needs nothing new.
        if (seg.firstInk < seg.end) cost += pen(at, cells[seg.firstInk]);
        at.col = seg.end;
        return cost + utf8Before[row][seg.end] - utf8Before[row][seg.begin];
    }
};

// One way of drawing the changed cells, chosen by its length before a byte
// is written: row after row (each row in its own order or one pen at a time,
// whichever is shorter), or the whole screen one pen at a time.
struct DrawPlan {
    bool byColour = false;
    bool rowByColour[ScreenRows] = {};
    std::uint8_t rowOrder[ScreenRows][ScreenColumns]; // where rowByColour
    Placed wholeOrder[MaxSegments];                   // where byColour
    int wholeCount = 0;
    int cost = 0;
};

void segmentScreen(ScreenSegments& out, const TerminalView& view, const ScreenModel& screen,
                   const RenderOptions& options, const FillMask* fill) {
    for (int row = 0; row < ScreenRows; ++row) rowSegments(out.rows[row], view, screen, options, row, fill);
}

// Works out the shorter way of drawing from the state, each way ending with
// the cursor where the screen has it.
void planDrawing(DrawPlan& plan, const ScreenSegments& segments, const ScreenModel& screen, const CostModel& costs,
                 const DrawState& start) {
    DrawState rows = start;
    int rowsCost = 0;
    Placed order[ScreenColumns];
    for (int row = 0; row < ScreenRows; ++row) {
        const RowSegments& r = segments.rows[row];
        plan.rowByColour[row] = false;
        if (r.count == 0) continue;
        DrawState inOrder = rows;
        int inOrderCost = 0;
        for (int i = 0; i < r.count; ++i) inOrderCost += costs.segment(inOrder, screen, row, r.items[i]);
        if (r.count > 2) {
            for (int i = 0; i < r.count; ++i) order[i] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(i)};
            // In the order it has already, by pen is the same drawing, and
            // only a shorter one is taken.
            if (!sortByPen(order, r.count, segments, rows)) {
                rowsCost += inOrderCost;
                rows = inOrder;
                continue;
            }
            DrawState grouped = rows;
            int groupedCost = 0;
            for (int i = 0; i < r.count; ++i) groupedCost += costs.segment(grouped, screen, row, r.items[order[i].index]);
            if (groupedCost < inOrderCost) {
                plan.rowByColour[row] = true;
                for (int i = 0; i < r.count; ++i) plan.rowOrder[row][i] = order[i].index;
                rowsCost += groupedCost;
                rows = grouped;
                continue;
            }
        }
        rowsCost += inOrderCost;
        rows = inOrder;
    }
    rowsCost += CostModel::move(rows, screen.cursor.row, screen.cursor.col);

    plan.wholeCount = 0;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int i = 0; i < segments.rows[row].count; ++i) {
            plan.wholeOrder[plan.wholeCount++] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(i)};
        }
    }
    const bool anyRowByColour = std::find(std::begin(plan.rowByColour), std::end(plan.rowByColour), true) !=
                                std::end(plan.rowByColour);
    // Already in order and every row drawn in its order: the same drawing.
    if (!sortByPen(plan.wholeOrder, plan.wholeCount, segments, start) && !anyRowByColour) {
        plan.byColour = false;
        plan.cost = rowsCost;
        return;
    }
    DrawState whole = start;
    int wholeCost = 0;
    for (int i = 0; i < plan.wholeCount; ++i) {
        const Placed p = plan.wholeOrder[i];
        wholeCost += costs.segment(whole, screen, p.row, segments.rows[p.row].items[p.index]);
    }
    wholeCost += CostModel::move(whole, screen.cursor.row, screen.cursor.col);

    plan.byColour = wholeCost < rowsCost;
    plan.cost = plan.byColour ? wholeCost : rowsCost;
}

// Draws the segments as the plan says, and the cursor where the screen has it.
void drawPlanned(TerminalView& view, const ScreenModel& screen, const RenderOptions& options,
                 const ScreenSegments& segments, const DrawPlan& plan, std::string& out) {
    Renderer r{view, options, out};
    if (plan.byColour) {
        for (int i = 0; i < plan.wholeCount; ++i) {
            const Placed p = plan.wholeOrder[i];
            drawSegment(r, screen, p.row, segments.rows[p.row].items[p.index]);
        }
    } else {
        for (int row = 0; row < ScreenRows; ++row) {
            const RowSegments& rs = segments.rows[row];
            for (int i = 0; i < rs.count; ++i) {
                drawSegment(r, screen, row, rs.items[plan.rowByColour[row] ? plan.rowOrder[row][i] : i]);
            }
        }
    }
    r.moveTo(screen.cursor.row, screen.cursor.col);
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


void renderScreen(TerminalView& view, const ScreenModel& screen, const RenderOptions& options,
                  std::string& out) {
    const CostModel costs(screen, options);
    // Drawn on what the terminal shows, after clearing it to the default
    // colours where that is not known.
    DrawState plainStart = stateOf(view);
    int plainCost = 0;
    if (!view.known) {
        plainStart = {0, 0, -1, -1, 0};
        plainCost = static_cast<int>(sizeof FreshStart - 1);
    }
    ScreenSegments plainSegments;
    segmentScreen(plainSegments, view, screen, options, nullptr);
    DrawPlan plain;
    planDrawing(plain, plainSegments, screen, costs, plainStart);
    plainCost += plain.cost;

    // Or the whole terminal cleared in the most common background and only
    // what differs from that drawn, where that is shorter and clears no cell
    // that stays as it is.
    const int bg = clearingBackground(view, screen, options);
    if (bg >= 0) {
        const Cell clearCell{' ', static_cast<std::uint8_t>(bg << BackgroundShift)};
        DrawState clearedStart = stateOf(view);
        int clearedCost = 0;
        if (!view.known) {
            clearedStart = {-1, -1, -1, bg, 0};
            clearedCost = static_cast<int>(sizeof ColouredStartHead - 1) + costs.colourCost(false, bg) + 1;
        }
        clearedCost += costs.pen(clearedStart, clearCell) + static_cast<int>(sizeof ClearAll - 1);
        // The blanks the clear puts in place of changed cells may be written
        // again where that spares a jump.
        FillMask fill;
        for (int row = 0; row < ScreenRows; ++row) {
            for (int col = 0; col < ScreenColumns; ++col) fill[row][col] = differs(view, screen, row, col);
        }
        TerminalView clearedView;
        clearedView.known = true;
        for (auto& r : clearedView.cells) std::fill(std::begin(r), std::end(r), clearCell);
        ScreenSegments clearedSegments;
        segmentScreen(clearedSegments, clearedView, screen, options, &fill);
        DrawPlan cleared;
        planDrawing(cleared, clearedSegments, screen, costs, clearedStart);
        clearedCost += cleared.cost;
        if (clearedCost < plainCost) {
            out.reserve(out.size() + static_cast<std::size_t>(clearedCost));
            if (!view.known) {
                out += ColouredStartHead;
                appendColour(out, false, bg, options.depth);
                out += 'm';
                view.row = -1;
                view.col = -1;
                view.foreground = -1;
                view.background = bg;
                view.blink = 0;
            }
            Renderer{view, options, out}.clearAll(clearCell);
            drawPlanned(view, screen, options, clearedSegments, cleared, out);
            view.known = true;
            return;
        }
    }
    out.reserve(out.size() + static_cast<std::size_t>(plainCost));
    if (!view.known) {
        out += FreshStart;
        view.row = 0;
        view.col = 0;
        view.foreground = -1;
        view.background = -1;
        view.blink = 0;
    }
    drawPlanned(view, screen, options, plainSegments, plain, out);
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

} // namespace zx
