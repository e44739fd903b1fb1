// The sixteen colours of the VGA text screen, and their nearest forms in the
// colour sets terminals offer.
#pragma once
#include <cstdint>

namespace zx {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

// PC colours 0-15 (black, blue, green, cyan, red, magenta, brown, light grey,
// then their bright forms) as the VGA shows them.
inline constexpr Rgb VgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white) of PC colour c, bright or not.
// The ANSI colour order (black, red, green, yellow, blue, magenta, cyan,
// white) and the PC's (black, blue, green, cyan, red, magenta, brown, light
// grey) differ by red and blue and by yellow and cyan changing places, so one
// table turns either numbering into the other.
inline constexpr std::uint8_t AnsiPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The RGB value of an entry 16-255 of the 256-colour set (the 6x6x6 cube,
// then the grey ramp).
Rgb xterm256Colour(int index);

// The entry 16-255 of the 256-colour set nearest to the colour. Entries 0-15
// are left out: each terminal shows those in colours of its own.
int nearestXterm256(Rgb colour);

} // namespace zx
