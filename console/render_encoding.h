// What the terminal renderer writes most, made once: each CP437 character as
// UTF-8 and each colour's parameters at each colour depth, with their
// lengths, so that a way of drawing can be counted before it is written.
#pragma once
#include <cstdint>
#include <string>

#include "console/decimal.h"
#include "console/terminal_renderer.h"

namespace zx::render {

// A CP437 character as UTF-8.
struct Utf8Form {
    char bytes[4];
    std::uint8_t length;
};

// A colour's parameters in a rendition sequence ("38;2;170;85;0").
struct ColourForm {
    char text[20];
    std::uint8_t length;
};

struct RenderTables {
    Utf8Form utf8[256];
    ColourForm colour[3][2][16]; // [depth][background][colour]
};

const RenderTables& renderTables();

inline const ColourForm& colourForm(ColourDepth depth, bool foreground, int colour) {
    static const RenderTables& tables = renderTables();
    return tables.colour[static_cast<int>(depth)][foreground ? 0 : 1][colour];
}

// n >= 0 in decimal.
void appendNumber(std::string& out, int n);

} // namespace zx::render
