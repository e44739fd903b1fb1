// The PC scan codes of the extended keys: the second byte of a key that
// begins with 0. The decoder gives them; the key waits and the pager tell
// some of them apart.
#pragma once
#include <cstdint>

namespace zx {

inline constexpr std::uint8_t ScanF1 = 0x3B; // F1..F10 are 0x3B..0x44
inline constexpr std::uint8_t ScanF2 = 0x3C;
inline constexpr std::uint8_t ScanF11 = 0x85;
inline constexpr std::uint8_t ScanF12 = 0x86;
inline constexpr std::uint8_t ScanHome = 0x47;
inline constexpr std::uint8_t ScanUp = 0x48;
inline constexpr std::uint8_t ScanPgUp = 0x49;
inline constexpr std::uint8_t ScanLeft = 0x4B;
inline constexpr std::uint8_t ScanRight = 0x4D;
inline constexpr std::uint8_t ScanEnd = 0x4F;
inline constexpr std::uint8_t ScanDown = 0x50;
inline constexpr std::uint8_t ScanPgDn = 0x51;
inline constexpr std::uint8_t ScanIns = 0x52;
inline constexpr std::uint8_t ScanDel = 0x53;

} // namespace zx
