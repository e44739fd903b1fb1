#include "tools/source_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <map>

#include "console/ansi_parser.h"
#include "console/cp437.h"
#include "tools/colours.h"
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

struct Compiler {
    const std::string& path;
    TextRole role;
    const TitleTable& titles;
    Diagnostics& diagnostics;
    bool failed = false;

    void error(SourceSpot spot, std::string message) {
        diagnostics.push_back({path, spot, std::move(message)});
        failed = true;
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
                cc.error(line.spotAt(line.text.size()),
                         "a tab: use spaces, so that the columns are those of the screen");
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

int refuse(Compiler& cc, SourceSpot spot, std::string message) {
    cc.error(spot, std::move(message));
    return -1;
}

// The CP437 byte of a character written in a source, or -1 (reported).
int literalByte(Compiler& cc, char32_t c, SourceSpot spot) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    if (c < 0x20 || c == 0x7F)
        return refuse(cc, spot, "control character " + codePoint(c) +
                                  " in the source: in @raw, write \\e, \\n or \\xNN");
    int b = unicodeToCp437(c);
    if (b < 0)
        return refuse(cc, spot, "\"" + utf8Of(c) + "\" (" + codePoint(c) +
                                  ") has no code page 437 character");
    if ((b < 0x20 && !isScreenPicture(static_cast<std::uint8_t>(b))) || b == 0x7F)
        return refuse(cc, spot, "\"" + utf8Of(c) + "\" is the picture of byte " + hexByte(b) +
                                  ", which the console acts on or a text may not hold");
    if (b == 0xFF)
        return refuse(cc, spot, "a no-break space (byte 0xFF) may not appear in a text: use a "
                              "plain space");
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
        cc.error(spot, "unknown name \"" + name + "\" in {title:" + name +
                           "}: the names are those of issue/catalogue.txt");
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
        int b = literalByte(cc, c, spot);
        if (b >= 0) out.push_back({static_cast<std::uint8_t>(b), spot});
        ++i;
    }
}

void appendBytes(CompiledText& text, const std::vector<OutByte>& bytes) {
    for (const OutByte& b : bytes) text.append(static_cast<char>(b.byte), b.spot);
}

enum class Form : std::uint8_t { Text, Picture, Raw };
enum class Layer : std::uint8_t { Characters, Colours, Legend };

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
};

void dropTrailingBlankLines(std::vector<SourceLine>& lines) {
    while (!lines.empty() && lines.back().blank()) lines.pop_back();
}

// The words of a header argument, which are plain ASCII.
bool asciiArgument(Compiler& cc, const SourceLine& argument, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < argument.text.size(); ++i) {
        char32_t c = argument.text[i];
        if (c >= 0x80) {
            cc.error(argument.spotAt(i), "a header is written in plain ASCII words");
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
        cc.error(argument.spotAt(s.errorOffset), s.message);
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
            if (keyword == "text" || keyword == "picture" || keyword == "raw") {
                TextSource t;
                t.form = keyword == "text" ? Form::Text : keyword == "picture" ? Form::Picture : Form::Raw;
                t.header = line;
                t.argument = argument;
                texts.push_back(std::move(t));
                layer = Layer::Characters;
                continue;
            }
            if (keyword == "colours" || keyword == "colors" || keyword == "legend" || keyword == "tail") {
                TextSource* t = texts.empty() ? nullptr : &texts.back();
                if (t == nullptr || t->form != Form::Picture) {
                    cc.error(line.spotAt(0), "@" + keyword + " belongs to a picture (after @picture)");
                    continue;
                }
                if (keyword == "tail") {
                    if (t->hasTail) cc.error(line.spotAt(0), "a picture has one @tail");
                    t->hasTail = true;
                    t->tail = argument;
                    continue;
                }
                bool legend = keyword == "legend";
                bool& seen = legend ? t->hasLegend : t->hasColours;
                if (seen) cc.error(line.spotAt(0), "a picture has one @" + keyword);
                if (!argument.text.empty())
                    cc.error(argument.spotAt(0), "@" + keyword + " takes nothing after it on its line");
                seen = true;
                layer = legend ? Layer::Legend : Layer::Colours;
                continue;
            }
            cc.error(line.spotAt(0), "unknown header \"@" + keyword +
                                         "\": a text begins with @text, @picture or @raw "
                                         "(write @@ for a line that begins with @)");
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
                cc.error(line.spotAt(0), "text before the first header: a text begins with "
                                         "@text, @picture or @raw");
            }
            continue;
        }
        TextSource& t = texts.back();
        switch (layer) {
        case Layer::Characters: t.characters.push_back(std::move(body)); break;
        case Layer::Colours: t.colours.push_back(std::move(body)); break;
        case Layer::Legend: t.legend.push_back(std::move(body)); break;
        }
    }
    for (TextSource& t : texts) {
        dropTrailingBlankLines(t.characters);
        dropTrailingBlankLines(t.colours);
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
}

void compileRaw(Compiler& cc, const TextSource& source, CompiledText& out) {
    if (!source.argument.text.empty())
        cc.error(source.argument.spotAt(0), "@raw takes nothing after it on its line");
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
}

void compilePicture(Compiler& cc, const TextSource& source, CompiledText& out) {
    std::uint8_t base = 0x07;
    bool given = false;
    headerColour(cc, source.argument, base, given);

    std::map<char32_t, std::uint8_t> legend;
    for (const SourceLine& line : source.legend) {
        if (line.blank()) continue;
        std::size_t i = 0;
        while (line.text[i] == U' ') ++i;
        char32_t letter = line.text[i];
        std::size_t eq = i + 1;
        while (eq < line.text.size() && line.text[eq] == U' ') ++eq;
        if (letter <= 0x20 || letter >= 0x7F || letter == U'=' || eq >= line.text.size() ||
            line.text[eq] != U'=') {
            cc.error(line.spotAt(i), "a legend line is \"letter = colour\", as in \"y = yellow on blue\"");
            continue;
        }
        SourceLine setting = restOf(line, eq + 1);
        std::uint8_t attr = 0;
        bool has = false;
        if (!headerColour(cc, setting, attr, has)) continue;
        if (!has) {
            cc.error(line.spotAt(eq), "a legend line is \"letter = colour\": the colour is missing");
            continue;
        }
        if (!legend.emplace(letter, attr).second)
            cc.error(line.spotAt(i), "the letter \"" + utf8Of(letter) + "\" is in the legend twice");
    }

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
        // Cells the character layer leaves out but the colour layer colours
        // are blanks (editors cut the blanks at the end of a line).
        while (colourWidth > 0 && colourLine->text[colourWidth - 1] == U' ') --colourWidth;
        std::size_t width = std::max(charWidth, colourWidth);
        if (width > 80) {
            SourceSpot wide = charWidth > 80 ? characters[r][80].spot : colourLine->spotAt(80);
            cc.error(wide, "this picture row is " + std::to_string(width) +
                               " columns wide: a screen row has 80");
            width = 80;
        }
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
                auto found = legend.find(letter);
                if (found == legend.end()) {
                    cc.error(colourLine->spotAt(c), "the colour letter \"" + utf8Of(letter) +
                                                        "\" is not in the legend");
                } else {
                    cell.attr = found->second;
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

} // namespace

bool compileSourceFile(const std::string& path, std::string_view content, TextRole role,
                       const TitleTable& titles, std::vector<CompiledText>& texts,
                       Diagnostics& diagnostics) {
    Compiler cc{path, role, titles, diagnostics};
    std::size_t firstDiagnostic = diagnostics.size();
    std::vector<SourceLine> lines = readLines(cc, content);
    std::vector<TextSource> sources = splitTexts(cc, lines);
    for (const TextSource& source : sources) {
        CompiledText text;
        text.header = spotOf(source.header);
        bool failedBefore = cc.failed;
        cc.failed = false;
        switch (source.form) {
        case Form::Text: compileText(cc, source, text); break;
        case Form::Picture: compilePicture(cc, source, text); break;
        case Form::Raw: compileRaw(cc, source, text); break;
        }
        if (!cc.failed) {
            for (const TextProblem& p : findTextProblems(text.bytes, role)) {
                SourceSpot spot = p.offset < text.spots.size() ? text.spots[p.offset] : text.header;
                cc.error(spot, p.message);
            }
        }
        cc.failed = cc.failed || failedBefore;
        texts.push_back(std::move(text));
    }
    std::stable_sort(diagnostics.begin() + static_cast<std::ptrdiff_t>(firstDiagnostic),
                     diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
                         return a.spot.line != b.spot.line ? a.spot.line < b.spot.line
                                                           : a.spot.column < b.spot.column;
                     });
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
