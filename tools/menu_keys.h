// The keys a menu Screen names, read off the screen it leaves as a reader
// would: letters in square brackets or between two ≡ marks, large letters in
// the house's box-drawing font, and the names of keys a menu must not offer.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_model.h"

namespace zx {

enum class KeyForm : unsigned char {
    Bracketed, // [A]
    Barred,    // ≡A≡
    Large,     // three rows of box drawing
    Named,     // a key's name in words: ESC or F1
};

struct NamedKey {
    std::string key; // "A" to "Z", or "ESC", "F1"
    KeyForm form;
    Position at;     // the letter's cell (a large letter's top left)
    bool colouredApart = true; // Bracketed and Barred: the letter's colour differs from both marks'
};

// The house font of large menu letters: three rows of three cells, UTF-8.
// A blank in a glyph is a cell without line drawing.
struct LargeLetter {
    char letter;
    const char* rows[3];
};
extern const LargeLetter LargeLetters[26];

// Every key the screen names, in reading order.
std::vector<NamedKey> findNamedKeys(const ScreenModel& screen);

// Byte offsets into `bytes` of the character each cell shows when the text is
// written on a cleared screen as the output stream writes it (-1: no byte
// wrote it), so that a place on the screen can be traced to its source.
std::vector<long> cellSources(std::string_view bytes, ScreenModel& screen);

} // namespace zx
