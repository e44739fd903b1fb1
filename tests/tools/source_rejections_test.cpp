/*
 * Compiles faulty sources held in strings and pins the wording and place of what the compiler says
 * about them. Each row of the table goes through one parameterised test, which looks at the
 * compiler's result and at the first diagnostic only. The last test puts many faults into a single
 * source and compares the whole list in order. Both take their titles from fixtureTitles. Messages
 * are compared as whole strings, so a change of one word in the compiler has to be made here as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen_text.h"
#include "tools/source_file.h"
#include "tests/case_names.h"

namespace zx {
namespace {

// A source the compiler must refuse, and the first message it must give:
// "fixture.zx:line:column: message". A message beginning "warning:" is one
// the compiler gives while still accepting the source.
struct Rejection {
    // Says what the case is about; the test body does not compare it.
    const char* name;
    TextRole role;
    std::string source;
    std::string message;
};

using zx::testing::PrintTo;

// The names known to every case in this file. A test that uses another name in a title token gets
// the unknown-name message in place of the fault it is after.
TitleTable fixtureTitles() {
    TitleTable titles;
    // Also serves the misspelt "HaikuArticel", which is close enough to this name to be offered
    // it. "NoSuchArticle" is not, and its message points to the catalogue instead.
    titles["HaikuArticle"] = TitleEntry{true, "Modem Haiku"};
    // The one-letter name makes a short field for a long title: {^title:Q} is 10 characters wide
    // and the title has 20, so it cannot fit.
    titles["Q"] = TitleEntry{true, "Quotes Worth Keeping"};
    // A name that is known but has no title. It must give a different message from a name missing
    // from the table.
    titles["TitleScreen"] = TitleEntry{false, ""};
    return titles;
}

std::string lines(int count, const std::string& line) {
    std::string s;
    for (int i = 0; i < count; ++i) s += line + "\n";
    return s;
}

// gtest lists the table's cases under Toolchain/Rejections, from the prefix given where they are
// instantiated. The plain TEST at the end is listed under Rejections and does not use this class.
class Rejections : public ::testing::TestWithParam<Rejection> {};

TEST_P(Rejections, FailWithTheFileLineAndColumn) {
    const Rejection& r = GetParam();
    // Needed by the call but not looked at here. What a refused source leaves in it is checked by
    // the last test.
    std::vector<CompiledText> texts;
    Diagnostics diagnostics;
    // The message starts with its line and column, so the word stands after them, as in "2:81:
    // warning: this line is 80 columns wide". No separate flag in the table says whether a source
    // is accepted; an error message that held this same string would be taken for a warning.
    bool warning = r.message.find(": warning: ") != std::string::npos;
    // One comparison covers both kinds: true is expected when the message is a warning, and false
    // otherwise. It does not stop the test, so a wrong result still lets the message be compared
    // below.
    EXPECT_EQ(compileSourceFile("fixture.zx", r.source, r.role, fixtureTitles(), texts, diagnostics), warning);
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_EQ(formatDiagnostic(diagnostics.front()), "fixture.zx:" + r.message);
}

// Cases under this role meet the limits of the whole screen: a text may use all 25 rows but must
// not scroll, whether by a line break on row 25 or by filling that row to column 80.
constexpr TextRole Screen_ = TextRole::WholeScreen;
// Cases under this role meet tighter limits: at most 22 line breaks and 22 rows, so that the page
// prompt fits under the text, and no screen pictures such as ♥. Moving a case to the other role
// can change its message or remove it.
constexpr TextRole Page_ = TextRole::ArticlePage;

// In "raw line running past column 80" the sequences take source columns 1 to 13 and place the
// text at screen column 75. Six characters reach column 80, so the seventh, in source column 20,
// is the fault. In "prose Page the page prompt scrolls" 20 short lines and two of 80 columns, at
// two rows each, make 24 rows, 2 over the limit. A lone backslash at the end of a raw line keeps
// its line break out of the text: with it \e[1;3 ends the text inside the sequence, without it the
// break becomes part of the broken sequence.
INSTANTIATE_TEST_SUITE_P(
    Toolchain, Rejections,
    ::testing::Values(
        // Characters and bytes.
        Rejection{"character CP437 lacks", Page_, "@text\nNaïve café ✓\n",
                  "2:12: \"✓\" (U+2713) has no code page 437 character"},
        Rejection{"curly quote, each character once", Page_, "@text\n“Yes,” she said.\n\n“No.”\n",
                  "2:1: \"“\" (U+201C) has no code page 437 character: write \"\"\" instead (2 times, on "
                  "lines 2 and 4)"},
        Rejection{"apostrophe", Page_, "@text\nIt’s late\n",
                  "2:3: \"’\" (U+2019) has no code page 437 character: write \"'\" instead"},
        Rejection{"en dash", Page_, "@text\n1989–1992\n",
                  "2:5: \"–\" (U+2013) has no code page 437 character: write \"-\" instead"},
        Rejection{"em dash", Page_, "@text\nwait—there\n",
                  "2:5: \"—\" (U+2014) has no code page 437 character: write \"--\" instead"},
        Rejection{"ellipsis", Page_, "@text\nand then…\n",
                  "2:9: \"…\" (U+2026) has no code page 437 character: write \"...\" instead"},
        Rejection{"combining accent after a letter CP437 has accented", Page_, "@text\ncafe\u0301\n",
                  "2:5: \"e\" is followed by a combining acute accent (U+0301), which code page 437 does "
                  "not have: write the single character \"é\""},
        Rejection{"combining accent after a letter CP437 lacks accented", Page_, "@text\nE\u0302tre\n",
                  "2:2: \"E\" is followed by a combining circumflex (U+0302), which code page 437 does "
                  "not have: write \"E\" without the accent"},
        Rejection{"accented letter CP437 lacks", Page_, "@text\nSão Paulo\n",
                  "2:2: \"ã\" (U+00E3) has no code page 437 character: write \"a\" instead"},
        Rejection{"picture of a byte the console acts on", Screen_, "@text\nmusic ♪ here\n",
                  "2:7: \"♪\" is the picture of byte 0x0D, which the console acts on or a text "
                  "may not hold"},
        Rejection{"forbidden byte written as an escape", Screen_, "@raw\n\\e[2JRing\\x07\n",
                  "2:10: byte 0x07 (bell) is not allowed in a text"},
        Rejection{"NUL written as an escape", Screen_, "@raw\n\\e[2J\\x00\n",
                  "2:6: byte 0x00 (NUL) is not allowed in a text"},
        Rejection{"carriage return written as an escape", Screen_, "@raw\n\\e[2Jline\\x0D\n",
                  "2:10: byte 0x0D (carriage return) is not allowed in a text"},
        Rejection{"byte 0xFF written as an escape", Screen_, "@raw\n\\e[2J\\xFF\n",
                  "2:6: byte 0xFF (no-break space) is not allowed in a text"},
        Rejection{"screen picture in a Page", Page_, "@text\nwith ♥ from us\n",
                  "2:6: the picture ♥ (byte 0x03) may appear in Screens only, not in a Page"},
        Rejection{"tab in a source", Screen_, "@text\nname:\tvalue\n",
                  "2:6: a tab: use spaces, so that the columns are those of the screen"},
        Rejection{"invalid UTF-8", Screen_, "@text\nbad \xC3 byte\n",
                  "2:5: this line is not valid UTF-8: save the file as UTF-8"},

        // Widths and layout, as the console lays the text out.
        Rejection{"text line of 81 columns", Page_, "@text\n" + std::string(81, 'x') + "\n",
                  "2:81: this line is 81 columns wide: a screen row has 80"},
        Rejection{"picture row of 81 columns", Screen_, "@picture\n" + std::string(81, '#') + "\n",
                  "2:81: this picture row is 81 columns wide: a screen row has 80"},
        Rejection{"colour row of 81 columns", Screen_,
                  "@picture\nab\n@colours\n" + std::string(81, 'a') + "\n@legend\na = red\n",
                  "4:81: colour row 1 is 81 columns wide: a screen row has 80"},
        Rejection{"raw line running past column 80", Screen_, "@raw\n\\e[2J\\e[1;75HHello there\n",
                  "2:20: this line runs past column 80 and wraps onto the next row"},
        Rejection{"line break on row 25 scrolls", Screen_, "@text\n" + lines(25, "x"),
                  "26:2: this line break scrolls the screen: a text must end on row 25 or above"},
        Rejection{"character in row 25 column 80 scrolls", Screen_, "@raw\n\\e[2J\\e[25;80HX\\\n",
                  "2:15: this character fills row 25 to its end and scrolls the screen: a text "
                  "must end on row 25 or above"},
        Rejection{"picture filling row 25 scrolls", Screen_,
                  "@picture\n" + lines(24, "#") + std::string(80, '#') + "\n",
                  "26:80: this character fills row 25 to its end and scrolls the screen: a text "
                  "must end on row 25 or above"},
        Rejection{"Page with 23 line breaks", Page_, "@text\n" + lines(23, "x"),
                  "24:2: a Page has at most 22 line breaks; this is line break 23"},
        Rejection{"prose Page the page prompt scrolls", Page_,
                  "@text\n" + lines(20, "x") + lines(2, std::string(80, 'y')),
                  "23:80: this Page takes 24 rows of the screen, so the page prompt under it scrolls the "
                  "screen up 2 rows: a Page takes at most 22 rows; the lines of 80 columns on lines 22 and 23 "
                  "take two each"},
        Rejection{"prose line of 80 columns", Page_, "@text\n" + std::string(80, 'x') + "\nnext\n",
                  "2:81: warning: this line is 80 columns wide: the console goes on to the next row after "
                  "column 80 by itself, and the line break leaves the row below empty (a text line has at "
                  "most 79 columns)"},
        Rejection{"raw full row followed by a line break", Screen_,
                  "@raw\n\\e[2J" + std::string(80, '#') + "\nnext\n",
                  "2:86: warning: a row of 80 columns followed by a line break: the console goes on to the "
                  "next row after column 80 by itself, so the line break leaves the row below empty (end "
                  "the line with \\ if the picture goes on in the next row)"},

        // The two layers of a picture, row by row.
        Rejection{"colour layer a row short", Screen_, "@picture\nab\ncd\n@colours\naa\n@legend\na = red\n",
                  "3:1: character row 2 has no colour row: the colour layer has 1 row and the character "
                  "layer 2 rows (each row of the picture has its line in both layers)"},
        Rejection{"colour layer a row too many", Screen_,
                  "@picture\nab\n@colours\naa\naa\n@legend\na = red\n",
                  "5:1: colour row 2 has no character row: the character layer has 1 row and the colour "
                  "layer 2 rows (each row of the picture has its line in both layers)"},
        Rejection{"colour row going on with letters that show nothing", Screen_,
                  "@picture\nab\n@colours\naaa\n@legend\na = red\n",
                  "4:3: colour row 1 goes on past the end of its character row (column 2) with letters that "
                  "colour only blanks on the base background, which shows nothing: the layers are out of "
                  "step, or those letters are not needed"},

        // The beginning and the sequences.
        Rejection{"text not beginning with a clear screen", Screen_, "@raw\nHello\\e[2J\n",
                  "2:1: a text must begin with \\e[2J (clear the screen)"},
        Rejection{"erase in line", Screen_, "@raw\n\\e[2J\\e[K\n",
                  "2:6: \\e[K: not one of the console's sequences (erase screen, cursor "
                  "position, forward, back, up, down, save, restore, rendition)"},
        Rejection{"cursor position with f", Screen_, "@raw\n\\e[2J\\e[5;5f\n",
                  "2:6: \\e[5;5f: not one of the console's sequences (erase screen, cursor "
                  "position, forward, back, up, down, save, restore, rendition)"},
        Rejection{"erase of part of the screen", Screen_, "@raw\n\\e[2J\\e[1J\n",
                  "2:6: \\e[1J: only \\e[2J (erase the whole screen) may erase"},
        Rejection{"rendition with five parameters", Screen_, "@raw\n\\e[2J\\e[0;1;5;31;44m\n",
                  "2:6: \\e[0;1;5;31;44m: a rendition has at most 4 parameters; split it in two"},
        Rejection{"rendition without parameters", Screen_, "@raw\n\\e[2J\\e[m\n",
                  "2:6: \\e[m: a rendition needs a parameter: write \\e[0m"},
        Rejection{"rendition parameter the console lacks", Screen_, "@raw\n\\e[2J\\e[4m\n",
                  "2:6: \\e[4m: rendition parameter 4 is not one the console knows (0, 1, 5, "
                  "30 to 37, 40 to 47)"},
        Rejection{"row off the screen", Screen_, "@raw\n\\e[2J\\e[26;1H\n",
                  "2:6: \\e[26;1H: row 26 is off the 25-row screen"},
        Rejection{"column off the screen", Screen_, "@raw\n\\e[2J\\e[1;81H\n",
                  "2:6: \\e[1;81H: column 81 is off the 80-column screen"},
        Rejection{"forward beyond the row", Screen_, "@raw\n\\e[2J\\e[80C\n",
                  "2:6: \\e[80C: cursor forward takes one count from 1 to 79"},
        Rejection{"save with a parameter", Screen_, "@raw\n\\e[2J\\e[1s\n",
                  "2:6: \\e[1s: save and restore cursor take no parameters"},
        Rejection{"intermediate byte in a sequence", Screen_, "@raw\n\\e[2J\\e[4#m\n",
                  "2:6: broken sequence \\e[4#: only digits and ; may come between \\e[ and the "
                  "final letter"},
        Rejection{"sequence cut short by the next", Screen_, "@raw\n\\e[2J\\e[44\\e[0m\n",
                  "2:6: broken sequence \\e[44: cut short by the next ESC"},
        Rejection{"ESC without [", Screen_, "@raw\n\\e[2J\\ec\n",
                  "2:6: broken sequence \\ec: ESC must be followed by ["},
        Rejection{"sequence broken off by a line break", Screen_, "@raw\n\\e[2J\\e[1;3\nnext\n",
                  "2:6: broken sequence \\e[1;3\\x0A: it has no final letter"},
        Rejection{"text ending inside a sequence", Screen_, "@raw\n\\e[2J\\e[1;3\\\n",
                  "2:6: broken sequence \\e[1;3: the text ends inside it"},

        // The forms themselves.
        Rejection{"unknown escape in raw", Screen_, "@raw\n\\e[2J\\t\n",
                  "2:6: unknown escape \\t: the escapes are \\e, \\n, \\\\, \\{ and \\xNN"},
        Rejection{"short hex escape", Screen_, "@raw\n\\e[2J\\x4\n",
                  "2:6: \\x needs two hex digits, as in \\x1B"},
        Rejection{"unknown colour", Page_, "@text purple on black\nx\n",
                  "1:7: \"purple\" is not a colour name"},
        Rejection{"mistyped colour", Page_, "@text lightblu on black\nx\n",
                  "1:7: \"lightblu\" is not a colour name: did you mean \"lightblue\"?"},
        Rejection{"colour name in two words", Page_, "@text light blue\nx\n",
                  "1:7: \"light\" is not a colour name: write \"lightblue\" as one word"},
        Rejection{"bright background", Page_, "@text white on yellow\nx\n",
                  "1:16: \"yellow\" cannot be a background: backgrounds are black, blue, green, "
                  "cyan, red, magenta, brown, lightgrey"},
        Rejection{"colour letter missing from the legend, once", Screen_,
                  "@picture\nabc\nabc\nabc\n@colours\nxax\naaa\nxxa\n@legend\na = red\n",
                  "6:1: the colour letter \"x\" is not in the legend (4 cells, in colour rows 1 and 3)"},
        Rejection{"broken legend line first, its letter's cells not", Screen_,
                  "@picture\nab\n@colours\nbb\n@legend\nb = lightblu\n",
                  "6:5: \"lightblu\" is not a colour name: did you mean \"lightblue\"?"},
        Rejection{"mistyped layer header first, its consequences not", Screen_,
                  "@picture\nab\n@colours\nxa\n@legnd\na = red\n",
                  "5:1: unknown header \"@legnd\": did you mean \"@legend\"?"},
        Rejection{"legend line without =", Screen_, "@picture\nab\n@legend\na red\n",
                  "4:1: a legend line is \"letter = colour\", as in \"y = yellow on blue\""},
        Rejection{"letter twice in the legend", Screen_,
                  "@picture\nab\n@colours\naa\n@legend\na = red\na = blue\n",
                  "7:1: the letter \"a\" is in the legend twice"},
        Rejection{"colours outside a picture", Page_, "@text\nx\n@colours\n",
                  "3:1: @colours belongs to a picture (after @picture)"},
        Rejection{"mistyped header", Page_, "@txt\nx\n", "1:1: unknown header \"@txt\": did you mean \"@text\"?"},
        Rejection{"unknown header", Page_, "@page\nx\n",
                  "1:1: unknown header \"@page\": a text begins with @text, @picture or @raw, a picture's "
                  "layers with @colours and @legend (write @@ for a line that begins with @)"},
        Rejection{"text before the first header", Page_, "hello\n@text\nx\n",
                  "1:1: text before the first header: a text begins with @text, @picture or @raw"},
        Rejection{"empty file", Screen_, "", "1:1: the file holds no text: a text begins with @text, @picture or @raw"},
        Rejection{"remarks and blank lines only", Page_, "@rem not written yet\n\n  \n",
                  "1:1: the file holds no text: a text begins with @text, @picture or @raw"},
        Rejection{"unknown title", Page_, "@text\n{title:NoSuchArticle}\n",
                  "2:1: unknown name \"NoSuchArticle\" in {title:NoSuchArticle}: the names are "
                  "those of issue/catalogue.txt"},
        Rejection{"mistyped title name", Page_, "@text\n{title:HaikuArticel}\n",
                  "2:1: unknown name \"HaikuArticel\" in {title:HaikuArticel}: did you mean \"HaikuArticle\"?"},
        Rejection{"name without a title", Screen_, "@text\n{title:TitleScreen}\n",
                  "2:1: TitleScreen has no title in the catalogue"},
        Rejection{"title longer than its field", Screen_, "@picture\n|{^title:Q}|\n",
                  "2:2: the title of Q is 20 characters long and does not fit its field of 10"}));

// Every fault once: a repeated one with its count and places, the header and
// legend faults before the rest, and nothing that only follows from them.
TEST(Rejections, ManyFaultsGiveEachMessageOnce) {
    // The numbers at the right are the source lines the expected messages refer to, so adding or
    // removing a line shifts the ones after it. Each picture has a fault with consequences that
    // must stay silent. In the first, y has a legend line with a bad colour, so its cells are not
    // reported. In the second the legend's header is misspelt, so z is not called missing. In the
    // third the base colour is unknown, so the k beyond "ab" must not be judged against a default
    // black background, on which it would show nothing.
    const std::string source =
        "@text lightblu on black\n"  // 1
        "It’s “fine” and “now”.\n"   // 2
        "Don’t\twait.\n"             // 3
        "@picture\n"                  // 4
        "abc\n"                       // 5
        "abc\n"                       // 6
        "@colours\n"                  // 7
        "xyx\n"                       // 8
        "yyx\n"                       // 9
        "@legend\n"                   // 10
        "y = lightgren\n"             // 11
        "@picture\n"                  // 12
        "ab\n"                        // 13
        "@colours\n"                  // 14
        "zz\n"                        // 15
        "@legnd\n"                    // 16
        "a = red\n"                   // 17
        "@picture lightblu on blue\n" // 18
        "ab\n"                        // 19
        "@colours\n"                  // 20
        "aak\n"                       // 21
        "@legend\n"                   // 22
        "a = red on blue\n"           // 23
        "k = black on black\n";       // 24
    std::vector<CompiledText> texts;
    Diagnostics diagnostics;
    // The result is false, yet the list of texts is filled: one @text and three @picture headers
    // give the four counted at the end. A caller therefore has to go by the result, not by whether
    // there are texts.
    EXPECT_FALSE(compileSourceFile("fixture.zx", source, Page_, fixtureTitles(), texts, diagnostics));
    std::vector<std::string> messages;
    // Formatted first, so that a failure prints readable messages and the comparison covers file,
    // line, column and wording together.
    for (const Diagnostic& d : diagnostics) messages.push_back(formatDiagnostic(d));
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "fixture.zx:1:7: \"lightblu\" is not a colour name: did you mean \"lightblue\"?",
                  "fixture.zx:11:5: \"lightgren\" is not a colour name: did you mean \"lightgrey\" or \"lightgreen\"?",
                  "fixture.zx:16:1: unknown header \"@legnd\": did you mean \"@legend\"?",
                  "fixture.zx:18:10: \"lightblu\" is not a colour name: did you mean \"lightblue\"?",
                  "fixture.zx:2:3: \"’\" (U+2019) has no code page 437 character: write \"'\" instead (2 "
                  "times, on lines 2 and 3)",
                  "fixture.zx:2:6: \"“\" (U+201C) has no code page 437 character: write \"\"\" instead (2 "
                  "times, on this line)",
                  "fixture.zx:2:11: \"”\" (U+201D) has no code page 437 character: write \"\"\" instead (2 "
                  "times, on this line)",
                  "fixture.zx:3:6: a tab: use spaces, so that the columns are those of the screen",
                  "fixture.zx:8:1: the colour letter \"x\" is not in the legend (3 cells, in colour rows 1 "
                  "and 2)",
              }));
    // The texts keep their count, so that a Page's number is not a fault too.
    EXPECT_EQ(texts.size(), 4u);
}

} // namespace
} // namespace zx
