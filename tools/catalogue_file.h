// issue/catalogue.txt: the structure of the issue (its units, their menu
// items, page counts and titles), read as the content compiler needs it.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "issue/content.h"
#include "tools/content_text.h"

namespace zx {

enum class UnitKind : std::uint8_t {
    Shell,         // the opening, Page One and closing Screens
    DirectArticle, // an Article that Page One opens
    Section,       // a Section that Page One opens
    SubMenu,       // a nested Section, opened from its parent's menu
};

struct CatalogueItem {
    char key = 0; // 0 for the shell's Screens
    ItemKind kind = ItemKind::SingleScreen;
    std::string name;
    int pages = 0; // PagedArticle
    std::string title;
    int line = 0;
    int unit = -1; // SubMenu: the index of its own unit
};

struct CatalogueUnit {
    UnitKind kind = UnitKind::Shell;
    std::string name; // "shell" for the shell
    std::string folder;
    char key = 0;
    int pages = 0; // DirectArticle
    std::string title;
    int line = 0;
    int parent = -1; // SubMenu: the unit whose menu opens it
    std::vector<CatalogueItem> items;
};

struct Catalogue {
    std::vector<CatalogueUnit> units; // in the catalogue's order
    TitleTable titles;
};

// The shell's Screens, each with its own place in the issue.
inline constexpr std::array<const char*, 6> ShellScreenNames = {
    "TitleScreen",          "CreditsScreen",     "PageOneScreen",
    "ClosingMessageScreen", "ClosingLogoScreen", "ClosingReminderScreen",
};

// The folder under issue/ that holds the authors' templates, with a
// catalogue of their own: not a unit of the issue.
inline constexpr const char* TemplatesFolderName = "templates";

// Reads the catalogue; false, with diagnostics, when it is malformed.
bool parseCatalogue(const std::string& path, std::string_view content, Catalogue& catalogue,
                    Diagnostics& diagnostics);

// The name a Section's menu Screen has in the generated code.
inline std::string menuScreenName(const CatalogueUnit& unit) { return unit.name + "MenuScreen"; }

} // namespace zx
