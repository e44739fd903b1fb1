/*
 * Checks the exact bytes writePageText saves, with each table row giving one or more Pages and the
 * file contents they must produce. The writer takes no file argument: it writes to the shared
 * saveFile, so a test sets that before the call and clears it afterwards. The table cases collect
 * their output in a temporary file that is read back and compared whole. A separate test points
 * saveFile at a device that refuses data and expects the call to return false.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "reader/save_dialog.h"
#include "reader/text_writer.h"
#include "tests/screen_text.h"
#include "tests/case_names.h"

namespace zx {
namespace {

using namespace std::string_literals;

// These two must stay above WriterCases: objects in one source file are initialised in order of
// definition, and the table builds its strings from them.
const std::string CrLf = "\r\n";
const std::string Cr = "\r";
std::string run(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

// The bytes writePageText puts in the save file for these Pages, one after
// the other, as the pager writes them.
std::string savedBytes(const std::vector<std::string>& pages) {
    // tmpfile opens in binary update mode, so CR and LF come back exactly as written, and the file
    // disappears when closed.
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    saveFile = file;
    for (const std::string& page : pages) EXPECT_TRUE(writePageText(page.c_str()));
    saveFile = nullptr;
    std::string bytes;
    // Going back to the start also flushes the writes; a stream open for both needs such a
    // repositioning before it is read.
    std::rewind(file);
    // c is an int so that a 0xFF byte, which the CP437 case writes, is not taken for EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(file);
    return bytes;
}

struct WriterCase {
    const char* description;
    std::vector<std::string> pages;
    std::string file;
};

// Test names and failure messages show the case by its description.
using zx::testing::PrintTo;

// For 161 letters the file holds 80, a CR, 80, a CR, 1 and CR LF, 165 bytes in all. Literals such
// as "\x1b" "Dz" are split because a hex escape takes in every hex digit that follows, and D is
// one.
const WriterCase WriterCases[] = {
    {"a line of 79 is written as it is", {"\x1b[2J" + run(79, 'a') + "\n"}, run(79, 'a') + CrLf},
    {"a line of 80 gets a CR before its line end", {"\x1b[2J" + run(80, 'a') + "\n"}, run(80, 'a') + Cr + CrLf},
    {"a line of 81", {"\x1b[2J" + run(81, 'a') + "\n"}, run(80, 'a') + Cr + "a" + CrLf},
    {"a line of 100", {"\x1b[2J" + run(100, 'a') + "\n"}, run(80, 'a') + Cr + run(20, 'a') + CrLf},
    {"a line of 160", {"\x1b[2J" + run(160, 'a') + "\n"}, run(80, 'a') + Cr + run(80, 'a') + Cr + CrLf},
    {"a line of 161", {"\x1b[2J" + run(161, 'a') + "\n"}, run(80, 'a') + Cr + run(80, 'a') + Cr + "a" + CrLf},
    {"a line of 80 at the end of the Page gets no CR", {"\x1b[2J" + run(80, 'a')}, run(80, 'a')},
    {"sequences in a line take no column",
     {"\x1b[2J" + run(40, 'a') + "\x1b[1;33;44m" + run(39, 'b') + "\x1b[0mc\n"},
     run(40, 'a') + run(39, 'b') + "c" + Cr + CrLf},
    {"ESC and a letter are left out", {"x\x1bMy\x1b" "Dz\n"}, "xyz" + CrLf},
    {"a digit after ESC runs on to the letter", {"x\x1b" "7yz\n"}, "xz" + CrLf},
    {"digits semicolons and brackets do not end a sequence", {"\x1b[0;1;33;44mX\x1b[?25hY\x1b[=3hZ"}, "XYZ"},
    {"bytes above 0x7F do not end a sequence", {"\x1b[\xC4\xCD\xE4m!"}, "!"},
    {"a sequence cut short by the next ESC runs into the next letter",
     {"\x1b[2J\x1b[5;\x1b[0;33 Zoo\n"},
     "oo" + CrLf},
    {"a sequence of other characters runs into the next letter", {"\x1b[! 12 #Hello\n"}, "ello" + CrLf},
    {"a sequence cut off by the end of the Page drops the rest", {"ab\x1b[0;1\n12 ;\n"}, "ab"},
    {"an ESC as the last byte", {"ab\x1b"}, "ab"},
    {"a newline undone by the cursor still ends the line", {"one\x1b[s\n\x1b[utwo\n"}, "one" + CrLf + "two" + CrLf},
    {"a Page of only sequences and newlines",
     {"\x1b[2J\x1b[1;1H\n\x1b[0m\n\x1b[31;40m\x1b[K\n"},
     CrLf + CrLf + CrLf},
    {"CP437 characters are written unchanged",
     {"\x1b[2J\xC9\xCD\xBB \xB0\xB1\xB2\xDB \x82\x8A\xE1\xFF\x01\x7F\n"},
     "\xC9\xCD\xBB \xB0\xB1\xB2\xDB \x82\x8A\xE1\xFF\x01\x7F" + CrLf},
    {"the seven-byte example", {"\x1b[2J\x1b[0;37;40mabc\n\x1b[0m\n"}, "abc\r\n\r\n"},
    {"a Page without a final newline runs into the next, the count starting again",
     {"\x1b[2J" + run(70, 'a'), "\x1b[2J" + run(20, 'b') + "\n"},
     run(70, 'a') + run(20, 'b') + CrLf},
    {"the Pages follow each other with nothing between",
     {"\x1b[2JPage one\n", "\x1b[2J\x1b[1mPage two\n", "\x1b[2J"},
     "Page one" + CrLf + "Page two" + CrLf},
};

class WritePageTextTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WritePageTextTest, WritesTheFileBytes) {
    EXPECT_EQ(savedBytes(GetParam().pages), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Rules, WritePageTextTest, ::testing::ValuesIn(WriterCases),
                         zx::testing::CaseNamer{});

TEST(WritePageText, AFailedWriteIsReported) {
    // On Linux this device opens normally but fails every write with "no space left", so the error
    // appears only once buffered bytes are flushed.
    saveFile = std::fopen("/dev/full", "wt");
    ASSERT_NE(saveFile, nullptr);
    // More than the file's buffer holds, so a write reaches the full device.
    const std::string page = "\x1b[2J" + run(70000, 'x');
    EXPECT_FALSE(writePageText(page.c_str()));
    std::fclose(saveFile);
    saveFile = nullptr;
}

} // namespace
} // namespace zx
