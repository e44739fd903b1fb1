// The control sequences and rendition parameters the console acts on, in one
// table: the console applies a sequence by what this table says its final
// letter is, and the checks of the texts hold a text to the same list.
#pragma once
#include <array>
#include <cstdint>

namespace zx {

enum class ConsoleSequence : std::uint8_t {
    None,           // a final the console skips
    EraseScreen,    // \e[2J (other parameters do nothing)
    EraseToRowEnd,  // \e[K
    CursorPosition, // \e[row;colH or \e[row;colf
    CursorUp,       // \e[nA
    CursorDown,     // \e[nB
    CursorForward,  // \e[nC
    CursorBack,     // \e[nD
    SaveCursor,     // \e[s
    RestoreCursor,  // \e[u
    Rendition,      // \e[...m
};

struct SequenceForm {
    std::uint8_t final;
    ConsoleSequence sequence;
    // What an author calls it, or null for a form the console takes, as a
    // DOS console does, but the texts may not use.
    const char* nameInTexts;
};

// In the order the checks name them.
inline constexpr SequenceForm ConsoleSequences[] = {
    {'J', ConsoleSequence::EraseScreen, "erase screen"},
    {'H', ConsoleSequence::CursorPosition, "cursor position"},
    {'C', ConsoleSequence::CursorForward, "forward"},
    {'D', ConsoleSequence::CursorBack, "back"},
    {'A', ConsoleSequence::CursorUp, "up"},
    {'B', ConsoleSequence::CursorDown, "down"},
    {'s', ConsoleSequence::SaveCursor, "save"},
    {'u', ConsoleSequence::RestoreCursor, "restore"},
    {'m', ConsoleSequence::Rendition, "rendition"},
    {'K', ConsoleSequence::EraseToRowEnd, nullptr},
    {'f', ConsoleSequence::CursorPosition, nullptr},
};

namespace ansi_detail {
inline constexpr auto SequenceByFinal = [] {
    std::array<SequenceForm, 128> byFinal{};
    for (const SequenceForm& form : ConsoleSequences) byFinal[form.final] = form;
    return byFinal;
}();
} // namespace ansi_detail

// The table's entry for a final byte; one with ConsoleSequence::None for a
// final the console skips.
constexpr SequenceForm sequenceForm(std::uint8_t final) {
    return final < ansi_detail::SequenceByFinal.size() ? ansi_detail::SequenceByFinal[final] : SequenceForm{};
}

// The rendition parameters the console acts on: 0 (all off), 1 (bright),
// 5 (blink), 30 to 37 (foreground) and 40 to 47 (background).
constexpr bool isKnownRendition(unsigned parameter) {
    return parameter == 0 || parameter == 1 || parameter == 5 || (parameter >= 30 && parameter <= 37) ||
           (parameter >= 40 && parameter <= 47);
}

} // namespace zx
