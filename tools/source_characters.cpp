/*
 * Turns the characters of a source line into output bytes, each with the spot it is traced to.
 * expandLine walks the line and hands a brace to expandTitle, a backslash in a raw line to its own
 * escape switch, and the rest to literalByte, which also checks the characters of titles. What has
 * no valid byte is reported through the Compiler and dropped, and reading goes on, so one pass can
 * report several faults. The bytes alone therefore do not tell that something is missing.
 */
#include "tools/source_reading.h"

#include <algorithm>

#include "console/cp437.h"
#include "tools/cp437_stand_ins.h"
#include "tools/did_you_mean.h"
#include "tools/text_checks.h"

namespace zx::source {
namespace {

bool isNameChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'_';
}

// A title field at text[i] == '{': "{title:Name}", "{>title:Name}" (right),
// "{^title:Name}" (centred); blanks before the brace widen the field. Returns
// the index after the field, or i when text[i] does not begin one.
std::size_t expandTitle(Compiler& cc, const SourceLine& line, std::size_t i, bool pictureRow,
                        std::vector<OutByte>& out) {
    const std::u32string& t = line.text;
    std::size_t j = i + 1;
    char32_t align = 0;
    if (j < t.size() && (t[j] == U'>' || t[j] == U'^')) align = t[j++];
    // Here j is at most t.size(), a start that compare accepts; a rest shorter than the word just
    // does not match. Returning i leaves the brace to the caller as an ordinary character.
    if (t.compare(j, 6, U"title:") != 0) return i;
    j += 6;
    std::size_t nameStart = j;
    while (j < t.size() && isNameChar(t[j])) ++j;
    std::string name;
    // The cast loses nothing, because isNameChar lets only ASCII through.
    for (std::size_t k = nameStart; k < j; ++k) name += static_cast<char>(t[k]);
    std::size_t close = j;
    while (close < t.size() && t[close] == U' ') ++close;
    SourceSpot spot = line.spotAt(i);
    if (name.empty() || close == t.size() || t[close] != U'}') {
        cc.error(spot, "a title field is written {title:Name}, with a name from the catalogue");
        // Reading resumes at the character found where the closing brace was due, so the rest of
        // the line is still checked.
        return std::max(close, i + 1);
    }
    std::size_t next = close + 1;
    auto entry = cc.titles.find(name);
    if (entry == cc.titles.end()) {
        std::vector<std::string_view> names;
        for (const auto& [known, title] : cc.titles)
            if (title.hasTitle) names.push_back(known);
        std::string guess = didYouMean(name, names);
        cc.error(spot, "unknown name \"" + name + "\" in {title:" + name + "}" +
                           (guess.empty() ? ": the names are those of issue/catalogue.txt" : guess));
        return next;
    }
    if (!entry->second.hasTitle) {
        cc.error(spot, name + " has no title in the catalogue");
        return next;
    }
    std::vector<std::uint8_t> bytes;
    for (char32_t c : decodeUtf8Text(entry->second.title).text) {
        // Refused characters are left out before the width is measured. They are reported at the
        // token, since the title's own text has no place in this source line.
        int b = literalByte(cc, c, spot);
        if (b >= 0) bytes.push_back(static_cast<std::uint8_t>(b));
    }
    // In a picture the token always holds its place, so that the row and its
    // colour layer stay in step; elsewhere a bare token is just the title.
    bool field = pictureRow || align != 0 || close > j;
    // A field is as wide as its token in the source, braces included: "{title:Abc  }" gives 13
    // columns, so a title of 5 bytes leaves 8 to pad.
    std::size_t width = field ? next - i : bytes.size();
    if (bytes.size() > width) {
        cc.error(spot, "the title of " + name + " is " + std::to_string(bytes.size()) +
                           " characters long and does not fit its field of " +
                           std::to_string(width));
        return next;
    }
    std::size_t pad = width - bytes.size();
    // With 8 blanks, right alignment puts all 8 before the title and centring puts 4. An odd blank
    // goes behind: of 5, centring puts 2 before and 3 after.
    std::size_t before = align == U'>' ? pad : align == U'^' ? pad / 2 : 0;
    for (std::size_t k = 0; k < width; ++k) {
        std::uint8_t b = k >= before && k < before + bytes.size() ? bytes[k - before] : ' ';
        out.push_back({b, line.spotAt(i + k)});
    }
    return next;
}

int hexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return -1;
}

} // namespace

// Returns the byte, or -1 after reporting why there is none. `before` is the character ahead of c,
// used only when c is a combining accent.
int literalByte(Compiler& cc, char32_t c, SourceSpot spot, char32_t before) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    std::string key = codePoint(c);
    auto refuse = [&](const std::string& message) {
        cc.repeated(key, RepeatKind::Character, spot, message, spot.line);
        return -1;
    };
    std::string standIn = cp437StandIn(c);
    std::string instead = standIn.empty() ? "" : ": write \"" + standIn + "\" instead";
    if (c < 0x20 || c == 0x7F)
        return refuse("control character " + codePoint(c) + " in the source: in @raw, write \\e, \\n or \\xNN");
    if (isCombiningAccent(c)) {
        char32_t whole = composedLetter(before, c);
        std::string letter = before >= 0x20 ? utf8Of(before) : "";
        // refuse holds key by reference, so this changes the key it reports under: the same accent
        // after another letter is a different case with different advice.
        key += " after " + letter;
        std::string what = "a combining " + combiningAccentName(c) + " (" + codePoint(c) + ")";
        std::string head = letter.empty() ? what : "\"" + letter + "\" is followed by " + what;
        if (whole != 0 && unicodeToCp437(whole) >= 0)
            return refuse(head + ", which code page 437 does not have: write the single character \"" +
                          utf8Of(whole) + "\"");
        return refuse(head + ", which code page 437 does not have" +
                      (whole != 0 ? ": write \"" + cp437StandIn(whole) + "\" without the accent"
                                  : ": leave it out"));
    }
    int b = unicodeToCp437(c);
    if (b < 0) return refuse("\"" + utf8Of(c) + "\" (" + codePoint(c) + ") has no code page 437 character" + instead);
    // Code page 437 also has pictures for bytes below 0x20. The left arrow is 0x1B, which the
    // console would take as the start of an escape sequence.
    if ((b < 0x20 && !isScreenPicture(static_cast<std::uint8_t>(b))) || b == 0x7F)
        return refuse("\"" + utf8Of(c) + "\" is the picture of byte " + hexByte(b) +
                      ", which the console acts on or a text may not hold" + instead);
    if (b == 0xFF)
        return refuse("a no-break space (byte 0xFF) may not appear in a text: use a plain space");
    return b;
}

// The bytes of one line: its characters and title fields and, in a raw line,
// the escapes. A raw line that ends with a lone backslash is joined to the
// next. In a picture row a title token always holds its place.
ExpandedLine expandLine(Compiler& cc, const SourceLine& line, LineForm form) {
    ExpandedLine expanded;
    std::vector<OutByte>& out = expanded.bytes;
    const bool raw = form == LineForm::Raw;
    const bool pictureRow = form == LineForm::PictureRow;
    const std::u32string& t = line.text;
    for (std::size_t i = 0; i < t.size();) {
        char32_t c = t[i];
        SourceSpot spot = line.spotAt(i);
        if (c == U'{') {
            std::size_t next = expandTitle(cc, line, i, pictureRow, out);
            // An unchanged index means no title field began here, and the brace goes on to
            // literalByte. After a faulty field the index has moved, so its text is not read a
            // second time.
            if (next != i) {
                i = next;
                continue;
            }
        }
        if (raw && c == U'\\') {
            // This test also guards the read of t[i + 1] below. The backslash gives no byte; the
            // caller sees `joined` and leaves out the line break.
            if (i + 1 == t.size()) {
                expanded.joined = true;
                break;
            }
            char32_t e = t[i + 1];
            int byte = -1;
            std::size_t length = 2;
            switch (e) {
            case U'e': byte = 0x1B; break;
            case U'n': byte = 0x0A; break;
            case U'\\': byte = '\\'; break;
            // Lets a raw line show a literal "{title:", which would otherwise be expanded.
            case U'{': byte = '{'; break;
            case U'x': {
                int hi = i + 2 < t.size() ? hexDigit(t[i + 2]) : -1;
                int lo = i + 3 < t.size() ? hexDigit(t[i + 3]) : -1;
                if (hi < 0 || lo < 0) {
                    // The length stays 2, so what follows the x is read again as ordinary text.
                    cc.error(spot, "\\x needs two hex digits, as in \\x1B");
                } else {
                    // For \x1B this is 1 * 16 + 11 = 27.
                    byte = hi * 16 + lo;
                    length = 4;
                }
                break;
            }
            default:
                cc.error(spot, "unknown escape \\" + utf8Of(e) +
                                   ": the escapes are \\e, \\n, \\\\, \\{ and \\xNN");
                break;
            }
            // Escaped bytes do not pass through literalByte, which is how a raw line can hold
            // control bytes. Zero is a valid byte here; only -1 means that nothing is to be
            // written.
            if (byte >= 0) out.push_back({static_cast<std::uint8_t>(byte), spot});
            i += length;
            continue;
        }
        int b = literalByte(cc, c, spot, i > 0 ? t[i - 1] : 0);
        if (b >= 0) out.push_back({static_cast<std::uint8_t>(b), spot});
        ++i;
    }
    return expanded;
}

// Each byte goes in together with its spot, because later checks find the spot of a fault by the
// byte's offset.
void appendBytes(CompiledText& text, const std::vector<OutByte>& bytes) {
    for (const OutByte& b : bytes) text.append(static_cast<char>(b.byte), b.spot);
}

} // namespace zx::source
