/*
 * Compiles small sources held in strings and compares the resulting texts byte for byte with what
 * the console is to receive. Each Form in the table becomes one run of the parameterised test,
 * which supplies two fixed titles for the {title:...} tokens. A source may give several texts, so
 * a Form lists its expected texts in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/source_file.h"
#include "tests/case_names.h"

namespace zx {
namespace {

// What each form of a source compiles to, byte for byte.
struct Form {
    const char* name;
    TextRole role;
    std::string source;
    // One entry for each text header in the source, so the two-header case lists two.
    std::vector<std::string> texts;
};

using zx::testing::PrintTo;

// The leading :: is needed because zx::testing also exists and would be found first from inside
// zx.
class Forms : public ::testing::TestWithParam<Form> {};

TEST_P(Forms, CompileToTheseBytes) {
    TitleTable titles;
    titles["HaikuArticle"] = TitleEntry{true, "Modem Haiku"};
    // Holds UTF-8, so that the case using it shows the title converted too: é becomes 0x82 and ½
    // becomes 0xAB.
    titles["GlossaryArticle"] = TitleEntry{true, "Le Café ½"};
    std::vector<CompiledText> texts;
    Diagnostics d;
    // The streamed message is evaluated only when the compile fails, so d.at(0) is not reached for
    // an accepted source without diagnostics.
    ASSERT_TRUE(compileSourceFile("form.zx", GetParam().source, GetParam().role, titles, texts, d))
        << formatDiagnostic(d.at(0));
    // Stops the test on a different count, because the loop below indexes the expected texts by
    // the compiled ones.
    ASSERT_EQ(texts.size(), GetParam().texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].bytes, GetParam().texts[i]) << i;
}

constexpr TextRole Screen_ = TextRole::WholeScreen;
constexpr TextRole Page_ = TextRole::ArticlePage;

// A title token sets its field by its own length: {^title:HaikuArticle   } is 24 characters and
// the title 11, so of 13 blanks 6 go left and 7 right. In a picture the bare token of 20 leaves 9
// columns, passed over with a cursor forward. Colour changes are kept short: from bright yellow to
// white on the same blue only 37 is sent, but leaving a bright colour for red needs a 0 first,
// which alone turns brightness off. A blank gets just its background, since its foreground does
// not show.
INSTANTIATE_TEST_SUITE_P(
    Toolchain, Forms,
    ::testing::Values(
        Form{"plain text keeps the colours before it", Page_, "@text\nHello\n  World\n",
             {"\x1b[2JHello\n  World\n"}},
        Form{"a colour setting clears the screen in it", Page_, "@text lightcyan on blue\nHi\n",
             {"\x1b[2J\x1b[0;1;36;44m\x1b[2JHi\n"}},
        Form{"blink and the default background", Page_, "@text blink yellow\nHi\n",
             {"\x1b[2J\x1b[0;1;5;33m\x1b[2JHi\n"}},
        Form{"blank lines at the end and blanks at line ends dropped", Page_,
             "@text\nOne   \n\nTwo\n\n   \n", {"\x1b[2JOne\n\nTwo\n"}},
        Form{"each header begins a text; comments are skipped", Page_,
             "@rem the first page\n@text\nOne\n@rem between\n@text\nTwo\n",
             {"\x1b[2JOne\n", "\x1b[2JTwo\n"}},
        Form{"a line beginning with @ is written @@", Page_, "@text\n@@home\n", {"\x1b[2J@home\n"}},
        Form{"UTF-8 characters become CP437 bytes", Screen_, "@text\n═╬═ ░▒▓█ ☺ ½ é ≡\n",
             {"\x1b[2J\xCD\xCE\xCD \xB0\xB1\xB2\xDB \x01 \xAB \x82 \xF0\n"}},
        Form{"a byte-order mark and CR LF line ends", Page_, "\xEF\xBB\xBF@text\r\nHi\r\n",
             {"\x1b[2JHi\n"}},
        Form{"titles from the catalogue", Page_, "@text\n*{title:HaikuArticle}*\n",
             {"\x1b[2J*Modem Haiku*\n"}},
        Form{"title fields aligned in their width", Screen_,
             "@text\n[{title:HaikuArticle     }]\n[{>title:HaikuArticle    }]\n[{^title:HaikuArticle   }]\n",
             {"\x1b[2J[Modem Haiku              ]\n[              Modem Haiku]\n[      Modem Haiku       ]\n"}},
        Form{"a bare title in a picture keeps the token's width", Screen_,
             "@picture\n|{title:HaikuArticle}|\n", {"\x1b[2J\x1b[0m\x1b[2J|Modem Haiku\x1b[9C|"}},
        Form{"a title's characters become CP437", Page_, "@text\n{title:GlossaryArticle}\n",
             {"\x1b[2JLe Caf\x82 \xAB\n"}},
        Form{"raw escapes", Screen_, "@raw\n\\e[2J\\e[23;1H\\\\ \\{title:X} \\xF0\n",
             {"\x1b[2J\x1b[23;1H\\ {title:X} \xF0\n"}},
        Form{"a raw line of pieces placed apart may print more than 80", Screen_,
             "@raw\n\\e[2J" + std::string(50, 'a') + "\\e[2;1H" + std::string(50, 'b') + "\n",
             {"\x1b[2J" + std::string(50, 'a') + "\x1b[2;1H" + std::string(50, 'b') + "\n"}},
        Form{"a raw picture row of 80 goes on in the next row", Screen_,
             "@raw\n\\e[2J" + std::string(80, '#') + "\\\n" + std::string(3, '#') + "\n",
             {"\x1b[2J" + std::string(83, '#') + "\n"}},
        Form{"raw lines joined by a lone backslash", Screen_, "@raw\n\\e[2J\\e[1;33m\\\nJoined\\n\\\n",
             {"\x1b[2J\x1b[1;33mJoined\n"}},
        Form{"picture with its colour layer and tail", Screen_,
             "@picture lightgrey on blue\n╔═╗\n║ ║\n╚═╝\n@colours\nyyy\ny y\nwww\n@legend\ny = yellow on blue\n"
             "w = white on blue\n@tail \\e[23;1H\\e[0m\\n\n",
             {"\x1b[2J\x1b[0;44m\x1b[2J\x1b[1;33m\xC9\xCD\xBB\n\xBA \xBA\n\x1b[37m\xC8\xCD\xBC"
              "\x1b[23;1H\x1b[0m\n"}},
        Form{"picture cells beyond a colour row take the base colour", Screen_,
             "@picture white on black\nAB\n@colours\na\n@legend\na = red\n",
             {"\x1b[2J\x1b[0;1m\x1b[2J\x1b[0;31mA\x1b[0;1mB"}},
        Form{"a blank in a colour row is the base colour", Screen_,
             "@picture white on black\nABC\n@colours\na a\n@legend\na = red\n",
             {"\x1b[2J\x1b[0;1m\x1b[2J\x1b[0;31mA\x1b[0;1mB\x1b[0;31mC"}},
        Form{"a colour row longer than its characters colours blanks", Screen_,
             "@picture\nA\n\n@colours\nab\nbb\n@legend\na = red\nb = black on blue\n",
             {"\x1b[2J\x1b[0m\x1b[2J\x1b[31mA\x1b[44m \n  "}}));

} // namespace
} // namespace zx
