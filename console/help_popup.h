// The F1 help pop-up: one of two help texts drawn over the screen in a
// window, and what it covered put back when a key closes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/console.h"

namespace zx {

// Which help text the pop-up shows.
enum HelpKind : std::uint8_t {
    HelpPageOne = 1, // the welcome help, from Page One
    HelpReading = 2, // the reading help, from the menus and the pager
};

// The help pop-up: 49 columns by 18 rows. The text fills 17 rows; the last
// row stays as the screen showed it.
inline constexpr ScreenArea HelpBox{17, 4, 65, 21};
inline constexpr int HelpColumns = 49;
inline constexpr int HelpTextRows = 17;
inline constexpr std::size_t HelpTextLength = HelpColumns * HelpTextRows; // 833
// Two bytes (character, attribute) for each of the 882 cells of HelpBox.
inline constexpr std::size_t HelpSaveBytes = 2 * HelpColumns * 18;
// Black on cyan.
inline constexpr int HelpForeground = 0;
inline constexpr int HelpBackground = 3;

// The help text of kind: HelpTextLength CP437 bytes (no line break; rows come
// from wrapping at the pop-up's right edge), NUL-terminated.
const char* helpText(HelpKind kind);

// Shows the help pop-up of kind and waits for one key without discarding.
// The cells under the box are saved before and put back after the key; when
// no memory can be had for that, the box is drawn all the same and stays on
// the screen until the next Screen is written.
void showHelpPopUp(HelpKind kind);

// The same with the save buffer given: HelpSaveBytes bytes, or empty when
// there is none.
void showHelpPopUp(HelpKind kind, std::span<std::uint8_t> saveBuffer);

} // namespace zx
