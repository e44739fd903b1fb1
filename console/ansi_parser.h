// Recognises the escape sequences in a byte stream, one byte at a time.
// It does not know what a sequence does: it reports printable bytes, the two
// line controls, and complete plain control sequences with their parameters,
// and it swallows everything else that is shaped like a sequence.
#pragma once
#include <cstdint>

namespace zx {

inline constexpr int AnsiMaxParams = 16;
// Parameters saturate here: far beyond any screen size, so a huge number
// still means "as far as possible" and never wraps around.
inline constexpr std::uint16_t AnsiParamLimit = 9999;

enum class AnsiState : std::uint8_t {
    Ground,
    Escape,             // after ESC
    EscapeIntermediate, // ESC followed by bytes 0x20-0x2F
    Csi,                // after ESC [, plain so far
    CsiIgnore,          // a control sequence of a shape the console never acts on
};

enum class AnsiEventKind : std::uint8_t {
    None,     // the byte belongs to a sequence (or was swallowed)
    Print,    // show the byte as a character
    Control,  // CR or LF
    Sequence, // a plain control sequence ended with this final byte
};

// Why the sequence being read will not be acted on, said once, at the byte
// that decided it (the event's kind is then what that byte is itself).
enum class AnsiDrop : std::uint8_t {
    None,
    NotControlSequence, // ESC followed by something other than [
    ForeignShape,       // a private marker, sub-parameter or intermediate byte:
                        // skipped up to its final byte
    TooManyParameters,  // more fields than AnsiMaxParams: skipped likewise
    CutShortByEscape,   // an ESC inside a control sequence begins a new one
    Unfinished,         // a byte that cannot belong to a sequence: text again
};

struct AnsiEvent {
    AnsiEventKind kind;
    std::uint8_t byte;
    AnsiDrop dropped = AnsiDrop::None;
};

struct AnsiParser {
    AnsiState state = AnsiState::Ground;
    // Number of parameter fields seen: 0 for "\e[m", 2 for "\e[;m".
    std::uint8_t paramCount = 0;
    std::uint16_t params[AnsiMaxParams] = {};
};

namespace ansi_detail {
inline void startCsi(AnsiParser& p) {
    p.state = AnsiState::Csi;
    p.paramCount = 0;
    p.params[0] = 0;
}

// The event of the byte after a sequence was given up for the reason.
inline AnsiEvent dropping(AnsiEvent e, AnsiDrop why) {
    e.dropped = why;
    return e;
}

inline AnsiEvent ground(AnsiParser& p, std::uint8_t b) {
    if (b == 0x1B) {
        p.state = AnsiState::Escape;
        return {AnsiEventKind::None, b};
    }
    if (b == '\r' || b == '\n') return {AnsiEventKind::Control, b};
    return {AnsiEventKind::Print, b};
}
} // namespace ansi_detail

// The parameter at index i, 0 when it was missing or empty.
inline std::uint16_t ansiParam(const AnsiParser& p, int i) {
    return i < p.paramCount ? p.params[i] : 0;
}

inline AnsiEvent ansiFeed(AnsiParser& p, std::uint8_t b) {
    using namespace ansi_detail;
    switch (p.state) {
    case AnsiState::Ground:
        return ground(p, b);

    case AnsiState::Escape:
        if (b == '[') {
            startCsi(p);
            return {AnsiEventKind::None, b};
        }
        if (b == 0x1B) return {AnsiEventKind::None, b, AnsiDrop::NotControlSequence};
        if (b >= 0x20 && b <= 0x2F) {
            p.state = AnsiState::EscapeIntermediate;
            return {AnsiEventKind::None, b, AnsiDrop::NotControlSequence};
        }
        if (b >= 0x30 && b <= 0x7E) {
            p.state = AnsiState::Ground;
            return {AnsiEventKind::None, b, AnsiDrop::NotControlSequence};
        }
        p.state = AnsiState::Ground;
        return dropping(ground(p, b), AnsiDrop::NotControlSequence);

    case AnsiState::EscapeIntermediate:
        if (b >= 0x20 && b <= 0x2F) return {AnsiEventKind::None, b};
        if (b >= 0x30 && b <= 0x7E) {
            p.state = AnsiState::Ground;
            return {AnsiEventKind::None, b};
        }
        p.state = AnsiState::Ground;
        return ground(p, b);

    case AnsiState::Csi:
    case AnsiState::CsiIgnore: {
        if (b >= '0' && b <= '9') {
            if (p.state == AnsiState::Csi) {
                if (p.paramCount == 0) p.paramCount = 1;
                std::uint16_t& v = p.params[p.paramCount - 1];
                unsigned next = v * 10u + (b - '0');
                v = next > AnsiParamLimit ? AnsiParamLimit : static_cast<std::uint16_t>(next);
            }
            return {AnsiEventKind::None, b};
        }
        if (b == ';') {
            if (p.state == AnsiState::Csi) {
                if (p.paramCount == 0) p.paramCount = 1;
                if (p.paramCount < AnsiMaxParams) {
                    p.params[p.paramCount++] = 0;
                } else {
                    p.state = AnsiState::CsiIgnore; // too many to act on faithfully
                    return {AnsiEventKind::None, b, AnsiDrop::TooManyParameters};
                }
            }
            return {AnsiEventKind::None, b};
        }
        // From here on a sequence already skipped (CsiIgnore) has said why.
        if ((b >= 0x3A && b <= 0x3F) || (b >= 0x20 && b <= 0x2F)) {
            // Sub-parameters and private markers, or intermediate bytes: a
            // sequence of another dialect, never one of the console's.
            const AnsiDrop why = p.state == AnsiState::Csi ? AnsiDrop::ForeignShape : AnsiDrop::None;
            p.state = AnsiState::CsiIgnore;
            return {AnsiEventKind::None, b, why};
        }
        if (b >= 0x40 && b <= 0x7E) {
            bool plain = p.state == AnsiState::Csi;
            p.state = AnsiState::Ground;
            return {plain ? AnsiEventKind::Sequence : AnsiEventKind::None, b};
        }
        if (b == 0x7F) return {AnsiEventKind::None, b};
        if (b == 0x1B) {
            const AnsiDrop why = p.state == AnsiState::Csi ? AnsiDrop::CutShortByEscape : AnsiDrop::None;
            p.state = AnsiState::Escape; // cut short: a new sequence begins
            return {AnsiEventKind::None, b, why};
        }
        // Any other byte cannot belong to a sequence: the broken one is
        // dropped and the byte is text again.
        const AnsiDrop why = p.state == AnsiState::Csi ? AnsiDrop::Unfinished : AnsiDrop::None;
        p.state = AnsiState::Ground;
        return dropping(ground(p, b), why);
    }
    }
    return {AnsiEventKind::None, b};
}

} // namespace zx
