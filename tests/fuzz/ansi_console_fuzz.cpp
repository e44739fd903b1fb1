// The ANSI console on any bytes: the cursor never leaves the screen, so no
// character or erase lands outside it; the bytes come out the same whether
// they arrive at once or one at a time; and whatever came before, the
// console is never stuck: a CR and a character always show that character
// at the start of the cursor's row.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/ansi_console.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using zx::fuzz::require;

bool onScreen(zx::Position p) {
    return p.row >= 0 && p.row < zx::ScreenRows && p.col >= 0 && p.col < zx::ScreenColumns;
}

bool sameScreen(const zx::ScreenModel& a, const zx::ScreenModel& b) {
    return a.cursor == b.cursor && std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

bool sameConsole(const zx::AnsiConsole& a, const zx::AnsiConsole& b) {
    return a.rendition == b.rendition && a.saved == b.saved && a.scrolls == b.scrolls &&
           a.parser.state == b.parser.state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zx::ScreenModel whole;
    zx::resetScreen(whole);
    zx::AnsiConsole wholeConsole;
    zx::ansiWrite(whole, wholeConsole, data, size);
    require(onScreen(whole.cursor), "the cursor is on the screen after the whole input");
    require(onScreen(wholeConsole.saved), "the saved cursor is on the screen");

    zx::ScreenModel bytewise;
    zx::resetScreen(bytewise);
    zx::AnsiConsole bytewiseConsole;
    for (std::size_t i = 0; i < size; ++i) {
        zx::ansiWrite(bytewise, bytewiseConsole, data + i, 1);
        require(onScreen(bytewise.cursor), "the cursor is on the screen after every byte");
    }
    require(sameScreen(whole, bytewise) && sameConsole(wholeConsole, bytewiseConsole),
            "the bytes one at a time give what they give at once");

    // Whatever state the input left, a CR ends any sequence it began and the
    // character after it is shown.
    const zx::Position before = whole.cursor;
    const unsigned char probe[] = {'\r', '#'};
    zx::ansiWrite(whole, wholeConsole, probe, sizeof probe);
    require(wholeConsole.parser.state == zx::AnsiState::Ground, "a CR brings the parser back to text");
    require(whole.cells[before.row][0].ch == '#' && whole.cells[before.row][0].attr == wholeConsole.rendition,
            "the character after a CR is at the start of the cursor's row");
    require(whole.cursor == zx::Position{before.row, 1}, "the cursor moves on past that character");
    return 0;
}
