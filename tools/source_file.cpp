#include "tools/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "console/stream_player.h"
#include "issue/page_layout.h"
#include "tools/colours.h"
#include "tools/source_reading.h"
#include "tools/text_checks.h"

namespace zx {
namespace {

using namespace source;

SourceSpot spotOf(const SourceLine& line) { return line.spotAt(0); }

// No source line may print more than 80 characters (escape sequences and
// stepped-over cells do not count).
void checkLineWidths(Compiler& cc, const CompiledText& text, const char* what) {
    struct Width {
        int count = 0;
        SourceSpot first81;
    };
    std::map<int, Width> widths;
    StreamPlayer player;
    for (std::size_t i = 0; i < text.bytes.size(); ++i) {
        AnsiEvent e = playStreamByte(player, static_cast<std::uint8_t>(text.bytes[i]));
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
    for (SourceLine line : source.characters) {
        // Blanks at the end of a line show nothing the clear screen did not.
        while (!line.text.empty() && line.text.back() == U' ') line.text.pop_back();
        appendBytes(out, expandLine(cc, line, LineForm::Text).bytes);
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
    for (const SourceLine& line : source.characters) {
        const ExpandedLine expanded = expandLine(cc, line, LineForm::Raw);
        appendBytes(out, expanded.bytes);
        if (!expanded.joined) out.append('\n', line.spotAt(line.text.size()));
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
    Compiler cc{path, titles, {diagnostics}, 0, {}, {}};
    std::vector<SourceLine> lines = readLines(cc, content);
    std::vector<TextSource> sources = splitTexts(cc, lines);
    // An empty file, or one of remarks only, is no Screen and no Page: said
    // here, so that no caller takes it for a file it has read.
    if (sources.empty() && cc.faults() == 0)
        cc.headerError({1, 1}, "the file holds no text: a text begins with @text, @picture or @raw");
    for (const TextSource& source : sources) {
        CompiledText text;
        text.header = spotOf(source.header);
        const std::size_t faultsBefore = cc.faults();
        if (source.broken) {
            // Its header is reported; the rest would follow from it.
            text.append("\x1b[2J", text.header);
        } else {
            switch (source.form) {
            case Form::Text: compileText(cc, source, text); break;
            case Form::Picture: compilePicture(cc, source, text); break;
            case Form::Raw: compileRaw(cc, source, text); break;
            }
        }
        if (!source.broken && cc.faults() == faultsBefore) {
            std::vector<TextProblem> problems = findTextProblems(text.bytes, role);
            for (const TextProblem& p : problems) {
                SourceSpot spot = p.offset < text.spots.size() ? text.spots[p.offset] : text.header;
                cc.error(spot, p.message);
            }
            if (problems.empty() && role == TextRole::ArticlePage && source.form == Form::Text)
                checkPromptFits(cc, text);
        }
        texts.push_back(std::move(text));
    }
    cc.finish();
    return cc.faults() == 0;
}

bool readWholeFile(const std::string& path, std::string& content, std::string* why) {
    auto refuse = [&](std::string message) {
        if (why != nullptr) *why = std::move(message);
        return false;
    };
    auto failure = [&](const char* what) { return refuse(std::string(what) + ": " + std::strerror(errno)); };
    // Opened without waiting: a FIFO would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failure("cannot read the file");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info{};
    if (::fstat(fd, &info) != 0) return failure("cannot read the file");
    if (S_ISDIR(info.st_mode)) return refuse("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return refuse("is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(LargestToolInput >> 20) +
                                 " MB, far larger than any source or picture; not read";
    if (static_cast<std::size_t>(info.st_size) > LargestToolInput) return refuse(tooLarge);
    content.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure("cannot read the file");
        }
        content.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is measured by what it gives.
        if (content.size() > LargestToolInput) return refuse(tooLarge);
    }
    return true;
}

std::string formatDiagnostic(const Diagnostic& d) {
    std::string s = d.file;
    if (d.spot.line > 0) s += ":" + std::to_string(d.spot.line) + ":" + std::to_string(std::max(1, d.spot.column));
    return s + (d.warning ? ": warning: " : ": ") + d.message;
}

} // namespace zx
