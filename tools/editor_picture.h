// A picture saved by an ANSI editor, as the program's console shows it: an
// .ans stream played through the console, or a .bin file's cells placed from
// the top row down, with what the program cannot show as drawn.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_model.h"
#include "tools/sauce_record.h"

namespace zx {

enum class EditorFormat : std::uint8_t {
    Ansi,   // a CP437 stream with escape sequences
    Binary, // character and attribute pairs, 160 bytes a row at 80 columns
};

// .bin by its name or its record, everything else an ANSI stream.
EditorFormat editorFormatOf(const std::string& path, std::string_view file);

struct EditorPicture {
    // The cells as the program would show them. Where the picture cannot be
    // shown as drawn, this is the nearest it can show: an .ans as the preview
    // tool leaves it, a .bin's first 25 rows, iCE backgrounds blinking,
    // characters a text may not hold as blanks.
    ScreenModel screen;
    SauceRecord sauce;
    std::vector<std::string> problems; // one sentence each; empty: shown as drawn
};

EditorPicture readEditorPicture(std::string_view file, EditorFormat format);

} // namespace zx
