#include "console/terminal_capabilities.h"

#include <cstring>

namespace zx {

ColourDepth chooseColourDepth(const char* colorterm, const char* term) {
    if (colorterm != nullptr &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
        return ColourDepth::TrueColour;
    }
    if (term != nullptr && (std::strstr(term, "256color") != nullptr || std::strncmp(term, "xterm", 5) == 0)) {
        return ColourDepth::Colours256;
    }
    return ColourDepth::Colours16;
}

bool erasesInColour(const char* term, const char* tmux) {
    bool screenProgram = term != nullptr && std::strncmp(term, "screen", 6) == 0;
    bool inTmux = tmux != nullptr && *tmux != '\0';
    return !screenProgram || inTmux;
}

} // namespace zx
