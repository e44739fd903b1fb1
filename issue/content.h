// The shapes of the issue's content: constant texts and the tables that hold
// them. Every text is a NUL-terminated CP437 string with ANSI sequences,
// stored once in the program and referred to, never copied.
#pragma once
#include <cstdint>

namespace zx {

// One screenful: begins with "\e[2J", written whole and followed by a newline.
using Screen = const char*;
// A Screen that is one screenful of an Article.
using Page = const char*;

struct Article {
    const Page* pages;     // Page i at index i
    std::int16_t pageCount; // at least 1
    bool savable;          // F2 offers the save dialog (true) or the cannot-save notice
};

enum class ItemKind : std::uint8_t {
    PagedArticle, // read with the pager
    SingleScreen, // shown until one key
    SubMenu,      // a nested Section, run by the same menu loop
};

struct Section;

struct MenuItem {
    char key; // one upper-case ASCII letter; its lower case selects it too
    ItemKind kind;
    const Article* article; // PagedArticle
    Screen screen;          // SingleScreen
    const Section* section; // SubMenu
};

struct Section {
    char key; // on Page One; the nested menu's key is that of its item
    Screen menuScreen;
    const MenuItem* items; // in menu order
    int itemCount;
};

struct IssueCatalogue {
    Screen titleScreen;
    Screen creditsScreen;
    Screen pageOneScreen;
    const Section* const* sections; // the Sections that Page One opens
    int sectionCount;
    const Article* announcements; // opened by A on Page One, not savable
    const Article* kelvarodeNews; // opened by N on Page One, not savable
    Screen closingMessageScreen;
    Screen closingLogoScreen;
    Screen closingReminderScreen;
    Screen attributeReset; // "\e[0;m"
};

// The one issue this program carries; built from the content sources.
extern const IssueCatalogue TheIssue;

// The Section that Page One opens with this upper-case key, or nullptr.
const Section* findSection(const IssueCatalogue& issue, char key);

} // namespace zx
