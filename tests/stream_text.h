// Stored texts as the output stream carries them.
#pragma once
#include <string>
#include <string_view>

namespace zx::testing {

// Each LF as CR LF.
inline std::string asStream(std::string_view text) {
    std::string bytes;
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

// Written as a Screen: then the newline written behind it.
inline std::string asScreen(std::string_view text) { return asStream(text) + "\r\n"; }

} // namespace zx::testing
