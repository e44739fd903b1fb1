// What a Screen costs on the way to a UTF-8 terminal: the Screen's own
// bytes transcoded, and the screen model it leaves.
#pragma once
#include <string>

#include "console/cp437.h"
#include "console/screen_model.h"
#include "console/stream_player.h"

namespace zx {

// The bytes a UTF-8 terminal would get for the Screen itself: each CP437
// character as its UTF-8 form, the escape sequences and line ends as they
// are, LF as CR LF.
inline std::size_t utf8Transcoding(const std::string& screen) {
    std::string out;
    StreamPlayer player;
    for (unsigned char b : screen) {
        if (playStreamByte(player, b).kind == AnsiEventKind::Print) {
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
    StreamPlayer player;
    playStream(player, screen);
    playStream(player, "\n");
    return player.screen;
}

} // namespace zx
