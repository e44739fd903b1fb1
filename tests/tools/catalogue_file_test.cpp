/*
 * Checks the parsing of the catalogue text into units, menu items and titles, and the wording and
 * position of the message for text that is refused. One test reads a whole valid catalogue and
 * follows the indexes that tie a nested menu to its Section. The parameterised test feeds one
 * faulty catalogue per case and compares the first diagnostic. Both build on the same shell block,
 * whose length fixes the line numbers the messages give.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/catalogue_file.h"
#include "tests/case_names.h"

namespace zx {
namespace {

const std::string Shell =
    "shell shell\n"
    "  screen TitleScreen\n  screen CreditsScreen\n  screen PageOneScreen\n"
    "  screen ClosingMessageScreen\n  screen ClosingLogoScreen\n  screen ClosingReminderScreen\n";

TEST(CatalogueFile, ReadsUnitsItemsAndTitles) {
    Catalogue c;
    Diagnostics d;
    ASSERT_TRUE(parseCatalogue("catalogue.txt",
                               Shell +
                                   "# a comment\n"
                                   "direct A AnnouncementsArticle announcements pages=5 title=\"News\"\n"
                                   "section F FillersSection fillers title=\"Fillers\"\n"
                                   "  submenu A FillersSubMenu gallery title=\"The Gallery\"\n"
                                   "    screen A OwlScreen title=\"The Barn Owl\"\n"
                                   "  article B QuotesArticle pages=1 title=\"Quotes\"\n",
                               c, d))
        << (d.empty() ? "" : formatDiagnostic(d[0]));
    // The submenu is a unit of its own beside the shell, the direct article and the Section, which
    // makes four. ASSERT is needed here because the lines below index into the vector.
    ASSERT_EQ(c.units.size(), 4u);
    EXPECT_EQ(c.units[0].kind, UnitKind::Shell);
    EXPECT_EQ(c.units[0].items.size(), 6u);
    EXPECT_EQ(c.units[1].kind, UnitKind::DirectArticle);
    EXPECT_EQ(c.units[1].pages, 5);
    EXPECT_EQ(c.units[1].folder, "announcements");
    const CatalogueUnit& fillers = c.units[2];
    ASSERT_EQ(fillers.items.size(), 2u);
    EXPECT_EQ(fillers.items[0].kind, ItemKind::SubMenu);
    // A submenu item holds the index of its unit in c.units, and that unit's parent holds the
    // index of the Section: 3 and 2 here, so the link can be followed both ways.
    EXPECT_EQ(fillers.items[0].unit, 3);
    // The item after the nested menu's own items belongs to the Section again.
    EXPECT_EQ(fillers.items[1].name, "QuotesArticle");
    EXPECT_EQ(fillers.items[1].pages, 1);
    EXPECT_EQ(c.units[3].kind, UnitKind::SubMenu);
    EXPECT_EQ(c.units[3].parent, 2);
    ASSERT_EQ(c.units[3].items.size(), 1u);
    EXPECT_EQ(c.units[3].items[0].key, 'A');
    EXPECT_EQ(c.titles.at("OwlScreen").title, "The Barn Owl");
    // A shell Screen has an entry in titles although its line gives no title; hasTitle tells the
    // two apart, and at() would throw if the entry were missing.
    EXPECT_FALSE(c.titles.at("TitleScreen").hasTitle);
}

struct BadCatalogue {
    const char* name;
    std::string text;
    // Holds what follows "catalogue.txt:", beginning with line and column, both counted from 1.
    std::string message;
};

using zx::testing::PrintTo;

class BadCatalogues : public ::testing::TestWithParam<BadCatalogue> {};

// Only the first diagnostic is compared, so a case may give further ones. The ASSERT keeps front()
// from being called on an empty list.
TEST_P(BadCatalogues, AreRefusedWithTheLine) {
    Catalogue c;
    Diagnostics d;
    EXPECT_FALSE(parseCatalogue("catalogue.txt", GetParam().text, c, d));
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(formatDiagnostic(d.front()), "catalogue.txt:" + GetParam().message);
}

// The column is that of the word at fault. In "  article A DeskArticle pages=0" two blanks,
// "article A " and "DeskArticle " fill columns 1 to 24, so pages= is told at 9:25. A missing
// closing quote is told at the opening quote, column 40, but a character that cannot be shown at
// the start of its title= setting, column 34. Faults of a whole unit, such as a Section without
// items, are told at column 1 of its line.
INSTANTIATE_TEST_SUITE_P(
    Toolchain, BadCatalogues,
    ::testing::Values(
        BadCatalogue{"page count missing", Shell + "direct A AnnouncementsArticle announcements title=\"A\"\n",
                     "8:1: the line is direct <key> <Name> <folder> pages=<n> title=\"...\""},
        BadCatalogue{"page count zero", Shell + "section E EditorsSection editors title=\"E\"\n"
                                                "  article A DeskArticle pages=0 title=\"D\"\n",
                     "9:25: pages= takes a number from 1 to 32767"},
        BadCatalogue{"page count beyond 16 bits",
                     Shell + "direct N KelvarodeNewsArticle kelvarode pages=40000 title=\"K\"\n",
                     "8:41: pages= takes a number from 1 to 32767"},
        BadCatalogue{"key taken twice on Page One",
                     Shell + "section E EditorsSection editors title=\"E\"\n  article A XArticle pages=1 title=\"X\"\n"
                             "section E EssaysSection essays title=\"R\"\n  article A YArticle pages=1 title=\"Y\"\n",
                     "10:9: Page One's key E already opens EditorsSection"},
        BadCatalogue{"key taken twice in a menu",
                     Shell + "section E EditorsSection editors title=\"E\"\n  article A XArticle pages=1 title=\"X\"\n"
                             "  screen A YScreen title=\"Y\"\n",
                     "10:10: the key A is already taken in this menu by XArticle"},
        BadCatalogue{"menu item on R", Shell + "section E EditorsSection editors title=\"E\"\n"
                                               "  article R XArticle pages=1 title=\"X\"\n",
                     "9:11: the key R is the menu's own (I and Q end the run, R goes back) and cannot be "
                     "an item's key"},
        BadCatalogue{"Section on Q", Shell + "section Q QuizSection quiz title=\"Q\"\n"
                                             "  article A XArticle pages=1 title=\"X\"\n",
                     "8:9: Page One's key Q ends the run and cannot open anything"},
        BadCatalogue{"name used twice", Shell + "section E EditorsSection editors title=\"E\"\n"
                                                "  article A TitleScreen pages=1 title=\"X\"\n",
                     "9:13: TitleScreen is already named on line 2"},
        BadCatalogue{"folder used twice", Shell + "section E EditorsSection shell title=\"E\"\n"
                                                  "  article A XArticle pages=1 title=\"X\"\n",
                     "8:26: the folder shell is already used on line 1"},
        BadCatalogue{"Section without items", Shell + "section E EditorsSection editors title=\"E\"\n",
                     "8:1: EditorsSection has no menu items"},
        BadCatalogue{"shell Screen missing", "shell shell\n  screen TitleScreen\n",
                     "1:1: the shell's Screens must include CreditsScreen"},
        BadCatalogue{"mistyped unit line", Shell + "sectoin E EditorsSection editors title=\"E\"\n",
                     "8:1: \"sectoin\" cannot begin a line: did you mean \"section\"?"},
        BadCatalogue{"item at the left edge", Shell + "article A DeskArticle pages=1 title=\"D\"\n",
                     "8:1: \"article\" cannot begin a line: a menu item is indented under its section"},
        BadCatalogue{"mistyped item", Shell + "section E EditorsSection editors title=\"E\"\n"
                                              "  artcle A DeskArticle pages=1 title=\"D\"\n",
                     "9:3: a menu item is an article, a screen or a submenu: did you mean \"article\"?"},
        BadCatalogue{"mistyped setting", Shell + "section E EditorsSection editors titel=\"E\"\n",
                     "8:34: \"titel=\" does not belong here: did you mean \"title=\"?"},
        BadCatalogue{"mistyped shell Screen", "shell shell\n  screen TitelScreen\n",
                     "2:10: the shell has no Screen called TitelScreen: did you mean \"TitleScreen\"?"},
        BadCatalogue{"unknown line", Shell + "chapter E Editors editors\n",
                     "8:1: \"chapter\" cannot begin a line: the lines at the left edge are shell, direct "
                     "and section"},
        BadCatalogue{"title without its closing quote",
                     Shell + "section E EditorsSection editors title=\"From the\n",
                     "8:40: the quoted value has no closing \""},
        BadCatalogue{"title CP437 cannot show", Shell + "section E EditorsSection editors title=\"Ed ✓\"\n"
                                                        "  article A XArticle pages=1 title=\"X\"\n",
                     "8:34: the title's character \"✓\" cannot be shown in a text"}));

} // namespace
} // namespace zx
