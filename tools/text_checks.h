// The rules every stored text keeps, checked on its bytes as the console will
// receive them: the byte dialect, the console's own escape sequences, and how
// the text lays itself out on a cleared 80x25 screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content_text.h"

namespace zx {

inline constexpr int MaxPageLineBreaks = 22;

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

// A sequence as an author writes it: "\e[23;1H".
std::string visibleSequence(std::string_view bytes);

} // namespace zx
