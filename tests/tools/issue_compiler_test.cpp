/*
 * Checks the issue compiler from a folder of sources to generated C++ or to the exact text of its
 * complaints. A test fills an IssueTree with a catalogue and source files, runs compileIssue on
 * it, then searches the text from generateIssueCode or compares the formatted diagnostics. The
 * helpers build on one another: the small issue comes first, and a test then overwrites, adds or
 * removes a file to reach the state it needs. Warnings leave a compile successful while errors
 * make it fail, so the failure tests skip warnings to find the first error. The expected messages
 * hold line and column numbers that depend on the exact text of the shared constants.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/tools/issue_tree.h"
#include "tools/compile/issue_compiler.h"
#include "tools/compile/unit_code.h"
#include "tests/case_names.h"

namespace zx {
namespace {

using zx::testing::IssueTree;

const std::string Sections =
    "direct A AnnouncementsArticle announcements pages=2 title=\"Announcements\"\n"
    "direct N KelvarodeNewsArticle kelvarode pages=1 title=\"Kelvarode News\"\n"
    "section F FillersSection fillers title=\"Fillers\"\n"
    "  submenu A FillersSubMenu gallery title=\"The Gallery\"\n"
    "    screen A OwlScreen title=\"The Barn Owl\"\n"
    "  article B QuotesArticle pages=2 title=\"Quotes\"\n"
    "section E EditorsSection editors title=\"From the Editors\"\n"
    "  article A DeskArticle pages=1 title=\"Desk\"\n";

// A menu Screen naming its two items and R, each letter coloured apart,
// and the same ending where the menu's key wait needs the cursor.
const std::string FillersMenuBody =
    "@raw\n\\e[2J[\\e[1mA\\e[0m] {title:FillersSubMenu}\n[\\e[1mB\\e[0m] {title:QuotesArticle}\n"
    "[\\e[1mR\\e[0m] Back\n";
const std::string FillersMenu = FillersMenuBody + "\\e[23;1H\\e[0m\n";

// The guest columns, whose menu ends with its last picture row, 80 columns
// wide, and a line break; `ending` follows the menu's keys.
void writeGuestColumns(const IssueTree& tree, const std::string& ending) {
    // This catalogue holds the shell and the guest columns alone, so no warnings about absent
    // folders of other units come into play.
    tree.withShell("section W GuestColumnsSection guests title=\"Guest Writers\"\n"
                   "  article A TenYearsArticle pages=1 title=\"Ten Years\"\n");
    tree.write("guests/TenYearsArticle.zx", "@text\nOne\n");
    tree.write("guests/menu.zx", "@raw\n\\e[2J[\\e[1mA\\e[0m] {title:TenYearsArticle}\n[\\e[1mR\\e[0m] Back\n" + ending);
}

// The parentheses matter: with braces, std::string would take 80 and '=' as a list of two
// characters.
const std::string FullRow(80, '=');

// An issue with the announcements and the fillers (without their gallery);
// the other units' folders do not exist.
void writeSmallIssue(const IssueTree& tree) {
    // The catalogue still names kelvarode, gallery and editors, which is how the tests get units
    // without folders.
    tree.withShell(Sections);
    tree.write("announcements/AnnouncementsArticle.zx", "@text\nOne\n@text\nTwo\n");
    tree.write("fillers/menu.zx", FillersMenu);
    // Two @text blocks make two Pages, matching pages=2 in the catalogue; the Page count cases
    // change this file or its announcements counterpart.
    tree.write("fillers/QuotesArticle.zx", "@text\nOne\n@text\nTwo\n");
}

// A missing file yields a readable text instead of an exception, so a search for expected code
// fails and can print the name that was not found. That text also lacks whatever a test expects to
// be absent, so absence checks need the file's presence established separately.
std::string fileNamed(const std::vector<GeneratedFile>& files, const std::string& name) {
    for (const GeneratedFile& f : files)
        if (f.name == name) return f.content;
    return "(no file " + name + ")";
}

TEST(IssueCompiler, UnitsWhoseFoldersExistAreInTheIssue) {
    IssueTree tree;
    writeSmallIssue(tree);
    CompiledIssue issue;
    Diagnostics d;
    ASSERT_TRUE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d))
        << formatDiagnostic(d.at(0));
    std::vector<GeneratedFile> files = generateIssueCode(issue);

    // A file for every unit, the header, the catalogue, and the content unit
    // the build compiles, which includes each unit and the catalogue.
    std::vector<std::string> names;
    for (const GeneratedFile& f : files) names.push_back(f.name);
    // The comparison covers order as well as names, and units without folders are in the list too.
    // It also backs the later check on EditorsSection.cpp, which looks only for something absent.
    EXPECT_EQ(names, (std::vector<std::string>{"issue_units.h", "ShellScreens.cpp", "AnnouncementsArticle.cpp",
                                               "KelvarodeNewsArticle.cpp", "FillersSection.cpp",
                                               "FillersSubMenu.cpp", "EditorsSection.cpp",
                                               "IssueCatalogue.cpp", "IssueContent.cpp"}));
    const std::string content = fileNamed(files, "IssueContent.cpp");
    // Starts behind the header and stops before IssueContent.cpp, which does not include itself:
    // of the nine names, indexes 1 to 7 are looked up.
    for (std::size_t i = 1; i + 1 < names.size(); ++i) {
        EXPECT_NE(content.find("#include \"" + names[i] + "\"\n"), std::string::npos) << names[i] << "\n" << content;
    }
    EXPECT_EQ(content.find("issue_units.h"), std::string::npos) << "the units include the header themselves";

    std::string catalogue = fileNamed(files, "IssueCatalogue.cpp");
    // The catalogue has two sections, F and E, but the editors folder does not exist, so the array
    // holds one pointer and the count below is 1.
    EXPECT_NE(catalogue.find("const Section* const PageOneSections[] = {\n    &FillersSection,\n};"),
              std::string::npos)
        << catalogue;
    // The missing kelvarode folder turns its direct Article into a null pointer, while the field
    // itself stays in the initializer.
    EXPECT_NE(catalogue.find("    .sections = PageOneSections,\n    .sectionCount = 1,\n    .announcements = &AnnouncementsArticle,\n    .kelvarodeNews = nullptr,\n"),
              std::string::npos)
        << catalogue;
    EXPECT_NE(catalogue.find("\"\\033[0;m\""), std::string::npos);

    std::string fillers = fileNamed(files, "FillersSection.cpp");
    // The gallery's folder is missing: its item is left out, B remains.
    EXPECT_EQ(fillers.find("ItemKind::SubMenu"), std::string::npos) << fillers;
    // The item keeps its catalogue key B although it is now the first and only one: leaving out A
    // does not renumber the rest.
    EXPECT_NE(fillers.find("{.key = 'B', .kind = ItemKind::PagedArticle, .article = &QuotesArticle, .screen = nullptr, .section = nullptr},"), std::string::npos)
        << fillers;
    EXPECT_NE(fillers.find("const Article QuotesArticle = {.pages = QuotesArticlePages, .pageCount = 2, .savable = true};"), std::string::npos);
    EXPECT_NE(fillers.find("const Section FillersSection = {.key = 'F', .menuScreen = FillersSectionMenuScreen, .items = FillersSectionItems, .itemCount = 1};"),
              std::string::npos);
    // Two substitutions show in this row: \e has become the octal escape \033, and
    // {title:QuotesArticle} has become the catalogue's title, Quotes.
    EXPECT_NE(fillers.find("\"[\\033[1mB\\033[0m] Quotes\\n\""), std::string::npos) << fillers;

    std::string announcements = fileNamed(files, "AnnouncementsArticle.cpp");
    // An Article on a direct line gets savable false, whereas QuotesArticle, inside a Section, got
    // true.
    EXPECT_NE(announcements.find("const Article AnnouncementsArticle = {.pages = AnnouncementsArticlePages, .pageCount = 2, .savable = false};"),
              std::string::npos);
    // A unit without a folder still gets its .cpp file, so the list of includes stays the same,
    // but the file defines nothing and the header does not mention the unit.
    EXPECT_EQ(fileNamed(files, "EditorsSection.cpp").find("const "), std::string::npos);
    EXPECT_EQ(fileNamed(files, "issue_units.h").find("EditorsSection"), std::string::npos);
}

// Cuts the issue folder and the slash behind it from the front of a message, so that
// ROOT/catalogue.txt:9:1 becomes catalogue.txt:9:1. Paths further inside the message keep the
// folder, which is why the expected texts still insert it.
std::vector<std::string> messagesOf(const Diagnostics& d, const std::string& root) {
    std::vector<std::string> out;
    for (const Diagnostic& x : d) {
        std::string m = formatDiagnostic(x);
        if (m.starts_with(root)) m = m.substr(root.size() + 1);
        out.push_back(m);
    }
    return out;
}

// An issue being written: the fillers' Quotes not written yet, and the
// editors' folder holding an Article but no menu Screen yet.
void writeIssueInProgress(const IssueTree& tree) {
    writeSmallIssue(tree);
    // Only the file goes and the fillers folder stays, so the compiler reports an unwritten source
    // and not a missing folder.
    std::filesystem::remove(tree.path("fillers/QuotesArticle.zx"));
    tree.write("editors/DeskArticle.zx", "@text\nDesk\n");
}

TEST(IssueCompiler, WhatIsNotWrittenYetIsLeftOutWithOneWarningEach) {
    IssueTree tree;
    writeIssueInProgress(tree);
    CompiledIssue issue;
    Diagnostics d;
    ASSERT_TRUE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d));
    std::string root = tree.root.string();
    EXPECT_EQ(messagesOf(d, root),
              (std::vector<std::string>{
                  "catalogue.txt:9:1: warning: KelvarodeNewsArticle is left out of the issue: its folder " +
                      root + "/kelvarode does not exist yet",
                  "catalogue.txt:13:1: warning: QuotesArticle is left out of the issue until " + root +
                      "/fillers/QuotesArticle.zx is written; its key does nothing",
                  "catalogue.txt:11:1: warning: FillersSubMenu is left out of the issue: its folder " + root +
                      "/gallery does not exist yet",
                  "catalogue.txt:14:1: warning: EditorsSection menu is left out of the issue until " + root +
                      "/editors/menu.zx is written; its key does nothing",
              }));
    for (const Diagnostic& x : d) EXPECT_TRUE(x.warning);

    std::vector<GeneratedFile> files = generateIssueCode(issue);
    // The Fillers' menu is there with no item yet; the editors' Section waits
    // for its menu Screen, so Page One does not offer it.
    std::string fillers = fileNamed(files, "FillersSection.cpp");
    // With no items left the array is not generated at all: the pointer is null and the count is
    // 0.
    EXPECT_NE(fillers.find("const Section FillersSection = {.key = 'F', .menuScreen = FillersSectionMenuScreen, .items = nullptr, .itemCount = 0};"),
              std::string::npos)
        << fillers;
    // The menu text still shows the title Quotes, but its {title:QuotesArticle} was replaced, so
    // finding the identifier here would mean that code refers to an Article nobody defines.
    EXPECT_EQ(fillers.find("QuotesArticle"), std::string::npos) << fillers;
    EXPECT_EQ(fileNamed(files, "issue_units.h").find("QuotesArticle"), std::string::npos);
    EXPECT_EQ(fileNamed(files, "EditorsSection.cpp").find("const "), std::string::npos);
    std::string catalogue = fileNamed(files, "IssueCatalogue.cpp");
    EXPECT_EQ(catalogue.find("EditorsSection"), std::string::npos) << catalogue;
    EXPECT_NE(catalogue.find("&FillersSection"), std::string::npos) << catalogue;
}

TEST(IssueCompiler, TheCompleteIssueRefusesWhatIsNotWrittenYet) {
    IssueTree tree;
    writeIssueInProgress(tree);
    CompiledIssue issue;
    Diagnostics d;
    // Completeness::Complete turns the same four findings into errors, and the compile goes on to
    // collect them all instead of stopping at the first.
    EXPECT_FALSE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d, Completeness::Complete));
    std::vector<std::string> messages = messagesOf(d, tree.root.string());
    // Must stop the test on a mismatch, because messages[1] is read below.
    ASSERT_EQ(messages.size(), 4u);
    for (const Diagnostic& x : d) EXPECT_FALSE(x.warning);
    // The order is that of the warnings in the test above, so index 1 is QuotesArticle. The text
    // differs in two places: "warning: " is gone and the closing parenthesis is added.
    EXPECT_EQ(messages[1], "catalogue.txt:13:1: QuotesArticle is left out of the issue until " + tree.root.string() +
                               "/fillers/QuotesArticle.zx is written; its key does nothing (the complete issue "
                               "needs it)");
}

// A broken source is refused even where its Section waits for its menu.
TEST(IssueCompiler, SourcesOfASectionWithoutItsMenuAreStillChecked) {
    IssueTree tree;
    writeIssueInProgress(tree);
    tree.write("editors/DeskArticle.zx", "@text\n✓\n");
    CompiledIssue issue;
    Diagnostics d;
    EXPECT_FALSE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d));
    // The absent folders and the editors' missing menu produce warnings in the same list, so d[0]
    // need not be the error.
    auto firstError = std::find_if(d.begin(), d.end(), [](const Diagnostic& x) { return !x.warning; });
    // Guards the dereference below: without an error the iterator is d.end().
    ASSERT_NE(firstError, d.end());
    EXPECT_EQ(formatDiagnostic(*firstError),
              tree.root.string() + "/editors/DeskArticle.zx:2:1: \"✓\" (U+2713) has no code page 437 character");
}

// Large letters in the house font name keys as brackets do; a line drawing
// that touches the letter is part of a frame, not a letter.
TEST(IssueCompiler, LargeLettersNameTheMenusKeys) {
    IssueTree tree;
    writeSmallIssue(tree);
    // The three shapes in the top rows are A, B and R, the keys this menu has to show. The shape
    // under the title is the C that another case refuses as an unknown key, but here strokes run
    // on from its corners, so it must not count. In the @tail line \\n is the Screen's line break
    // in escaped form, and the \n after it merely ends the source line.
    tree.write("fillers/menu.zx",
               "@picture\n"
               "╔═╗  ╦═╗   ╦═╗\n"
               "╠═╣  ╠═╣   ╠╦╝\n"
               "╩ ╩  ╩═╝   ╩╚═\n"
               "{title:QuotesArticle}\n"
               "╔═╗═══\n"
               "║  \n"
               "╚═╝═══\n"
               "@tail \\e[23;1H\\e[0m\\n\n");
    CompiledIssue issue;
    Diagnostics d;
    EXPECT_TRUE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d));
    // The small issue's missing folders still give warnings, so the list is not expected to be
    // empty.
    for (const Diagnostic& x : d) EXPECT_TRUE(x.warning) << formatDiagnostic(x);
}

TEST(IssueCompiler, TheGuestColumnsMenuEndsWithAFullRowOnRow24) {
    IssueTree tree;
    // Filling row 23 to column 80 carries the cursor to row 24, and the line break takes it to row
    // 25. The same ending started on row 20 stops on row 22, which is the number in the refused
    // case.
    writeGuestColumns(tree, "\\e[23;1H" + FullRow + "\n");
    CompiledIssue issue;
    Diagnostics d;
    EXPECT_TRUE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d));
    for (const Diagnostic& x : d) EXPECT_TRUE(x.warning) << formatDiagnostic(x);
}

TEST(IssueCompiler, StringLiteralsKeepEveryByte) {
    // The input splits "\x1b" from "1" because a hex escape would swallow the digit. Octal escapes
    // end after three digits, so \0331 in the output is still the escape byte followed by 1. The
    // question mark comes out as \077, which leaves no pair that could form a trigraph.
    EXPECT_EQ(cppStringLiteral("\x1b[2J\x1b" "1\"\\?\xF0", ""), "\"\\033[2J\\0331\\\"\\\\\\077\\360\"");
    // The second argument is put before each line. The text is cut behind its line breaks into
    // adjacent literals, which C++ joins again, and a break at the very end does not add an empty
    // literal.
    EXPECT_EQ(cppStringLiteral("a\nb\n", "  "), "  \"a\\n\"\n  \"b\\n\"");
}

// An issue that must not build, and the first message.
struct BadIssue {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing: the constants and
    // helpers they use are at namespace scope.
    void (*write)(const IssueTree&);
    std::string message; // after the issue folder's path; CATALOGUE stands for
                         // the catalogue's path
};

using zx::testing::PrintTo;

// The leading :: is needed, since inside zx a plain testing:: would find zx::testing.
class BadIssues : public ::testing::TestWithParam<BadIssue> {};

TEST_P(BadIssues, AreRefusedWithTheFileAndLine) {
    IssueTree tree;
    GetParam().write(tree);
    CompiledIssue issue;
    Diagnostics d;
    EXPECT_FALSE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d));
    // Many cases start from the small issue, whose missing folders add warnings to the list.
    auto firstError = std::find_if(d.begin(), d.end(), [](const Diagnostic& x) { return !x.warning; });
    ASSERT_NE(firstError, d.end());
    std::string message = GetParam().message;
    // The 9 is the length of CATALOGUE. The search restarts from the front after each replacement,
    // so the loop ends only if the inserted path does not itself contain the word in capitals.
    for (std::size_t at; (at = message.find("CATALOGUE")) != std::string::npos;)
        message.replace(at, 9, tree.path("catalogue.txt"));
    EXPECT_EQ(formatDiagnostic(*firstError), tree.root.string() + "/" + message);
}

// No name generator is passed, so GoogleTest numbers the cases by position, and inserting one in
// the middle shifts the numbers of those behind it.
INSTANTIATE_TEST_SUITE_P(
    Toolchain, BadIssues,
    ::testing::Values(
        BadIssue{"fewer Pages than the catalogue's",
                 [](const IssueTree& tree) {
                     writeSmallIssue(tree);
                     tree.write("fillers/QuotesArticle.zx", "@text\nOne\n\n");
                 },
                 "fillers/QuotesArticle.zx:3:1: QuotesArticle has 1 Page, but CATALOGUE:13 gives it pages=2"},
        BadIssue{"more Pages than the catalogue's",
                 [](const IssueTree& tree) {
                     writeSmallIssue(tree);
                     tree.write("announcements/AnnouncementsArticle.zx", "@text\n1\n@text\n2\n@text lightred\n3\n");
                 },
                 "announcements/AnnouncementsArticle.zx:5:1: AnnouncementsArticle has 3 Pages, but "
                 "CATALOGUE:8 gives it pages=2"},
        BadIssue{"a Screen with two texts",
                 [](const IssueTree& tree) {
                     // This file also lacks the keys A and R, yet the number of texts is the first
                     // error reported.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", "@text\n[B]\n@text\nagain\n");
                 },
                 "fillers/menu.zx:3:1: FillersSection menu is a Screen: its file holds exactly one text, not 2"},
        BadIssue{"a missing shell Screen",
                 [](const IssueTree& tree) {
                     // An absent shell Screen is an error even without Completeness::Complete,
                     // unlike an unwritten Article or menu in a unit, which is only left out with
                     // a warning.
                     writeSmallIssue(tree);
                     std::filesystem::remove(tree.path("shell/ClosingLogoScreen.zx"));
                 },
                 "shell/ClosingLogoScreen.zx:1:1: the file is missing, but CATALOGUE:6 names "
                 "ClosingLogoScreen in the shell"},
        BadIssue{"a source the catalogue does not name",
                 [](const IssueTree& tree) {
                     // The name is one letter short of QuotesArticle, close enough for a
                     // suggestion. Drafts in the next case resembles nothing in the unit, so its
                     // message explains how files are named instead.
                     writeSmallIssue(tree);
                     tree.write("fillers/QuoteArticle.zx", "@text\nx\n");
                 },
                 "fillers/QuoteArticle.zx:1:1: this file is not part of the issue: CATALOGUE names no "
                 "QuoteArticle in FillersSection: did you mean QuotesArticle.zx?"},
        BadIssue{"a source named like nothing of the catalogue",
                 [](const IssueTree& tree) {
                     writeSmallIssue(tree);
                     tree.write("fillers/Drafts.zx", "@text\nx\n");
                 },
                 "fillers/Drafts.zx:1:1: this file is not part of the issue: CATALOGUE names no "
                 "Drafts in FillersSection (a menu Screen is menu.zx, every other file is named after "
                 "its Screen or Article)"},
        BadIssue{"a folder the catalogue does not name",
                 [](const IssueTree& tree) {
                     writeSmallIssue(tree);
                     tree.write("editor/menu.zx", "@text\nx\n");
                 },
                 "editor/menu.zx:1:1: the folder editor is not a unit of CATALOGUE: name it there (shell, "
                 "direct, section or submenu) or move the file"},
        BadIssue{"a direct Article on another key",
                 [](const IssueTree& tree) {
                     tree.withShell("direct X AnnouncementsArticle announcements pages=1 title=\"A\"\n");
                     tree.write("announcements/AnnouncementsArticle.zx", "@text\nx\n");
                 },
                 "catalogue.txt:8:1: Page One opens its two Articles with A and N, not X"},
        BadIssue{"a menu showing a letter that is not its item",
                 [](const IssueTree& tree) {
                     // Column 7 is the letter itself: the bracket takes column 1 and \e[1m columns
                     // 2 to 6. The closing sequence is missing as well, but the wrong key is
                     // reported first.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", FillersMenuBody + "[\\e[1mC\\e[0m] More\n");
                 },
                 "fillers/menu.zx:5:7: FillersSection's menu shows the key C, but the menu has no item C: its "
                 "keys are A, B and R"},
        BadIssue{"a menu leaving out an item's letter",
                 [](const IssueTree& tree) {
                     // The title of QuotesArticle is on the Screen, but a title does not count as
                     // showing its key. An absent key has no position of its own, so the error is
                     // at 1:1.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", "@raw\n\\e[2J[\\e[1mA\\e[0m]\n{title:QuotesArticle}\n[\\e[1mR\\e[0m] Back\n");
                 },
                 "fillers/menu.zx:1:1: FillersSection's menu does not show the key B of QuotesArticle: show it "
                 "as [B], as ≡B≡ or as a large letter"},
        BadIssue{"a menu leaving out R",
                 [](const IssueTree& tree) {
                     // The marks ≡ count like brackets: A and B are accepted in them, which leaves
                     // R as the first complaint.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", "@raw\n\\e[2J≡\\e[1mA\\e[0m≡ ≡\\e[1mB\\e[0m≡ {title:QuotesArticle}\n");
                 },
                 "fillers/menu.zx:1:1: FillersSection's menu does not show R, the key that goes back: show it "
                 "as [R], as ≡R≡ or as a large letter"},
        BadIssue{"a menu without its closing sequence",
                 [](const IssueTree& tree) {
                     // The error is placed behind the last character: [R] with its two colour
                     // sequences fills columns 1 to 13, and " Back" ends at 18.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", FillersMenuBody);
                 },
                 "fillers/menu.zx:4:19: FillersSection's menu Screen must end with \\e[23;1H\\e[0m and a line "
                 "break, so that after the newline behind it the cursor waits on row 25 in the default "
                 "colours: end a picture with @tail \\e[23;1H\\e[0m\\n, a raw text with that line (a @text "
                 "cannot end so)"},
        BadIssue{"the guest columns' menu with the others' ending",
                 [](const IssueTree& tree) { writeGuestColumns(tree, "\\e[23;1H\\e[0m\n"); },
                 "guests/menu.zx:4:14: GuestColumnsSection's menu Screen ends with its last picture row 80 "
                 "columns wide and a line break, which leave the cursor on row 25: this one does not end with "
                 "a full row and a line break (a picture's last row of 80 columns with @tail \\n)"},
        BadIssue{"the guest columns' menu with its full row too high",
                 [](const IssueTree& tree) { writeGuestColumns(tree, "\\e[20;1H" + FullRow + "\n"); },
                 "guests/menu.zx:4:89: GuestColumnsSection's menu Screen ends with its last picture row 80 "
                 "columns wide and a line break, which leave the cursor on row 25: this one leaves it on row 22"},
        BadIssue{"a menu naming ESC",
                 [](const IssueTree& tree) {
                     // Key names are found in any mix of case, so Esc in running text is reported
                     // as ESC, even without brackets.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", FillersMenuBody + "Esc also goes back\n");
                 },
                 "fillers/menu.zx:5:1: FillersSection's menu shows the key name ESC: a menu Screen names its "
                 "items' letters (A, B and R) and no other key; ESC, I, Q and F1 work without being shown"},
        BadIssue{"a menu showing Q",
                 [](const IssueTree& tree) {
                     // A small q counts as the key Q. It gets another message than the letter C
                     // above, because Q does work in a menu but must not be shown there.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", FillersMenuBody + "  [\\e[1mq\\e[0m] Quit\n");
                 },
                 "fillers/menu.zx:5:9: FillersSection's menu shows the key Q: a menu Screen names its "
                 "items' letters (A, B and R) and no other key; ESC, I, Q and F1 work without being shown"},
        BadIssue{"a menu letter coloured as its marks",
                 [](const IssueTree& tree) {
                     // A has \e[1m before it and B does not, so B at column 21 looks the same as
                     // its brackets.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", "@raw\n\\e[2J[\\e[1mA\\e[0m] [B] {title:QuotesArticle}\n[\\e[1mR\\e[0m] Back\n");
                 },
                 "fillers/menu.zx:2:21: the letter B has the colour of its marks: give it a colour of its own"},
        BadIssue{"a large letter that is not an item",
                 [](const IssueTree& tree) {
                     // The same C shape as in the large letter test, but with nothing touching it,
                     // so here it is read as a key.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", FillersMenuBody + "╔═╗\n║\n╚═╝\n");
                 },
                 "fillers/menu.zx:5:1: FillersSection's menu shows the large letter C, but the menu has no "
                 "item C: its keys are A, B and R"},
        BadIssue{"a broken source in a unit",
                 [](const IssueTree& tree) {
                     // A character that cannot be encoded is reported ahead of the menu rules,
                     // which this text breaks too by showing neither A nor R.
                     writeSmallIssue(tree);
                     tree.write("fillers/menu.zx", "@text\n[B] ✓\n");
                 },
                 "fillers/menu.zx:2:5: \"✓\" (U+2713) has no code page 437 character"}));

} // namespace
} // namespace zx
