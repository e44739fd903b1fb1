/*
 * Checks that pictures from an editor, .ans or .bin, become sources that compile to the same
 * screen, and that what cannot be shown is reported. The first tests call the library: a file is
 * read, written as a source, compiled and played, and the cells are compared with those of the
 * original. The later ones run the importer itself in a temporary tree and check its exit status,
 * its messages and the files it leaves. The helpers at the top build the input bytes and the
 * screens for both kinds.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/stream_text.h"
#include "tests/tools/issue_tree.h"
#include "tests/tools/shown_cells.h"
#include "tools/editor_picture.h"
#include "tools/picture_writer.h"
#include "tools/view/screen_dump.h"
#include "tools/source_file.h"
#include "tests/case_names.h"

namespace zx {
namespace {

using zx::testing::IssueTree;
using zx::testing::runCommand;

using zx::testing::expectSameAsShown;

// The viewer's screen and the imported one both come through here, so they start from the same
// cleared state and differ only by their bytes.
ScreenModel played(const std::string& bytes) { return zx::testing::playedOnClearedScreen(bytes); }

// An .ans file as the preview tool shows it.
ScreenModel asTheViewerShows(const std::string& file) {
    // The file goes to disk because loadPreview takes a path.
    IssueTree tree;
    tree.write("art.ans", file);
    std::vector<PreviewText> texts;
    Diagnostics d;
    EXPECT_TRUE(loadPreview(tree.path("art.ans"), "", texts, d));
    // When loading gives no text, an empty stream is played, so the caller still gets a cleared
    // screen to compare instead of an index past the end.
    return played(texts.empty() ? "" : zx::testing::asStream(texts[0].bytes));
}

// A .bin file's cells from the top row down, 80 to a row.
ScreenModel cellsOf(const std::string& data) {
    ScreenModel screen;
    resetScreen(screen);
    // A cell is two bytes, character then attribute, so a row is 160 bytes: byte 162 belongs to
    // row 1, column 1, counted from 0. An odd last byte is ignored, and so is whatever lies below
    // the last row. Cells that the data does not reach keep what resetScreen gave them.
    for (std::size_t i = 0; i + 1 < data.size() && i / 160 < ScreenRows; i += 2)
        screen.cells[i / 160][i % 160 / 2] =
            Cell{static_cast<std::uint8_t>(data[i]), static_cast<std::uint8_t>(data[i + 1])};
    return screen;
}

struct Imported {
    EditorPicture picture;
    PictureSource source;
    ScreenModel screen; // the source compiled and written as the program writes a Screen
};

// Takes a file through the whole chain: editor bytes to cells, cells to source text, source to
// compiled bytes, bytes to a screen. The problems of the first two steps stay in picture and
// source for the caller to judge; only a source that does not compile fails here, with its first
// diagnostic and its text.
Imported import(const std::string& file, EditorFormat format) {
    Imported i;
    i.picture = readEditorPicture(file, format);
    i.source = writePictureSource(i.picture.screen, {"a fixture"});
    std::vector<CompiledText> texts;
    Diagnostics d;
    EXPECT_TRUE(compileSourceFile("imported.zx", i.source.text, TextRole::WholeScreen, {}, texts, d))
        << (d.empty() ? "" : formatDiagnostic(d[0])) << "\n" << i.source.text;
    // A picture must compile to exactly one text. With another number the screen stays as it was
    // constructed, and texts[0] is not touched.
    if (texts.size() == 1) i.screen = played(zx::testing::asScreen(texts[0].bytes));
    return i;
}

// A SAUCE record: the ID and version, text fields, and the numbers.
std::string sauceRecord(const std::string& title, const std::string& author, std::uint8_t dataType,
                        std::uint8_t fileType, std::uint16_t width, std::uint8_t comments, std::uint8_t flags,
                        const std::string& date = "19920314") {
    // The fields add up to the 128 bytes of a SAUCE record: 7 for ID and version, 75 for the three
    // texts, 8 for the date, 4 for the file size, 2 for the types, 8 for the four numbers, 2 for
    // comments and flags, and 22 at the end. A change in one length would shift the fields after
    // it.
    std::string r = "SAUCE00";
    // Pads with blanks to the field's width. The text must not be longer than that, because the
    // unsigned subtraction would wrap round to a huge length.
    auto text = [&](const std::string& s, std::size_t size) { r += s + std::string(size - s.size(), ' '); };
    text(title, 35);
    text(author, 20);
    text("Lamplight", 20);
    // The date is added without padding, so a caller must pass exactly 8 bytes, whatever they are.
    r += date;
    r += std::string(4, '\0');
    r += static_cast<char>(dataType);
    r += static_cast<char>(fileType);
    // Low byte first, as the format stores its numbers: a width of 80 is the bytes 0x50 0x00.
    r += static_cast<char>(width & 0xFF);
    r += static_cast<char>(width >> 8);
    r += std::string(6, '\0');
    r += static_cast<char>(comments);
    r += static_cast<char>(flags);
    r += std::string(22, '\0');
    return r;
}

// The repeated piece can be a line of text or a cell of two bytes, and calls can be nested:
// rows(26, rows(79, cell) + cell) is a .bin of 26 rows.
std::string rows(int count, const std::string& row) {
    std::string s;
    for (int i = 0; i < count; ++i) s += row;
    return s;
}

// In renditions of up to five parameters, as editors write them: the
// sixteen foregrounds on `backgrounds` (the first 1 to 8 of them), a blinking
// one among them, and blanks on each background.
std::string colourChart(int backgrounds) {
    std::string s = "\x1b[0m\x1b[2J";
    // Gives the ANSI colour digit for the low three bits of an attribute, since the two orders
    // swap red and blue: blue is 1 in an attribute and 4 in ANSI, red is 4 and 1.
    const char* ansi = "04261537";
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            // A row past the first `backgrounds` ones draws just one foreground, the one with its
            // own number. With backgrounds = 2, row 5 holds only F and its block, then the blanks.
            // This shows all eight backgrounds without needing more colours than the legend has
            // letters.
            if (bg >= backgrounds && fg != bg) continue;
            // Each sequence begins with 0, so it does not depend on the one before it. Only
            // foreground 3 on background 1 blinks, which is the letter D in the second row.
            s += std::string("\x1b[0;") + (fg >= 8 ? "1;" : "") + (fg == 3 && bg == 1 ? "5;" : "") + "3" +
                 ansi[fg & 7] + ";4" + ansi[bg] + "m" + static_cast<char>('A' + fg) + "\xDB";
        }
        // The blanks still have the background of the row's last sequence; the reset comes before
        // the line break so that the colour ends with them.
        s += "   \x1b[0m\r\n";
    }
    return s;
}

struct RoundTrip {
    const char* name;
    std::string file;
    EditorFormat format;
};

using zx::testing::PrintTo;

class RoundTrips : public ::testing::TestWithParam<RoundTrip> {};

// An imported source compiles to the screen the original shows, cell for
// cell: an .ans as the preview tool shows it, a .bin as its cells.
TEST_P(RoundTrips, GiveTheScreenTheOriginalShows) {
    const RoundTrip& t = GetParam();
    Imported i = import(t.file, t.format);
    // The text after << is evaluated only when the expectation fails, so problems[0] is not read
    // from an empty list.
    EXPECT_TRUE(i.picture.problems.empty()) << i.picture.problems[0];
    EXPECT_TRUE(i.source.problems.empty());
    // The two formats need different references: an .ans is a stream that must be played, while a
    // .bin already is its cells. splitEditorFile takes the record off first, as its bytes would
    // otherwise be read as more cells.
    ScreenModel want = t.format == EditorFormat::Ansi ? asTheViewerShows(t.file)
                                                      : cellsOf(std::string(splitEditorFile(t.file, true).data));
    expectSameAsShown(want, i.screen, i.source.text);
}

INSTANTIATE_TEST_SUITE_P(
    Importer, RoundTrips,
    ::testing::Values(
        RoundTrip{"full rows without a line break, and one with it",
                  "\x1b[0;1;37;44m" + std::string(80, '\xB1') + "\x1b[0;31;42m" + std::string(80, '\xDC') +
                      "\x1b[0m" + std::string(79, '-') + "|\r\nunder an empty row\r\n",
                  EditorFormat::Ansi},
        RoundTrip{"blink, on a background and on blanks",
                  "\x1b[5;31mBlink\x1b[0m steady \x1b[5;1;33;44m Both \x1b[0;5;44m    \x1b[0m\r\n",
                  EditorFormat::Ansi},
        RoundTrip{"all sixteen colours on two backgrounds, and all eight backgrounds", colourChart(2),
                  EditorFormat::Ansi},
        RoundTrip{"a cleared blue screen, cursor moves and erase to the end of a row",
                  "\x1b[0;44m\x1b[2J\x1b[5;10H\x1b[1;33mSign\x1b[3C\xC9\xCD\xBB\x1b[10;1H\x1b[41mred to the end"
                  "\x1b[K\x1b[25;1H\x1b[0;1;44mlast row",
                  EditorFormat::Ansi},
        RoundTrip{"a blue screen above a black last row, whose last cell cannot be written",
                  "\x1b[0;44m\x1b[2J\x1b[1;37mBlue\x1b[25;1H\x1b[0m\x1b[K\x1b[1;32mblack row",
                  EditorFormat::Ansi},
        RoundTrip{"a SAUCE record and its comments after the end-of-file mark",
                  "\x1b[1;36mTitled\r\n\x1b[0m" + std::string("\x1A") + "COMNT" + std::string(64, 'c') +
                      std::string(64, 'd') + sauceRecord("Night Owl", "Vesper", 1, 1, 80, 2, 0),
                  EditorFormat::Ansi},
        RoundTrip{"a .bin of two rows, end-of-file bytes among its attributes",
                  rows(80, std::string("\xDB\x1E")) + rows(40, std::string("A\x1A")) +
                      rows(40, std::string("\x20\x47")),
                  EditorFormat::Binary},
        RoundTrip{"a .bin with its record",
                  rows(80, std::string("\xB2\x9C")) + "\x1A" + sauceRecord("Bin", "Vesper", 5, 40, 0, 0, 0),
                  EditorFormat::Binary}));

// The drawing the importer keeps when the file's last line break would
// only scroll it: its first row stays on row 1.
TEST(Importer, KeepsTheTopRowWhenOnlyTheLastLineBreakScrolls) {
    // "first" takes row 1 and the 24 others rows 2 to 25, so only the line break after the last
    // one would scroll.
    Imported i = import("first\r\n" + rows(24, "more\r\n"), EditorFormat::Ansi);
    EXPECT_TRUE(i.picture.problems.empty());
    EXPECT_EQ(i.screen.cells[0][0].ch, 'f');
    EXPECT_EQ(i.source.rows, 25);
    // The @tail leaves the cursor on row 25 without scrolling.
    EXPECT_NE(i.source.text.find("@tail \\e[23;1H\\e[0m\\n\n"), std::string::npos);
}

TEST(Importer, GivesTheLegendTheFewestLetters) {
    // Three attributes that characters need; blanks on blue share the blue
    // letter; blanks and characters in the base colour need none.
    Imported i = import("plain \x1b[1;33;44mSun\x1b[0;44m   \x1b[0;31;42mX\x1b[0m plain\r\n"
                        "\x1b[44m      \x1b[0;1;33;44mSun\r\n",
                        EditorFormat::Ansi);
    // The letters are Y for yellow on blue and r for red on green. Light grey on black is the
    // picture's base colour and has no letter.
    EXPECT_EQ(i.source.letters, 2);
    EXPECT_NE(i.source.text.find("@picture lightgrey on black\n"), std::string::npos) << i.source.text;
    EXPECT_NE(i.source.text.find("\nY = yellow on blue\n"), std::string::npos) << i.source.text;
    EXPECT_NE(i.source.text.find("\nr = red on green\n"), std::string::npos) << i.source.text;
    // In the first row the six blanks stand for "plain ", then come six Y for "Sun" and the three
    // blue blanks, and r for the X; the plain text after it is left off. The second row is nine Y,
    // six for blue blanks and three for "Sun".
    EXPECT_NE(i.source.text.find("@colours\n      YYYYYYr\nYYYYYYYYY\n"), std::string::npos) << i.source.text;
}

// What the program cannot show as drawn, and what it would show instead.
struct Unshowable {
    const char* name;
    std::string file;
    EditorFormat format;
    // The whole message without a file name, since the library is called directly.
    std::string problem;
    std::string approximated; // first row of the nearest the program shows
};


class Unshowables : public ::testing::TestWithParam<Unshowable> {};

TEST_P(Unshowables, AreReported) {
    const Unshowable& u = GetParam();
    Imported i = import(u.file, u.format);
    // Reading and writing each report their own problems. Both lists are joined so that a case
    // need not say which step finds the fault, and so that a second message from either one fails
    // the test.
    std::vector<std::string> problems = i.picture.problems;
    problems.insert(problems.end(), i.source.problems.begin(), i.source.problems.end());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], u.problem);
    std::string first;
    for (int c = 0; c < ScreenColumns; ++c) first += static_cast<char>(i.screen.cells[0][c].ch);
    // Cuts the blanks at the end. In an empty row find_last_not_of gives npos, and npos + 1 wraps
    // to 0, so the result is the empty string that some cases expect.
    EXPECT_EQ(first.substr(0, first.find_last_not_of(' ') + 1), u.approximated);
}

// In the first case "lost", 25 times "kept" and "after" make 27 rows, so 2 are scrolled off and
// "kept" is on top. Offset 3998 is the character of the last cell: 24 rows of 160 bytes and 79
// cells of 2. The .bin of 26 rows ends its rows with a blank, so that the last cell does not add a
// second problem. The full chart has 16 times 8 colours, 128, and all but the base colour need a
// letter, which gives 127.
INSTANTIATE_TEST_SUITE_P(
    Importer, Unshowables,
    ::testing::Values(
        Unshowable{"a row scrolled off the top", "lost\r\n" + rows(25, "kept\r\n") + "after",
                   EditorFormat::Ansi,
                   "it is taller than the screen: drawing it scrolls the screen up 2 rows (the screen has 25 "
                   "rows, and a character in row 25, column 80 scrolls it too), so its top is lost; the "
                   "preview tool shows what is left",
                   "kept"},
        Unshowable{"a character in the last cell", "\x1b[25;80HX", EditorFormat::Ansi,
                   "it is taller than the screen: drawing it scrolls the screen up 1 row (the screen has 25 "
                   "rows, and a character in row 25, column 80 scrolls it too), so its top is lost; the "
                   "preview tool shows what is left",
                   ""},
        Unshowable{"a .bin of 26 rows", rows(26, rows(79, std::string("#\x07")) + " \x07"), EditorFormat::Binary,
                   "it has 26 rows: the screen has 25, and the rows below row 25 are cut", std::string(79, '#')},
        Unshowable{"a .bin whose last cell is a character", rows(25 * 80, std::string(" \x07")).replace(3998, 1, "Z"),
                   EditorFormat::Binary,
                   "the cell in row 25, column 80 is not left to the clear screen: writing it scrolls the "
                   "screen; it would be a blank in the base colour",
                   ""},
        Unshowable{"iCE colours", "\x1b[5;44mbright\x1b[0m\r\n\x1A" + sauceRecord("", "", 1, 1, 80, 0, 1),
                   EditorFormat::Ansi,
                   "its SAUCE record asks for iCE colours (16 backgrounds), which the console cannot show: 6 "
                   "cells with a bright background (row 1) would blink on a background of the dark colour "
                   "instead",
                   "bright"},
        Unshowable{"a control byte as a character", std::string("\x07\x07") + rows(79, std::string(" \x07")),
                   EditorFormat::Binary,
                   "1 cell holds a character (•) that is a control byte the console acts on or a text may "
                   "not hold; they would be blanks",
                   ""},
        Unshowable{"more colours than a legend has letters", colourChart(8), EditorFormat::Ansi,
                   "it needs 127 legend letters (one for each colour but the base colour): a legend has 89, and "
                   "the cells of the colours past them would take the base colour",
                   "A\xDB" "B\xDB" "C\xDB" "D\xDB" "E\xDB" "F\xDB" "G\xDB" "H\xDB" "I\xDB" "J\xDB" "K\xDB" "L\xDB"
                   "M\xDB" "N\xDB" "O\xDB" "P\xDB"}));

// With the iCE flag but no bright background in use, nothing is lost.
TEST(Importer, IceColoursWithoutABrightBackgroundAreNoProblem) {
    Imported i = import("\x1b[44mdark\r\n\x1A" + sauceRecord("", "", 1, 1, 80, 0, 1), EditorFormat::Ansi);
    EXPECT_TRUE(i.picture.problems.empty());
}

// The arguments go to the shell as they stand, so a path with blanks or special characters must be
// quoted by the caller. Input comes from /dev/null, so the tool cannot wait for an answer.
std::string importer(const std::string& arguments, int* status) {
    return runCommand(std::string(ZX_IMPORT_PATH) + " " + arguments + " </dev/null", status);
}

TEST(ImportTool, WritesTheSourceAndNeverReplacesOneUnasked) {
    IssueTree tree;
    tree.write("art/night-owl.ans", "\x1b[1;33mOwl \x1b[0mat night\r\n\x1A" +
                                        sauceRecord("Night Owl", "Vesper", 1, 1, 80, 0, 0));
    std::filesystem::create_directories(tree.path("gallery"));
    int status = -1;
    // With a folder after --out the file name is made from the input's: night-owl.ans becomes
    // NightOwlScreen.zx.
    std::string out = importer("--out " + tree.path("gallery") + " " + tree.path("art/night-owl.ans"), &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, tree.path("gallery/NightOwlScreen.zx") + ": NightOwlScreen, 1 row, 1 legend letter\n");
    std::string source;
    ASSERT_TRUE(readWholeFile(tree.path("gallery/NightOwlScreen.zx"), source));
    // Only the three letters of "Owl" need the legend. The blank after them is yellow too, but on
    // the base background, so it gets no Y.
    EXPECT_EQ(source,
              "@rem Imported by zembrowix-import from night-owl.ans.\n"
              "@rem \"Night Owl\" by Vesper of Lamplight, 1992-03-14.\n"
              "@picture lightgrey on black\nOwl at night\n@colours\nYYY\n@legend\nY = yellow on black\n"
              "@tail \\e[23;1H\\e[0m\\n\n");

    // Text unlike anything the importer writes, so that the comparison below would show even a
    // rewrite with the same picture.
    tree.write("gallery/NightOwlScreen.zx", "@text\nmine\n");
    out = importer("--out " + tree.path("gallery") + " " + tree.path("art/night-owl.ans"), &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, tree.path("gallery/NightOwlScreen.zx") + ": is already there; give --force to replace it\n");
    ASSERT_TRUE(readWholeFile(tree.path("gallery/NightOwlScreen.zx"), source));
    EXPECT_EQ(source, "@text\nmine\n");

    // --out names a file here instead of a folder, and the source goes to exactly that path.
    out = importer("--force --name GalleryAnimalScreen --out " + tree.path("gallery/owl.zx") + " " +
                       tree.path("art/night-owl.ans"),
                   &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(tree.path("gallery/owl.zx")));
}

TEST(ImportTool, WritesNothingThatCannotBeShownUnlessToldToApproximate) {
    IssueTree tree;
    // These are 31 rows, so drawing them scrolls the screen and the top is lost.
    tree.write("tall.ans", rows(30, "row\r\n") + "end");
    int status = -1;
    std::string out = importer("--out " + tree.path("Tall.zx") + " " + tree.path("tall.ans"), &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find(tree.path("tall.ans") + ": cannot be shown as drawn: it is taller than the screen"),
              std::string::npos)
        << out;
    EXPECT_FALSE(std::filesystem::exists(tree.path("Tall.zx")));

    // The same problem is now a warning: the status is 0 and the source is written.
    out = importer("--approximate --out " + tree.path("Tall.zx") + " " + tree.path("tall.ans"), &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(tree.path("tall.ans") + ": warning: it is taller than the screen"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(tree.path("Tall.zx")));
}

// --force replaces a source only with one written whole: under a file-size
// limit (which the kernel enforces with SIGXFSZ) the writing fails, is told,
// and the source that was there stays as it was, with nothing left beside
// it; a target that is no regular file is refused without being opened.
TEST(ImportTool, ForceKeepsTheSourceThereWhenTheNewOneCannotBeWrittenWhole) {
    // Both cases must end with status 1 and the target as it was; they differ in when the writing
    // is stopped, by the kernel's limit or by the check of the target's type.
    struct Case {
        const char* description;
        const char* limit;  // the shell's ulimit -f (512-byte blocks), or ""
        bool fifo;          // the target is a FIFO
        const char* message;
    };
    const Case cases[] = {
        {"a file-size limit", "ulimit -f 2; ", false, ": cannot write the file; nothing written\n"},
        {"a FIFO", "", true, ": is not a regular file; nothing written\n"},
    };
    for (const Case& k : cases) {
        IssueTree tree;
        // The characters alone are 24 times 79, 1896 bytes, more than the 1024 that two blocks of
        // 512 allow, so the source cannot be written whole under the limit.
        tree.write("art/big.ans", rows(24, std::string(79, '#') + "\r\n"));
        // The folder must be there before mkfifo, which does not create parent folders.
        std::filesystem::create_directories(tree.path("gallery"));
        const std::string target = tree.path("gallery/BigScreen.zx");
        const std::string earlier = "@text\nmine\n";
        if (k.fifo) {
            ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
        } else {
            tree.write("gallery/BigScreen.zx", earlier);
        }
        int status = -1;
        // A time limit, so that an importer blocked on the FIFO fails the test.
        std::string out = runCommand(std::string(k.limit) + "timeout 10 " + ZX_IMPORT_PATH + " --force --out " +
                                         tree.path("gallery") + " " + tree.path("art/big.ans") + " </dev/null",
                                     &status);
        EXPECT_EQ(status, 1) << k.description;
        EXPECT_EQ(out, target + k.message) << k.description;
        // A partly written file left beside the target would make the count 2.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tree.path("gallery"))) ++entries;
        EXPECT_EQ(entries, 1u) << k.description << ": only the source that was there";
        // The FIFO is checked only by its type: had it been replaced, it would be a regular file
        // now, and opening it to read would block this test, as nobody writes to it.
        if (k.fifo) {
            EXPECT_EQ(std::filesystem::status(target).type(), std::filesystem::file_type::fifo);
        } else {
            std::string source;
            ASSERT_TRUE(readWholeFile(target, source));
            EXPECT_EQ(source, earlier) << k.description;
        }
    }
}

// What a file's name and its SAUCE record hold goes into the source's @rem
// lines only as comment text: valid UTF-8, no control characters, one line
// each. So the picture is written whatever bytes they held, and a name cannot
// end its remark and begin a text of its own.
TEST(ImportTool, WritesANameAndARecordOfAnyBytesAsRemarksOnly) {
    struct Case {
        const char* description;
        std::string name;
        std::string title;
        std::string date;
        std::string remarks; // the @rem lines written
    };
    // Literals such as "1992\x80" "314" are split because a hex escape takes in all the hex digits
    // that follow it; the dates still come to 8 bytes, as the record needs. A date that is not
    // made of digits is left out of the remark while the rest of the line stays. In the last file
    // name the two line breaks and the escape each become a question mark.
    const Case cases[] = {
        {"a date with a byte above 127", "owl.ans", "Owl", "1992\x80" "314",
         "@rem Imported by zembrowix-import from owl.ans.\n@rem \"Owl\" by Vesper of Lamplight.\n"},
        {"a date with a control byte", "owl.ans", "Owl", "19920\x01" "14",
         "@rem Imported by zembrowix-import from owl.ans.\n@rem \"Owl\" by Vesper of Lamplight.\n"},
        {"a Latin-1 file name", "caf\xE9.ans", "Owl", "19920314",
         "@rem Imported by zembrowix-import from caf\xC3\xA9.ans.\n"
         "@rem \"Owl\" by Vesper of Lamplight, 1992-03-14.\n"},
        {"a file name with line breaks and an escape", "x\n@raw\n\x1b[2JINJECTED.ans", "Owl", "19920314",
         "@rem Imported by zembrowix-import from x?@raw??[2JINJECTED.ans.\n"
         "@rem \"Owl\" by Vesper of Lamplight, 1992-03-14.\n"},
    };
    for (const Case& k : cases) {
        IssueTree tree;
        const std::string input = tree.path(k.name);
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before the importer runs. Binary mode keeps the bytes as given.
        std::ofstream(input, std::ios::binary)
            << "\x1b[1;33mOwl \x1b[0mat night\r\n\x1A" + sauceRecord(k.title, "Vesper", 1, 1, 80, 0, 0, k.date);
        int status = -1;
        // The single quotes carry line breaks and the escape through the shell unchanged. They
        // hold as long as no case has a single quote in its name.
        std::string out = runCommand(std::string(ZX_IMPORT_PATH) + " --name OwlScreen --out " +
                                         tree.path("OwlScreen.zx") + " '" + input + "' </dev/null",
                                     &status);
        EXPECT_EQ(status, 0) << k.description << "\n" << out;
        std::string source;
        ASSERT_TRUE(readWholeFile(tree.path("OwlScreen.zx"), source)) << k.description;
        // Everything before @picture is compared, so a line that had slipped out of its remark
        // would show here.
        EXPECT_EQ(source.substr(0, source.find("@picture")), k.remarks) << k.description;
        std::vector<CompiledText> texts;
        Diagnostics diagnostics;
        EXPECT_TRUE(compileSourceFile("OwlScreen.zx", source, TextRole::WholeScreen, {}, texts, diagnostics))
            << k.description;
        // An @raw line taken from the file name would begin a second text, so the count shows that
        // the name stayed inside its remark.
        EXPECT_EQ(texts.size(), 1u) << k.description << ": one text, the picture";
    }
}

} // namespace
} // namespace zx
