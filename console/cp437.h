// Code page 437: the character set of the PC text screen, and its Unicode faces.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zx {

// The Unicode character a PC text screen shows for each CP437 byte. The bytes
// 0x01 to 0x1F and 0x7F are their pictures (faces, card suits, arrows...); 0x00
// is shown as a blank.
char32_t cp437ToUnicode(std::uint8_t byte);

// The CP437 byte that shows the same character, or -1 when CP437 has none.
// The control pictures map back to their bytes 0x01 to 0x1F. A few Unicode
// look-alikes (Greek small mu for the micro sign, for instance) are accepted.
int unicodeToCp437(char32_t code);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t code);

// CP437 bytes as the characters a PC text screen shows for them, in UTF-8
// (each byte through cp437ToUnicode, the control pictures included).
std::string cp437ToUtf8(std::string_view cp437);

// Decodes one UTF-8 character from [p, end). Returns the number of bytes it
// takes (1 to 4), 0 when more bytes are needed to tell, or -1 when the bytes at
// p are not valid UTF-8 (the caller skips one byte). On success *code is set.
int decodeUtf8(const unsigned char* p, const unsigned char* end, char32_t* code);

// What a byte that does not begin a valid UTF-8 character becomes when a whole
// text is decoded: U+FFFD, or the character of that byte read as Latin-1 (for
// text from old files, which is often Latin-1 rather than UTF-8).
enum class BadUtf8 : std::uint8_t { Replace, Latin1 };

// A UTF-8 text decoded whole: its code points, a bad byte decoded as `bad`
// says and decoding going on at the byte after it.
struct DecodedText {
    std::u32string text;
    // The index in `text` of the first bad byte's character, or NoBadByte.
    std::size_t firstBad = NoBadByte;
    static constexpr std::size_t NoBadByte = static_cast<std::size_t>(-1);
};
DecodedText decodeUtf8Text(std::string_view utf8, BadUtf8 bad = BadUtf8::Replace);

// A UTF-8 text as CP437 bytes: ASCII as it is (control bytes included), a
// character CP437 lacks, or a byte that is not UTF-8, as '?', so each
// character keeps its one cell.
std::string utf8ToCp437(std::string_view utf8);

} // namespace zx
