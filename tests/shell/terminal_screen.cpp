/*
 * Compares what a terminal shows after a run of bytes with the screen the console model holds.
 * Terminal bytes are played into a libvterm emulator, stream bytes into a StreamPlayer, and the
 * two grids are then read cell by cell. The free functions build a fresh terminal or player on
 * each call, so they need the bytes from the start of the run, not just the latest part.
 */
#include "tests/shell/terminal_screen.h"

#include <vterm.h>

#include <cstdio>

#include "console/cp437.h"
#include "console/stream_player.h"
#include "console/vga_palette.h"

namespace zx::testing {
namespace {

// The colour is a by-value copy because libvterm converts it in place; indexed and default colours
// come out as plain RGB, ready to compare with the palette.
Rgb rgbOf(VTermScreen* screen, VTermColor colour) {
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return Rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

std::string describeRgb(Rgb c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

} // namespace

ScreenModel consoleAfter(std::string_view streamBytes) {
    StreamPlayer player;
    playStream(player, streamBytes);
    return player.screen;
}

PlayedTerminal::PlayedTerminal() {
    // Rows come before columns here. Obtaining the screen below also creates it, which has to
    // happen before any bytes are played or they would not reach its cells.
    vt = vterm_new(ScreenRows, ScreenColumns);
    vterm_set_utf8(vt, 1);
    vterm_screen_reset(vterm_obtain_screen(vt), 1);
}

// Frees the screen and state layers too, so pointers obtained from vt must not outlive this
// object.
PlayedTerminal::~PlayedTerminal() { vterm_free(vt); }

// The parser keeps its state between calls, so an escape sequence may be split across two of them.
void PlayedTerminal::play(std::string_view terminalBytes) {
    vterm_input_write(vt, terminalBytes.data(), terminalBytes.size());
}

std::string terminalDifferences(std::string_view terminalBytes, const ScreenModel& expected, int limit) {
    PlayedTerminal terminal;
    terminal.play(terminalBytes);
    return terminal.differences(expected, limit);
}

std::string terminalText(std::string_view terminalBytes) {
    PlayedTerminal terminal;
    terminal.play(terminalBytes);
    return terminal.text();
}

std::string PlayedTerminal::text() const {
    VTermScreen* screen = vterm_obtain_screen(vt);
    std::string shown;
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col < ScreenColumns; ++col) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
            // A cell never written holds 0 and reads as a space. One byte per cell keeps columns
            // aligned.
            const std::uint32_t c = cell.chars[0] == 0 ? U' ' : cell.chars[0];
            shown += c < 0x80 ? static_cast<char>(c) : '?';
        }
        shown += '\n';
    }
    return shown;
}

std::string PlayedTerminal::differences(const ScreenModel& expected, int limit) const {
    VTermScreen* screen = vterm_obtain_screen(vt);
    std::string report;
    int found = 0;
    auto note = [&](const std::string& line) {
        // Differences past the limit are still counted: five with a limit of 2 give two lines and
        // "... 3 more".
        if (found++ < limit) report += line + "\n";
    };
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col < ScreenColumns; ++col) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
            const Cell want = expected.cells[row][col];
            const char32_t wantChar = cp437ToUnicode(want.ch);
            const char32_t gotChar = cell.chars[0] == 0 ? U' ' : cell.chars[0];
            const Rgb wantFg = VgaPalette[want.attr & 0x0F];
            // The mask drops the attribute's top bit: 0x9E gives background 1 and foreground 14.
            const Rgb wantBg = VgaPalette[(want.attr >> 4) & 0x07];
            const bool wantBlink = (want.attr & BlinkBit) != 0;
            const Rgb gotFg = rgbOf(screen, cell.fg);
            const Rgb gotBg = rgbOf(screen, cell.bg);
            // A blank shows no foreground: only its background counts.
            const bool blank = wantChar == U' ' && gotChar == U' ';
            // Blink is excused on a blank as well, but a space against a letter is compared in
            // full.
            if (gotChar != wantChar || gotBg != wantBg || (!blank && gotFg != wantFg) ||
                (!blank && (cell.attrs.blink != 0) != wantBlink)) {
                std::string line = "row " + std::to_string(row + 1) + " column " +
                                   std::to_string(col + 1) + ": terminal U+" +
                                   std::to_string(static_cast<unsigned>(gotChar)) + " " +
                                   describeRgb(gotFg) + " on " + describeRgb(gotBg) +
                                   (cell.attrs.blink ? " blink" : "") + ", model U+" +
                                   std::to_string(static_cast<unsigned>(wantChar)) + " " +
                                   describeRgb(wantFg) + " on " + describeRgb(wantBg) +
                                   (wantBlink ? " blink" : "");
                note(line);
            }
        }
    }
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
    // Both positions count from 0; only the report adds 1.
    if (cursor.row != expected.cursor.row || cursor.col != expected.cursor.col) {
        note("cursor: terminal row " + std::to_string(cursor.row + 1) + " column " +
             std::to_string(cursor.col + 1) + ", model row " +
             std::to_string(expected.cursor.row + 1) + " column " +
             std::to_string(expected.cursor.col + 1));
    }
    if (found > limit) report += "... " + std::to_string(found - limit) + " more\n";
    return report;
}

} // namespace zx::testing
