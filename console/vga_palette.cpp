/*
 * Converts between RGB colours and entries 16-255 of the 256-colour set, finding the nearest entry
 * by measuring the squared distance to each one.
 */
#include "console/vga_palette.h"

namespace zx {
namespace {

constexpr std::uint8_t CubeLevels[6] = {0, 95, 135, 175, 215, 255};

int distance(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

} // namespace

Rgb xterm256Colour(int index) {
    if (index >= 232) {
        auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {level, level, level};
    }
    // Entry 130 gives cube 114, whose base-6 digits 3, 1, 0 select {175, 95, 0}.
    int cube = index - 16;
    return {CubeLevels[cube / 36], CubeLevels[(cube / 6) % 6], CubeLevels[cube % 6]};
}

int nearestXterm256(Rgb colour) {
    int best = 16;
    int bestDistance = distance(colour, xterm256Colour(16));
    for (int index = 17; index < 256; ++index) {
        int d = distance(colour, xterm256Colour(index));
        // Strictly less, so the lowest index wins a tie.
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace zx
