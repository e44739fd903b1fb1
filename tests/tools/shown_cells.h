// Two screens compared as a reader sees them, for the importer's tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "console/screen_model.h"
#include "console/stream_player.h"

namespace zx::testing {

// Bytes as the console receives them, on a cleared screen.
inline ScreenModel playedOnClearedScreen(const std::string& bytes) {
    StreamPlayer player;
    playStream(player, bytes);
    return player.screen;
}

inline bool showsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xFF; }

// Every cell shows the same: the same character in the same colours, or a
// blank on the same background (a blank's foreground shows nothing).
inline void expectSameAsShown(const ScreenModel& want, const ScreenModel& got, const std::string& context) {
    for (int r = 0; r < ScreenRows; ++r)
        for (int c = 0; c < ScreenColumns; ++c) {
            Cell w = want.cells[r][c], g = got.cells[r][c];
            bool same = showsBlank(w.ch) ? showsBlank(g.ch) && (w.attr & 0x70) == (g.attr & 0x70) : w == g;
            ASSERT_TRUE(same) << "row " << r + 1 << " column " << c + 1 << ": wanted " << int(w.ch) << "/"
                              << std::hex << int(w.attr) << ", got " << std::dec << int(g.ch) << "/" << std::hex
                              << int(g.attr) << "\n"
                              << context;
        }
}

} // namespace zx::testing
