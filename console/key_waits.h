// The shared way every wait for a choice reads its key, and the extended
// keys (a 0 byte, then a scan code), with the F1 help pop-up they open.
#pragma once
#include <cstdint>

#include "console/help_popup.h"
#include "console/scan_codes.h"

namespace zx {

// What handleExtendedKey answers for every key in streamOnlyMode.
inline constexpr std::uint8_t DeadExtendedKey = 0x20;

// In terminal mode, keys that every desktop terminal, tmux, GNU screen and
// the telnet and ssh clients pass on untouched stand in for F1 and F2 at a
// wait for a choice: some terminals keep F1 (or Alt and a digit) for
// themselves. No key table uses either. (Ctrl+S would not do for F2: a telnet
// client keeps it, and Ctrl+Q, as flow control.)
inline constexpr std::uint8_t HelpStandInKey = '?';
inline constexpr std::uint8_t SaveStandInKey = 0x17; // Ctrl+W, "write"

// The scan code the key stands in for (ScanF1 or ScanF2), or 0 for a key that
// stands in for none.
std::uint8_t standInScanCode(std::uint8_t key);

// Throws away every key byte already typed, both bytes of an extended key
// included.
void discardTypeAhead();

// discardTypeAhead, then waits for one key byte and returns it: unlike
// readKeyByte, a key typed before the wait began never answers it. In terminal
// mode a stand-in key comes back as the extended key it stands in for: 0,
// with its scan code next.
std::uint8_t readKey();

// Called right after readKey gave 0: reads the scan code and answers ScanF1
// (after the help pop-up of kind), ScanF2, ScanPgUp or ScanPgDn as they are,
// 0 for any other key, and DeadExtendedKey for every key in streamOnlyMode.
std::uint8_t handleExtendedKey(HelpKind kind);

} // namespace zx
