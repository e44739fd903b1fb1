/*
 * Runs askSaveFileName against a console on pipes and checks what it returns, which file it leaves
 * in the directory and what it draws. Scripted keys go in through PipedConsole::run, which feeds
 * one string per wait and hands back a screen for each wait; ScratchDirectory makes a temporary
 * directory the current one, so relative names land there. The dialog leaves its open file in the
 * global saveFile, and closeSaveFile(true) has to run before the directory is compared, because
 * the typed name gets its new content only then. Separate tests cover the helpers that turn a
 * typed name into a file name: its spelling under the locale and its place inside a save folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "reader/save_dialog.h"
#include "tests/reader/piped_console.h"
#include "tests/reader/reader_fixtures.h"
#include "tests/reader/screen_fill.h"
#include "tests/screen_text.h"
#include "tests/case_names.h"

namespace zx {
namespace {

using namespace std::string_literals;
using testing::boxRow;
using testing::expectRedBorder;
using testing::inBox;
using testing::PipedConsole;
using testing::ScratchDirectory;

// A name of n characters, none of them alike within ten places.
std::string nameOf(int n) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name;
    // The modulo wraps only from the 63rd character on. The lengths used here stay at 59 or less,
    // so no character repeats and a lost, doubled or swapped one changes the string.
    for (int i = 0; i < n; ++i) name += letters[static_cast<std::size_t>(i) % letters.size()];
    return name;
}

// Name59 is Name58 plus one more letter, so a Backspace on the full name must leave exactly
// Name58. Both are defined above the tables that use them, since globals of one source file are
// initialized in the order they appear.
const std::string Name58 = nameOf(58);
const std::string Name59 = nameOf(59);

// --- the name typed and the file opened --------------------------------------

struct NameCase {
    const char* description;
    // Where the strings are cut matters: the next one is typed only after the previous one has
    // been read to its end. In the cannot-open cases the second string, "k", answers the wait of
    // the message and not that of the name.
    std::vector<std::string> keys; // one per wait
    int result;
    std::set<std::string> files; // in the directory afterwards
};

// Test names and failure messages show the case by its description.
using zx::testing::PrintTo;

// An extended key arrives as a 0 byte and a scan code, and only the scan code joins the name: 0x3B
// is a semicolon, 0x51 is Q. Those literals need the s suffix, or the string would end at the 0
// byte. "b\r" stands as a literal of its own because b is a hex digit and would be taken into
// \x3B.
const NameCase NameCases[] = {
    {"a plain name", {"abc.txt\r"}, 0, {"abc.txt"}},
    {"Enter on an empty name keeps reading", {"\r", "\r", "ab\r"}, 0, {"ab"}},
    {"Backspace on an empty name keeps it empty", {"\b", "\b\r", "x\r"}, 0, {"x"}},
    {"Backspace after two letters keeps the first", {"ab\b", "c\r"}, 0, {"ac"}},
    {"Backspace past every letter typed", {"ab\b\b\b\b", "z\r"}, 0, {"z"}},
    {"F1 adds a semicolon", {"a\0\x3B"s "b\r"}, 0, {"a;b"}},
    {"PgDn adds its scan code", {"\0\x51"s "x\r"}, 0, {"Qx"}},
    {"the name is taken as typed", {" Mixed Case.TXT \r"}, 0, {" Mixed Case.TXT "}},
    {"59 characters are accepted", {Name59 + "\r"}, 0, {Name59}},
    {"a 60th character is ignored", {Name59 + "XYZ", "\r"}, 0, {Name59}},
    {"an extended key on a full name adds nothing", {Name59 + "\0\x3B"s, "\r"}, 0, {Name59}},
    {"Backspace on a full name makes room again", {Name59 + "X", "\bZ\r"}, 0, {Name58 + "Z"}},
    {"control bytes never enter the name", {"a\nb\tc\x01\x1f.txt\r"}, 0, {"abc.txt"}},
    {"a control byte alone leaves the name empty", {"\n\x07\r", "x\r"}, 0, {"x"}},
    {"ESC abandons", {"abc\x1b"}, 1, {}},
    {"ESC before any letter abandons", {"\x1b"}, 1, {}},
    {"ESC on a full name abandons", {Name59 + "X\x1b"}, 1, {}},
    {"a missing directory cannot be opened", {"nodir/x.txt\r", "k"}, 1, {}},
    {"a directory cannot be opened as a file", {".\r", "k"}, 1, {}},
    {"a device cannot be opened as a file", {"/dev/null\r", "k"}, 1, {}},
};

// WithParamInterface is used and not TestWithParam, because ScratchDirectory already derives from
// ::testing::Test and a second such base would be ambiguous.
class SaveNameTest : public ScratchDirectory, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveNameTest, OpensTheFileUnderTheNameTyped) {
    const NameCase& k = GetParam();
    PipedConsole c;
    // -1 is neither of the dialog's results, so a result that was never assigned fails the
    // comparison.
    int result = -1;
    c.run(k.keys, [&] { result = askSaveFileName(); });
    EXPECT_EQ(result, k.result);
    EXPECT_EQ(saveFile != nullptr, k.result == 0) << "a file is open exactly when the result is 0";
    // The file takes its name once it is closed whole.
    closeSaveFile(true);
    // The comparison is of the whole directory, so a working file left behind by the save fails it
    // as well as a wrong name. In the cases with result 1, closeSaveFile has just run with no file
    // open and must not have created one.
    EXPECT_EQ(files(), k.files);
    EXPECT_EQ(c.output(), "") << "the dialog writes nothing to the stream";
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveNameTest, ::testing::ValuesIn(NameCases),
                         zx::testing::CaseNamer{});

// --- what the dialog shows ----------------------------------------------------

class SaveDialog : public ScratchDirectory {};

TEST_F(SaveDialog, DrawsTheBoxAndWaitsWhereTheNameBegins) {
    PipedConsole c;
    // The filled screen is kept for the last loop, which compares the cells outside the frame with
    // it.
    const ScreenModel before = testing::fillScreen();
    // The screen of a wait is copied before its key is written, so waits[0] shows the box as first
    // drawn, with no trace of the ESC.
    auto waits = c.run({"\x1b"}, [] { askSaveFileName(); });
    const ScreenModel& s = waits[0].screen;
    expectRedBorder(s);
    // boxRow cuts trailing blanks, so a row of blanks compares equal to an empty string.
    const std::vector<std::string> rows = {"", "", "       Save this article as :", "       ( ESC to abort )", "", "", "", "",
                                           ""};
    for (int row = 1; row <= 9; ++row) EXPECT_EQ(boxRow(s, row), rows[static_cast<std::size_t>(row - 1)]) << row;
    for (int row = DialogBox.top; row <= DialogBox.bottom; ++row)
        for (int col = DialogBox.left; col <= DialogBox.right; ++col)
            ASSERT_EQ(testing::cellAt(s, col, row).attr, 0x70) << "black on light grey at " << col << ", " << row;
    EXPECT_EQ(s.cursor, inBox(8, 6));
    // Position is {row, column} counted from 0, while inBox takes column and row counted from 1.
    // The literal fixes the place on the screen: the line above would still hold if DialogBox were
    // moved, this one would not.
    EXPECT_EQ(s.cursor, (Position{10, 19})) << "column 20, row 11 of the screen";
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            bool inFrame = col >= DialogFrame.left && col <= DialogFrame.right && row >= DialogFrame.top &&
                           row <= DialogFrame.bottom;
            if (!inFrame) {
                // ASSERT stops at the first cell that differs; EXPECT could report the same
                // mistake for hundreds of cells.
                ASSERT_EQ(testing::cellAt(s, col, row), testing::cellAt(before, col, row)) << col << ", " << row;
            }
        }
}

// The name begins at column 8 of a row of 42 columns, so row 6 holds 35 characters and the 36th
// goes to column 1 of row 7. A full name of 59 puts 24 on row 7 and leaves the cursor at column
// 25. What is shown can differ from the name kept: an extended key takes two cells, its 0 and its
// scan code, though only the latter enters the name, so "a" and F1 move the cursor from column 8
// to 11.
struct EchoCase {
    const char* description;
    std::string typed;
    std::string row6;
    std::string row7;
    Position cursor;
};

// Test names and failure messages show the case by its description.

const EchoCase EchoCases[] = {
    {"letters from column 8", "ab", "       ab", "", inBox(10, 6)},
    {"Backspace blanks the letter and stays on it", "ab\b", "       a", "", inBox(9, 6)},
    {"Backspace on an empty name steps left", "\b", "", "", inBox(7, 6)},
    {"Backspace does not pass the left edge", "\b\b\b\b\b\b\b\b\b\b", "", "", inBox(1, 6)},
    {"Enter on an empty name goes to the left column", "\r", "", "", inBox(1, 6)},
    {"the name typed after Enter starts at the left column", "\rab", "ab", "", inBox(3, 6)},
    {"35 characters fill row 6", nameOf(35), "       " + nameOf(35), "", inBox(1, 7)},
    {"the 36th character is at column 1 of row 7", nameOf(36), "       " + nameOf(35), nameOf(36).substr(35), inBox(2, 7)},
    {"a 60th character is not shown", Name59 + "XY", "       " + nameOf(35), Name59.substr(35), inBox(25, 7)},
    {"an extended key shows its 0 and its scan code", "a\0\x3B"s, "       a\0;"s, "", inBox(11, 6)},
    {"control bytes are not shown", "a\n\t\x01" "b", "       ab", "", inBox(10, 6)},
};

class SaveDialogEcho : public ScratchDirectory, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(SaveDialogEcho, ShowsTheKeysAsTheyAreRead) {
    const EchoCase& k = GetParam();
    PipedConsole c;
    // The second wait comes once the typed keys are all read, so its screen shows their full
    // effect. The typed string must not end the dialog itself; the ESC does that.
    auto waits = c.run({k.typed, "\x1b"}, [] { askSaveFileName(); });
    // An ASSERT, because waits[1] below would be out of range if the dialog had ended early.
    ASSERT_EQ(waits.size(), 2u);
    const ScreenModel& s = waits[1].screen;
    EXPECT_EQ(boxRow(s, 6), k.row6);
    EXPECT_EQ(boxRow(s, 7), k.row7);
    EXPECT_EQ(boxRow(s, 8), "");
    EXPECT_EQ(s.cursor, k.cursor);
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveDialogEcho, ::testing::ValuesIn(EchoCases),
                         zx::testing::CaseNamer{});

TEST_F(SaveDialog, ESCLeavesTheDialogWithTheNameTypedSoFar) {
    PipedConsole c;
    int result = -1;
    c.run({"part", "\x1b"}, [&] { result = askSaveFileName(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(boxRow(consoleScreen(), 3), "       Save this article as :");
    // The dialog does not clear its box on leaving, and the ESC is echoed like a letter: its byte
    // 0x1B stands right after the name.
    EXPECT_EQ(boxRow(consoleScreen(), 6), "       part\x1b");
}

TEST_F(SaveDialog, ANameThatCannotBeOpenedIsToldUntilAKey) {
    PipedConsole c;
    int result = -1;
    auto waits = c.run({"nodir/x.txt\r", "k"}, [&] { result = askSaveFileName(); });
    ASSERT_EQ(waits.size(), 2u);
    // Taken while the message waits for its key, before "k" is typed.
    const ScreenModel& s = waits[1].screen;
    EXPECT_EQ(boxRow(s, 6), "       nodir/x.txt");
    EXPECT_EQ(boxRow(s, 7), "  Sorry, Zembrowix Magazine");
    EXPECT_EQ(boxRow(s, 8), "  cannot open nodir/x.txt");
    // Counted from 1 within the box this is column 3 of row 8, the first letter of "cannot".
    EXPECT_EQ(testing::cellAt(s, DialogBox.left + 2, DialogBox.top + 7).attr, 0x70) << "still black on light grey";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(saveFile, nullptr);
    EXPECT_TRUE(files().empty());
}

// A folder the reader may not write in: the cannot-open message, nothing
// created. Root may write anywhere, so there the case cannot be made.
TEST_F(SaveDialog, AFolderWithoutWritePermissionCannotBeOpened) {
    if (::geteuid() == 0) GTEST_SKIP() << "run as root, who may write in any folder: run the tests as another user";
    std::filesystem::create_directory("locked");
    // Read and execute are left so that the folder can still be entered and listed; only creating
    // a file in it must fail.
    std::filesystem::permissions("locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    PipedConsole c;
    int result = -1;
    auto waits = c.run({"locked/f.txt\r", "k"}, [&] { result = askSaveFileName(); });
    // Put back before the first ASSERT, which may leave the test early, so that TearDown can empty
    // and remove the folder.
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(boxRow(waits[1].screen, 8), "  cannot open locked/f.txt");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(saveFile, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty("locked"));
}

TEST_F(SaveDialog, TheCannotOpenMessageShowsTheNameAsTypedPercentSignsAndAll) {
    PipedConsole c;
    // The percent signs would be changed or lost if the name were used as a format string, and the
    // byte 0x94 must reach the screen unconverted.
    c.run({"no%sdir/\x94%d\r", "k"}, [] { askSaveFileName(); });
    EXPECT_EQ(boxRow(consoleScreen(), 8), "  cannot open no%sdir/\x94%d");
}

TEST_F(SaveDialog, KeysTypedAheadAreTheNameAndCloseTheMessage) {
    PipedConsole c;
    int result = -1;
    // With no scripted keys, any wait that finds the input empty ends the test program. The "k"
    // typed ahead must therefore still be there when the message waits: the dialog may not discard
    // input before it.
    c.runTypedAhead("nodir/a\rk", [&] { result = askSaveFileName(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(c.unread(), 0);
    // The second dialog runs on the same console, so the failed first one must leave nothing
    // behind that disturbs it.
    c.runTypedAhead("typed.txt\r", [&] { result = askSaveFileName(); });
    EXPECT_EQ(result, 0);
    closeSaveFile(true);
    EXPECT_EQ(files(), (std::set<std::string>{"typed.txt"}));
}

TEST_F(SaveDialog, AGoodNameShowsTheBlinkingSavingMessageAndGivesTheWholeScreenBack) {
    PipedConsole c;
    int result = -1;
    c.run({"f.txt\r"}, [&] { result = askSaveFileName(); });
    // The file is not closed in this test; TearDown closes it.
    ASSERT_EQ(result, 0);
    const ScreenModel& s = consoleScreen();
    EXPECT_EQ(boxRow(s, 6), "       f.txt");
    EXPECT_EQ(boxRow(s, 7), "");
    EXPECT_EQ(boxRow(s, 8), "    >>>>>Saving this article<<<<<");
    // The message is 29 characters long after four blanks: five arrows, 19 letters and spaces,
    // five arrows, so columns 5 to 33. In 0xF4 the top bit is blinking, the 7 below it the light
    // grey background and the 4 the red foreground.
    for (int col = 5; col <= 33; ++col)
        ASSERT_EQ(testing::cellAt(s, DialogBox.left + col - 1, DialogBox.top + 7).attr, 0xF4)
            << "red, blinking, on light grey, column " << col;
    EXPECT_EQ(s.cursor, (Position{0, 0})) << "the window is the whole screen";
    // The window is the whole screen: a clear covers every cell.
    clearWindow();
    // The blanks take the attribute the dialog left set, the one of the saving message. Two
    // opposite corners show that the clear is not confined to the box.
    EXPECT_EQ(testing::cellAt(consoleScreen(), 1, 1), (Cell{' ', 0xF4}));
    EXPECT_EQ(testing::cellAt(consoleScreen(), 80, 25), (Cell{' ', 0xF4}));
}

// A file of the name is replaced only once the new one is whole: while the
// Article is written it is as it was, and it keeps its permission bits.
TEST_F(SaveDialog, AnExistingFileStaysAsItWasUntilTheSaveIsClosedWhole) {
    // Much longer than the new text, so a tail of the old content left after the save would show.
    const std::string old(5000, 'o');
    create("old.txt", old);
    // Mode 0640, unlike the 0644 a new file commonly gets or the 0600 of a mkstemp file, so
    // keeping it takes a deliberate step.
    std::filesystem::permissions("old.txt", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                std::filesystem::perms::group_read);
    PipedConsole c;
    int result = -1;
    c.run({"old.txt\r"}, [&] { result = askSaveFileName(); });
    ASSERT_EQ(result, 0);
    std::fputs("the new text", saveFile);
    // Without the flush the new text could still sit in the stdio buffer, and the old content
    // would be found unchanged even if saveFile wrote straight into old.txt.
    std::fflush(saveFile);
    EXPECT_EQ(contents("old.txt"), old);
    closeSaveFile(true);
    EXPECT_EQ(contents("old.txt"), "the new text");
    EXPECT_EQ(files(), (std::set<std::string>{"old.txt"}));
    EXPECT_EQ(std::filesystem::status("old.txt").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// --- names outside ASCII ------------------------------------------------------

struct SystemNameCase {
    const char* description;
    // One byte per character as the keyboard gives it. The system's spelling may be longer: 0x82,
    // e acute, becomes the two bytes C3 A9, and the four box and block bytes become twelve.
    std::string typed;
    bool utf8;
    std::string system;
};

// Test names and failure messages show the case by its description.

const SystemNameCase SystemNameCases[] = {
    {"ASCII stays", "Notes 1;2.txt", true, "Notes 1;2.txt"},
    {"e acute in UTF-8", "caf\x82.txt", true, "caf\xC3\xA9.txt"},
    {"box and block characters in UTF-8", "\xC9\xCD\xBB\xDB", true, "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x96\x88"},
    {"sharp s and pound in UTF-8", "Stra\xE1" "e \x9C", true, "Stra\xC3\x9F" "e \xC2\xA3"},
    {"bytes kept where names are not UTF-8", "caf\x82\xE1.txt", false, "caf\x82\xE1.txt"},
};

class SystemFileNameTest : public ::testing::TestWithParam<SystemNameCase> {};

TEST_P(SystemFileNameTest, SpellsTheNameAsTheSystemDoes) {
    EXPECT_EQ(systemFileName(GetParam().typed, GetParam().utf8), GetParam().system);
}

INSTANTIATE_TEST_SUITE_P(Names, SystemFileNameTest, ::testing::ValuesIn(SystemNameCases),
                         zx::testing::CaseNamer{});

// Sets the locale variables for a test and puts them back after.
class LocaleEnvironment {
public:
    // A null pointer means the variable is unset. All three are written each time, so no value
    // from the environment of the test run can decide a case.
    LocaleEnvironment(const char* all, const char* ctype, const char* lang) {
        set("LC_ALL", all);
        set("LC_CTYPE", ctype);
        set("LANG", lang);
    }
    // Runs also when an ASSERT leaves the test early, so later tests find the environment as it
    // was.
    ~LocaleEnvironment() {
        for (const Saved& s : saved_) {
            if (s.value) {
                setenv(s.name, s.value->c_str(), 1);
            } else {
                unsetenv(s.name);
            }
        }
    }
    // A copy would put the old values back a second time, perhaps while another test's values are
    // in force.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    struct Saved {
        // Only the pointer is kept, so the name must outlive the object; the constructor passes
        // literals.
        const char* name;
        // Empty optional when the variable was not set, which is kept apart from a variable set to
        // an empty string.
        std::optional<std::string> value;
    };
    std::vector<Saved> saved_;

    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before setenv or unsetenv runs, since either may invalidate the
        // pointer getenv returned.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
};

// LC_ALL decides before LC_CTYPE, and LC_CTYPE before LANG; an empty value is passed over. So
// "POSIX" in LC_ALL hides a UTF-8 LANG, while "" in LC_ALL lets it through. The xx_XX cases expect
// an answer from the name alone, so it cannot depend on the locale being installed.
struct LocaleCase {
    const char* description;
    const char* all;
    const char* ctype;
    const char* lang;
    bool utf8;
};

// Test names and failure messages show the case by its description.

const LocaleCase LocaleCases[] = {
    {"nothing set", nullptr, nullptr, nullptr, false},
    {"C", "C", nullptr, nullptr, false},
    {"C UTF 8 in LC_ALL", "C.UTF-8", nullptr, nullptr, true},
    {"utf8 spelled small in LANG", nullptr, nullptr, "C.utf8", true},
    {"a UTF 8 locale this system lacks", nullptr, "xx_XX.UTF-8", nullptr, true},
    {"a Latin 1 locale this system lacks", nullptr, nullptr, "xx_XX.ISO-8859-1", false},
    {"LC_ALL before LANG", "POSIX", nullptr, "C.UTF-8", false},
    {"LC_CTYPE before LANG", nullptr, "C.UTF-8", "C", true},
    {"an empty LC_ALL counts as unset", "", nullptr, "C.UTF-8", true},
    {"an empty LC_ALL before a UTF 8 locale this system lacks", "", nullptr, "xx_XX.UTF-8", true},
    {"a modifier after the character set", nullptr, "xx_XX.UTF-8@euro", nullptr, true},
};

class SystemNamesTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemNamesTest, FollowTheLocaleOfTheEnvironment) {
    const LocaleCase& k = GetParam();
    LocaleEnvironment environment(k.all, k.ctype, k.lang);
    // The cases expect different answers within one process, so the function must look at the
    // environment on each call and not keep its first answer.
    EXPECT_EQ(systemNamesAreUtf8(), k.utf8);
}

INSTANTIATE_TEST_SUITE_P(Locales, SystemNamesTest, ::testing::ValuesIn(LocaleCases),
                         zx::testing::CaseNamer{});

TEST_F(SaveDialog, ANameOutsideASCIIIsSavedUnderItsUTF8SpellingWhereTheLocaleIsUTF8) {
    // Set before the dialog runs, because the name is converted in the course of the save. Being
    // declared first, it is also destroyed last, after the console.
    LocaleEnvironment environment("C.UTF-8", nullptr, nullptr);
    PipedConsole c;
    int result = -1;
    c.run({"Caf\x82 \x84pfel.txt\r"}, [&] { result = askSaveFileName(); });
    ASSERT_EQ(result, 0);
    closeSaveFile(true);
    EXPECT_EQ(files(), (std::set<std::string>{"Caf\xC3\xA9 \xC3\xA4pfel.txt"}));
    EXPECT_EQ(boxRow(consoleScreen(), 6), "       Caf\x82 \x84pfel.txt") << "shown as typed";
}

TEST_F(SaveDialog, ANameOutsideASCIIKeepsItsBytesWhereTheLocaleIsNotUTF8) {
    LocaleEnvironment environment("C", nullptr, nullptr);
    PipedConsole c;
    int result = -1;
    c.run({"Caf\x82.txt\r"}, [&] { result = askSaveFileName(); });
    ASSERT_EQ(result, 0);
    closeSaveFile(true);
    // On POSIX systems a path holds plain bytes, so files() gives the name back without conversion
    // and the lone 0x82 can be compared directly.
    EXPECT_EQ(files(), (std::set<std::string>{"Caf\x82.txt"}));
}

struct SavePathCase {
    const char* setting;
    const char* name;
    // Empty when the name is refused and nothing may be saved.
    std::optional<std::string> path;
};

// Inside a host's save folder a name can neither climb out of it nor reach
// into a folder below; unset, the name is the path, as before; off, nothing.
TEST(SavePath, KeepsEverySaveInsideTheFolder) {
    // With no folder, or an empty setting, even "../up.txt" passes unchanged. With a folder, a
    // slash or two dots in a row refuse the name, so the harmless "a..b" is refused too, while the
    // leading dot of ".profile" is allowed. A slash at the end of the folder is not doubled, and
    // "off" is a switch, not a folder of that name.
    const SavePathCase cases[] = {
        {nullptr, "notes.txt", "notes.txt"},
        {"", "/tmp/x", "/tmp/x"},
        {nullptr, "../up.txt", "../up.txt"},
        {"/srv/saves", "notes.txt", "/srv/saves/notes.txt"},
        {"/srv/saves/", "notes.txt", "/srv/saves/notes.txt"},
        {"saves", "a b.txt", "saves/a b.txt"},
        {"/srv/saves", "../up.txt", std::nullopt},
        {"/srv/saves", "..", std::nullopt},
        {"/srv/saves", ".", std::nullopt},
        {"/srv/saves", "sub/x.txt", std::nullopt},
        {"/srv/saves", "/etc/passwd", std::nullopt},
        {"/srv/saves", "a..b", std::nullopt},
        {"/srv/saves", ".profile", "/srv/saves/.profile"},
        {"off", "notes.txt", std::nullopt},
    };
    for (const SavePathCase& c : cases) {
        // The cases share one test, so the message adds the setting and the name to tell which one
        // failed.
        EXPECT_EQ(savePath(saveFolderSetting(c.setting), c.name), c.path)
            << (c.setting ? c.setting : "(unset)") << " " << c.name;
    }
}

} // namespace
} // namespace zx
