// How a Screen must end for the key wait that follows it: where the newline
// written behind it leaves the cursor.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/catalogue_file.h"

namespace zx {

enum class ScreenEnding : std::uint8_t {
    Free,        // it may leave the cursor anywhere on the screen
    AtPromptRow, // it ends with "\e[23;1H\e[0m" and a line break: after the
                 // newline the cursor waits on row 25, in the default colours
    FullLastRow, // its last picture row is 80 columns wide and followed by a
                 // line break, which leaves the cursor on row 25
};

inline constexpr std::string_view PromptRowEnding = "\x1b[23;1H\x1b[0m\n";

// The Section whose menu ends with a full picture row instead.
inline constexpr std::string_view FullRowMenuSection = "GuestColumnsSection";

// How the menu Screen of a Section or nested menu ends.
ScreenEnding menuEnding(const CatalogueUnit& unit);

struct EndingProblem {
    bool found = false;
    std::size_t offset = 0; // the byte the message points at
    std::string message;
};

// Whether the text ends as `ending` asks; `what` names it in the message
// ("EditorsSection's menu").
EndingProblem findEndingProblem(std::string_view bytes, ScreenEnding ending, const std::string& what);

} // namespace zx
