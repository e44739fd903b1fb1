/*
 * Builds, on first use, the bytes and lengths of 256 characters and of 16 colours as foreground
 * and background at three depths. Each form is composed in one scratch string, then copied into a
 * fixed array; later calls return the same tables.
 */
#include "console/render_encoding.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/vga_palette.h"

namespace zx::render {
namespace {

// The colour's parameters at the depth: the terminal's own 16 colours (the
// bright ones as 90-97), the nearest of the 256, or the VGA colour itself.
void appendColour(std::string& out, bool foreground, int colour, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::Colours16:
        if (foreground) {
            appendNumber(out, (colour < 8 ? 30 : 90) + AnsiPcColour[colour & BaseColourBits]);
        } else {
            // Backgrounds keep base 40 for colours 8 to 15 too, where a foreground moves to 90.
            appendNumber(out, 40 + AnsiPcColour[colour & BaseColourBits]);
        }
        break;
    case ColourDepth::Colours256:
        out += foreground ? "38;5;" : "48;5;";
        appendNumber(out, nearestXterm256(VgaPalette[colour]));
        break;
    case ColourDepth::TrueColour: {
        const Rgb& rgb = VgaPalette[colour];
        out += foreground ? "38;2;" : "48;2;";
        appendNumber(out, rgb.r);
        out += ';';
        appendNumber(out, rgb.g);
        out += ';';
        appendNumber(out, rgb.b);
        break;
    }
    }
}

} // namespace

void appendNumber(std::string& out, int n) {
    char text[12];
    int count = digitCount(n);
    // Filled from the right, because n % 10 gives the lowest digit first: 170 stores 0, then 7,
    // then 1.
    for (int i = count - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    out.append(text, static_cast<std::size_t>(count));
}

const RenderTables& renderTables() {
    static const RenderTables tables = [] {
        RenderTables t{};
        std::string s;
        for (int b = 0; b < 256; ++b) {
            s.clear();
            appendUtf8(s, cp437ToUnicode(static_cast<std::uint8_t>(b)));
            std::copy(s.begin(), s.end(), t.utf8[b].bytes);
            t.utf8[b].length = static_cast<std::uint8_t>(s.size());
        }
        for (int depth = 0; depth < 3; ++depth) {
            for (int background = 0; background < 2; ++background) {
                for (int colour = 0; colour < 16; ++colour) {
                    s.clear();
                    // Index 0 is the foreground, the same order colourForm looks up.
                    appendColour(s, background == 0, colour, static_cast<ColourDepth>(depth));
                    ColourForm& form = t.colour[depth][background][colour];
                    // No terminator is copied, so readers must go by length. The longest form,
                    // such as 38;2;255;255;255, has 16 characters and fits the 20 of text.
                    std::copy(s.begin(), s.end(), form.text);
                    form.length = static_cast<std::uint8_t>(s.size());
                }
            }
        }
        return t;
    }();
    return tables;
}

} // namespace zx::render
