/*
 * Feeds bytes one at a time to ansiFeed and compares the events it reports with a table. events()
 * keeps one parser for a whole input and describe() turns each event into a short string, so that
 * a failing case prints legibly. An event carries only its kind and byte; a sequence's parameters
 * stay in the parser, which is why describe() takes both. A last test checks that a half-read
 * sequence survives between feeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/ansi_parser.h"
#include "tests/screen_text.h"
#include "tests/case_names.h"

namespace zx {
namespace {

// One recognised event, in a form that compares and prints well.
std::string describe(const AnsiParser& p, AnsiEvent e) {
    switch (e.kind) {
    case AnsiEventKind::Print:
        return std::string("P") + static_cast<char>(e.byte);
    case AnsiEventKind::Control:
        // Only CR and LF are expected as Control; the table has other low bytes, such as 0x07 and
        // 0x08, arrive as Print.
        return e.byte == '\r' ? "CR" : "LF";
    case AnsiEventKind::Sequence: {
        std::string s = std::string("S") + static_cast<char>(e.byte) + "(";
        // The parameters belong to the sequence just finished, so they are read before another
        // byte is fed. ESC [ 0 ; m reads as "Sm(0,0)": the empty one counts, as 0.
        for (int i = 0; i < p.paramCount; ++i) s += (i ? "," : "") + std::to_string(p.params[i]);
        return s + ")";
    }
    case AnsiEventKind::None:
        break;
    }
    return "";
}

std::vector<std::string> events(const std::string& bytes) {
    AnsiParser p;
    std::vector<std::string> out;
    for (unsigned char b : bytes) {
        AnsiEvent e = ansiFeed(p, b);
        // Bytes that only advance the parser are dropped, so a skipped sequence shows up as
        // nothing in the list.
        if (e.kind != AnsiEventKind::None) out.push_back(describe(p, e));
    }
    return out;
}

struct ParserCase {
    const char* name;
    std::string input;
    std::vector<std::string> expected;
};

using zx::testing::PrintTo;

class ParserTable : public ::testing::TestWithParam<ParserCase> {};

TEST_P(ParserTable, RecognisesSequences) {
    EXPECT_EQ(events(GetParam().input), GetParam().expected) << GetParam().name;
}

// A byte that breaks a sequence is not lost: 0x01 still prints, CR is still a control, and ESC
// starts a new sequence. Numbers stop at 9999, and with seventeen parameters the whole sequence is
// swallowed, its m included. The literal "\x1b" "cX" is split because the c would otherwise be
// read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParserTable,
    ::testing::Values(
        ParserCase{"text", "ab", {"Pa", "Pb"}},
        ParserCase{"line controls", "\r\n", {"CR", "LF"}},
        ParserCase{"control pictures are text", "\x0e\x0f\x01\x1f\x07\x08\x09",
                   {"P\x0e", "P\x0f", "P\x01", "P\x1f", "P\x07", "P\x08", "P\x09"}},
        ParserCase{"high bytes are text", "\xb0\xdb\xfe", {"P\xb0", "P\xdb", "P\xfe"}},
        ParserCase{"no parameters", "\x1b[m", {"Sm()"}},
        ParserCase{"empty second parameter", "\x1b[0;m", {"Sm(0,0)"}},
        ParserCase{"four parameters", "\x1b[0;1;36;40m", {"Sm(0,1,36,40)"}},
        ParserCase{"cursor position", "\x1b[23;1H", {"SH(23,1)"}},
        ParserCase{"huge number saturates", "\x1b[99999999999D", {"SD(9999)"}},
        ParserCase{"save and restore", "\x1b[s\x1b[u", {"Ss()", "Su()"}},
        ParserCase{"private marker skipped", "\x1b[?7hX", {"PX"}},
        ParserCase{"intermediates skipped", "\x1b[4444#! mX", {"PX"}},
        ParserCase{"cut short by ESC", "\x1b[4440!\x1b[1mX", {"Sm(1)", "PX"}},
        ParserCase{"meaningless parameter still a sequence", "\x1b[440mX", {"Sm(440)", "PX"}},
        ParserCase{"ESC not followed by bracket", "\x1b" "cX", {"PX"}},
        ParserCase{"text byte breaks a sequence", "\x1b[12\x01X", {"P\x01", "PX"}},
        ParserCase{"CR breaks a sequence", "\x1b[5\rX", {"CR", "PX"}},
        ParserCase{"seventeen parameters are not acted on", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17mX",
                   {"PX"}}),
    zx::testing::CaseNamer{});

TEST(Parser, StateCarriesAcrossSeparateFeeds) {
    // A sequence split between two writes is still one sequence.
    AnsiParser p;
    for (unsigned char b : std::string("\x1b[3")) EXPECT_EQ(ansiFeed(p, b).kind, AnsiEventKind::None);
    AnsiEvent e{};
    // Each byte overwrites e, so what is checked is the event of the final m; the 3 from the first
    // feed and the 1 from this one must have joined to 31.
    for (unsigned char b : std::string("1m")) e = ansiFeed(p, b);
    EXPECT_EQ(e.kind, AnsiEventKind::Sequence);
    EXPECT_EQ(ansiParam(p, 0), 31);
    EXPECT_EQ(ansiParam(p, 5), 0) << "parameters past the last read as missing";
}

} // namespace
} // namespace zx
