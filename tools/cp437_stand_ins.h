// The nearest a source can write for a character that code page 437 lacks:
// typographic quotes, dashes and the ellipsis as the plain characters they
// stand for, accented letters without an accent, and a letter followed by a
// combining accent as the one accented letter that code page 437 has.
#pragma once
#include <string>

namespace zx {

// The UTF-8 text to write instead of `c` (one or more characters, each with a
// code page 437 form), or "" when there is no good stand-in.
std::string cp437StandIn(char32_t c);

// A combining accent, U+0300 to U+036F, as decomposed text (from some Mac
// and web editors) writes it after its letter.
bool isCombiningAccent(char32_t c);

// The accent's name ("acute accent"), or "accent" for one not named here.
std::string combiningAccentName(char32_t c);

// The single character that `letter` followed by the accent `mark` stands
// for, or 0 when Unicode has none in the Latin-1 letters.
char32_t composedLetter(char32_t letter, char32_t mark);

} // namespace zx
