#include "console/key_decoder.h"

#include "console/cp437.h"

namespace zx {
namespace {

constexpr std::uint8_t Esc = 0x1B;

// A sequence longer than this is no key of any terminal: what has come of it
// is dropped and decoding starts afresh.
constexpr std::size_t LongestSequence = 32;

DecodedKey key(std::size_t consumed, std::uint8_t byte) {
    return {KeyDecodeKind::Key, static_cast<std::uint8_t>(consumed), 1, {byte, 0}};
}

DecodedKey extended(std::size_t consumed, std::uint8_t scanCode) {
    return {KeyDecodeKind::Key, static_cast<std::uint8_t>(consumed), 2, {0, scanCode}};
}

DecodedKey noKey(std::size_t consumed) {
    return {KeyDecodeKind::NoKey, static_cast<std::uint8_t>(consumed), 0, {0, 0}};
}

constexpr DecodedKey NeedMore{};

// The input so far is the start of something longer.
DecodedKey unfinished(std::size_t have, bool complete) {
    return complete ? noKey(have) : NeedMore;
}

bool isParameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The cursor keys and xterm's Home and End, after "\e[" or "\eO".
std::uint8_t cursorLetterKey(std::uint8_t final) {
    switch (final) {
    case 'A': return ScanUp;
    case 'B': return ScanDown;
    case 'C': return ScanRight;
    case 'D': return ScanLeft;
    case 'H': return ScanHome;
    case 'F': return ScanEnd;
    default: return 0;
    }
}

// "\e[" and a letter, no parameters: the cursor keys, and the ANSI-BBS
// editing keys.
std::uint8_t csiLetterKey(std::uint8_t final) {
    switch (final) {
    case 'K': return ScanEnd;
    case 'V': return ScanPgUp;
    case 'U': return ScanPgDn;
    case '@': return ScanIns;
    default: return cursorLetterKey(final);
    }
}

// "\e[n~": the VT220 editing keys (with rxvt's 7 and 8 for Home and End) and
// the function keys of xterm, rxvt, PuTTY, tmux and screen.
std::uint8_t csiTildeKey(unsigned n) {
    switch (n) {
    case 1: return ScanHome;
    case 2: return ScanIns;
    case 3: return ScanDel;
    case 4: return ScanEnd;
    case 5: return ScanPgUp;
    case 6: return ScanPgDn;
    case 7: return ScanHome;
    case 8: return ScanEnd;
    case 11: case 12: case 13: case 14: case 15:
        return static_cast<std::uint8_t>(ScanF1 + (n - 11)); // F1..F5
    case 17: case 18: case 19: case 20: case 21:
        return static_cast<std::uint8_t>(ScanF1 + 5 + (n - 17)); // F6..F10
    case 23: return ScanF11;
    case 24: return ScanF12;
    default: return 0;
    }
}

// "\eO" and a letter: xterm's F1..F4 and cursor keys in application mode,
// and PuTTY's F5..F12 in its VT100+ setting.
std::uint8_t ss3Key(std::uint8_t final) {
    switch (final) {
    case 'P': case 'Q': case 'R': case 'S':
        return static_cast<std::uint8_t>(ScanF1 + (final - 'P')); // F1..F4
    case 'T': case 'U': case 'V': case 'W': case 'X': case 'Y':
        return static_cast<std::uint8_t>(ScanF1 + 4 + (final - 'T')); // F5..F10
    case 'Z': return ScanF11;
    case '[': return ScanF12;
    default: return cursorLetterKey(final);
    }
}

DecodedKey known(std::size_t consumed, std::uint8_t scanCode) {
    return scanCode != 0 ? extended(consumed, scanCode) : noKey(consumed);
}

// input[0] is ESC, input[1] is '['.
DecodedKey decodeCsi(std::span<const std::uint8_t> input, bool complete) {
    const std::size_t size = input.size();
    if (size < 3) return unfinished(size, complete);
    if (input[2] == '[') {
        // The Linux console's F1..F5: "\e[[A" to "\e[[E".
        if (size < 4) return unfinished(size, complete);
        std::uint8_t final = input[3];
        if (final >= 'A' && final <= 'E') return extended(4, static_cast<std::uint8_t>(ScanF1 + (final - 'A')));
        return isFinal(final) ? noKey(4) : noKey(3);
    }
    std::size_t i = 2;
    bool plainNumber = true; // only digits before the final byte
    unsigned number = 0;
    while (i < size && isParameter(input[i])) {
        std::uint8_t b = input[i];
        if (b >= '0' && b <= '9') {
            if (number < 1000) number = number * 10 + (b - '0');
        } else {
            plainNumber = false;
        }
        if (++i >= LongestSequence) return noKey(i);
    }
    const std::size_t parametersEnd = i;
    while (i < size && isIntermediate(input[i])) {
        plainNumber = false;
        if (++i >= LongestSequence) return noKey(i);
    }
    if (i == size) return unfinished(size, complete);
    std::uint8_t final = input[i];
    if (!isFinal(final)) return noKey(i); // broken off: the byte is read again on its own
    const std::size_t consumed = i + 1;
    if (parametersEnd == 2 && i == 2) return known(consumed, csiLetterKey(final));
    if (final == '~' && plainNumber && parametersEnd > 2) return known(consumed, csiTildeKey(number));
    return noKey(consumed); // modified keys, reports, anything else
}

// input[0] is ESC, input[1] is 'O'.
DecodedKey decodeSs3(std::span<const std::uint8_t> input, bool complete) {
    const std::size_t size = input.size();
    std::size_t i = 2;
    bool modified = false;
    while (i < size && (isParameter(input[i]))) {
        modified = true;
        if (++i >= LongestSequence) return noKey(i);
    }
    if (i == size) return unfinished(size, complete);
    std::uint8_t final = input[i];
    if (!isFinal(final)) return noKey(i);
    return modified ? noKey(i + 1) : known(i + 1, ss3Key(final));
}

DecodedKey decodeEscape(std::span<const std::uint8_t> input, KeyEncoding encoding, bool complete) {
    if (input.size() < 2) return complete ? key(1, Esc) : NeedMore;
    std::uint8_t next = input[1];
    if (next == '[') return decodeCsi(input, complete);
    if (next == 'O') return decodeSs3(input, complete);
    // Alt+1 to Alt+0 stand for F1 to F10, which desktop terminals keep.
    if (next >= '1' && next <= '9') return extended(2, static_cast<std::uint8_t>(ScanF1 + (next - '1')));
    if (next == '0') return extended(2, static_cast<std::uint8_t>(ScanF1 + 9));
    // Another ESC, or the 0 that begins a PC's extended key, starts a key of
    // its own: this ESC is the ESC key.
    if (next == Esc || next == 0) return key(1, Esc);
    // Alt and any other key (a letter, Enter, Backspace, a control key, a
    // character of several UTF-8 bytes): the ESC and all of that key's
    // bytes, no key.
    DecodedKey altered = decodeKey(input.subspan(1), encoding, complete);
    if (altered.kind == KeyDecodeKind::NeedMore) return NeedMore;
    return noKey(1 + altered.consumed);
}

// A byte that can never begin a UTF-8 character.
bool cannotLeadUtf8(std::uint8_t b) { return (b >= 0x80 && b <= 0xC1) || b >= 0xF5; }

DecodedKey decodeCharacter(std::span<const std::uint8_t> input, bool complete) {
    char32_t code = 0;
    int length = decodeUtf8(input.data(), input.data() + input.size(), &code);
    if (length == 0) return unfinished(input.size(), complete);
    if (length < 0) return noKey(1);
    int byte = unicodeToCp437(code);
    // The pictures of the control bytes are shown by those bytes, but as
    // keys those bytes are controls (the arrow picture is ESC, the note is
    // Enter): typed as characters they give no key.
    if (byte < 0x20 || byte == 0x7F) return noKey(static_cast<std::size_t>(length));
    return key(static_cast<std::size_t>(length), static_cast<std::uint8_t>(byte));
}

} // namespace

DecodedKey decodeKey(std::span<const std::uint8_t> input, KeyEncoding encoding, bool complete) {
    if (input.empty()) return NeedMore;
    const std::uint8_t first = input[0];
    switch (first) {
    case Esc:
        return decodeEscape(input, encoding, complete);
    case 0x7F:
        return key(1, '\b'); // DEL is the Backspace key
    case '\r':
        // Enter; telnet sends it as CR LF or CR NUL.
        if (input.size() < 2) return complete ? key(1, '\r') : NeedMore;
        return key(input[1] == '\n' || input[1] == 0 ? 2 : 1, '\r');
    case 0:
        // A NUL stays 0, so 0 and a scan code pass as a PC sends them. On a
        // terminal a scan code that is no UTF-8 character is kept with it.
        if (encoding == KeyEncoding::Bytes) return key(1, 0);
        if (input.size() < 2) return complete ? key(1, 0) : NeedMore;
        if (cannotLeadUtf8(input[1])) return {KeyDecodeKind::Key, 2, 2, {0, input[1]}};
        return key(1, 0);
    default:
        break;
    }
    if (first < 0x80 || encoding == KeyEncoding::Bytes) return key(1, first);
    return decodeCharacter(input, complete);
}

} // namespace zx
