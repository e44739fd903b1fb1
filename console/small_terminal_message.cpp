#include "console/small_terminal_message.h"

#include <string_view>
#include <utility>

namespace zx {

std::string smallTerminalMessage(int columns, int rows) {
    if (columns < 1 || rows < 1) return {};
    std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    // What to do, and how to leave now for a reader who cannot resize: the
    // longest of these that fits.
    const std::string texts[] = {
        "Zembrowix Magazine needs a terminal of at least 80x25; this one is " + size +
            ". Make the window larger and the magazine comes back where you left it. "
            "To quit now, press Ctrl+C.",
        "Make the terminal at least 80x25, or press Ctrl+C to quit.",
        "Needs 80x25. Ctrl+C quits",
        "80x25, or Ctrl+C",
        "Ctrl+C quits",
    };
    // Words put into lines of at most columns characters; a word longer than
    // a line is cut.
    auto wrap = [columns](std::string_view text) {
        std::string lines;
        std::size_t width = 0;
        int count = 1;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find(' ', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view word = text.substr(pos, end - pos);
            if (word.size() > static_cast<std::size_t>(columns)) word = word.substr(0, static_cast<std::size_t>(columns));
            if (width > 0 && width + 1 + word.size() > static_cast<std::size_t>(columns)) {
                lines += "\r\n";
                ++count;
                width = 0;
            }
            if (width > 0) {
                lines += ' ';
                ++width;
            }
            lines += word;
            width += word.size();
            pos = end + 1;
        }
        return std::pair<std::string, int>{lines, count};
    };
    for (const std::string& text : texts) {
        auto [lines, count] = wrap(text);
        if (count <= rows) return lines;
    }
    return texts[4].substr(0, static_cast<std::size_t>(columns));
}

} // namespace zx
