// What a Screen costs on the way to a UTF-8 terminal: the Screen's own
// bytes transcoded, and the screen model it leaves.
#pragma once
#include <string>

#include "console/ansi_console.h"
#include "console/cp437.h"
#include "console/screen_model.h"

namespace zx {

// The bytes a UTF-8 terminal would get for the Screen itself: each CP437
// character as its UTF-8 form, the escape sequences and line ends as they
// are, LF as CR LF.
inline std::size_t utf8Transcoding(const std::string& screen) {
    std::string out;
    AnsiParser parser;
    for (unsigned char b : screen) {
        if (ansiFeed(parser, b).kind == AnsiEventKind::Print) {
            appendUtf8(out, cp437ToUnicode(b));
        } else {
            if (b == '\n') out += '\r';
            out += static_cast<char>(b);
        }
    }
    return out.size();
}

// The screen a fresh console shows once the Screen is written as
// writeScreen writes it (a newline after it, each LF as CR LF).
inline ScreenModel modelOf(const std::string& screen) {
    ScreenModel model;
    resetScreen(model);
    AnsiConsole ansi;
    std::string text = screen + "\n";
    std::string stream;
    for (char c : text) {
        if (c == '\n') stream += '\r';
        stream += c;
    }
    ansiWrite(model, ansi, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
    return model;
}

} // namespace zx
