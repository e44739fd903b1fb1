// The parts of reading a content source, shared by the files that do it:
// the source's lines, the diagnostics of one file, the characters of a line
// (CP437, title fields, raw escapes), the header and layer grammar that cuts
// the file into texts, and the compilation of each form of text. Only the
// source reader's own files include this; the rest of the tools use
// source_file.h.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content_text.h"

namespace zx::source {

// One line of a source, as code points, with where it stands in the file.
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

// A character as UTF-8; a code point as "U+00E9"; a byte as "0x1B".
std::string utf8Of(char32_t c);
std::string codePoint(char32_t c);
std::string hexByte(int b);

// "3", "3 and 5", "3-5, 9 and 12": numbers in order, runs as ranges.
std::string numberList(const std::vector<int>& numbers);
// "1 row", "3 rows".
std::string rowsOf(std::size_t n);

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

// A file's messages end after this many: a broken or hostile file (a
// megabyte of ESC bytes) would give millions. The rest are only counted, and
// the last message says how many more there were.
inline constexpr std::size_t FileMessageLimit = 100;

// The diagnostic of a repeated fault first found after the limit.
inline constexpr std::size_t NotReported = static_cast<std::size_t>(-1);

struct Repeat {
    RepeatKind kind;
    std::size_t diagnostic; // index into the file's diagnostics, or NotReported
    int count = 0;
    std::vector<int> places;
};

// What one source file's compilation reports, and how its faults are
// counted: a text has failed when faults() has grown since it began.
struct Compiler {
    const std::string& path;
    const TitleTable& titles;
    DiagnosticLog log; // this file's messages are those from log.first on
    std::size_t faultCount = 0; // errors, each repeat of a fault included
    std::vector<Rank> ranks; // one per diagnostic of this file
    std::map<std::string, Repeat> repeats;
    std::size_t unreported = 0;    // messages past FileMessageLimit
    bool unreportedErrors = false; // among them an error

    std::size_t faults() const { return faultCount; }
    bool full() const { return ranks.size() >= FileMessageLimit; }

    void report(SourceSpot spot, std::string message, Rank rank, bool warning) {
        if (!warning) ++faultCount;
        if (full()) {
            ++unreported;
            unreportedErrors = unreportedErrors || !warning;
            return;
        }
        log.add({path, spot, std::move(message), warning});
        ranks.push_back(rank);
    }
    void error(SourceSpot spot, std::string message) { report(spot, std::move(message), Rank::Body, false); }
    void headerError(SourceSpot spot, std::string message) {
        report(spot, std::move(message), Rank::Header, false);
    }
    void warn(SourceSpot spot, std::string message) { report(spot, std::move(message), Rank::Warning, true); }

    // The fault `key` once more, at `place`; the first time it is reported.
    void repeated(const std::string& key, RepeatKind kind, SourceSpot spot, const std::string& message,
                  int place) {
        auto [it, fresh] = repeats.try_emplace(key, Repeat{kind, full() ? NotReported : log.mark(), 0, {}});
        if (fresh) {
            error(spot, message);
        } else {
            ++faultCount;
        }
        ++it->second.count;
        if (it->second.places.empty() || it->second.places.back() != place) it->second.places.push_back(place);
    }

    // Adds to each repeated fault's message how often and where it occurs,
    // and puts the header faults first, each group in source order; says
    // last how many messages there were past the limit.
    void finish();
};

// The file's lines, a byte-order mark and CR before LF left out; a line that
// is not UTF-8 and a tab are reported (the tab read as a space).
std::vector<SourceLine> readLines(Compiler& cc, std::string_view content);

// A line without its first `from` characters and the blanks around the rest.
SourceLine restOf(const SourceLine& line, std::size_t from);

// The CP437 byte of a character written in a source, or -1 (reported once
// for each character, with the places it occurs). `before` is the character
// in front of it, which a combining accent belongs to.
int literalByte(Compiler& cc, char32_t c, SourceSpot spot, char32_t before = 0);

// A byte of a text with the source place it comes from.
struct OutByte {
    std::uint8_t byte;
    SourceSpot spot;
};

// How a line's characters are read.
enum class LineForm : std::uint8_t {
    Text,       // characters and title fields
    Raw,        // and the escapes; a lone backslash at the end joins the next line
    PictureRow, // a title token holds its place, so the colour layer stays in step
};

struct ExpandedLine {
    std::vector<OutByte> bytes;
    bool joined = false; // a raw line that goes on in the next
};

ExpandedLine expandLine(Compiler& cc, const SourceLine& line, LineForm form);

void appendBytes(CompiledText& text, const std::vector<OutByte>& bytes);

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

// The file cut into its texts at their headers, each with its layers.
std::vector<TextSource> splitTexts(Compiler& cc, const std::vector<SourceLine>& lines);

// A colour setting on a header line (or in a legend); `given` is false when
// there is none. False, reported, when the setting cannot be read.
bool headerColour(Compiler& cc, const SourceLine& argument, std::uint8_t& attr, bool& given);

// The picture's cells placed through the console's own sequences, checked
// against its legend and layers.
void compilePicture(Compiler& cc, const TextSource& source, CompiledText& out);

} // namespace zx::source
