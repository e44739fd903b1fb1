// Colour settings of the sources ("blink yellow on blue") and the rendition
// sequences that give them on the console.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen_model.h"

namespace zx {

struct ColourSetting {
    bool ok = false;
    std::uint8_t attr = 0x07;
    std::size_t errorOffset = 0; // where in the text the problem starts
    std::string message;
};

// "[blink] <foreground> [on <background>]" with the PC colour names; the
// background is black when not given. Words are separated by blanks.
ColourSetting parseColour(std::string_view text);

// The setting a source writes for an attribute: "blink yellow on blue".
std::string colourSettingOf(std::uint8_t attr);

// The rendition sequences (each with at most four parameters) that take the
// console from attribute `from` to `to`; empty when they are equal.
std::string renditionChange(std::uint8_t from, std::uint8_t to);

// The rendition sequences that give `to` whatever the attribute before was:
// they begin with the parameter 0.
std::string renditionFromAnything(std::uint8_t to);

// How many sequences renditionChange writes, and its length in bytes.
struct RenditionCost {
    int sequences = 0;
    int bytes = 0;
};
RenditionCost renditionChangeCost(std::uint8_t from, std::uint8_t to);

} // namespace zx
