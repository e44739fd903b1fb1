// Turns what a terminal or a caller's link sends into the key bytes a PC
// keyboard gives: one byte for an ordinary key, 0 and the scan code for an
// extended key. A pure function of the bytes: the waiting for the rest of a
// sequence is the caller's.
#pragma once
#include <chrono>
#include <cstdint>
#include <span>

#include "console/scan_codes.h"

namespace zx {

// How long a lone ESC (or any unfinished sequence) waits for its next byte
// before it is taken as it stands: short on a local terminal, where a
// sequence arrives in one piece; longer in stream mode, for links that split
// sequences.
inline constexpr std::chrono::milliseconds TerminalKeyWait{25};
inline constexpr std::chrono::milliseconds StreamKeyWait{100};

enum class KeyEncoding : std::uint8_t {
    Utf8,  // a local terminal: characters arrive as UTF-8 and become CP437
    Bytes, // a caller's terminal: CP437 bytes taken as they come
};

enum class KeyDecodeKind : std::uint8_t {
    Key,      // keyLength key bytes, from the first consumed input bytes
    NoKey,    // consumed input bytes that give no key (an unknown sequence)
    NeedMore, // the bytes so far begin something longer: wait for more
};

struct DecodedKey {
    KeyDecodeKind kind = KeyDecodeKind::NeedMore;
    std::uint8_t consumed = 0;  // input bytes taken (0 with NeedMore)
    std::uint8_t keyLength = 0; // 1, or 2 for an extended key
    std::uint8_t key[2] = {0, 0};
};

// Decodes the key at the front of input. With complete set, no further byte
// is coming soon (the wait ran out, or input ended): an unfinished sequence
// is then settled as it stands and NeedMore is never given, except for an
// empty input.
DecodedKey decodeKey(std::span<const std::uint8_t> input, KeyEncoding encoding, bool complete);

} // namespace zx
