// The preview tool's view of a file: the texts it holds as the program would
// write them, and the 80x25 screen they leave, printed as UTF-8 text with its
// attributes (the format is described in docs/authoring.md).
#pragma once
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "tools/content_text.h"

namespace zx {

struct PreviewText {
    std::string bytes;
    bool asScreen = true; // written as writeScreen does (text, then a newline);
                          // an .ans file is written as it is
    std::string label;    // where it comes from, "file:line"
};

// Reads a .zx source (compiled with the titles of the catalogue,
// which is `catalogue` when not empty, else catalogue.txt in the source's
// folder if there is one, else the one in the folder above), a .bin picture
// (its cells shown as zembrowix-import brings them in), or any other file as
// CP437 bytes (an .ans picture: everything up to an end-of-file mark 0x1A,
// which begins the file's description record). False, with diagnostics, when
// the file cannot be read or does not compile.
bool loadPreview(const std::string& path, const std::string& catalogue,
                 std::vector<PreviewText>& texts, Diagnostics& diagnostics);

// The screen as UTF-8 text: a line with the cursor, the 25 rows of
// characters, then the 25 rows of foregrounds and of backgrounds, one hex
// digit a cell.
std::string dumpScreen(const ScreenModel& screen);

} // namespace zx
