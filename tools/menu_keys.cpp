/*
 * Finds the keys a menu screen names by looking at its finished cells, and separately traces cells
 * back to the bytes that wrote them. findNamedKeys goes down the screen row by row and looks for
 * marked letters, large letters and key names. Large letters are matched against LargeLetters
 * after glyphs() has turned it into CP437 bytes, the form the cells hold. cellSources replays a
 * text and records, for a cell, the offset of the byte printed there.
 */
#include "tools/menu_keys.h"

#include <cctype>

#include "console/ansi_console.h"
#include "console/cp437.h"
#include "console/stream_player.h"
#include "tools/text_checks.h"

namespace zx {

const LargeLetter LargeLetters[26] = {
    {'A', {"╔═╗", "╠═╣", "╩ ╩"}}, {'B', {"╦═╗", "╠═╣", "╩═╝"}}, {'C', {"╔═╗", "║  ", "╚═╝"}},
    {'D', {"╦═╗", "║ ║", "╩═╝"}}, {'E', {"╔══", "╠═ ", "╚══"}}, {'F', {"╔══", "╠═ ", "╩  "}},
    {'G', {"╔═╗", "║ ╦", "╚═╝"}}, {'H', {"╦ ╦", "╠═╣", "╩ ╩"}}, {'I', {"═╦═", " ║ ", "═╩═"}},
    {'J', {"  ╦", "  ║", "╚═╝"}}, {'K', {"╦╔═", "╠╩╗", "╩ ╩"}}, {'L', {"╦  ", "║  ", "╩═╝"}},
    {'M', {"╔╦╗", "║║║", "╩ ╩"}}, {'N', {"╔╗╦", "║║║", "╩╚╝"}}, {'O', {"╔═╗", "║ ║", "╚═╝"}},
    {'P', {"╔═╗", "╠═╝", "╩  "}}, {'Q', {"╔═╗", "║ ║", "╚═╬"}}, {'R', {"╦═╗", "╠╦╝", "╩╚═"}},
    {'S', {"╔═╗", "╚═╗", "╚═╝"}}, {'T', {"╔╦╗", " ║ ", " ╩ "}}, {'U', {"╦ ╦", "║ ║", "╚═╝"}},
    {'V', {"╦ ╦", "║ ║", "╚╦╝"}}, {'W', {"╦ ╦", "║║║", "╚╩╝"}}, {'X', {"╗ ╔", " ╬ ", "╝ ╚"}},
    {'Y', {"╦ ╦", "╚╦╝", " ╩ "}}, {'Z', {"══╗", "╔═╝", "╚══"}},
};

namespace {

constexpr std::uint8_t BarMark = 0xF0; // ≡

// Single and double line drawing: the characters a large letter is made of.
bool isLineDrawing(std::uint8_t ch) { return ch >= 0xB3 && ch <= 0xDA; }

struct Glyph {
    char letter;
    std::uint8_t cells[3][3]; // 0 where the glyph is blank
};

// Converted to CP437 so that a glyph can be compared with the screen byte for byte; a space
// becomes 0, the mark for a cell that must be free of line drawing.
std::vector<Glyph> glyphs() {
    std::vector<Glyph> out;
    for (const LargeLetter& l : LargeLetters) {
        Glyph g{l.letter, {}};
        for (int r = 0; r < 3; ++r) {
            std::string row = utf8ToCp437(l.rows[r]);
            for (std::size_t c = 0; c < 3 && c < row.size(); ++c)
                g.cells[r][c] = row[c] == ' ' ? 0 : static_cast<std::uint8_t>(row[c]);
        }
        out.push_back(g);
    }
    return out;
}

std::uint8_t foreground(const Cell& c) { return static_cast<std::uint8_t>(foregroundOf(c.attr)); }

// row and col are the top left cell; the caller keeps row + 2 and col + 2 on the screen.
bool matchesAt(const ScreenModel& s, const Glyph& g, int row, int col) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            std::uint8_t ch = s.cells[row + r][col + c].ch;
            // A blank in the glyph takes any character but line drawing; a drawn cell must match
            // exactly.
            if (g.cells[r][c] == 0 ? isLineDrawing(ch) : ch != g.cells[r][c]) return false;
        }
        // A letter stands apart from the lines around it.
        if (col > 0 && isLineDrawing(s.cells[row + r][col - 1].ch)) return false;
        if (col + 3 < ScreenColumns && isLineDrawing(s.cells[row + r][col + 3].ch)) return false;
    }
    return true;
}

bool isWordByte(std::uint8_t ch) { return std::isalnum(ch) != 0; }

// A whole word of the row equal to one of the key names, either case.
void findKeyNames(const ScreenModel& s, int row, std::vector<NamedKey>& out) {
    // Words are taken whole, so F10 or ESCAPE names no key here; a word ends with its row.
    int col = 0;
    while (col < ScreenColumns) {
        if (!isWordByte(s.cells[row][col].ch)) {
            ++col;
            continue;
        }
        int start = col;
        std::string word;
        while (col < ScreenColumns && isWordByte(s.cells[row][col].ch))
            word += static_cast<char>(std::toupper(s.cells[row][col++].ch));
        if (word == "ESC" || word == "F1") out.push_back({word, KeyForm::Named, {row, start}});
    }
}

} // namespace

std::vector<NamedKey> findNamedKeys(const ScreenModel& s) {
    static const std::vector<Glyph> font = glyphs();
    std::vector<NamedKey> out;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col + 2 < ScreenColumns; ++col) {
            const Cell& open = s.cells[row][col];
            const Cell& letter = s.cells[row][col + 1];
            const Cell& close = s.cells[row][col + 2];
            if (!std::isalpha(letter.ch)) continue;
            KeyForm form;
            if (open.ch == '[' && close.ch == ']') form = KeyForm::Bracketed;
            else if (open.ch == BarMark && close.ch == BarMark) form = KeyForm::Barred;
            else continue;
            // Both marks count: a letter that shares its colour with one of them is not apart.
            bool apart = foreground(letter) != foreground(open) && foreground(letter) != foreground(close);
            out.push_back({std::string(1, static_cast<char>(std::toupper(letter.ch))), form, {row, col + 1}, apart});
        }
        // Large letters need three rows, so the search stops at the third row from the bottom.
        // They come after the marked letters of the row where their top lies.
        if (row + 2 < ScreenRows) {
            for (int col = 0; col + 2 < ScreenColumns; ++col)
                for (const Glyph& g : font)
                    if (matchesAt(s, g, row, col)) out.push_back({std::string(1, g.letter), KeyForm::Large, {row, col}});
        }
        findKeyNames(s, row, out);
    }
    return out;
}

std::vector<long> cellSources(std::string_view bytes, ScreenModel& screen) {
    std::vector<long> source(ScreenRows * ScreenColumns, -1);
    StreamPlayer player;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Read before the byte is played, since printing moves the cursor on from the cell it
        // fills.
        Position before = player.screen.cursor;
        AnsiEvent event = playStreamByte(player, static_cast<unsigned char>(bytes[i]));
        // Once the screen scrolls, the cells no longer stand where they were written, so no more
        // offsets are taken. Row 2, column 5 is entry 165.
        if (event.kind == AnsiEventKind::Print && player.console.scrolls == 0)
            source[static_cast<std::size_t>(before.row * ScreenColumns + before.col)] = static_cast<long>(i);
    }
    screen = player.screen;
    return source;
}

} // namespace zx
