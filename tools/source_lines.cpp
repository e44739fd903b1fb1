/*
 * Turns the content of one source into numbered lines of code points, and brings the messages
 * about it into their final wording and order. readLines splits and decodes, reporting through the
 * Compiler; restOf cuts a piece from such a line and keeps its columns, so that a later message
 * still points at the right place in the file. finish must run once, after all reporting: it
 * appends to messages and moves them, so the positions kept in `repeats` no longer hold
 * afterwards.
 */
#include "tools/source_reading.h"

#include <algorithm>
#include <cstdio>

#include "console/cp437.h"

namespace zx::source {

std::string utf8Of(char32_t c) {
    std::string s;
    appendUtf8(s, c);
    return s;
}

std::string codePoint(char32_t c) {
    // Four digits are a minimum: a code point above U+FFFF shows more, and even eight fit the
    // buffer.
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
    // The numbers must ascend for runs to be found: 3, 4, 5, 9, 12 gives the parts "3-5", "9" and
    // "12", while 3, 4 stays two parts.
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

void Compiler::finish() {
    // This comes before the sort, because each repeat finds its message by the position it was
    // reported at.
    for (const auto& [key, r] : repeats) {
        if (r.diagnostic == NotReported) continue;
        std::string& message = log.diagnostics[r.diagnostic].message;
        if (r.kind == RepeatKind::Letter)
            message += " (" + std::to_string(r.count) + (r.count == 1 ? " cell" : " cells") +
                       (r.places.size() == 1 ? ", in colour row " : ", in colour rows ") +
                       numberList(r.places) + ")";
        else if (r.count > 1)
            message += " (" + std::to_string(r.count) + " times, on " +
                       (r.places.size() == 1 ? "this line" : "lines " + numberList(r.places)) + ")";
    }
    // Sorts indices rather than messages, since `ranks` runs parallel to this file's messages and
    // both must be looked up by the same index.
    std::vector<std::size_t> order(ranks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto at = [&](std::size_t i) -> const Diagnostic& { return log.diagnostics[log.first + i]; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (ranks[a] != ranks[b]) return ranks[a] < ranks[b];
        const SourceSpot &x = at(a).spot, &y = at(b).spot;
        return x.line != y.line ? x.line < y.line : x.column < y.column;
    });
    // Collected apart first: writing straight into the log would overwrite messages still to be
    // read.
    Diagnostics sorted;
    for (std::size_t i : order) sorted.push_back(at(i));
    std::move(sorted.begin(), sorted.end(), log.diagnostics.begin() + static_cast<std::ptrdiff_t>(log.first));
    // Added after the sort so that it stays last; it counts as a warning only if no error was
    // among the messages left out.
    if (unreported > 0) {
        log.add({path, {}, "and " + std::to_string(unreported) + " more message" + (unreported == 1 ? "" : "s") +
                               ", not shown: fix the ones above first",
                 !unreportedErrors});
    }
}

std::vector<SourceLine> readLines(Compiler& cc, std::string_view content) {
    std::vector<SourceLine> lines;
    std::size_t pos = 0;
    if (content.substr(0, 3) == "\xEF\xBB\xBF") pos = 3; // a byte-order mark
    int number = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string_view::npos) end = content.size();
        std::size_t stop = end;
        // The test against `pos` keeps an empty line from looking at the byte before it.
        if (stop > pos && content[stop - 1] == '\r') --stop;
        SourceLine line;
        line.number = ++number;
        DecodedText decoded = decodeUtf8Text(content.substr(pos, stop - pos));
        // A line that is not UTF-8 keeps what comes before its first bad byte.
        if (decoded.firstBad != DecodedText::NoBadByte) decoded.text.resize(decoded.firstBad);
        for (char32_t c : decoded.text) {
            if (c == U'\t') {
                cc.repeated("tab", RepeatKind::Character, line.spotAt(line.text.size()),
                            "a tab: use spaces, so that the columns are those of the screen", line.number);
                c = U' ';
            }
            line.text.push_back(c);
        }
        if (decoded.firstBad != DecodedText::NoBadByte)
            cc.error(line.spotAt(line.text.size()), "this line is not valid UTF-8: save the file as UTF-8");
        lines.push_back(std::move(line));
        // Content that ends in LF gives no extra empty line: "a\n" is one line.
        pos = end + 1;
    }
    return lines;
}

SourceLine restOf(const SourceLine& line, std::size_t from) {
    SourceLine rest;
    rest.number = line.number;
    while (from < line.text.size() && line.text[from] == U' ') ++from;
    // With "@text  red" and `from` 5, the blanks move `from` to 7, and the rest starts at column
    // 8.
    rest.firstColumn = line.firstColumn + static_cast<int>(from);
    rest.text = line.text.substr(std::min(from, line.text.size()));
    while (!rest.text.empty() && rest.text.back() == U' ') rest.text.pop_back();
    return rest;
}

} // namespace zx::source
