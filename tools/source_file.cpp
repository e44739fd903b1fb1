#include "tools/source_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <map>
#include <set>

#include "console/ansi_parser.h"
#include "console/cp437.h"
#include "issue/page_layout.h"
#include "tools/colours.h"
#include "tools/cp437_stand_ins.h"
#include "tools/did_you_mean.h"
#include "tools/picture.h"
#include "tools/text_checks.h"

namespace zx {
namespace {

struct SourceLine {
    int number = 0;
    int firstColumn = 1; // the source column of text[0]
    std::u32string text;

    SourceSpot spotAt(std::size_t index) const {
        return {number, firstColumn + static_cast<int>(index)};
    }
    bool blank() const {
        return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' '; });
    }
};

std::string utf8Of(char32_t c) {
    std::string s;
    appendUtf8(s, c);
    return s;
}

std::string codePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

std::string hexByte(int b) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(b));
    return text;
}

// "3", "3 and 5", "3-5, 9 and 12": numbers in order, runs as ranges.
std::string numberList(const std::vector<int>& numbers) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (j < i + 2) j = i; // two in a row are named one by one
        parts.push_back(std::to_string(numbers[i]) + (j > i ? "-" + std::to_string(numbers[j]) : ""));
        i = j + 1;
    }
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i)
        s += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return s;
}

std::string rowsOf(std::size_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); }

// Faults of a header or of a legend line are reported before the others,
// since the others may follow from them.
// Warnings come after all of them.
enum class Rank : std::uint8_t { Header, Body, Warning };

// A fault that can occur many times (a character, a colour letter) is
// reported once, where it first occurs, with where else it does.
enum class RepeatKind : std::uint8_t {
    Character, // places are source lines
    Letter,    // places are colour rows; every cell counts
};

struct Repeat {
    RepeatKind kind;
    std::size_t diagnostic; // index into the file's diagnostics
    int count = 0;
    std::vector<int> places;
};

struct Compiler {
    const std::string& path;
    TextRole role;
    const TitleTable& titles;
    Diagnostics& diagnostics;
    std::size_t firstDiagnostic = diagnostics.size();
    bool failed = false;
    std::vector<Rank> ranks; // one per diagnostic of this file
    std::map<std::string, Repeat> repeats;

    void report(SourceSpot spot, std::string message, Rank rank, bool warning) {
        Diagnostic d{path, spot, std::move(message)};
        d.warning = warning;
        diagnostics.push_back(std::move(d));
        ranks.push_back(rank);
        if (!warning) failed = true;
    }
    void error(SourceSpot spot, std::string message) { report(spot, std::move(message), Rank::Body, false); }
    void headerError(SourceSpot spot, std::string message) {
        report(spot, std::move(message), Rank::Header, false);
    }
    void warn(SourceSpot spot, std::string message) { report(spot, std::move(message), Rank::Warning, true); }

    // The fault `key` once more, at `place`; the first time it is reported.
    void repeated(const std::string& key, RepeatKind kind, SourceSpot spot, const std::string& message,
                  int place) {
        auto [it, fresh] = repeats.try_emplace(key, Repeat{kind, diagnostics.size(), 0, {}});
        if (fresh) error(spot, message);
        ++it->second.count;
        failed = true;
        if (it->second.places.empty() || it->second.places.back() != place) it->second.places.push_back(place);
    }

    // Adds to each repeated fault's message how often and where it occurs,
    // and puts the header faults first, each group in source order.
    void finish() {
        for (const auto& [key, r] : repeats) {
            std::string& message = diagnostics[r.diagnostic].message;
            if (r.kind == RepeatKind::Letter)
                message += " (" + std::to_string(r.count) + (r.count == 1 ? " cell" : " cells") +
                           (r.places.size() == 1 ? ", in colour row " : ", in colour rows ") +
                           numberList(r.places) + ")";
            else if (r.count > 1)
                message += " (" + std::to_string(r.count) + " times, on " +
                           (r.places.size() == 1 ? "this line" : "lines " + numberList(r.places)) + ")";
        }
        std::vector<std::size_t> order(ranks.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        auto at = [&](std::size_t i) -> const Diagnostic& { return diagnostics[firstDiagnostic + i]; };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (ranks[a] != ranks[b]) return ranks[a] < ranks[b];
            const SourceSpot &x = at(a).spot, &y = at(b).spot;
            return x.line != y.line ? x.line < y.line : x.column < y.column;
        });
        Diagnostics sorted;
        for (std::size_t i : order) sorted.push_back(at(i));
        std::move(sorted.begin(), sorted.end(), diagnostics.begin() + static_cast<std::ptrdiff_t>(firstDiagnostic));
    }
};

std::vector<SourceLine> readLines(Compiler& cc, std::string_view content) {
    std::vector<SourceLine> lines;
    std::size_t pos = 0;
    if (content.substr(0, 3) == "\xEF\xBB\xBF") pos = 3; // a byte-order mark
    int number = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string_view::npos) end = content.size();
        std::size_t stop = end;
        if (stop > pos && content[stop - 1] == '\r') --stop;
        SourceLine line;
        line.number = ++number;
        auto p = reinterpret_cast<const unsigned char*>(content.data() + pos);
        auto e = reinterpret_cast<const unsigned char*>(content.data() + stop);
        while (p < e) {
            char32_t c = 0;
            int n = decodeUtf8(p, e, &c);
            if (n <= 0) {
                cc.error(line.spotAt(line.text.size()),
                         "this line is not valid UTF-8: save the file as UTF-8");
                break;
            }
            if (c == U'\t') {
                cc.repeated("tab", RepeatKind::Character, line.spotAt(line.text.size()),
                            "a tab: use spaces, so that the columns are those of the screen", line.number);
                c = U' ';
            }
            line.text.push_back(c);
            p += n;
        }
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

// The CP437 byte of a character written in a source, or -1 (reported once
// for each character, with the places it occurs). `before` is the character
// in front of it, which a combining accent belongs to.
int literalByte(Compiler& cc, char32_t c, SourceSpot spot, char32_t before = 0) {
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
    if ((b < 0x20 && !isScreenPicture(static_cast<std::uint8_t>(b))) || b == 0x7F)
        return refuse("\"" + utf8Of(c) + "\" is the picture of byte " + hexByte(b) +
                      ", which the console acts on or a text may not hold" + instead);
    if (b == 0xFF)
        return refuse("a no-break space (byte 0xFF) may not appear in a text: use a plain space");
    return b;
}

struct OutByte {
    std::uint8_t byte;
    SourceSpot spot;
};

bool isNameChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'_';
}

std::u32string utf32Of(std::string_view utf8) {
    std::u32string s;
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    auto e = p + utf8.size();
    while (p < e) {
        char32_t c = 0;
        int n = decodeUtf8(p, e, &c);
        if (n <= 0) {
            c = 0xFFFD;
            n = 1;
        }
        s.push_back(c);
        p += n;
    }
    return s;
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
    if (t.compare(j, 6, U"title:") != 0) return i;
    j += 6;
    std::size_t nameStart = j;
    while (j < t.size() && isNameChar(t[j])) ++j;
    std::string name;
    for (std::size_t k = nameStart; k < j; ++k) name += static_cast<char>(t[k]);
    std::size_t close = j;
    while (close < t.size() && t[close] == U' ') ++close;
    SourceSpot spot = line.spotAt(i);
    if (name.empty() || close == t.size() || t[close] != U'}') {
        cc.error(spot, "a title field is written {title:Name}, with a name from the catalogue");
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
    for (char32_t c : utf32Of(entry->second.title)) {
        int b = literalByte(cc, c, spot);
        if (b >= 0) bytes.push_back(static_cast<std::uint8_t>(b));
    }
    // In a picture the token always holds its place, so that the row and its
    // colour layer stay in step; elsewhere a bare token is just the title.
    bool field = pictureRow || align != 0 || close > j;
    std::size_t width = field ? next - i : bytes.size();
    if (bytes.size() > width) {
        cc.error(spot, "the title of " + name + " is " + std::to_string(bytes.size()) +
                           " characters long and does not fit its field of " +
                           std::to_string(width));
        return next;
    }
    std::size_t pad = width - bytes.size();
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

// The bytes of one line: its characters and title fields and, in a raw line,
// the escapes. A raw line that ends with a lone backslash is joined to the
// next (*joined set).
void expandLine(Compiler& cc, const SourceLine& line, bool raw, std::vector<OutByte>& out,
                bool* joined = nullptr, bool pictureRow = false) {
    const std::u32string& t = line.text;
    if (joined) *joined = false;
    for (std::size_t i = 0; i < t.size();) {
        char32_t c = t[i];
        SourceSpot spot = line.spotAt(i);
        if (c == U'{') {
            std::size_t next = expandTitle(cc, line, i, pictureRow, out);
            if (next != i) {
                i = next;
                continue;
            }
        }
        if (raw && c == U'\\') {
            if (i + 1 == t.size()) {
                if (joined) *joined = true;
                break;
            }
            char32_t e = t[i + 1];
            int byte = -1;
            std::size_t length = 2;
            switch (e) {
            case U'e': byte = 0x1B; break;
            case U'n': byte = 0x0A; break;
            case U'\\': byte = '\\'; break;
            case U'{': byte = '{'; break;
            case U'x': {
                int hi = i + 2 < t.size() ? hexDigit(t[i + 2]) : -1;
                int lo = i + 3 < t.size() ? hexDigit(t[i + 3]) : -1;
                if (hi < 0 || lo < 0) {
                    cc.error(spot, "\\x needs two hex digits, as in \\x1B");
                } else {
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
            if (byte >= 0) out.push_back({static_cast<std::uint8_t>(byte), spot});
            i += length;
            continue;
        }
        int b = literalByte(cc, c, spot, i > 0 ? t[i - 1] : 0);
        if (b >= 0) out.push_back({static_cast<std::uint8_t>(b), spot});
        ++i;
    }
}

void appendBytes(CompiledText& text, const std::vector<OutByte>& bytes) {
    for (const OutByte& b : bytes) text.append(static_cast<char>(b.byte), b.spot);
}

enum class Form : std::uint8_t { Text, Picture, Raw };
// Skipped: the lines after a header that was not understood, which belong to
// nothing the author meant.
enum class Layer : std::uint8_t { Characters, Colours, Legend, Skipped };

struct TextSource {
    Form form = Form::Text;
    SourceLine header;
    SourceLine argument; // the rest of the header line
    std::vector<SourceLine> characters; // the body; a picture's character layer
    std::vector<SourceLine> colours;
    std::vector<SourceLine> legend;
    bool hasColours = false;
    bool hasLegend = false;
    bool hasTail = false;
    SourceLine tail;
    bool broken = false; // a header of it was not understood: only that is reported
};

// The words of a header argument, which are plain ASCII.
bool asciiArgument(Compiler& cc, const SourceLine& argument, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < argument.text.size(); ++i) {
        char32_t c = argument.text[i];
        if (c >= 0x80) {
            cc.headerError(argument.spotAt(i), "a header is written in plain ASCII words");
            return false;
        }
        out += static_cast<char>(c);
    }
    return true;
}

// A colour setting on a header line (or in a legend); `given` is false when
// there is none.
bool headerColour(Compiler& cc, const SourceLine& argument, std::uint8_t& attr, bool& given) {
    std::string words;
    given = false;
    if (!asciiArgument(cc, argument, words)) return false;
    if (words.find_first_not_of(' ') == std::string::npos) return true;
    ColourSetting s = parseColour(words);
    if (!s.ok) {
        cc.headerError(argument.spotAt(s.errorOffset), s.message);
        return false;
    }
    attr = s.attr;
    given = true;
    return true;
}

SourceLine restOf(const SourceLine& line, std::size_t from) {
    SourceLine rest;
    rest.number = line.number;
    while (from < line.text.size() && line.text[from] == U' ') ++from;
    rest.firstColumn = line.firstColumn + static_cast<int>(from);
    rest.text = line.text.substr(std::min(from, line.text.size()));
    while (!rest.text.empty() && rest.text.back() == U' ') rest.text.pop_back();
    return rest;
}

constexpr std::string_view TextHeaders[] = {"text", "picture", "raw"};
constexpr std::string_view LayerHeaders[] = {"colours", "colors", "legend", "tail"};

bool isOneOf(std::string_view word, const std::string_view* first, std::size_t count) {
    return std::find(first, first + count, word) != first + count;
}

std::vector<TextSource> splitTexts(Compiler& cc, const std::vector<SourceLine>& lines) {
    std::vector<TextSource> texts;
    Layer layer = Layer::Characters;
    bool strayReported = false;
    for (const SourceLine& line : lines) {
        bool isHeader = !line.text.empty() && line.text[0] == U'@';
        if (isHeader && line.text.size() > 1 && line.text[1] == U'@') {
            isHeader = false; // "@@" stands for a line that begins with "@"
        }
        if (isHeader) {
            std::size_t end = line.text.find(U' ');
            if (end == std::u32string::npos) end = line.text.size();
            std::string keyword;
            for (std::size_t i = 1; i < end; ++i)
                keyword += line.text[i] < 0x80 ? static_cast<char>(line.text[i]) : '?';
            SourceLine argument = restOf(line, end);
            if (keyword == "rem") continue;
            if (isOneOf(keyword, TextHeaders, std::size(TextHeaders))) {
                TextSource t;
                t.form = keyword == "text" ? Form::Text : keyword == "picture" ? Form::Picture : Form::Raw;
                t.header = line;
                t.argument = argument;
                texts.push_back(std::move(t));
                layer = Layer::Characters;
                continue;
            }
            if (isOneOf(keyword, LayerHeaders, std::size(LayerHeaders))) {
                TextSource* t = texts.empty() ? nullptr : &texts.back();
                if (t == nullptr || t->form != Form::Picture) {
                    cc.headerError(line.spotAt(0), "@" + keyword + " belongs to a picture (after @picture)");
                    layer = Layer::Skipped;
                    continue;
                }
                if (keyword == "tail") {
                    if (t->hasTail) cc.headerError(line.spotAt(0), "a picture has one @tail");
                    t->hasTail = true;
                    t->tail = argument;
                    continue;
                }
                bool legend = keyword == "legend";
                bool& seen = legend ? t->hasLegend : t->hasColours;
                if (seen) {
                    cc.headerError(line.spotAt(0), "a picture has one @" + keyword);
                    t->broken = true;
                }
                if (!argument.text.empty())
                    cc.headerError(argument.spotAt(0), "@" + keyword + " takes nothing after it on its line");
                seen = true;
                layer = legend ? Layer::Legend : Layer::Colours;
                continue;
            }
            // A header not understood. What follows it, up to the next
            // header, is set aside: it belongs to what the author meant, and
            // any fault found in it would only be a consequence.
            std::string guess = nearestWord(keyword, {"text", "picture", "raw", "colours", "legend", "tail", "rem"});
            cc.headerError(line.spotAt(0),
                           "unknown header \"@" + keyword + "\"" +
                               (guess.empty() ? ": a text begins with @text, @picture or @raw, a picture's "
                                                "layers with @colours and @legend (write @@ for a line "
                                                "that begins with @)"
                                              : ": did you mean \"@" + guess + "\"?"));
            if (guess == "rem") continue;
            bool layerMeant = guess == "colours" || guess == "legend" || guess == "tail";
            if (!layerMeant || texts.empty()) {
                TextSource t; // stands for the text meant, so that the texts keep their count
                t.header = line;
                texts.push_back(std::move(t));
            }
            texts.back().broken = true;
            layer = Layer::Skipped;
            continue;
        }
        SourceLine body = line;
        if (!body.text.empty() && body.text[0] == U'@') {
            body.text.erase(0, 1);
            body.firstColumn = 2;
        }
        if (texts.empty()) {
            if (!body.blank() && !strayReported) {
                strayReported = true;
                cc.headerError(line.spotAt(0), "text before the first header: a text begins with "
                                               "@text, @picture or @raw");
            }
            continue;
        }
        TextSource& t = texts.back();
        switch (layer) {
        case Layer::Characters: t.characters.push_back(std::move(body)); break;
        case Layer::Colours: t.colours.push_back(std::move(body)); break;
        case Layer::Legend: t.legend.push_back(std::move(body)); break;
        case Layer::Skipped: break;
        }
    }
    for (TextSource& t : texts) {
        // Blank lines at the end of a layer are dropped, but not where the
        // other layer has a row for them: a blank character row that the
        // colour layer colours, a blank colour row of a row in the base colour.
        std::size_t paired = std::min(t.characters.size(), t.colours.size());
        while (!t.characters.empty() && t.characters.back().blank() && t.characters.size() > paired)
            t.characters.pop_back();
        while (!t.colours.empty() && t.colours.back().blank() && t.colours.size() > paired) t.colours.pop_back();
    }
    return texts;
}

SourceSpot spotOf(const SourceLine& line) { return line.spotAt(0); }

// No source line may print more than 80 characters (escape sequences and
// stepped-over cells do not count).
void checkLineWidths(Compiler& cc, const CompiledText& text, const char* what) {
    struct Width {
        int count = 0;
        SourceSpot first81;
    };
    std::map<int, Width> widths;
    AnsiParser parser;
    for (std::size_t i = 0; i < text.bytes.size(); ++i) {
        AnsiEvent e = ansiFeed(parser, static_cast<std::uint8_t>(text.bytes[i]));
        if (e.kind != AnsiEventKind::Print) continue;
        Width& w = widths[text.spots[i].line];
        if (++w.count == 81) w.first81 = text.spots[i];
    }
    for (const auto& [line, w] : widths)
        if (w.count > 80)
            cc.error(w.first81, std::string(what) + " is " + std::to_string(w.count) +
                                    " columns wide: a screen row has 80");
}

void compileText(Compiler& cc, const TextSource& source, CompiledText& out) {
    std::uint8_t attr = 0x07;
    bool given = false;
    headerColour(cc, source.argument, attr, given);
    SourceSpot at = spotOf(source.header);
    out.append("\x1b[2J", at);
    if (given) {
        out.append(renditionFromAnything(attr), at);
        out.append("\x1b[2J", at);
    }
    std::vector<OutByte> bytes;
    for (SourceLine line : source.characters) {
        // Blanks at the end of a line show nothing the clear screen did not.
        while (!line.text.empty() && line.text.back() == U' ') line.text.pop_back();
        bytes.clear();
        expandLine(cc, line, false, bytes);
        appendBytes(out, bytes);
        out.append('\n', line.spotAt(line.text.size()));
    }
    checkLineWidths(cc, out, "this line");
    for (std::size_t lineBreak : findFullRowLineBreaks(out.bytes))
        cc.warn(out.spots[lineBreak], "this line is 80 columns wide: the console goes on to the next row after "
                               "column 80 by itself, and the line break leaves the row below empty (a "
                               "text line has at most 79 columns)");
}

void compileRaw(Compiler& cc, const TextSource& source, CompiledText& out) {
    if (!source.argument.text.empty())
        cc.headerError(source.argument.spotAt(0), "@raw takes nothing after it on its line");
    std::vector<OutByte> bytes;
    for (const SourceLine& line : source.characters) {
        bytes.clear();
        bool joined = false;
        expandLine(cc, line, true, bytes, &joined);
        appendBytes(out, bytes);
        if (!joined) out.append('\n', line.spotAt(line.text.size()));
    }
    // A raw line may place its pieces anywhere: what counts is whether the
    // console has to wrap one of its characters.
    for (const TextProblem& p : findLineOverruns(out.bytes, out.spots)) cc.error(out.spots[p.offset], p.message);
    // A full row ending the text is how a Screen leaves the cursor on row 25.
    for (std::size_t at : findFullRowLineBreaks(out.bytes))
        if (at + 1 < out.bytes.size())
            cc.warn(out.spots[at], "a row of 80 columns followed by a line break: the console goes on to the "
                                   "next row after column 80 by itself, so the line break leaves the row "
                                   "below empty (end the line with \\ if the picture goes on in the next row)");
}

// A picture's legend: each letter's colour. The letters of lines that could
// not be read are kept apart, so that their cells are not reported as well.
struct Legend {
    std::map<char32_t, std::uint8_t> colours;
    std::set<char32_t> unreadable;
};

Legend readLegend(Compiler& cc, const TextSource& source) {
    Legend legend;
    for (const SourceLine& line : source.legend) {
        if (line.blank()) continue;
        std::size_t i = 0;
        while (line.text[i] == U' ') ++i;
        char32_t letter = line.text[i];
        bool isLetter = letter > 0x20 && letter < 0x7F && letter != U'=';
        std::size_t eq = i + 1;
        while (eq < line.text.size() && line.text[eq] == U' ') ++eq;
        if (!isLetter || eq >= line.text.size() || line.text[eq] != U'=') {
            if (isLetter) legend.unreadable.insert(letter);
            cc.headerError(line.spotAt(i), "a legend line is \"letter = colour\", as in \"y = yellow on blue\"");
            continue;
        }
        SourceLine setting = restOf(line, eq + 1);
        std::uint8_t attr = 0;
        bool has = false;
        if (!headerColour(cc, setting, attr, has)) {
            legend.unreadable.insert(letter);
            continue;
        }
        if (!has) {
            legend.unreadable.insert(letter);
            cc.headerError(line.spotAt(eq), "a legend line is \"letter = colour\": the colour is missing");
            continue;
        }
        if (!legend.colours.emplace(letter, attr).second)
            cc.headerError(line.spotAt(i), "the letter \"" + utf8Of(letter) + "\" is in the legend twice");
    }
    return legend;
}



// The colour layer has a line for every row of the character layer; one
// missing or one too many puts every row below it out of step.
bool layersHaveSameRows(Compiler& cc, const TextSource& source) {
    std::size_t chars = source.characters.size(), colours = source.colours.size();
    if (!source.hasColours || chars == colours) return true;
    if (colours > chars)
        cc.error(source.colours[chars].spotAt(0),
                 "colour row " + std::to_string(chars + 1) + " has no character row: the character layer has " +
                     rowsOf(chars) + " and the colour layer " + rowsOf(colours) +
                     " (each row of the picture has its line in both layers)");
    else
        cc.error(source.characters[colours].spotAt(0),
                 "character row " + std::to_string(colours + 1) + " has no colour row: the colour layer has " +
                     rowsOf(colours) + " and the character layer " + rowsOf(chars) +
                     " (each row of the picture has its line in both layers)");
    return false;
}

// A colour row that stops before the end of its character row leaves the
// rest in the base colour. One that goes on past it colours blanks there,
// which is meant only where they show a background of their own: letters
// that give blanks the base background show nothing, and are a colour row
// out of step with its characters.
void checkRowWidths(Compiler& cc, const SourceLine& colourLine, std::size_t row, std::size_t charWidth,
                    std::size_t colourWidth, const Legend& legend, std::uint8_t base) {
    std::string which = "colour row " + std::to_string(row + 1);
    if (colourWidth <= charWidth) return;
    for (std::size_t c = charWidth; c < colourWidth; ++c) {
        char32_t letter = colourLine.text[c];
        if (letter == U' ') continue;
        auto found = legend.colours.find(letter);
        if (found == legend.colours.end() || backgroundOf(found->second) != backgroundOf(base)) return;
    }
    cc.error(colourLine.spotAt(charWidth),
             which + " goes on past the end of its character row (column " + std::to_string(charWidth) +
                 ") with letters that colour only blanks on the base background, which shows nothing: the "
                 "layers are out of step, or those letters are not needed");
}

void compilePicture(Compiler& cc, const TextSource& source, CompiledText& out) {
    std::uint8_t base = 0x07;
    bool given = false;
    // Without its base colour, what shows on the base background is not known.
    bool baseKnown = headerColour(cc, source.argument, base, given);
    Legend legend = readLegend(cc, source);
    bool sameRows = layersHaveSameRows(cc, source);

    std::vector<std::vector<OutByte>> characters(source.characters.size());
    for (std::size_t r = 0; r < source.characters.size(); ++r)
        expandLine(cc, source.characters[r], false, characters[r], nullptr, true);

    std::size_t rowCount = std::max(source.characters.size(), source.colours.size());
    std::vector<PictureRow> rows(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
        const SourceLine* charLine = r < source.characters.size() ? &source.characters[r] : nullptr;
        const SourceLine* colourLine = r < source.colours.size() ? &source.colours[r] : nullptr;
        std::size_t charWidth = charLine ? characters[r].size() : 0;
        std::size_t colourWidth = colourLine ? colourLine->text.size() : 0;
        // Blanks at the end of a colour row are the base colour, which
        // editors cut.
        while (colourWidth > 0 && colourLine->text[colourWidth - 1] == U' ') --colourWidth;
        if (charWidth > 80)
            cc.error(characters[r][80].spot,
                     "this picture row is " + std::to_string(charWidth) + " columns wide: a screen row has 80");
        if (colourWidth > 80)
            cc.error(colourLine->spotAt(80), "colour row " + std::to_string(r + 1) + " is " +
                                                 std::to_string(colourWidth) + " columns wide: a screen row has 80");
        if (baseKnown && sameRows && colourLine && charWidth <= 80 && colourWidth <= 80)
            checkRowWidths(cc, *colourLine, r, charWidth, colourWidth, legend, base);
        std::size_t width = std::min<std::size_t>(std::max(charWidth, colourWidth), 80);
        PictureRow& row = rows[r];
        const SourceLine& anchor = charLine ? *charLine : *colourLine;
        for (std::size_t c = 0; c < width; ++c) {
            PictureCell cell;
            cell.attr = base;
            if (c < charWidth) {
                cell.ch = characters[r][c].byte;
                cell.spot = characters[r][c].spot;
            } else {
                cell.spot = colourLine && c < colourLine->text.size() ? colourLine->spotAt(c)
                                                                      : anchor.spotAt(c);
            }
            if (colourLine && c < colourLine->text.size() && colourLine->text[c] != U' ') {
                char32_t letter = colourLine->text[c];
                auto found = legend.colours.find(letter);
                if (found != legend.colours.end()) {
                    cell.attr = found->second;
                } else if (legend.unreadable.count(letter) == 0) {
                    cc.repeated("letter " + utf8Of(letter) + " of the picture on line " +
                                    std::to_string(source.header.number),
                                RepeatKind::Letter, colourLine->spotAt(c),
                                "the colour letter \"" + utf8Of(letter) + "\" is not in the legend",
                                static_cast<int>(r) + 1);
                }
            }
            row.cells.push_back(cell);
        }
        row.end = anchor.spotAt(charLine ? anchor.text.size() : width);
    }

    SourceSpot at = spotOf(source.header);
    out.append("\x1b[2J", at);
    out.append(renditionFromAnything(base), at);
    out.append("\x1b[2J", at);
    if (cc.failed) return; // the layers are not what the author meant: nothing to place
    appendPicture(rows, base, out);
    if (source.hasTail) {
        std::vector<OutByte> bytes;
        bool joined = false;
        expandLine(cc, source.tail, true, bytes, &joined);
        appendBytes(out, bytes);
    }
}

// A prose Page with the page prompt under it: the prompt must find its row
// without scrolling the Page up.
void checkPromptFits(Compiler& cc, const CompiledText& text) {
    PromptFit fit = fitUnderPagePrompt(text.bytes);
    if (fit.scrolls == 0) return;
    std::vector<int> fullLines;
    for (std::size_t at : findFullRowLineBreaks(text.bytes)) fullLines.push_back(text.spots[at].line);
    std::string why = fullLines.empty() ? ""
                      : fullLines.size() == 1
                          ? "; the line of 80 columns on line " + numberList(fullLines) + " takes two"
                          : "; the lines of 80 columns on lines " + numberList(fullLines) + " take two each";
    cc.error(text.spots[fit.low], "this Page takes " + std::to_string(fit.pageEndRow - 1) +
                                      " rows of the screen, so the page prompt under it scrolls the screen up " +
                                      rowsOf(static_cast<std::size_t>(fit.scrolls)) + ": a Page takes at most " +
                                      rowsOf(MaxPageLineBreaks) + why);
}

} // namespace

bool compileSourceFile(const std::string& path, std::string_view content, TextRole role,
                       const TitleTable& titles, std::vector<CompiledText>& texts,
                       Diagnostics& diagnostics) {
    Compiler cc{path, role, titles, diagnostics, diagnostics.size(), false, {}, {}};
    std::vector<SourceLine> lines = readLines(cc, content);
    std::vector<TextSource> sources = splitTexts(cc, lines);
    // An empty file, or one of remarks only, is no Screen and no Page: said
    // here, so that no caller takes it for a file it has read.
    if (sources.empty() && !cc.failed)
        cc.headerError({1, 1}, "the file holds no text: a text begins with @text, @picture or @raw");
    for (const TextSource& source : sources) {
        CompiledText text;
        text.header = spotOf(source.header);
        bool failedBefore = cc.failed;
        cc.failed = false;
        if (source.broken) {
            // Its header is reported; the rest would follow from it.
            text.append("\x1b[2J", text.header);
            cc.failed = true;
        } else {
            switch (source.form) {
            case Form::Text: compileText(cc, source, text); break;
            case Form::Picture: compilePicture(cc, source, text); break;
            case Form::Raw: compileRaw(cc, source, text); break;
            }
        }
        if (!cc.failed) {
            std::vector<TextProblem> problems = findTextProblems(text.bytes, role);
            for (const TextProblem& p : problems) {
                SourceSpot spot = p.offset < text.spots.size() ? text.spots[p.offset] : text.header;
                cc.error(spot, p.message);
            }
            if (problems.empty() && role == TextRole::ArticlePage && source.form == Form::Text)
                checkPromptFits(cc, text);
        }
        cc.failed = cc.failed || failedBefore;
        texts.push_back(std::move(text));
    }
    cc.finish();
    return !cc.failed;
}

bool readWholeFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    content = all.str();
    return true;
}

std::string formatDiagnostic(const Diagnostic& d) {
    std::string s = d.file;
    if (d.spot.line > 0) s += ":" + std::to_string(d.spot.line) + ":" + std::to_string(std::max(1, d.spot.column));
    return s + (d.warning ? ": warning: " : ": ") + d.message;
}

} // namespace zx
