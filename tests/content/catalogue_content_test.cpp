/*
 * Checks the texts and menus held in TheIssue against the parsed catalogue and against a model of
 * the console. Collecting helpers flatten the issue into a list of named texts, which one test
 * then plays one by one. Other helpers walk a menu and its catalogue unit side by side and call
 * themselves for sub-menus. The item walk does not fail on something the catalogue lists and the
 * issue lacks: it notes it in a list shared by the whole process, which the listing test clears
 * before filling it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "console/stream_player.h"
#include "issue/content.h"
#include "tests/content/issue_catalogue.h"
#include "console/cp437.h"
#include "tools/catalogue_file.h"
#include "tools/menu_keys.h"
#include "tools/source_file.h"
#include "tools/text_checks.h"

namespace zx {
namespace {

// One stored text of the issue, named as the catalogue names it.
struct StoredText {
    std::string name;
    // Not owned: it points at the issue's own text and may be null until a test has checked it.
    const char* bytes;
    // Handed to findTextProblems, and also decides whether the limit on line breaks applies.
    TextRole role;
};

// Both kind and key must match, since a letter means something only within its kind: A belongs to
// a direct article, so asking for a Section A gives null. The pointer stays valid, as the
// catalogue is a static that is never changed.
const CatalogueUnit* unitWithKey(UnitKind kind, char key) {
    for (const CatalogueUnit& u : theCatalogue().units)
        if (u.kind == kind && u.key == key) return &u;
    return nullptr;
}

void collectArticle(const std::string& name, const Article& article, std::vector<StoredText>& out) {
    for (int i = 0; i < article.pageCount; ++i)
        out.push_back({name + " Page " + std::to_string(i + 1), article.pages[i], TextRole::ArticlePage});
}

// Works depth first: the menu itself, then each item in order, with a sub-menu's texts placed
// before the next item. Names grow on the way down, so the first page of an article under key B in
// "Section V" would be called "Section V item B Page 1".
void collectSection(const std::string& name, const Section& section, std::vector<StoredText>& out) {
    out.push_back({name + " menu", section.menuScreen, TextRole::WholeScreen});
    for (int i = 0; i < section.itemCount; ++i) {
        const MenuItem& item = section.items[i];
        std::string itemName = name + " item " + item.key;
        // The kind decides which pointer of the item is read. An article or section must be set
        // for its kind, because it is dereferenced here; a null screen is passed on and reported
        // by the test that plays the texts.
        switch (item.kind) {
        case ItemKind::PagedArticle: collectArticle(itemName, *item.article, out); break;
        case ItemKind::SingleScreen: out.push_back({itemName, item.screen, TextRole::WholeScreen}); break;
        case ItemKind::SubMenu: collectSection(itemName, *item.section, out); break;
        }
    }
}

// Every stored text of TheIssue, in the order a reader meets them.
std::vector<StoredText> everyText() {
    std::vector<StoredText> texts = {
        {"TitleScreen", TheIssue.titleScreen, TextRole::WholeScreen},
        {"CreditsScreen", TheIssue.creditsScreen, TextRole::WholeScreen},
        {"PageOneScreen", TheIssue.pageOneScreen, TextRole::WholeScreen},
    };
    // The std::string around the literal is needed: a plain literal plus a char would move the
    // pointer instead of appending the letter.
    for (int i = 0; i < TheIssue.sectionCount; ++i)
        collectSection(std::string("Section ") + TheIssue.sections[i]->key, *TheIssue.sections[i], texts);
    // A null direct article is one the issue does not hold yet; the listing test names it.
    if (TheIssue.announcements) collectArticle("AnnouncementsArticle", *TheIssue.announcements, texts);
    if (TheIssue.kelvarodeNews) collectArticle("KelvarodeNewsArticle", *TheIssue.kelvarodeNews, texts);
    texts.push_back({"ClosingMessageScreen", TheIssue.closingMessageScreen, TextRole::WholeScreen});
    texts.push_back({"ClosingLogoScreen", TheIssue.closingLogoScreen, TextRole::WholeScreen});
    texts.push_back({"ClosingReminderScreen", TheIssue.closingReminderScreen, TextRole::WholeScreen});
    return texts;
}

TEST(IssueContent, EveryTextKeepsTheDialectAndTheLayoutOnTheConsole) {
    std::vector<StoredText> texts = everyText();
    for (const StoredText& t : texts) {
        // Must come before the std::string is built, which a null pointer would make undefined. It
        // also ends the test, so later texts stay unchecked.
        ASSERT_NE(t.bytes, nullptr) << t.name;
        std::string bytes = t.bytes;
        EXPECT_TRUE(bytes.starts_with("\x1b[2J")) << t.name << " does not begin with \\e[2J";
        for (const TextProblem& p : findTextProblems(bytes, t.role))
            ADD_FAILURE() << t.name << ", byte " << p.offset << ": " << p.message;

        // Written on a cleared console as the output stream writes it.
        StreamPlayer player;
        playStream(player, bytes);
        const auto lineBreaks = std::count(bytes.begin(), bytes.end(), '\n');
        // The player is new for each text, so the count belongs to this text alone.
        EXPECT_EQ(player.console.scrolls, 0u) << t.name << " scrolls the screen by itself";
        if (t.role == TextRole::ArticlePage) {
            // Starting on row 1, 22 line breaks lead to row 23 when no cursor movement comes
            // between.
            EXPECT_LE(lineBreaks, 22) << t.name;
        }
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 0) << t.name;
    }
}

TEST(IssueContent, ScreensEndWhereTheNextWaitNeedsTheCursor) {
    // Moves the cursor to row 23, column 1, resets the attributes and goes on to row 24. One more
    // newline written behind the text then reaches row 25, the last one, without scrolling.
    const char* const ending = "\x1b[23;1H\x1b[0m\n";
    std::vector<StoredText> screens = {{"PageOneScreen", TheIssue.pageOneScreen, TextRole::WholeScreen},
                                       {"CreditsScreen", TheIssue.creditsScreen, TextRole::WholeScreen},
                                       {"ClosingReminderScreen", TheIssue.closingReminderScreen,
                                        TextRole::WholeScreen}};
    // Every menu but that of the guest columns, whose last picture row is a
    // full one.
    auto addMenus = [&](auto&& self, const std::string& name, const Section& s) -> void {
        // The whole name is compared, so only the top menu of Section W is left out; a sub-menu
        // below it, with " item " and its key in the name, is still added.
        if (name != "Section W") screens.push_back({name + " menu", s.menuScreen, TextRole::WholeScreen});
        // The lambda gets itself as the argument self, because its own name cannot be used inside
        // its initializer while its type is still being deduced.
        for (int i = 0; i < s.itemCount; ++i)
            if (s.items[i].kind == ItemKind::SubMenu) self(self, name + " item " + s.items[i].key, *s.items[i].section);
    };
    for (int i = 0; i < TheIssue.sectionCount; ++i)
        addMenus(addMenus, std::string("Section ") + TheIssue.sections[i]->key, *TheIssue.sections[i]);
    for (const StoredText& s : screens) {
        ASSERT_NE(s.bytes, nullptr) << s.name;
        EXPECT_TRUE(std::string(s.bytes).ends_with(ending)) << s.name << " does not end with \\e[23;1H\\e[0m\\n";
    }
    // The title leaves the cursor on row 25, so the newline after it
    // scrolls its picture up one row.
    EXPECT_TRUE(std::string(TheIssue.titleScreen).ends_with("\x1b[25;1H\x1b[0m\x1b[255D"));
    // Compared byte for byte: the empty parameter after the semicolon counts as 0, so this resets
    // like \e[0m but is a different string.
    EXPECT_STREQ(TheIssue.attributeReset, "\x1b[0;m");
}

// Names of what the catalogue lists and the issue does not hold yet.
std::vector<std::string>& notWrittenYet() {
    // Lives as long as the process, so names added by one test are still there in the next.
    static std::vector<std::string> missing;
    return missing;
}

// Returns void because the ASSERT macros need it; a failed one leaves only this call, and the
// caller goes on.
void expectItemsAsCatalogued(const std::string& name, const Section& section, const CatalogueUnit& unit) {
    const Catalogue& catalogue = theCatalogue();
    // Index of the next issue item not yet matched; it moves only on a match, so both lists must
    // be in the same order. If the catalogue lists A, B, C and the issue holds A, C, then A
    // matches at 0, B is noted as missing, C matches at 1, and the walk ends at 2.
    int at = 0;
    for (const CatalogueItem& listed : unit.items) {
        const CatalogueItem* item = &listed;
        // An item whose source is not written yet is left out.
        if (at == section.itemCount || section.items[at].key != item->key) {
            notWrittenYet().push_back(unit.name + " item " + item->key + " " + item->name);
            continue;
        }
        const MenuItem& m = section.items[at];
        ++at;
        EXPECT_EQ(m.key, item->key) << name;
        EXPECT_EQ(m.kind, item->kind) << name << " item " << m.key;
        if (m.kind == ItemKind::PagedArticle) {
            ASSERT_NE(m.article, nullptr) << name << " item " << m.key;
            EXPECT_EQ(m.article->pageCount, item->pages) << name << " item " << m.key << " " << item->name;
            // Articles reached through a menu must be savable; the direct ones from Page One must
            // not be.
            EXPECT_TRUE(m.article->savable) << name << " item " << m.key;
        }
        if (m.kind == ItemKind::SingleScreen) {
            EXPECT_NE(m.screen, nullptr) << name << " item " << m.key;
        }
        if (m.kind == ItemKind::SubMenu) {
            ASSERT_NE(m.section, nullptr) << name << " item " << m.key;
            EXPECT_EQ(m.section->key, item->key);
            // The item's unit is the index of the sub-menu's own entry in the catalogue, and has
            // to be a valid one.
            expectItemsAsCatalogued(name + " item " + m.key, *m.section,
                                    catalogue.units[static_cast<std::size_t>(item->unit)]);
        }
    }
    // Items left over are unknown to the catalogue or out of order. With C, A in the issue against
    // A, B, C, only C matches, and 1 differs from 2.
    EXPECT_EQ(at, section.itemCount) << name << " has items the catalogue does not list";
}

TEST(IssueContent, MenusAndPageCountsAreThoseOfTheCatalogue) {
    for (int i = 0; i < TheIssue.sectionCount; ++i) {
        const Section& s = *TheIssue.sections[i];
        const CatalogueUnit* unit = unitWithKey(UnitKind::Section, s.key);
        ASSERT_NE(unit, nullptr) << "Page One's Section " << s.key << " is not in the catalogue";
        expectItemsAsCatalogued(unit->name, s, *unit);
    }
    struct Direct {
        char key;
        const Article* article;
    };
    // These two open an article straight from Page One, so their page count stands in the unit
    // itself and not in an item.
    for (Direct d : {Direct{'A', TheIssue.announcements}, Direct{'N', TheIssue.kelvarodeNews}}) {
        if (d.article == nullptr) continue; // its folder is not there yet
        const CatalogueUnit* unit = unitWithKey(UnitKind::DirectArticle, d.key);
        ASSERT_NE(unit, nullptr) << d.key;
        EXPECT_EQ(d.article->pageCount, unit->pages) << unit->name;
        EXPECT_FALSE(d.article->savable) << unit->name;
    }
}

// What the catalogue lists that the issue does not hold yet, as a list; the
// complete issue holds everything.
TEST(IssueContent, WhatIsNotWrittenYetIsListed) {
    std::vector<std::string>& missing = notWrittenYet();
    // The test of menus and page counts fills the same list; without this, its names would appear
    // twice when both run in one process.
    missing.clear();
    std::vector<char> present;
    for (int i = 0; i < TheIssue.sectionCount; ++i) {
        const Section& s = *TheIssue.sections[i];
        present.push_back(s.key);
        const CatalogueUnit* unit = unitWithKey(UnitKind::Section, s.key);
        ASSERT_NE(unit, nullptr);
        // Walking the items again lets this test run alone. The walk's expectations are repeated
        // too, so one mismatch fails both tests.
        expectItemsAsCatalogued(unit->name, s, *unit);
    }
    for (const CatalogueUnit& unit : theCatalogue().units) {
        // The loop above sees only Sections the issue has, so one that is absent altogether must
        // be found from the catalogue's side.
        if (unit.kind == UnitKind::Section && std::find(present.begin(), present.end(), unit.key) == present.end())
            missing.push_back(unit.name + " (the whole Section)");
    }
    if (TheIssue.announcements == nullptr) missing.push_back("AnnouncementsArticle");
    if (TheIssue.kelvarodeNews == nullptr) missing.push_back("KelvarodeNewsArticle");
    std::string list;
    for (const std::string& m : missing) list += "  " + m + "\n";
    if (!missing.empty()) std::cout << "not written yet (" << missing.size() << "):\n" << list;
#ifdef ZX_COMPLETE_ISSUE
    // Without the macro the gaps are only printed, and a partly written issue still passes.
    EXPECT_TRUE(missing.empty()) << "the complete issue lacks:\n" << list;
#endif
}

// The screen a text leaves when written on a cleared console, as the stream
// writes it.
ScreenModel screenOf(const char* text) {
    ScreenModel screen;
    cellSources(text, screen);
    return screen;
}

// Rows count from 0 here. The characters become UTF-8 so that catalogue titles can be searched
// for; one cell may take several bytes, so a position in the result is not a column.
std::string rowText(const ScreenModel& screen, int row) {
    std::string out;
    for (int c = 0; c < ScreenColumns; ++c) appendUtf8(out, cp437ToUnicode(screen.cells[row][c].ch));
    return out;
}

// Each menu shows its letters in the way its Section's look asks (large
// letters for the fillers, the essays and the guest writers; brackets or ≡
// marks for the others), each with its item's title beside it.
void expectMenuLetters(const std::string& name, const Section& section, const CatalogueUnit& unit) {
    // Judged by the name of the unit passed in, so a sub-menu follows its own unit and not the
    // Section above it.
    bool large = unit.name == "FillersSection" || unit.name == "EssaysSection" ||
                 unit.name == "GuestColumnsSection";
    ScreenModel screen = screenOf(section.menuScreen);
    std::vector<NamedKey> keys = findNamedKeys(screen);
    // Goes by the catalogue's items, so a menu must already show the letter and title of an item
    // whose text is not written yet.
    for (const CatalogueItem& item : unit.items) {
        auto found = std::find_if(keys.begin(), keys.end(),
                                  [&](const NamedKey& k) { return k.key == std::string(1, item.key); });
        ASSERT_NE(found, keys.end()) << name << " does not show " << item.key;
        EXPECT_EQ(found->form == KeyForm::Large, large) << name << " shows " << item.key << " in the wrong way";
        // The title on the letter's row, or for a large letter on one of its
        // three rows.
        int rows = found->form == KeyForm::Large ? 3 : 1;
        bool titled = false;
        // A large letter found at row 10 is searched on rows 10, 11 and 12; the second bound keeps
        // one near the bottom from reading past the screen. The title may stand anywhere on those
        // rows.
        for (int r = found->at.row; r < found->at.row + rows && r < ScreenRows; ++r)
            titled = titled || rowText(screen, r).find(item.title) != std::string::npos;
        EXPECT_TRUE(titled) << name << ": the title \"" << item.title << "\" is not beside " << item.key;
        if (item.kind == ItemKind::SubMenu) {
            // Looked up by key and not by position, since missing items shift the issue's list. A
            // sub-menu the issue lacks is passed over.
            for (int i = 0; i < section.itemCount; ++i)
                if (section.items[i].key == item.key && section.items[i].section)
                    expectMenuLetters(name + " item " + item.key, *section.items[i].section,
                                      theCatalogue().units[static_cast<std::size_t>(item.unit)]);
        }
    }
}

TEST(IssueContent, MenusShowTheirLettersWithTheTitlesBeside) {
    for (int i = 0; i < TheIssue.sectionCount; ++i) {
        const Section& s = *TheIssue.sections[i];
        const CatalogueUnit* unit = unitWithKey(UnitKind::Section, s.key);
        ASSERT_NE(unit, nullptr);
        expectMenuLetters(unit->name, s, *unit);
    }
}

TEST(IssueContent, PageOneFindsEachSectionByItsKey) {
    // Compares addresses: the search must return the very Section the issue points to, not an
    // equal one.
    for (int i = 0; i < TheIssue.sectionCount; ++i)
        EXPECT_EQ(findSection(TheIssue, TheIssue.sections[i]->key), TheIssue.sections[i]);
    // A, N, I and Q and the letters without an entry open no Section.
    for (char key = 'A'; key <= 'Z'; ++key)
        if (unitWithKey(UnitKind::Section, key) == nullptr) {
            // Only keys without a catalogued Section get here, so a Section that is listed but not
            // yet in the issue is not tested by either loop.
            EXPECT_EQ(findSection(TheIssue, key), nullptr) << key;
        }
}

} // namespace
} // namespace zx
