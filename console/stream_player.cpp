/*
 * Feeds text bytewise to the ANSI console with a CR before each LF; "\r\n" arrives as CR CR LF.
 */
#include "console/stream_player.h"

namespace zx {

AnsiEvent playStreamByte(StreamPlayer& player, unsigned char b) {
    if (b == '\n') ansiApply(player.screen, player.console, '\r');
    return ansiApply(player.screen, player.console, b);
}

void playStream(StreamPlayer& player, std::string_view text) {
    for (char c : text) playStreamByte(player, static_cast<unsigned char>(c));
}

} // namespace zx
