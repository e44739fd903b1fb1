// The content compiler's reader of one source file, on any bytes as either
// kind of file: it always answers, with texts when it accepts the file and
// with at least one error when it refuses it; its messages point into the
// file; every byte of a text has its source place; and the messages of the
// files read before it are left as they were.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/stream_player.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/source_file.h"

namespace {

using zx::fuzz::require;

const zx::TitleTable& titles() {
    static const zx::TitleTable table = [] {
        zx::TitleTable t;
        t["Haiku"] = zx::TitleEntry{true, "Modem Haiku"};
        t["Long"] = zx::TitleEntry{true, "A Title Far Too Long For Any Narrow Field At All"};
        t["Cafe"] = zx::TitleEntry{true, "Café Society ✓"};
        t["TitleScreen"] = zx::TitleEntry{false, ""};
        return t;
    }();
    return table;
}

int lineCount(std::string_view content) {
    return static_cast<int>(std::count(content.begin(), content.end(), '\n')) + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the kind of file, the rest is its content.
    const zx::TextRole role = data[0] & 1 ? zx::TextRole::ArticlePage : zx::TextRole::WholeScreen;
    const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);

    const zx::Diagnostic earlier{"earlier.zx", {3, 4}, "a message of the file before", false};
    zx::Diagnostics diagnostics{earlier};
    std::vector<zx::CompiledText> texts;
    const bool accepted = zx::compileSourceFile("fuzz.zx", content, role, titles(), texts, diagnostics);

    require(!diagnostics.empty() && diagnostics[0].file == earlier.file &&
                diagnostics[0].message == earlier.message && diagnostics[0].spot.line == earlier.spot.line,
            "the messages of earlier files are left as they were");
    const bool anyError = std::any_of(diagnostics.begin() + 1, diagnostics.end(),
                                      [](const zx::Diagnostic& d) { return !d.warning; });
    if (accepted) {
        require(!anyError, "an accepted file has no error");
        require(!texts.empty(), "an accepted file gives at least one text");
    } else {
        require(anyError, "a refused file has at least one error");
    }
    const int lines = lineCount(content);
    for (std::size_t i = 1; i < diagnostics.size(); ++i) {
        const zx::Diagnostic& d = diagnostics[i];
        require(d.file == "fuzz.zx", "a message names the file");
        require(!d.message.empty(), "a message says something");
        require(d.spot.line >= 0 && d.spot.line <= lines && d.spot.column >= 0,
                "a message points into the file");
        require(!zx::formatDiagnostic(d).empty(), "a message can be written out");
    }
    for (const zx::CompiledText& text : texts) {
        require(text.spots.size() == text.bytes.size(), "every byte of a text has its source place");
        require(text.header.line >= 1 && text.header.line <= lines, "a text begins on a line of the file");
        if (!accepted) continue;
        // What the console would receive is taken by it as any bytes are.
        zx::StreamPlayer player;
        zx::playStream(player, text.bytes);
    }
    return 0;
}
