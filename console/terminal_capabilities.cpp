/*
 * Judges a terminal by string tests on environment values alone, without asking the terminal
 * anything. The colour depth has to be chosen first, since choosePaletteControl takes it and gives
 * a control other than None only at 16 colours. That control then picks the bytes in both
 * paletteSetting and paletteReset, so the two need the same one for the reset to undo the setting.
 * Nothing is kept between calls.
 */
#include "console/terminal_capabilities.h"

#include <cstring>

#include "console/vga_palette.h"

namespace zx {
namespace {

// A null text matches no prefix, so an unset TERM can be passed straight in.
bool startsWith(const char* text, const char* prefix) {
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// TERM names of terminals that draw 24-bit colour without announcing it in
// COLORTERM.
constexpr const char* TrueColourTerms[] = {"mlterm", "alacritty", "xterm-kitty", "foot"};

// TERM names of terminals whose own colours are not to be set.
constexpr const char* FixedPaletteTerms[] = {"ansi", "pcansi", "vt", "dumb"};

bool gnuScreen(const char* term, const char* tmux) {
    // An empty value counts as not being in tmux, the same as null.
    bool inTmux = tmux != nullptr && *tmux != '\0';
    return startsWith(term, "screen") && !inTmux;
}

// The PC colour (0-15) that the renderer sends as ANSI colour number ansi
// (0-7 the normal colours, 8-15 the bright ones).
int pcColourOfAnsi(int ansi) {
    for (int pc = 0; pc < 8; ++pc) {
        // For ansi 11 the low bits are 3, found at pc 6; with the bright bit 8 that gives 14, the
        // VGA yellow.
        if (AnsiPcColour[pc] == (ansi & 7)) return pc | (ansi & 8);
    }
    return 0;
}

constexpr char HexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, std::uint8_t byte) {
    out += HexDigits[byte >> 4];
    out += HexDigits[byte & 15];
}

} // namespace

ColourDepth chooseColourDepth(const char* colorterm, const char* term) {
    if (colorterm != nullptr &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
        return ColourDepth::TrueColour;
    }
    // Tested before the xterm prefix below, which "xterm-kitty" would match too and so end at 256
    // colours.
    for (const char* name : TrueColourTerms) {
        if (startsWith(term, name)) return ColourDepth::TrueColour;
    }
    if (term != nullptr && (std::strstr(term, "256color") != nullptr || startsWith(term, "xterm"))) {
        return ColourDepth::Colours256;
    }
    return ColourDepth::Colours16;
}

bool erasesInColour(const char* term, const char* tmux) { return !gnuScreen(term, tmux); }

PaletteControl choosePaletteControl(ColourDepth depth, const char* term, const char* tmux) {
    if (depth != ColourDepth::Colours16 || gnuScreen(term, tmux)) return PaletteControl::None;
    // Matched as prefixes, so "vt" covers vt100 and vt220 as well.
    for (const char* name : FixedPaletteTerms) {
        if (startsWith(term, name)) return PaletteControl::None;
    }
    if (term != nullptr && std::strcmp(term, "linux") == 0) return PaletteControl::LinuxConsole;
    return PaletteControl::Osc4;
}

std::string paletteSetting(PaletteControl control) {
    std::string out;
    if (control == PaletteControl::None) return out;
    // One OSC 4 sequence carries all sixteen entries, so it is opened before the loop and ended
    // after it; the Linux console takes a complete sequence for each entry.
    if (control == PaletteControl::Osc4) out = "\x1b]4";
    for (int ansi = 0; ansi < 16; ++ansi) {
        const Rgb colour = VgaPalette[pcColourOfAnsi(ansi)];
        if (control == PaletteControl::Osc4) {
            // ";3;rgb:aa/55/00"
            out += ';';
            out += std::to_string(ansi);
            out += ";rgb:";
            appendHex(out, colour.r);
            out += '/';
            appendHex(out, colour.g);
            out += '/';
            appendHex(out, colour.b);
        } else {
            // "\e]P3aa5500": the entry as one hex digit, then the colour.
            out += "\x1b]P";
            out += HexDigits[ansi];
            appendHex(out, colour.r);
            appendHex(out, colour.g);
            appendHex(out, colour.b);
        }
    }
    if (control == PaletteControl::Osc4) out += "\x1b\\";
    return out;
}

std::string paletteReset(PaletteControl control) {
    switch (control) {
    case PaletteControl::Osc4: return "\x1b]104\x1b\\";
    case PaletteControl::LinuxConsole: return "\x1b]R";
    case PaletteControl::None: break;
    }
    return "";
}

} // namespace zx
