// The rules every stored text keeps, checked on its bytes as the console will
// receive them: the byte dialect, the console's own escape sequences, and how
// the text lays itself out on a cleared 80x25 screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/ansi_console.h"
#include "console/screen_model.h"
#include "tools/content_text.h"

namespace zx {

// The control bytes that a Screen may show as pictures (faces, heart,
// diamond, notes, sun, double exclamation mark, pilcrow, up arrow, left-right
// arrow, up triangle). The console shows them and acts on none of them.
bool isScreenPicture(std::uint8_t byte);

struct TextProblem {
    std::size_t offset; // the byte the problem is found at
    std::string message;
};

// Every rule the text breaks, in the order of the bytes (the first scroll
// only: what follows it is on a moved screen).
std::vector<TextProblem> findTextProblems(std::string_view bytes, TextRole role);

// The characters that the console wraps onto the next row although the one
// before them, in column 80, came from the same source line: a line that
// runs past the screen's edge. `spots` gives each byte's source place.
std::vector<TextProblem> findLineOverruns(std::string_view bytes, const std::vector<SourceSpot>& spots);

// The line breaks that come right after a character written into column 80:
// the console has already moved to the next row by itself, so each leaves an
// empty row. Offsets of the line breaks, in order.
std::vector<std::size_t> findFullRowLineBreaks(std::string_view bytes);

// Where the cursor is after the text is written on a cleared screen, as the
// output stream sends it.
Position cursorAfter(std::string_view bytes);

// A Page under the pager: written on a cleared screen, then the newline
// written behind every Screen and the page prompt.
struct PromptFit {
    int pageEndRow = 1;   // the cursor's row (from 1) after the Page itself
    int scrolls = 0;      // rows the screen scrolls up until the prompt is written
    std::size_t low = 0;  // the first byte of the Page that takes the cursor below row 23
};
PromptFit fitUnderPagePrompt(std::string_view bytes);

// A sequence as an author writes it: "\e[23;1H".
std::string visibleSequence(std::string_view bytes);

} // namespace zx
