/*
 * Turns the text of the issue's catalogue into a flat list of units and a table of titles. A
 * single pass takes the lines in order. Those at the left edge become units and indented ones
 * become items of the nearest shallower container, tracked on a stack. The helpers from
 * catalogue_lines split a line, match its form and check its fields, and report through the shared
 * Reader, whose line number must therefore be current. A malformed line is reported and reading
 * goes on, so one run can show several mistakes. Checks that need whole units follow the pass.
 */
#include "tools/catalogue_file.h"

#include <algorithm>
#include <map>
#include <set>

#include "console/cp437.h"
#include "tools/catalogue_lines.h"
#include "tools/did_you_mean.h"

namespace zx {

using namespace catalogue_lines;

// Whatever the catalogue held is discarded first. On failure it keeps the units read so far, so a
// caller should use it only when the result is true.
bool parseCatalogue(const std::string& path, std::string_view content, Catalogue& catalogue,
                    Diagnostics& diagnostics) {
    Reader r{path, {diagnostics}};
    catalogue = Catalogue{};
    // The unit is an index into catalogue.units, not a pointer, because adding a unit can move the
    // vector's elements.
    struct Open {
        int indent;
        int unit;
    };
    std::vector<Open> open; // the containers the next indented line may belong to
    // One table serves units, menu items and the shell's Screens, so a name is unique across the
    // whole catalogue, not just within its menu.
    std::map<std::string, int> nameLines;
    std::map<std::string, int> folderLines;
    bool hasShell = false;

    auto claimName = [&](const Token& t, const std::string& name) {
        // emplace leaves an existing entry alone, so a third use of a name still cites the line of
        // the first.
        auto [it, fresh] = nameLines.emplace(name, r.line);
        if (!fresh) r.error(t.column, name + " is already named on line " + std::to_string(it->second));
        return fresh;
    };
    auto claimFolder = [&](const Token& t, const std::string& folder) {
        auto [it, fresh] = folderLines.emplace(folder, r.line);
        if (!fresh)
            r.error(t.column, "the folder " + folder + " is already used on line " +
                                  std::to_string(it->second));
        return fresh;
    };

    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        // A last line without a newline ends at the end of the content; pos then passes the size
        // and the loop stops.
        if (end == std::string_view::npos) end = content.size();
        std::string_view text = content.substr(pos, end - pos);
        pos = end + 1;
        // Counted before any line can be skipped, so blank and comment lines keep the reported
        // numbers in step with the file.
        ++r.line;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        std::size_t indent = text.find_first_not_of(' ');
        // Skipped before the stack is touched, so a comment at the left edge does not close the
        // section around it. A tab inside a comment is accepted for the same reason.
        if (indent == std::string_view::npos || text[indent] == '#') continue;
        if (text.find('\t') != std::string_view::npos) {
            r.error(static_cast<int>(text.find('\t')) + 1, "a tab: indent with spaces");
            continue;
        }
        std::vector<Token> tokens;
        if (!tokenize(r, text, indent, tokens)) continue;
        const std::string& keyword = tokens[0].key;
        int depth = static_cast<int>(indent);

        if (depth == 0) {
            // Cleared before the line is checked: if it is refused, the indented lines below it
            // are reported too instead of joining the previous section.
            open.clear();
            CatalogueUnit unit;
            unit.line = r.line;
            LineShape s;
            const LineForm* form = lineForm(keyword, LinePlace::Unit);
            if (form == nullptr) {
                // A known item keyword at the left edge is an indentation mistake, so that hint
                // takes precedence over a spelling guess.
                bool item = lineForm(keyword, LinePlace::MenuItem) != nullptr;
                std::string guess = didYouMean(keyword, keywordsAt(LinePlace::Unit));
                r.error(tokens[0].column,
                        "\"" + keyword + "\" cannot begin a line" +
                            (item             ? ": a menu item is indented under its section"
                             : guess.empty() ? ": the lines at the left edge are shell, direct and section"
                                             : guess));
                continue;
            }
            if (!shapeOf(r, tokens, *form, s)) continue;
            if (keyword == "shell") {
                if (hasShell) {
                    r.error(1, "the catalogue has one shell line");
                    continue;
                }
                hasShell = true;
                unit.kind = UnitKind::Shell;
                unit.name = "shell";
                if (!folderOf(r, s.words[0], unit.folder) || !claimFolder(s.words[0], unit.folder)) continue;
            } else {
                bool direct = keyword == "direct";
                unit.kind = direct ? UnitKind::DirectArticle : UnitKind::Section;
                if (!keyOf(r, s.words[0], unit.key) || !nameOf(r, s.words[1], unit.name) ||
                    !folderOf(r, s.words[2], unit.folder) || !titleFits(r, titleToken(tokens), s.title))
                    continue;
                if (unit.key == 'I' || unit.key == 'Q') {
                    r.error(s.words[0].column, std::string("Page One's key ") + unit.key +
                                                   " ends the run and cannot open anything");
                    continue;
                }
                // A clash of keys is reported without leaving the line, so the unit is still added
                // and its own items are still checked.
                for (const CatalogueUnit& other : catalogue.units)
                    if ((other.kind == UnitKind::DirectArticle || other.kind == UnitKind::Section) &&
                        other.key == unit.key)
                        r.error(s.words[0].column, std::string("Page One's key ") + unit.key +
                                                       " already opens " + other.name);
                // Claimed after the other checks, so a line refused by them does not reserve a
                // name and cause a false duplicate later.
                if (!claimName(s.words[1], unit.name) || !claimFolder(s.words[2], unit.folder)) continue;
                unit.pages = s.pages;
                unit.title = s.title;
            }
            catalogue.units.push_back(std::move(unit));
            // A direct article holds no items, so it is not opened and an indented line below it
            // is an error.
            if (catalogue.units.back().kind != UnitKind::DirectArticle)
                open.push_back({0, static_cast<int>(catalogue.units.size()) - 1});
            continue;
        }

        while (!open.empty() && open.back().indent >= depth) open.pop_back();
        // The loop above closes containers at the same or a deeper indent. With a section at 0 and
        // a submenu at 4, a line at 6 belongs to the submenu, while another at 4 closes it and
        // belongs to the section.
        if (open.empty()) {
            r.error(depth + 1, "an indented line belongs under shell, section or submenu");
            continue;
        }
        int owner = open.back().unit;
        UnitKind ownerKind = catalogue.units[static_cast<std::size_t>(owner)].kind;
        CatalogueItem item;
        item.line = r.line;
        LineShape s;
        if (ownerKind == UnitKind::Shell) {
            const LineForm* form = lineForm(keyword, LinePlace::ShellItem);
            if (form == nullptr) {
                r.error(tokens[0].column, "the shell holds Screens only: " +
                                              std::string(lineForm("screen", LinePlace::ShellItem)->shape) +
                                              didYouMean(keyword, keywordsAt(LinePlace::ShellItem)));
                continue;
            }
            if (!shapeOf(r, tokens, *form, s)) continue;
            if (!nameOf(r, s.words[0], item.name)) continue;
            if (std::find(ShellScreenNames.begin(), ShellScreenNames.end(), item.name) ==
                ShellScreenNames.end()) {
                std::string guess = nearestWord(item.name, std::vector<std::string_view>(ShellScreenNames.begin(),
                                                                                         ShellScreenNames.end()));
                r.error(s.words[0].column, "the shell has no Screen called " + item.name +
                                               (guess.empty() ? " (its Screens are TitleScreen, CreditsScreen, "
                                                                "PageOneScreen and the three closing Screens)"
                                                              : ": did you mean \"" + guess + "\"?"));
                continue;
            }
            // The item's key stays 0, which marks a shell Screen when the titles are collected.
            if (!claimName(s.words[0], item.name)) continue;
            item.kind = ItemKind::SingleScreen;
        } else {
            const LineForm* form = lineForm(keyword, LinePlace::MenuItem);
            if (form == nullptr) {
                r.error(tokens[0].column, "a menu item is an article, a screen or a submenu" +
                                              didYouMean(keyword, keywordsAt(LinePlace::MenuItem)));
                continue;
            }
            bool sub = keyword == "submenu";
            if (!shapeOf(r, tokens, *form, s)) continue;
            if (!keyOf(r, s.words[0], item.key) || !nameOf(r, s.words[1], item.name) ||
                !titleFits(r, titleToken(tokens), s.title))
                continue;
            for (const CatalogueItem& other : catalogue.units[static_cast<std::size_t>(owner)].items)
                if (other.key == item.key)
                    r.error(s.words[0].column, std::string("the key ") + item.key +
                                                   " is already taken in this menu by " + other.name);
            if (item.key == 'I' || item.key == 'Q' || item.key == 'R') {
                r.error(s.words[0].column, std::string("the key ") + item.key +
                                               " is the menu's own (I and Q end the run, R goes "
                                               "back) and cannot be an item's key");
                continue;
            }
            if (!claimName(s.words[1], item.name)) continue;
            item.title = s.title;
            item.pages = s.pages;
            if (sub) {
                // A submenu is recorded twice, as an item in its parent's menu and as a unit with
                // items of its own; item.unit and unit.parent link the two.
                CatalogueUnit unit;
                unit.kind = UnitKind::SubMenu;
                unit.name = item.name;
                unit.key = item.key;
                unit.title = item.title;
                unit.line = r.line;
                unit.parent = owner;
                if (!folderOf(r, s.words[2], unit.folder) || !claimFolder(s.words[2], unit.folder)) continue;
                item.kind = ItemKind::SubMenu;
                // The index the new unit is about to get: with three units present it is 3.
                // Nothing may be added to units between here and the push below.
                item.unit = static_cast<int>(catalogue.units.size());
                catalogue.units[static_cast<std::size_t>(owner)].items.push_back(item);
                catalogue.units.push_back(std::move(unit));
                open.push_back({depth, item.unit});
                continue;
            }
            item.kind = keyword == "article" ? ItemKind::PagedArticle : ItemKind::SingleScreen;
        }
        catalogue.units[static_cast<std::size_t>(owner)].items.push_back(std::move(item));
    }
    if (!hasShell && !r.log.failed()) {
        r.line = 0;
        r.error(0, "the catalogue has no shell line");
    }
    for (const CatalogueUnit& unit : catalogue.units) {
        if (unit.kind == UnitKind::Shell) {
            for (const char* name : ShellScreenNames) {
                // Unknown and repeated names were refused during the pass, so with this check an
                // accepted shell holds each required Screen exactly once, in any order.
                bool listed = std::any_of(unit.items.begin(), unit.items.end(),
                                          [&](const CatalogueItem& i) { return i.name == name; });
                if (!listed) r.unitError(unit.line, std::string("the shell's Screens must include ") + name);
            }
        }
        if (unit.kind == UnitKind::Section || unit.kind == UnitKind::SubMenu) {
            if (unit.items.empty()) r.unitError(unit.line, unit.name + " has no menu items");
        }
        // A submenu's name is entered here and again through its parent's item, with the same
        // title both times.
        if (unit.kind != UnitKind::Shell) catalogue.titles[unit.name] = TitleEntry{true, unit.title};
        for (const CatalogueItem& item : unit.items)
            catalogue.titles[item.name] = TitleEntry{item.key != 0, item.title};
    }
    return !r.log.failed();
}

} // namespace zx
