// The shared way every wait for a choice reads its key, the extended keys
// (a 0 byte, then a scan code), and the F1 help pop-up drawn over the screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace zx {

// Which help text the pop-up shows.
enum HelpKind : std::uint8_t {
    HelpPageOne = 1, // the welcome help, from Page One
    HelpReading = 2, // the reading help, from the menus and the pager
};

// Scan codes of the extended keys that are told apart.
inline constexpr std::uint8_t ScanF1 = 0x3B;
inline constexpr std::uint8_t ScanF2 = 0x3C;
inline constexpr std::uint8_t ScanPgUp = 0x49;
inline constexpr std::uint8_t ScanPgDn = 0x51;
// What handleExtendedKey answers for every key in streamOnlyMode.
inline constexpr std::uint8_t DeadExtendedKey = 0x20;

// A rectangle of the screen for the window operations: columns and rows
// counted from 1, both edges included.
struct ScreenArea {
    int left;
    int top;
    int right;
    int bottom;
};

inline constexpr ScreenArea WholeScreen{1, 1, 80, 25};

// Sets the console's text window to the area (cursor to its top-left cell).
void setWindow(ScreenArea area);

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

// Throws away every key byte already typed, both bytes of an extended key
// included.
void discardTypeAhead();

// discardTypeAhead, then waits for one key byte and returns it.
std::uint8_t readKey();

// Called right after readKey gave 0: reads the scan code and answers ScanF1
// (after the help pop-up of kind), ScanF2, ScanPgUp or ScanPgDn as they are,
// 0 for any other key, and DeadExtendedKey for every key in streamOnlyMode.
std::uint8_t handleExtendedKey(HelpKind kind);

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
