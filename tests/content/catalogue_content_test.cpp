#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/ansi_console.h"
#include "issue/content.h"
#include "tests/content/issue_catalogue.h"
#include "tools/catalogue_file.h"
#include "tools/source_file.h"
#include "tools/text_checks.h"

namespace zx {
namespace {

// One stored text of the issue, named as the catalogue names it.
struct StoredText {
    std::string name;
    const char* bytes;
    TextRole role;
};

const CatalogueUnit* unitWithKey(UnitKind kind, char key) {
    for (const CatalogueUnit& u : theCatalogue().units)
        if (u.kind == kind && u.key == key) return &u;
    return nullptr;
}

void collectArticle(const std::string& name, const Article& article, std::vector<StoredText>& out) {
    for (int i = 0; i < article.pageCount; ++i)
        out.push_back({name + " Page " + std::to_string(i + 1), article.pages[i], TextRole::ArticlePage});
}

void collectSection(const std::string& name, const Section& section, std::vector<StoredText>& out) {
    out.push_back({name + " menu", section.menuScreen, TextRole::WholeScreen});
    for (int i = 0; i < section.itemCount; ++i) {
        const MenuItem& item = section.items[i];
        std::string itemName = name + " item " + item.key;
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
    for (int i = 0; i < TheIssue.sectionCount; ++i)
        collectSection(std::string("Section ") + TheIssue.sections[i]->key, *TheIssue.sections[i], texts);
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
        ASSERT_NE(t.bytes, nullptr) << t.name;
        std::string bytes = t.bytes;
        EXPECT_TRUE(bytes.starts_with("\x1b[2J")) << t.name << " does not begin with \\e[2J";
        for (const TextProblem& p : findTextProblems(bytes, t.role))
            ADD_FAILURE() << t.name << ", byte " << p.offset << ": " << p.message;

        // Written on a cleared console as the output stream writes it.
        ScreenModel screen;
        resetScreen(screen);
        AnsiConsole console;
        int lineBreaks = 0;
        for (char ch : bytes) {
            if (ch == '\n') {
                ++lineBreaks;
                ansiWrite(screen, console, reinterpret_cast<const unsigned char*>("\r\n"), 2);
            } else {
                ansiWrite(screen, console, reinterpret_cast<const unsigned char*>(&ch), 1);
            }
        }
        EXPECT_EQ(console.scrolls, 0u) << t.name << " scrolls the screen by itself";
        if (t.role == TextRole::ArticlePage) {
            EXPECT_LE(lineBreaks, 22) << t.name;
        }
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 0) << t.name;
    }
}

TEST(IssueContent, ScreensEndWhereTheNextWaitNeedsTheCursor) {
    const char* const ending = "\x1b[23;1H\x1b[0m\n";
    std::vector<StoredText> screens = {{"PageOneScreen", TheIssue.pageOneScreen, TextRole::WholeScreen},
                                       {"CreditsScreen", TheIssue.creditsScreen, TextRole::WholeScreen},
                                       {"ClosingReminderScreen", TheIssue.closingReminderScreen,
                                        TextRole::WholeScreen}};
    // Every menu but that of the guest columns, whose last picture row is a
    // full one.
    auto addMenus = [&](auto&& self, const std::string& name, const Section& s) -> void {
        if (name != "Section W") screens.push_back({name + " menu", s.menuScreen, TextRole::WholeScreen});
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
    EXPECT_STREQ(TheIssue.attributeReset, "\x1b[0;m");
}

void expectItemsAsCatalogued(const std::string& name, const Section& section, const CatalogueUnit& unit) {
    const Catalogue& catalogue = theCatalogue();
    std::vector<const CatalogueItem*> listed;
    for (const CatalogueItem& item : unit.items) listed.push_back(&item);
    int at = 0;
    for (const CatalogueItem* item : listed) {
        if (at == section.itemCount) break;
        const MenuItem& m = section.items[at];
        // A nested menu whose folder is not there yet is left out.
        if (item->kind == ItemKind::SubMenu && m.key != item->key) continue;
        ++at;
        EXPECT_EQ(m.key, item->key) << name;
        EXPECT_EQ(m.kind, item->kind) << name << " item " << m.key;
        if (m.kind == ItemKind::PagedArticle) {
            ASSERT_NE(m.article, nullptr) << name << " item " << m.key;
            EXPECT_EQ(m.article->pageCount, item->pages) << name << " item " << m.key << " " << item->name;
            EXPECT_TRUE(m.article->savable) << name << " item " << m.key;
        }
        if (m.kind == ItemKind::SingleScreen) {
            EXPECT_NE(m.screen, nullptr) << name << " item " << m.key;
        }
        if (m.kind == ItemKind::SubMenu) {
            ASSERT_NE(m.section, nullptr) << name << " item " << m.key;
            EXPECT_EQ(m.section->key, item->key);
            expectItemsAsCatalogued(name + " item " + m.key, *m.section,
                                    catalogue.units[static_cast<std::size_t>(item->unit)]);
        }
    }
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
    for (Direct d : {Direct{'A', TheIssue.announcements}, Direct{'N', TheIssue.kelvarodeNews}}) {
        if (d.article == nullptr) continue; // its folder is not there yet
        const CatalogueUnit* unit = unitWithKey(UnitKind::DirectArticle, d.key);
        ASSERT_NE(unit, nullptr) << d.key;
        EXPECT_EQ(d.article->pageCount, unit->pages) << unit->name;
        EXPECT_FALSE(d.article->savable) << unit->name;
    }
}

TEST(IssueContent, PageOneFindsEachSectionByItsKey) {
    for (int i = 0; i < TheIssue.sectionCount; ++i)
        EXPECT_EQ(findSection(TheIssue, TheIssue.sections[i]->key), TheIssue.sections[i]);
    // A, N, I and Q and the letters without an entry open no Section.
    for (char key = 'A'; key <= 'Z'; ++key)
        if (unitWithKey(UnitKind::Section, key) == nullptr) {
            EXPECT_EQ(findSection(TheIssue, key), nullptr) << key;
        }
}

} // namespace
} // namespace zx
