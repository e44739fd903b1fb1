#include "tools/text_checks.h"

#include <cstdio>

#include "console/ansi_console.h"
#include "console/ansi_parser.h"
#include "console/ansi_sequences.h"
#include "console/cp437.h"
#include "console/stream_player.h"
#include "issue/page_layout.h"

namespace zx {
namespace {

std::string hexByte(std::uint8_t b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

std::string faceOf(std::uint8_t b) { return cp437ToUtf8(std::string(1, static_cast<char>(b))); }

const char* forbiddenByteName(std::uint8_t b) {
    switch (b) {
    case 0x00: return "NUL";
    case 0x07: return "bell";
    case 0x08: return "backspace";
    case 0x09: return "tab";
    case 0x0D: return "carriage return";
    case 0x1A: return "end-of-file mark";
    case 0x7F: return "delete";
    case 0xFF: return "no-break space";
    default: return "control byte";
    }
}

// "not one of the console's sequences (erase screen, ...)": the forms of the
// console's table that texts may use, by name.
std::string notInTheDialect() {
    std::string names;
    for (const SequenceForm& form : ConsoleSequences) {
        if (form.nameInTexts == nullptr) continue;
        if (!names.empty()) names += ", ";
        names += form.nameInTexts;
    }
    return "not one of the console's sequences (" + names + ")";
}

// The console's own sequences, as this texts may use them.
std::string dialectProblem(const AnsiParser& p, std::uint8_t final) {
    int n = p.paramCount;
    auto param = [&](int i) { return static_cast<unsigned>(ansiParam(p, i)); };
    const SequenceForm form = sequenceForm(final);
    if (form.nameInTexts == nullptr) return notInTheDialect();
    switch (form.sequence) {
    case ConsoleSequence::EraseScreen:
        if (n == 1 && param(0) == 2) return {};
        return "only \\e[2J (erase the whole screen) may erase";
    case ConsoleSequence::CursorPosition:
        if (n > 2) return "a cursor position has a row and a column only";
        if (param(0) > 25) return "row " + std::to_string(param(0)) + " is off the 25-row screen";
        if (param(1) > 80)
            return "column " + std::to_string(param(1)) + " is off the 80-column screen";
        return {};
    case ConsoleSequence::CursorForward:
        if (n > 1 || param(0) > 79) return "cursor forward takes one count from 1 to 79";
        return {};
    case ConsoleSequence::CursorUp:
    case ConsoleSequence::CursorDown:
    case ConsoleSequence::CursorBack:
        if (n > 1 || param(0) > 255) return "a cursor move takes one count from 1 to 255";
        return {};
    case ConsoleSequence::SaveCursor:
    case ConsoleSequence::RestoreCursor:
        if (n != 0) return "save and restore cursor take no parameters";
        return {};
    case ConsoleSequence::Rendition:
        if (n == 0) return "a rendition needs a parameter: write \\e[0m";
        if (n > 4) return "a rendition has at most 4 parameters; split it in two";
        for (int i = 0; i < n; ++i) {
            unsigned v = param(i);
            if (!isKnownRendition(v))
                return "rendition parameter " + std::to_string(v) +
                       " is not one the console knows (0, 1, 5, 30 to 37, 40 to 47)";
        }
        return {};
    case ConsoleSequence::EraseToRowEnd:
    case ConsoleSequence::None:
        break;
    }
    return notInTheDialect();
}

// What a text's author is told about a sequence the parser dropped.
const char* brokenBecause(AnsiDrop why) {
    switch (why) {
    case AnsiDrop::NotControlSequence: return "ESC must be followed by [";
    case AnsiDrop::ForeignShape:
    case AnsiDrop::TooManyParameters: return "only digits and ; may come between \\e[ and the final letter";
    case AnsiDrop::CutShortByEscape: return "cut short by the next ESC";
    case AnsiDrop::Unfinished: return "it has no final letter";
    case AnsiDrop::None: break;
    }
    return "";
}

// A sequence quoted in a message: its first bytes only, where a broken one
// runs on (a megabyte of digits after "\e[" is one sequence).
constexpr std::size_t QuotedSequenceLimit = 32;

std::string quotedSequence(std::string_view bytes) {
    if (bytes.size() <= QuotedSequenceLimit) return visibleSequence(bytes);
    return visibleSequence(bytes.substr(0, QuotedSequenceLimit)) + "... (" + std::to_string(bytes.size()) +
           " bytes)";
}

// Follows the console's own parser byte by byte and reports every sequence
// that is not a complete one of the dialect: one the parser dropped, by the
// reason it gives, and one it accepted that the dialect does not allow.
void checkSequences(std::string_view bytes, std::vector<TextProblem>& out) {
    AnsiParser parser;
    std::size_t start = 0;
    bool reported = false; // the sequence begun at `start` is already reported
    auto broken = [&](std::size_t end, const char* what) {
        if (reported) return;
        reported = true;
        out.push_back({start, "broken sequence " + quotedSequence(bytes.substr(start, end - start)) +
                                  ": " + what});
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<std::uint8_t>(bytes[i]);
        AnsiEvent event = ansiFeed(parser, b);
        if (event.dropped != AnsiDrop::None)
            // The ESC that cuts a sequence short begins the next one.
            broken(event.dropped == AnsiDrop::CutShortByEscape ? i : i + 1, brokenBecause(event.dropped));
        if (b == 0x1B) {
            start = i;
            reported = false;
        }
        if (event.kind == AnsiEventKind::Sequence) {
            std::string problem = dialectProblem(parser, b);
            if (!problem.empty())
                out.push_back({start, quotedSequence(bytes.substr(start, i + 1 - start)) + ": " + problem});
        }
    }
    if (parser.state != AnsiState::Ground) broken(bytes.size(), "the text ends inside it");
}

void checkBytes(std::string_view bytes, TextRole role, std::vector<TextProblem>& out) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<std::uint8_t>(bytes[i]);
        if ((b >= 0x20 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE) || b == 0x0A || b == 0x1B) continue;
        if (isScreenPicture(b)) {
            if (role == TextRole::ArticlePage)
                out.push_back({i, "the picture " + faceOf(b) + " (byte " + hexByte(b) +
                                      ") may appear in Screens only, not in a Page"});
            continue;
        }
        out.push_back({i, std::string("byte ") + hexByte(b) + " (" + forbiddenByteName(b) +
                              ") is not allowed in a text"});
    }
}

// Writes the text on a cleared console as the output stream would (each LF as
// CR LF) and reports the first byte that scrolls the screen, and for a Page
// the line break past the 22nd.
void checkLayout(std::string_view bytes, TextRole role, std::vector<TextProblem>& out) {
    StreamPlayer player;
    int lineBreaks = 0;
    bool tooManyReported = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        playStreamByte(player, b);
        if (b == '\n') {
            ++lineBreaks;
            if (role == TextRole::ArticlePage && lineBreaks > MaxPageLineBreaks && !tooManyReported) {
                tooManyReported = true;
                out.push_back({i, "a Page has at most 22 line breaks; this is line break " +
                                      std::to_string(lineBreaks)});
            }
        }
        if (player.console.scrolls > 0) {
            out.push_back({i, b == '\n' ? "this line break scrolls the screen: a text must end on "
                                          "row 25 or above"
                                        : "this character fills row 25 to its end and scrolls the "
                                          "screen: a text must end on row 25 or above"});
            return;
        }
    }
}

} // namespace

bool isScreenPicture(std::uint8_t byte) {
    switch (byte) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x0E: case 0x0F:
    case 0x13: case 0x14: case 0x18: case 0x1D: case 0x1E:
        return true;
    default:
        return false;
    }
}

std::vector<TextProblem> findLineOverruns(std::string_view bytes, const std::vector<SourceSpot>& spots) {
    std::vector<TextProblem> problems;
    StreamPlayer player;
    int wrappedLine = 0;  // the source line whose character filled column 80
    Position afterWrap;   // where that left the cursor
    for (std::size_t i = 0; i < bytes.size() && i < spots.size(); ++i) {
        Position before = player.screen.cursor;
        AnsiEvent event = playStreamByte(player, static_cast<unsigned char>(bytes[i]));
        if (event.kind != AnsiEventKind::Print) continue;
        if (wrappedLine != 0 && spots[i].line == wrappedLine && before == afterWrap) {
            problems.push_back({i, "this line runs past column 80 and wraps onto the next row"});
            wrappedLine = 0;
            continue;
        }
        wrappedLine = 0;
        if (before.col == ScreenColumns - 1) {
            wrappedLine = spots[i].line;
            afterWrap = player.screen.cursor;
        }
    }
    return problems;
}

std::vector<std::size_t> findFullRowLineBreaks(std::string_view bytes) {
    std::vector<std::size_t> breaks;
    StreamPlayer player;
    bool wrapped = false; // the last byte printed into column 80
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        int column = player.screen.cursor.col;
        AnsiEvent event = playStreamByte(player, b);
        if (b == '\n' && wrapped) breaks.push_back(i);
        if (event.kind == AnsiEventKind::Print)
            wrapped = column == ScreenColumns - 1;
        else if (event.kind != AnsiEventKind::None)
            wrapped = false;
    }
    return breaks;
}

Position cursorAfter(std::string_view bytes) {
    StreamPlayer player;
    playStream(player, bytes);
    return player.screen.cursor;
}

PromptFit fitUnderPagePrompt(std::string_view bytes) {
    PromptFit fit;
    StreamPlayer player;
    const ScreenModel& screen = player.screen;
    const AnsiConsole& console = player.console;
    // The lowest row a Page may leave the cursor on (row 23; 22 from 0): the
    // newline behind it and the prompt's own then take the prompt to row 25.
    constexpr int LowestEnd = ScreenRows - 3;
    bool low = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        playStreamByte(player, static_cast<unsigned char>(bytes[i]));
        if (!low && (screen.cursor.row > LowestEnd || console.scrolls > 0)) {
            low = true;
            fit.low = i;
        }
    }
    fit.pageEndRow = screen.cursor.row + 1;
    std::uint32_t before = console.scrolls;
    playStreamByte(player, '\n');
    playStream(player, PagePrompt);
    fit.scrolls = static_cast<int>(console.scrolls - before);
    return fit;
}

std::string visibleSequence(std::string_view bytes) {
    std::string s;
    for (char ch : bytes) {
        auto b = static_cast<std::uint8_t>(ch);
        if (b == 0x1B) {
            s += "\\e";
        } else if (b >= 0x20 && b < 0x7F) {
            s += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            s += hex;
        }
    }
    return s;
}

std::vector<TextProblem> findTextProblems(std::string_view bytes, TextRole role) {
    std::vector<TextProblem> problems;
    if (bytes.substr(0, 4) != "\x1b[2J")
        problems.push_back({0, "a text must begin with \\e[2J (clear the screen)"});
    checkBytes(bytes, role, problems);
    checkSequences(bytes, problems);
    checkLayout(bytes, role, problems);
    return problems;
}

} // namespace zx
