/*
 * Reads an editor's file into a ScreenModel and collects sentences about what the program cannot
 * show as drawn. editorFormatOf lets the SAUCE record decide the format before the extension does.
 * readEditorPicture then splits the file, fills the screen by playing the stream or by placing
 * cell pairs, and runs two checks on the finished screen. The helpers share one EditorPicture:
 * they work on its screen and append to its problems.
 */
#include "tools/editor_picture.h"

#include <filesystem>
#include <set>

#include "console/ansi_console.h"
#include "console/cp437.h"
#include "console/stream_player.h"
#include "tools/text_checks.h"

namespace zx {
namespace {

constexpr int BinaryBytesPerCell = 2;

// The set gives the rows in ascending order without repeats. After six the rest are counted: rows
// 1 to 8 give "1, 2, 3, 4, 5, 6 and 2 more".
std::string rowList(const std::set<int>& rows) {
    std::string s;
    int shown = 0;
    for (int r : rows) {
        if (shown == 6) return s + " and " + std::to_string(rows.size() - 6) + " more";
        s += (shown == 0 ? "" : ", ") + std::to_string(r);
        ++shown;
    }
    return s;
}

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Plays the stream as the preview tool writes it: each LF arrives as CR LF,
// a NUL shows as a blank. A file that scrolls the screen only with the line
// breaks after its last row loses nothing: the picture is what was on the
// screen before them.
void playAnsi(std::string_view data, EditorPicture& picture) {
    StreamPlayer player;
    const ScreenModel& screen = player.screen;
    const AnsiConsole& console = player.console;
    ScreenModel beforeScroll;
    bool scrolledOnBreak = false;
    bool printedAfterScroll = false;
    for (char ch : data) {
        auto b = static_cast<unsigned char>(ch == '\0' ? ' ' : ch);
        std::uint32_t scrolls = console.scrolls;
        // Copied before the byte is played, since afterwards the top row would be gone. The
        // copying stops with the first scroll, so the picture before it is kept.
        if (scrolls == 0 && screen.cursor.row == ScreenRows - 1) beforeScroll = screen;
        AnsiEvent event = playStreamByte(player, b);
        // The byte that scrolls first decides: a control byte may be a mere trailing line break,
        // while a printed character means the picture itself ran over the corner. A later printed
        // character shows that the picture went on.
        if (scrolls == 0 && console.scrolls > 0) {
            scrolledOnBreak = event.kind == AnsiEventKind::Control;
        } else if (scrolls > 0 && event.kind == AnsiEventKind::Print) {
            printedAfterScroll = true;
        }
    }
    picture.screen = screen;
    if (console.scrolls == 0) return;
    // A 25-row file that ends in a line break scrolls once with nothing printed after it, so the
    // earlier copy is the whole picture and no problem is reported.
    if (scrolledOnBreak && !printedAfterScroll) {
        picture.screen = beforeScroll;
        return;
    }
    picture.problems.push_back(
        "it is taller than the screen: drawing it scrolls the screen up " +
        plural(console.scrolls, "row", "rows") +
        " (the screen has 25 rows, and a character in row 25, column 80 scrolls it too), so its top is lost; "
        "the preview tool shows what is left");
}

// width must be above zero, since the row size divides the data; readEditorPicture passes 80 or
// twice a nonzero file type.
void placeBinary(std::string_view data, int width, EditorPicture& picture) {
    ScreenModel& screen = picture.screen;
    resetScreen(screen);
    std::size_t rowBytes = static_cast<std::size_t>(width) * BinaryBytesPerCell;
    // Rounded up so that a partly filled last row counts: at 160 bytes a row, 4000 bytes make 25
    // rows and 4002 make 26.
    std::size_t rows = (data.size() + rowBytes - 1) / rowBytes;
    if (width > ScreenColumns)
        picture.problems.push_back("it is " + std::to_string(width) +
                                   " columns wide: the screen has 80, and the columns past 80 are cut");
    if (rows > static_cast<std::size_t>(ScreenRows))
        picture.problems.push_back("it has " + std::to_string(rows) +
                                   " rows: the screen has 25, and the rows below row 25 are cut");
    // A pair needs both bytes, so an odd byte at the end is not placed. At width 80, offset 162
    // falls in row 1, column 1, counted from 0.
    for (std::size_t i = 0; i + 1 < data.size(); i += BinaryBytesPerCell) {
        std::size_t row = i / rowBytes, col = (i % rowBytes) / BinaryBytesPerCell;
        // Skipped, not stopped: in a picture wider than the screen, the next row's visible cells
        // come after the cut ones.
        if (row >= static_cast<std::size_t>(ScreenRows) || col >= static_cast<std::size_t>(ScreenColumns)) continue;
        screen.cells[row][col] = Cell{static_cast<std::uint8_t>(data[i]), static_cast<std::uint8_t>(data[i + 1])};
    }
}

// iCE colours: the top attribute bit means a bright background, which the
// console cannot show; it shows those cells blinking.
void checkIceColours(EditorPicture& picture) {
    if (!picture.sauce.iceColours()) return;
    std::size_t cells = 0;
    std::set<int> rows;
    for (int r = 0; r < ScreenRows; ++r)
        for (int c = 0; c < ScreenColumns; ++c)
            if (picture.screen.cells[r][c].attr & BlinkBit) {
                ++cells;
                rows.insert(r + 1);
            }
    if (cells == 0) return;
    picture.problems.push_back("its SAUCE record asks for iCE colours (16 backgrounds), which the console "
                               "cannot show: " + plural(cells, "cell", "cells") + " with a bright background (" +
                               (rows.size() == 1 ? "row " : "rows ") + rowList(rows) +
                               ") would blink on a background of the dark colour instead");
}

// Characters a text may not hold: the console acts on them, or the issue's
// dialect forbids them. NUL and the no-break space show as blanks anyway.
void checkCharacters(EditorPicture& picture) {
    std::set<std::uint8_t> seen;
    std::size_t cells = 0;
    for (auto& row : picture.screen.cells)
        for (Cell& cell : row) {
            std::uint8_t b = cell.ch;
            if (b == 0x00 || b == 0xFF) {
                cell.ch = ' ';
                continue;
            }
            if ((b < 0x20 && !isScreenPicture(b)) || b == 0x7F) {
                seen.insert(b);
                ++cells;
                cell.ch = ' ';
            }
        }
    if (cells == 0) return;
    std::string seenBytes;
    for (std::uint8_t b : seen) seenBytes += static_cast<char>(b);
    const std::string faces = cp437ToUtf8(seenBytes);
    picture.problems.push_back(plural(cells, "cell holds", "cells hold") + " a character (" + faces +
                               ") that is a control byte the console acts on or a text may not hold; "
                               "they would be blanks");
}

} // namespace

// The record outranks the name: an .ans whose record says BinaryText is read as Binary. Without a
// record, or with another data type in it, the extension decides, whether in capitals or not.
EditorFormat editorFormatOf(const std::string& path, std::string_view file) {
    EditorFileParts parts = splitEditorFile(file, true);
    if (parts.sauce.present) {
        if (parts.sauce.dataType == static_cast<std::uint8_t>(SauceDataType::BinaryText)) return EditorFormat::Binary;
        if (parts.sauce.dataType == static_cast<std::uint8_t>(SauceDataType::Character)) return EditorFormat::Ansi;
    }
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".bin" ? EditorFormat::Binary : EditorFormat::Ansi;
}

EditorPicture readEditorPicture(std::string_view file, EditorFormat format) {
    EditorPicture picture;
    EditorFileParts parts = splitEditorFile(file, format == EditorFormat::Binary);
    picture.sauce = parts.sauce;
    if (format == EditorFormat::Binary) {
        // A BinaryText record stores half the width in its file type: 40 means 80 columns, 80
        // means 160. Zero leaves the default of 80.
        int width = ScreenColumns;
        if (parts.sauce.present && parts.sauce.dataType == static_cast<std::uint8_t>(SauceDataType::BinaryText) &&
            parts.sauce.fileType > 0)
            width = parts.sauce.fileType * 2;
        placeBinary(parts.data, width, picture);
    } else {
        if (parts.sauce.present && parts.sauce.info1 > ScreenColumns)
            picture.problems.push_back("its SAUCE record says it is drawn " + std::to_string(parts.sauce.info1) +
                                       " columns wide: the console has 80 and wraps every row there");
        playAnsi(parts.data, picture);
    }
    // Both checks need the finished screen: cells that were cut off or scrolled away are not
    // counted.
    checkIceColours(picture);
    checkCharacters(picture);
    return picture;
}

} // namespace zx
