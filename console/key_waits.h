// The shared way every wait for a choice reads its key, and the extended
// keys (a 0 byte, then a scan code), with the F1 help pop-up they open.
#pragma once
#include <cstdint>

#include "console/help_popup.h"
#include "console/scan_codes.h"

namespace zx {

// What handleExtendedKey answers for every key in streamOnlyMode.
inline constexpr std::uint8_t DeadExtendedKey = 0x20;

// Throws away every key byte already typed, both bytes of an extended key
// included.
void discardTypeAhead();

// discardTypeAhead, then waits for one key byte and returns it.
std::uint8_t readKey();

// Called right after readKey gave 0: reads the scan code and answers ScanF1
// (after the help pop-up of kind), ScanF2, ScanPgUp or ScanPgDn as they are,
// 0 for any other key, and DeadExtendedKey for every key in streamOnlyMode.
std::uint8_t handleExtendedKey(HelpKind kind);

} // namespace zx
