// The pace of a modem line: with a line speed set, the console's output is
// let out as fast as a line of that speed carries it, ten bit times a byte
// (eight data bits, a start bit and a stop bit).
#pragma once
#include <chrono>
#include <cstddef>
#include <optional>

namespace zx {

inline constexpr int LowestLineSpeed = 300;
inline constexpr int HighestLineSpeed = 115200;
inline constexpr int BitsPerLineByte = 10;

// The paced screen is drawn at most this often.
inline constexpr std::chrono::microseconds PacedFrameInterval{1000000 / 60};

// The line speed a setting asks for: 0 (no pacing) when it is not set, none
// when it is not a whole number of bits per second from LowestLineSpeed to
// HighestLineSpeed.
std::optional<int> parseLineSpeed(const char* setting);

// How many bytes a line of the speed has carried in the time.
std::size_t lineBytesCarried(std::chrono::nanoseconds elapsed, int lineSpeed);

// How long a line of the speed takes to carry the bytes.
std::chrono::nanoseconds lineTimeFor(std::size_t bytes, int lineSpeed);

} // namespace zx
