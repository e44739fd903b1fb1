// The importer on any bytes under any file name: whatever source it writes
// for a picture it can show as drawn compiles to one text, and that text
// shows the picture's cells; the source's remarks are comment lines whatever
// bytes the name and the SAUCE record held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/ansi_console.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/import/picture_import.h"
#include "tools/source_file.h"

namespace {

using zx::fuzz::require;

bool showsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0x00 || ch == 0xFF; }

// The same to a reader: the same character in the same colours, or a blank
// on the same background.
bool showsSame(zx::Cell want, zx::Cell got) {
    return showsBlank(want.ch) ? showsBlank(got.ch) && (want.attr & 0x70) == (got.attr & 0x70) : want == got;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte: the file name's length (to 31) and whether it is a
    // .bin; then the name's bytes, then the file.
    const std::size_t nameLength = std::min<std::size_t>(data[0] & 0x1F, size - 1);
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    const std::string path = "art/" + name + ((data[0] & 0x20) != 0 ? ".bin" : ".ans");
    const std::string_view file(reinterpret_cast<const char*>(data + 1 + nameLength), size - 1 - nameLength);

    const zx::PictureImport imported = zx::importPicture(path, file);
    const std::string& source = imported.source.text;
    // Every line before the picture is a remark, valid as a comment.
    std::size_t at = 0;
    while (source.compare(at, 5, "@rem ") == 0) {
        const std::size_t end = source.find('\n', at);
        require(end != std::string::npos, "a remark ends with its line");
        const std::string line = source.substr(at, end - at);
        require(zx::remarkText(line) == line, "a remark is valid UTF-8 without control characters");
        at = end + 1;
    }
    require(source.compare(at, 9, "@picture ") == 0, "the remarks are followed by the picture");
    if (!imported.problems.empty()) return 0;

    std::vector<zx::CompiledText> texts;
    zx::Diagnostics diagnostics;
    const bool accepted =
        zx::compileSourceFile("Fuzz.zx", source, zx::TextRole::WholeScreen, {}, texts, diagnostics);
    require(accepted && texts.size() == 1, "a picture shown as drawn gives a source that compiles to one text");
    zx::ScreenModel shown;
    zx::resetScreen(shown);
    zx::AnsiConsole console;
    zx::ansiWrite(shown, console, reinterpret_cast<const unsigned char*>(texts[0].bytes.data()),
                  texts[0].bytes.size());
    for (int row = 0; row < zx::ScreenRows; ++row) {
        for (int col = 0; col < zx::ScreenColumns; ++col) {
            require(showsSame(imported.picture.screen.cells[row][col], shown.cells[row][col]),
                    "the source shows the picture's cells");
        }
    }
    return 0;
}
