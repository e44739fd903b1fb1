// Stored texts as the output stream carries them.
#pragma once
#include <string>

namespace zx::testing {

// Each LF as CR LF.
inline std::string asStream(const char* text) {
    std::string bytes;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') bytes += '\r';
        bytes += *p;
    }
    return bytes;
}

// Written as a Screen: then the newline written behind it.
inline std::string asScreen(const char* text) { return asStream(text) + "\r\n"; }

} // namespace zx::testing
