// The renderer's pieces of output, each written once: the pen change, the
// cursor move, the erase, the run of characters, and the starts on a terminal
// whose content is not known. Each writes into a sink that either counts the
// bytes (planning, where the ways of drawing a screen are compared by length)
// or appends them (drawing), so what a plan counts is what is drawn.
#pragma once
#include <string>
#include <string_view>

#include "console/render_encoding.h"
#include "console/render_segments.h"
#include "console/screen_model.h"
#include "console/terminal_renderer.h"

namespace zx::render {

// The pieces below run hundreds of times for each render while it plans;
// inlined into the planner they cost what a hand-kept count would.
#define ZX_RENDER_PIECE [[gnu::always_inline]] inline

// For each row of a screen, the UTF-8 bytes of its cells before each column:
// what a counting sink needs to count a run of characters at once.
struct RowText {
    int utf8Before[ScreenRows][ScreenColumns + 1];
};
void measureRows(RowText& text, const ScreenModel& screen);

// Counts the bytes that would be written.
struct ByteCount {
    static constexpr bool CountsOnly = true;
    const RowText* rows = nullptr; // for cells(); not needed by the rest
    int bytes = 0;
    constexpr void put(char) { ++bytes; }
    constexpr void put(std::string_view s) { bytes += static_cast<int>(s.size()); }
    constexpr void put(const ColourForm& form) { bytes += form.length; }
    constexpr void repeat(char, int count) { bytes += count; }
    constexpr void number(int n) { bytes += digitCount(n); }
    void cells(int row, const Cell*, int begin, int end) {
        bytes += rows->utf8Before[row][end] - rows->utf8Before[row][begin];
    }
};

// Appends the bytes to a string.
struct ByteWriter {
    static constexpr bool CountsOnly = false;
    std::string& out;
    void put(char c) { out += c; }
    void put(std::string_view s) { out.append(s); }
    void put(const ColourForm& form) { out.append(form.text, form.length); }
    void repeat(char c, int count) { out.append(static_cast<std::size_t>(count), c); }
    void number(int n) { appendNumber(out, n); }
    void cells(int, const Cell* cells, int begin, int end) {
        const RenderTables& tables = renderTables();
        for (int col = begin; col < end; ++col) {
            const Utf8Form& form = tables.utf8[cells[col].ch];
            out.append(form.bytes, form.length);
        }
    }
};

// What a render writes first on a terminal whose content is not known:
// default colours, cursor shown, everything cleared, so that what lies beyond
// the 80x25 screen is the terminal's own again.
inline constexpr std::string_view FreshStart = "\x1b[0m\x1b[?25h\x1b[H\x1b[2J";
// Or, before clearing it in a background: the cursor shown and the default
// colours but that background (where the cursor is is then not known).
inline constexpr std::string_view ColouredStartHead = "\x1b[?25h\x1b[0;";
inline constexpr std::string_view ClearAll = "\x1b[2J";
inline constexpr std::string_view EraseToRowEnd = "\x1b[K";
inline constexpr std::string_view BlinkOn = "5";
inline constexpr std::string_view BlinkOff = "25";

// "\e[" n final, with n left out where it is 1.
template <class Sink> constexpr void csi(Sink& sink, int n, char final) {
    sink.put("\x1b[");
    if (n != 1) sink.number(n);
    sink.put(final);
}

// The length of csi(n, final).
constexpr int csiBytes(int n) {
    ByteCount count;
    csi(count, n, 'X');
    return count.bytes;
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

template <class Sink> constexpr void writeColumn(Sink& sink, ColumnForm form, int fromCol, int col) {
    switch (form) {
    case ColumnForm::Absolute: csi(sink, col + 1, 'G'); break;
    case ColumnForm::Forward: csi(sink, col - fromCol, 'C'); break;
    case ColumnForm::Backspaces: sink.repeat('\b', fromCol - col); break;
    case ColumnForm::Back: csi(sink, fromCol - col, 'D'); break;
    }
}

constexpr int columnBytes(ColumnForm form, int fromCol, int col) {
    ByteCount count;
    writeColumn(count, form, fromCol, col);
    return count.bytes;
}

// The column move to take: along the row where that is known and no longer
// than going to the column (not from after the last column, where terminals
// differ).
constexpr ColumnForm columnForm(int fromCol, int col) {
    if (fromCol < 0 || fromCol >= ScreenColumns) return ColumnForm::Absolute;
    const ColumnForm along = col > fromCol            ? ColumnForm::Forward
                             : fromCol - col <= 2 ? ColumnForm::Backspaces
                                                  : ColumnForm::Back;
    return columnBytes(along, fromCol, col) <= columnBytes(ColumnForm::Absolute, fromCol, col) ? along
                                                                                              : ColumnForm::Absolute;
}

// A move as chosen: its form, the column move within it (for Vertical), and
// its length.
struct MoveChoice {
    MoveForm form;
    ColumnForm column;
    int bytes;
};

template <class Sink>
constexpr void writeMove(Sink& sink, MoveForm form, ColumnForm column, int fromRow, int fromCol, int row, int col) {
    switch (form) {
    case MoveForm::Absolute:
        sink.put("\x1b[");
        if (row != 0 || col != 0) sink.number(row + 1);
        if (col != 0) {
            sink.put(';');
            sink.number(col + 1);
        }
        sink.put('H');
        return;
    case MoveForm::Vertical:
        if (row > fromRow) csi(sink, row - fromRow, 'B');
        if (row < fromRow) csi(sink, fromRow - row, 'A');
        writeColumn(sink, column, fromCol, col);
        return;
    case MoveForm::Down:
        sink.put('\r');
        sink.repeat('\n', row - fromRow);
        if (col > 0) csi(sink, col, 'C');
        return;
    }
}

constexpr int moveBytes(MoveForm form, ColumnForm column, int fromRow, int fromCol, int row, int col) {
    ByteCount count;
    writeMove(count, form, column, fromRow, fromCol, row, col);
    return count.bytes;
}

// The shortest of the moves from (fromRow, fromCol) to (row, col) that are
// sure; a row of -1 is not known.
ZX_RENDER_PIECE constexpr MoveChoice chooseMove(int fromRow, int fromCol, int row, int col) {
    const ColumnForm column = columnForm(fromCol, col);
    MoveChoice best{MoveForm::Absolute, column, moveBytes(MoveForm::Absolute, column, fromRow, fromCol, row, col)};
    if (fromRow < 0) return best;
    if (const int vertical = moveBytes(MoveForm::Vertical, column, fromRow, fromCol, row, col); vertical < best.bytes) {
        best = {MoveForm::Vertical, column, vertical};
    }
    // CR and line feeds: the row below exists, since the terminal has at
    // least 25 rows and row is one of them. (Where the terminal adds a CR
    // to each LF, the result is the same.)
    if (row >= fromRow && row - fromRow <= 3) {
        if (const int down = moveBytes(MoveForm::Down, column, fromRow, fromCol, row, col); down < best.bytes) {
            best = {MoveForm::Down, column, down};
        }
    }
    return best;
}

// Moves the cursor by the shortest sure way. A counting sink takes the
// length the choice has counted through the same writeMove.
template <class Sink> ZX_RENDER_PIECE void moveTo(Sink& sink, DrawState& at, int row, int col) {
    if (at.row == row && at.col == col) return;
    const MoveChoice move = chooseMove(at.row, at.col, row, col);
    if constexpr (Sink::CountsOnly) {
        sink.bytes += move.bytes;
    } else {
        writeMove(sink, move.form, move.column, at.row, at.col, row, col);
    }
    at.row = row;
    at.col = col;
}

constexpr int blinkOf(std::uint8_t attr) { return blinksIn(attr) ? 1 : 0; }

// Sets what the cell needs of the pen; a blank needs its background only.
template <class Sink> ZX_RENDER_PIECE void setPen(Sink& sink, DrawState& at, Cell cell, ColourDepth depth) {
    const bool blank = showsBackgroundOnly(cell);
    const int fg = foregroundOf(cell.attr);
    const int bg = backgroundOf(cell.attr);
    const int blink = blinkOf(cell.attr);
    const bool newFg = !blank && at.foreground != fg;
    const bool newBg = at.background != bg;
    const bool newBlink = !blank && at.blink != blink;
    if (!newFg && !newBg && !newBlink) return;
    sink.put("\x1b[");
    bool first = true;
    auto separate = [&] {
        if (!first) sink.put(';');
        first = false;
    };
    if (newFg) {
        separate();
        sink.put(colourForm(depth, true, fg));
        at.foreground = fg;
    }
    if (newBg) {
        separate();
        sink.put(colourForm(depth, false, bg));
        at.background = bg;
    }
    if (newBlink) {
        separate();
        sink.put(blink != 0 ? BlinkOn : BlinkOff);
        at.blink = blink;
    }
    sink.put('m');
}

// Puts the cells [begin, end) of a row that need one pen: set at the first
// cell, and at the first that is no blank (firstInk); the others need
// nothing new. The cursor is left after the last (ScreenColumns after the
// row's last column).
template <class Sink>
ZX_RENDER_PIECE void putRun(Sink& sink, DrawState& at, ColourDepth depth, int row, const Cell* cells, int begin, int end,
            int firstInk) {
    moveTo(sink, at, row, begin);
    setPen(sink, at, cells[begin], depth);
    if (firstInk < end) {
        sink.cells(row, cells, begin, firstInk);
        setPen(sink, at, cells[firstInk], depth);
        sink.cells(row, cells, firstInk, end);
    } else {
        sink.cells(row, cells, begin, end);
    }
    at.col = end;
}

// Erases count blanks of the cell's background from (row, col) on, leaving
// the cursor there; toEnd erases to the end of the row (count reaches it).
template <class Sink>
ZX_RENDER_PIECE void eraseRun(Sink& sink, DrawState& at, ColourDepth depth, int row, int col, int count, Cell cell, bool toEnd) {
    moveTo(sink, at, row, col);
    setPen(sink, at, cell, depth);
    if (toEnd) {
        sink.put(EraseToRowEnd);
    } else {
        csi(sink, count, 'X');
    }
}

template <class Sink>
ZX_RENDER_PIECE void drawSegment(Sink& sink, DrawState& at, ColourDepth depth, const ScreenModel& screen, int row,
                 const Segment& seg) {
    const Cell* cells = screen.cells[row];
    if (seg.erase) {
        eraseRun(sink, at, depth, row, seg.begin, seg.end - seg.begin, cells[seg.begin], seg.toEnd);
    } else {
        putRun(sink, at, depth, row, cells, seg.begin, seg.end, seg.firstInk);
    }
}

// Clears the whole terminal in the cell's background.
template <class Sink> void clearAll(Sink& sink, DrawState& at, ColourDepth depth, Cell cell) {
    setPen(sink, at, cell, depth);
    sink.put(ClearAll);
}

// The start on a terminal whose content is not known: cleared in the default
// colours, the cursor at the top left.
template <class Sink> void startFresh(Sink& sink, DrawState& at) {
    sink.put(FreshStart);
    at = DrawState{0, 0, -1, -1, 0};
}

// Or the default colours but the background, before clearAll in it; where the
// cursor is is not known then.
template <class Sink> void startColoured(Sink& sink, DrawState& at, ColourDepth depth, int background) {
    sink.put(ColouredStartHead);
    sink.put(colourForm(depth, false, background));
    sink.put('m');
    at = DrawState{-1, -1, -1, background, 0};
}

} // namespace zx::render
