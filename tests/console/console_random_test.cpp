// The console against streams no author would write: random mixtures of
// sequences, broken sequences, huge parameters, controls and CP437 text.
// Whatever comes, the cursor stays on the screen, and a stream cut into
// pieces anywhere gives the same screen as the whole stream at once (the
// parser carries a sequence across writes).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/ansi_console.h"
#include "tests/screen_text.h"

namespace zx {
namespace {

std::string randomStream(std::mt19937& random, std::size_t length) {
    static const std::string pieces[] = {
        "\x1b[", "\x1b", "[", ";", "0", "1", "5", "9", "25", "80", "99999999999", "H", "f", "A", "B",
        "C", "D", "J", "2J", "K", "m", "s", "u", "?", "!", "#", " ", "\r\n", "\n", "\r", "\x0e",
        "\x0f", "\x01", "\x07", "\x08", "\x09", "\x7f", "\xb0\xb1\xb2\xdb", "\xc9\xcd\xbb", "\xff",
        "Zembrowix ", "\x1b[255D", "\x1b[s\n\x1b[u", "\x1b[1;33;44m", "\x1b[440m", "\x1b[4440!",
        "\x1b[4444#! m",
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string bytes;
    while (bytes.size() < length) bytes += pieces[pick(random)];
    return bytes;
}

bool onScreen(Position p) {
    return p.row >= 0 && p.row < ScreenRows && p.col >= 0 && p.col < ScreenColumns;
}

void write(ScreenModel& screen, AnsiConsole& console, const std::string& bytes) {
    ansiWrite(screen, console, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(ConsoleRandomStreams, CursorStaysOnTheScreenAndPiecesGiveTheSameScreen) {
    std::mt19937 random(1992);
    for (int round = 0; round < 200; ++round) {
        const std::string bytes = randomStream(random, 3000);

        ScreenModel whole;
        resetScreen(whole);
        AnsiConsole wholeConsole;
        write(whole, wholeConsole, bytes);

        ScreenModel pieces;
        resetScreen(pieces);
        AnsiConsole piecesConsole;
        std::uniform_int_distribution<std::size_t> cut(1, 7);
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t n = std::min(cut(random), bytes.size() - at);
            write(pieces, piecesConsole, bytes.substr(at, n));
            at += n;
            ASSERT_TRUE(onScreen(pieces.cursor)) << "round " << round << " after byte " << at;
        }
        ASSERT_TRUE(testing::sameCells(whole, pieces)) << "round " << round;
        ASSERT_EQ(whole.cursor, pieces.cursor) << "round " << round;
        ASSERT_EQ(wholeConsole.rendition, piecesConsole.rendition) << "round " << round;
        ASSERT_EQ(wholeConsole.scrolls, piecesConsole.scrolls) << "round " << round;
    }
}

} // namespace
} // namespace zx
