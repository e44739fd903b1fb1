/*
 * Checks dumpScreen directly, then runs the built command-line tools and compares what they print,
 * their exit status and, for the compiler, what they leave on disk. The ZX_..._PATH macros give
 * the programs to run, and runCommand returns both outputs as one string. One dumped screen is 79
 * lines: the cursor, then "characters", "foreground" and "background", each heading followed by 25
 * rows, so first rows stand at index 2, 28 and 54. An IssueTree deletes its folder when it goes
 * out of scope, so it has to outlive the commands and the checks on their files.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/stream_player.h"
#include "tests/tools/issue_tree.h"
#include "tools/view/screen_dump.h"

namespace zx {
namespace {

using zx::testing::IssueTree;
using zx::testing::runCommand;

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
    // A final line break adds no empty last line, since pos then equals the size and the loop
    // ends: "a\n\nb\n" gives "a", "" and "b". An empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

TEST(ScreenDump, CharactersAsUnicodeAndAttributesAsHexDigits) {
    StreamPlayer player;
    // The screen is cleared before a colour is set, so untouched cells stay 7 on 0. The two Zs
    // fill columns 79 and 80 of row 3, which takes the cursor on to row 4 column 1.
    playStream(player, "\x1b[2J\x1b[1;33;44m\xC9\xCD\x03\x1b[0;5;31mX\n\x1b[0m \x1b[47m \x1b[3;79H\x1b[1mZZ");
    std::vector<std::string> lines = linesOf(dumpScreen(player.screen));
    ASSERT_EQ(lines.size(), 1u + 1 + 25 + 1 + 25 + 1 + 25);
    EXPECT_EQ(lines[0], "cursor row 4 column 1");
    EXPECT_EQ(lines[1], "characters");
    EXPECT_EQ(lines[2], "╔═♥X");
    // Row 2 was written with two blanks. Character rows drop the blanks at their end, while
    // attribute rows keep all 80 digits.
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], std::string(78, ' ') + "ZZ");
    EXPECT_EQ(lines[27], "foreground");
    // Parameter 33 is colour 6 and the bright parameter 1 adds 8, which gives 14, or E; parameter
    // 31 without it is 4.
    EXPECT_EQ(lines[28], "EEE4" + std::string(76, '7'));
    EXPECT_EQ(lines[30], std::string(78, '7') + "FF");
    EXPECT_EQ(lines[53], "background");
    // Blue is 1; blinking adds 8.
    EXPECT_EQ(lines[54], "1118" + std::string(76, '0'));
    EXPECT_EQ(lines[55], "07" + std::string(78, '0'));
    EXPECT_EQ(lines[56], std::string(78, '0') + "77");
}

// The arguments go into a shell command unquoted, so a test may add a redirection to them, and a
// path must hold no blanks. runCommand leaves *status alone when the pipe cannot be opened, which
// is why callers start it at -1.
std::string view(const std::string& arguments, int* status) {
    return runCommand(std::string(ZX_VIEW_PATH) + " " + arguments + " </dev/null", status);
}

TEST(PreviewTool, DumpsAnAnsFileAsTheConsoleShowsIt) {
    IssueTree tree;
    // CR LF line ends and a description record after the end-of-file mark, as
    // such files have.
    tree.write("art.ans", "\x1b[2J\x1b[1;32mGreen\r\n\xB0\xB1\x1A" "SAUCE00 record");
    int status = -1;
    std::vector<std::string> lines = linesOf(view("--dump " + tree.path("art.ans"), &status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 79u);
    // Two shades on row 2 leave the cursor in column 3. Had the record after the end-of-file mark
    // been played, the cursor would stand further on.
    EXPECT_EQ(lines[0], "cursor row 2 column 3");
    EXPECT_EQ(lines[2], "Green");
    EXPECT_EQ(lines[3], "░▒");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[28], "AAAAA" + std::string(75, '7'));
}

TEST(PreviewTool, DumpsABinFileAsItsCells) {
    IssueTree tree;
    // A row of yellow blocks on blue, then half a row of white on red, as a
    // .bin holds them: a character and an attribute byte a cell.
    std::string cells;
    // The high digit of an attribute byte is the background and the low digit the foreground: 0x1E
    // dumps as 1 and E, 0x4F as 4 and F.
    for (int i = 0; i < 80; ++i) cells += "\xDB\x1E";
    for (int i = 0; i < 40; ++i) cells += "H\x4F";
    tree.write("art.bin", cells);
    int status = -1;
    std::vector<std::string> lines = linesOf(view("--dump " + tree.path("art.bin"), &status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 79u);
    // The block is several bytes in UTF-8, so the one-character fill constructor used for the
    // other rows cannot build this one.
    std::string blocks;
    for (int i = 0; i < 80; ++i) blocks += "█";
    EXPECT_EQ(lines[2], blocks);
    EXPECT_EQ(lines[3], std::string(40, 'H'));
    EXPECT_EQ(lines[28], std::string(80, 'E'));
    EXPECT_EQ(lines[29], std::string(40, 'F') + std::string(40, '7'));
    EXPECT_EQ(lines[54], std::string(80, '1'));
    EXPECT_EQ(lines[55], std::string(40, '4') + std::string(40, '0'));
}

TEST(PreviewTool, DumpsEachTextOfASourceInReadingOrder) {
    IssueTree tree;
    // The command names only the source file. The title "News" stands nowhere but in this
    // catalogue, one folder above the source.
    tree.write("catalogue.txt", std::string(zx::testing::ShellCatalogue) +
                                    "direct A AnnouncementsArticle announcements pages=2 title=\"News\"\n");
    tree.write("announcements/AnnouncementsArticle.zx",
               "@text yellow on blue\n{title:AnnouncementsArticle}\n@text\nPage two\n");
    int status = -1;
    std::string all = view("--dump " + tree.path("announcements/AnnouncementsArticle.zx"), &status);
    EXPECT_EQ(status, 0) << all;
    std::vector<std::string> lines = linesOf(all);
    ASSERT_EQ(lines.size(), 2u * 80);
    EXPECT_EQ(lines[0], "text 1 of 2: " + tree.path("announcements/AnnouncementsArticle.zx") + ":1");
    // Written as the program writes a Screen: the text, then a newline.
    EXPECT_EQ(lines[1], "cursor row 3 column 1");
    EXPECT_EQ(lines[3], "News");
    EXPECT_EQ(lines[80], "text 2 of 2: " + tree.path("announcements/AnnouncementsArticle.zx") + ":3");
    EXPECT_EQ(lines[83], "Page two");
    // The second Page sets no colours and shows in those the first one left.
    EXPECT_EQ(lines[83 + 26], std::string(80, 'E'));
    EXPECT_EQ(lines[83 + 52], std::string(80, '1'));

    std::string second = view("--dump --text 2 " + tree.path("announcements/AnnouncementsArticle.zx"), &status);
    EXPECT_EQ(status, 0);
    // Asking for one text must give the same lines as the full dump, colours left by text 1
    // included.
    EXPECT_EQ(second, all.substr(all.find("text 2 of 2")));
}

TEST(PreviewTool, RefusesABrokenSourceWithTheCompilersMessage) {
    IssueTree tree;
    tree.write("catalogue.txt", zx::testing::ShellCatalogue);
    tree.write("shell/TitleScreen.zx", "@text\nA tick: ✓\n");
    int status = -1;
    std::string out = view("--dump " + tree.path("shell/TitleScreen.zx"), &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, tree.path("shell/TitleScreen.zx") + ":2:9: \"✓\" (U+2713) has no code page 437 character\n");
}

TEST(PreviewTool, RefusesASourceWithNoText) {
    IssueTree tree;
    tree.write("catalogue.txt", zx::testing::ShellCatalogue);
    tree.write("shell/TitleScreen.zx", "@rem the title Screen, not drawn yet\n");
    int status = -1;
    std::string out = view("--dump " + tree.path("shell/TitleScreen.zx"), &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, tree.path("shell/TitleScreen.zx") +
                       ":1:1: the file holds no text: a text begins with @text, @picture or @raw\n");
}

TEST(PreviewTool, WithoutATerminalItAsksForADump) {
    IssueTree tree;
    tree.write("art.ans", "\x1b[2JHello");
    int status = -1;
    // Standard output is thrown away here, so the message compared below must have come on
    // standard error.
    std::string out = view(tree.path("art.ans") + " >/dev/null", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "zembrowix-view: the output is not a terminal; use --dump to print the screen\n");
}

TEST(CompilerTool, FailsOnABrokenSourceAndWritesNothing) {
    IssueTree tree;
    tree.withShell("");
    // Has to follow withShell, which writes a good source under this same name and would replace
    // the broken one.
    tree.write("shell/CreditsScreen.zx", "@raw\n\\e[2J\\e[0;1;5;31;44m\n");
    int status = -1;
    std::string out = runCommand(std::string(ZX_COMPILE_PATH) + " --catalogue " + tree.path("catalogue.txt") +
                                     " --issue " + tree.root.string() + " --out " + tree.path("out"),
                                 &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, tree.path("shell/CreditsScreen.zx") +
                       ":2:6: \\e[0;1;5;31;44m: a rendition has at most 4 parameters; split it in two\n"
                       "zembrowix-compile: 1 problem in the issue's sources\n");
    EXPECT_FALSE(std::filesystem::exists(tree.path("out")));
}

TEST(CompilerTool, WritesTheUnitsOfAGoodIssue) {
    IssueTree tree;
    tree.withShell("");
    int status = -1;
    std::string out = runCommand(std::string(ZX_COMPILE_PATH) + " --catalogue " + tree.path("catalogue.txt") +
                                     " --issue " + tree.root.string() + " --out " + tree.path("out"),
                                 &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(tree.path("out/ShellScreens.cpp")));
    EXPECT_TRUE(std::filesystem::exists(tree.path("out/IssueCatalogue.cpp")));
    EXPECT_TRUE(std::filesystem::exists(tree.path("out/issue_units.h")));
}

// Both tools answer --help and --version on standard output with status
// 0, standard error left empty; a wrong argument still gets the usage on
// standard error with status 2.
TEST(ToolArguments, HelpAndVersionOnStandardOutput) {
    struct Tool {
        const char* path;
        const char* name;
    };
    for (const Tool& tool : {Tool{ZX_VIEW_PATH, "zembrowix-view"}, Tool{ZX_IMPORT_PATH, "zembrowix-import"}}) {
        int status = -1;
        // Each run discards one output, so the string returned is the other one alone. The rfind
        // from position 0 below tests that it begins with the usage line.
        std::string out = testing::runCommand(std::string(tool.path) + " --help 2>/dev/null </dev/null", &status);
        EXPECT_EQ(status, 0) << tool.name;
        EXPECT_EQ(out.rfind(std::string("usage: ") + tool.name, 0), 0u) << out;
        EXPECT_NE(out.find("--version"), std::string::npos) << out;
        EXPECT_EQ(testing::runCommand(std::string(tool.path) + " --help >/dev/null </dev/null", &status), "") << tool.name;

        out = testing::runCommand(std::string(tool.path) + " --version 2>/dev/null </dev/null", &status);
        EXPECT_EQ(status, 0) << tool.name;
        EXPECT_EQ(out, std::string(tool.name) + " 1.0\n");

        out = testing::runCommand(std::string(tool.path) + " --no-such-option >/dev/null </dev/null", &status);
        EXPECT_EQ(status, 2) << tool.name;
        EXPECT_EQ(out.rfind(std::string("usage: ") + tool.name, 0), 0u) << out;
    }
}

} // namespace
} // namespace zx
