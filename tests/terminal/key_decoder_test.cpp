// The key decoder: what terminals and callers' links send, and the PC keys it
// becomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "tests/case_names.h"

namespace zx {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Decodes all of input as one burst that is complete (nothing more coming),
// the way the keyboard does: the key bytes of every key, one after another.
std::string decodeAll(const std::string& input, KeyEncoding encoding) {
    std::vector<std::uint8_t> bytes = bytesOf(input);
    std::string keys;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::span<const std::uint8_t> rest(bytes.data() + at, bytes.size() - at);
        DecodedKey d = decodeKey(rest, encoding, true);
        EXPECT_NE(d.kind, KeyDecodeKind::NeedMore) << "need more with complete input at " << at;
        EXPECT_GT(d.consumed, 0) << "nothing consumed at " << at;
        if (d.kind == KeyDecodeKind::NeedMore || d.consumed == 0) break;
        if (d.kind == KeyDecodeKind::Key) keys.append(reinterpret_cast<const char*>(d.key), d.keyLength);
        at += d.consumed;
    }
    return keys;
}

std::string ext(std::uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

struct SequenceCase {
    const char* name;
    std::string sent;
    std::string key;
};

// Each terminal's form of each key, as the decoder must turn it into a PC key.
const SequenceCase Sequences[] = {
    // xterm and most desktop terminals
    {"XtermF1", "\x1bOP", ext(0x3B)},
    {"XtermF2", "\x1bOQ", ext(0x3C)},
    {"XtermF3", "\x1bOR", ext(0x3D)},
    {"XtermF4", "\x1bOS", ext(0x3E)},
    {"XtermF5", "\x1b[15~", ext(0x3F)},
    {"XtermF6", "\x1b[17~", ext(0x40)},
    {"XtermF7", "\x1b[18~", ext(0x41)},
    {"XtermF8", "\x1b[19~", ext(0x42)},
    {"XtermF9", "\x1b[20~", ext(0x43)},
    {"XtermF10", "\x1b[21~", ext(0x44)},
    {"XtermF11", "\x1b[23~", ext(0x85)},
    {"XtermF12", "\x1b[24~", ext(0x86)},
    {"XtermUp", "\x1b[A", ext(0x48)},
    {"XtermDown", "\x1b[B", ext(0x50)},
    {"XtermRight", "\x1b[C", ext(0x4D)},
    {"XtermLeft", "\x1b[D", ext(0x4B)},
    {"XtermHome", "\x1b[H", ext(0x47)},
    {"XtermEnd", "\x1b[F", ext(0x4F)},
    {"XtermAppUp", "\x1bOA", ext(0x48)},
    {"XtermAppDown", "\x1bOB", ext(0x50)},
    {"XtermAppRight", "\x1bOC", ext(0x4D)},
    {"XtermAppLeft", "\x1bOD", ext(0x4B)},
    {"XtermAppHome", "\x1bOH", ext(0x47)},
    {"XtermAppEnd", "\x1bOF", ext(0x4F)},
    {"XtermIns", "\x1b[2~", ext(0x52)},
    {"XtermDel", "\x1b[3~", ext(0x53)},
    {"XtermPgUp", "\x1b[5~", ext(0x49)},
    {"XtermPgDn", "\x1b[6~", ext(0x51)},
    // the Linux console
    {"LinuxF1", "\x1b[[A", ext(0x3B)},
    {"LinuxF2", "\x1b[[B", ext(0x3C)},
    {"LinuxF3", "\x1b[[C", ext(0x3D)},
    {"LinuxF4", "\x1b[[D", ext(0x3E)},
    {"LinuxF5", "\x1b[[E", ext(0x3F)},
    {"LinuxHome", "\x1b[1~", ext(0x47)},
    {"LinuxEnd", "\x1b[4~", ext(0x4F)},
    // rxvt and PuTTY
    {"RxvtF1", "\x1b[11~", ext(0x3B)},
    {"RxvtF2", "\x1b[12~", ext(0x3C)},
    {"RxvtF3", "\x1b[13~", ext(0x3D)},
    {"RxvtF4", "\x1b[14~", ext(0x3E)},
    {"RxvtHome", "\x1b[7~", ext(0x47)},
    {"RxvtEnd", "\x1b[8~", ext(0x4F)},
    {"PuttyVt100F5", "\x1bOT", ext(0x3F)},
    {"PuttyVt100F10", "\x1bOY", ext(0x44)},
    {"PuttyVt100F11", "\x1bOZ", ext(0x85)},
    {"PuttyVt100F12", "\x1bO[", ext(0x86)},
    // ANSI-BBS terminals
    {"BbsPgUp", "\x1b[V", ext(0x49)},
    {"BbsPgDn", "\x1b[U", ext(0x51)},
    {"BbsHome", "\x1b[H", ext(0x47)},
    {"BbsEnd", "\x1b[K", ext(0x4F)},
    {"BbsIns", "\x1b[@", ext(0x52)},
    // Alt+1 to Alt+0 stand for F1 to F10
    {"Alt1", "\x1b" "1", ext(0x3B)},
    {"Alt2", "\x1b" "2", ext(0x3C)},
    {"Alt5", "\x1b" "5", ext(0x3F)},
    {"Alt9", "\x1b" "9", ext(0x43)},
    {"Alt0", "\x1b" "0", ext(0x44)},
    // sequences of no key of ours: consumed whole, nothing given
    {"ShiftF1Xterm", "\x1b[1;2P", ""},
    {"CtrlUpXterm", "\x1b[1;5A", ""},
    {"ShiftF5", "\x1b[15;2~", ""},
    {"F13Rxvt", "\x1b[25~", ""},
    {"ModifiedSs3", "\x1bO5P", ""},
    {"CursorReport", "\x1b[12;40R", ""},
    {"FocusIn", "\x1b[I", ""},
    {"PrivateReport", "\x1b[?1;2c", ""},
    {"LinuxUnknown", "\x1b[[Z", ""},
    {"AltLetter", "\x1bx", ""},
    {"AltBracketLetter", "\x1b[Zq", "q"}, // back-tab is no key; the q after it is
    // plain bytes
    {"Letter", "a", "a"},
    {"Delete", "\x7f", "\b"},
    {"Backspace", "\b", "\b"},
    {"Enter", "\r", "\r"},
    {"EnterCrLf", "\r\n", "\r"},
    {"EnterCrNul", std::string("\r\0", 2), "\r"},
    {"LineFeed", "\n", "\n"},
    {"Tab", "\t", "\t"},
    {"CtrlC", "\x03", "\x03"},
    {"Nul", std::string("\0", 1), std::string("\0", 1)},
    {"NulAndScanCode", std::string("\0;", 2), std::string("\0;", 2)},
    {"EscEsc", "\x1b\x1b", "\x1b\x1b"},
    {"LoneEsc", "\x1b", "\x1b"},
    // Alt and a key that starts no sequence: ESC and that key's bytes, no key
    {"AltEnter", "\x1b\r", ""},
    {"AltEnterCrLf", "\x1b\r\n", ""},
    {"AltBackspace", "\x1b\x7f", ""},
    {"AltTab", "\x1b\t", ""},
    {"AltCtrlA", "\x1b\x01", ""},
    {"AltEnterThenLetter", "\x1b\rq", "q"},
    {"EscThenExtendedKey", std::string("\x1b\0;", 3), "\x1b" + ext(0x3B)},
    {"TwoKeys", "\x1b[Ax", ext(0x48) + "x"},
    {"CrCr", "\r\r", "\r\r"},
};

using zx::testing::PrintTo;

class SequenceTable : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceTable, BecomesPcKeyOnTerminal) {
    EXPECT_EQ(decodeAll(GetParam().sent, KeyEncoding::Utf8), GetParam().key);
}

TEST_P(SequenceTable, BecomesPcKeyFromCaller) {
    EXPECT_EQ(decodeAll(GetParam().sent, KeyEncoding::Bytes), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, SequenceTable, ::testing::ValuesIn(Sequences),
                         zx::testing::CaseNamer{});

// Every prefix of a sequence, fed as far as it has come and not complete,
// asks for more and consumes nothing; the whole of it gives the key.
TEST(KeyDecoderSplit, EveryPrefixOfASequenceWaitsForTheRest) {
    for (const SequenceCase& c : Sequences) {
        if (c.sent.size() < 2 || c.sent[0] != '\x1b' || c.key.size() != 2 || c.key[0] != '\0') continue;
        std::vector<std::uint8_t> bytes = bytesOf(c.sent);
        for (std::size_t n = 1; n < bytes.size(); ++n) {
            DecodedKey d = decodeKey(std::span(bytes.data(), n), KeyEncoding::Utf8, false);
            EXPECT_EQ(d.kind, KeyDecodeKind::NeedMore) << c.name << " after " << n << " bytes";
            EXPECT_EQ(d.consumed, 0) << c.name;
        }
        DecodedKey whole = decodeKey(bytes, KeyEncoding::Utf8, false);
        ASSERT_EQ(whole.kind, KeyDecodeKind::Key) << c.name;
        EXPECT_EQ(whole.consumed, bytes.size()) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.key), whole.keyLength), c.key) << c.name;
    }
}

// An unknown sequence split across reads is still dropped whole: the letters
// at its end never come out as keys.
TEST(KeyDecoderSplit, UnknownSequenceSplitGivesNoStrayLetters) {
    std::vector<std::uint8_t> bytes = bytesOf("\x1b[1;5Pz");
    for (std::size_t n = 1; n < 6; ++n) {
        EXPECT_EQ(decodeKey(std::span(bytes.data(), n), KeyEncoding::Utf8, false).kind, KeyDecodeKind::NeedMore)
            << n;
    }
    DecodedKey d = decodeKey(bytes, KeyEncoding::Utf8, false);
    EXPECT_EQ(d.kind, KeyDecodeKind::NoKey);
    EXPECT_EQ(d.consumed, 6);
}

// A lone ESC waits for what may follow; once the wait has run out it is the
// ESC key, and only the one byte is taken.
TEST(KeyDecoderEsc, LoneEscWaitsThenIsEsc) {
    std::vector<std::uint8_t> esc = {0x1B};
    EXPECT_EQ(decodeKey(esc, KeyEncoding::Utf8, false).kind, KeyDecodeKind::NeedMore);
    EXPECT_EQ(decodeKey(esc, KeyEncoding::Bytes, false).kind, KeyDecodeKind::NeedMore);
    DecodedKey d = decodeKey(esc, KeyEncoding::Utf8, true);
    EXPECT_EQ(d.kind, KeyDecodeKind::Key);
    EXPECT_EQ(d.consumed, 1);
    EXPECT_EQ(d.keyLength, 1);
    EXPECT_EQ(d.key[0], 0x1B);
}

// ESC and '[' with nothing after, settled: no key (it was the start of a
// sequence cut short), and never ESC followed by a stray '['.
TEST(KeyDecoderEsc, SequenceCutShortGivesNothing) {
    EXPECT_EQ(decodeAll("\x1b[", KeyEncoding::Utf8), "");
    EXPECT_EQ(decodeAll("\x1b[1;", KeyEncoding::Bytes), "");
    EXPECT_EQ(decodeAll("\x1bO", KeyEncoding::Utf8), "");
}

TEST(KeyDecoderEsc, TheWaitsAreShortOnATerminalAndLongerOverALink) {
    EXPECT_EQ(TerminalKeyWait.count(), 25);
    EXPECT_EQ(StreamKeyWait.count(), 100);
}

// A broken sequence gives back the byte that broke it as a key of its own.
TEST(KeyDecoderEsc, ControlByteInsideASequenceIsReadAgain) {
    EXPECT_EQ(decodeAll("\x1b[1\r", KeyEncoding::Utf8), "\r");
}

// A sequence that never ends is dropped after a bounded length: no run of
// parameters keeps the decoder waiting for ever.
TEST(KeyDecoderEsc, EndlessSequenceIsCutOff) {
    std::string endless = "\x1b[" + std::string(200, '1');
    std::vector<std::uint8_t> bytes = bytesOf(endless);
    DecodedKey d = decodeKey(bytes, KeyEncoding::Utf8, false);
    EXPECT_EQ(d.kind, KeyDecodeKind::NoKey);
    EXPECT_GT(d.consumed, 2);
    EXPECT_LE(d.consumed, 40);
}

// Enter from telnet: CR NUL and CR LF are one Enter; the CR alone waits to
// see whether its LF or NUL follows.
TEST(KeyDecoderEnter, CrWaitsForItsPartner) {
    std::vector<std::uint8_t> cr = {'\r'};
    EXPECT_EQ(decodeKey(cr, KeyEncoding::Bytes, false).kind, KeyDecodeKind::NeedMore);
    std::vector<std::uint8_t> crNul = {'\r', 0, 'x'};
    DecodedKey d = decodeKey(crNul, KeyEncoding::Bytes, false);
    EXPECT_EQ(d.kind, KeyDecodeKind::Key);
    EXPECT_EQ(d.consumed, 2);
    EXPECT_EQ(d.key[0], '\r');
    EXPECT_EQ(decodeAll(std::string("\r\0\r\0", 4), KeyEncoding::Bytes), "\r\r");
    EXPECT_EQ(decodeAll(std::string("\r\0\0", 3), KeyEncoding::Bytes), std::string("\r\0", 2));
}

struct CharacterCase {
    const char* name;
    std::string sent;
    std::string onTerminal; // UTF-8 input
    std::string fromCaller; // CP437 bytes as they come
};

const CharacterCase Characters[] = {
    {"EAcute", "\xc3\xa9", "\x82", "\xc3\xa9"},
    {"UUmlaut", "\xc3\xbc", "\x81", "\xc3\xbc"},
    {"Pound", "\xc2\xa3", "\x9c", "\xc2\xa3"},
    {"BoxDouble", "\xe2\x95\x90", "\xcd", "\xe2\x95\x90"},
    {"FullBlock", "\xe2\x96\x88", "\xdb", "\xe2\x96\x88"},
    {"Alpha", "\xce\xb1", "\xe0", "\xce\xb1"},
    {"MicroAsMu", "\xce\xbc", "\xe6", "\xce\xbc"},
    {"NoBreakSpace", "\xc2\xa0", "\xff", "\xc2\xa0"},
    {"EuroNotInCp437", "\xe2\x82\xac", "", "\xe2\x82\xac"},
    {"EmojiNotInCp437", "\xf0\x9f\x98\x80", "", "\xf0\x9f\x98\x80"},
    {"SmileyPictureIsNoControlKey", "\xe2\x98\xba", "", "\xe2\x98\xba"},
    {"InvalidByte", "\xff", "", "\xff"},
    {"LoneContinuation", "\x80", "", "\x80"},
    {"CaretCedillaCp437Bytes", "\x80\x87", "", "\x80\x87"},
    {"Mixed", "a\xc3\xa9z", "a\x82z", "a\xc3\xa9z"},
    // Alt and a character: the whole character goes with the ESC; from a
    // caller each byte is one character, and only the first goes with it.
    {"AltEAcute", "\x1b\xc3\xa9", "", "\xa9"},
    {"AltCp437EAcute", "\x1b\x82", "", ""},
    {"AltEuroNotInCp437", "\x1b\xe2\x82\xac", "", "\x82\xac"},
};


class CharacterTable : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTable, Utf8BecomesCp437OnTerminal) {
    EXPECT_EQ(decodeAll(GetParam().sent, KeyEncoding::Utf8), GetParam().onTerminal);
}

TEST_P(CharacterTable, BytesPassAsTheyComeFromCaller) {
    EXPECT_EQ(decodeAll(GetParam().sent, KeyEncoding::Bytes), GetParam().fromCaller);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterTable, ::testing::ValuesIn(Characters),
                         zx::testing::CaseNamer{});

// Alt and a character split across reads waits for the character's last
// byte, so none of it is read as a key of its own.
TEST(KeyDecoderUtf8, AltAndASplitCharacterWaits) {
    std::vector<std::uint8_t> altE = bytesOf("\x1b\xc3\xa9");
    for (std::size_t n = 1; n < altE.size(); ++n) {
        EXPECT_EQ(decodeKey(std::span(altE.data(), n), KeyEncoding::Utf8, false).kind, KeyDecodeKind::NeedMore) << n;
    }
    DecodedKey d = decodeKey(altE, KeyEncoding::Utf8, false);
    EXPECT_EQ(d.kind, KeyDecodeKind::NoKey);
    EXPECT_EQ(d.consumed, 3);
}

// A UTF-8 character split across reads waits for its last byte.
TEST(KeyDecoderUtf8, SplitCharacterWaits) {
    std::vector<std::uint8_t> box = bytesOf("\xe2\x95\x90");
    EXPECT_EQ(decodeKey(std::span(box.data(), 1), KeyEncoding::Utf8, false).kind, KeyDecodeKind::NeedMore);
    EXPECT_EQ(decodeKey(std::span(box.data(), 2), KeyEncoding::Utf8, false).kind, KeyDecodeKind::NeedMore);
    DecodedKey d = decodeKey(box, KeyEncoding::Utf8, false);
    EXPECT_EQ(d.kind, KeyDecodeKind::Key);
    EXPECT_EQ(d.consumed, 3);
    EXPECT_EQ(d.key[0], 0xCD);
    // Cut short for good: dropped, not taken as another character.
    DecodedKey cut = decodeKey(std::span(box.data(), 2), KeyEncoding::Utf8, true);
    EXPECT_EQ(cut.kind, KeyDecodeKind::NoKey);
}

// On a terminal a NUL is followed by a scan code that is no UTF-8 (F11 and
// F12 sent as a PC sends them): the two bytes stay together.
TEST(KeyDecoderUtf8, NulAndHighScanCodeStayTogether) {
    EXPECT_EQ(decodeAll(std::string("\0\x85", 2), KeyEncoding::Utf8), ext(0x85));
    EXPECT_EQ(decodeAll(std::string("\0\x86", 2), KeyEncoding::Bytes), ext(0x86));
}

} // namespace
} // namespace zx
