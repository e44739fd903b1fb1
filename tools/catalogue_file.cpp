#include "tools/catalogue_file.h"

#include <algorithm>
#include <map>
#include <set>

#include "console/cp437.h"
#include "tools/did_you_mean.h"

namespace zx {
namespace {

struct Token {
    std::string key;   // before "=", or the whole word
    std::string value; // after "=", quotes removed
    bool hasValue = false;
    int column = 0;
};

struct Reader {
    const std::string& path;
    Diagnostics& diagnostics;
    bool failed = false;
    int line = 0;

    void error(int column, std::string message) {
        diagnostics.push_back({path, {line, column}, std::move(message)});
        failed = true;
    }
};

// Words separated by blanks; a value may be quoted: title="Two words".
bool tokenize(Reader& r, std::string_view text, std::size_t from, std::vector<Token>& out) {
    std::size_t i = from;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        Token t;
        t.column = static_cast<int>(i) + 1;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '=') ++i;
        t.key = std::string(text.substr(start, i - start));
        if (i < text.size() && text[i] == '=') {
            t.hasValue = true;
            ++i;
            if (i < text.size() && text[i] == '"') {
                std::size_t close = text.find('"', i + 1);
                if (close == std::string_view::npos) {
                    r.error(static_cast<int>(i) + 1, "the quoted value has no closing \"");
                    return false;
                }
                t.value = std::string(text.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                std::size_t vs = i;
                while (i < text.size() && text[i] != ' ') ++i;
                t.value = std::string(text.substr(vs, i - vs));
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool validName(const std::string& s) {
    if (s.empty() || !(s[0] >= 'A' && s[0] <= 'Z')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

bool validFolder(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The positional words and the key=value settings of one line, checked
// against what the line's keyword takes.
struct LineShape {
    std::vector<Token> words;
    int pages = 0;
    bool hasPages = false;
    std::string title;
    bool hasTitle = false;
};

bool shapeOf(Reader& r, const std::vector<Token>& tokens, std::size_t wordCount, bool wantsPages,
             bool wantsTitle, const char* form, LineShape& shape) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!t.hasValue) {
            shape.words.push_back(t);
            continue;
        }
        if (t.key == "pages" && wantsPages) {
            bool digits = !t.value.empty() && t.value.size() <= 5 &&
                          std::all_of(t.value.begin(), t.value.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
            int n = digits ? std::stoi(t.value) : 0;
            if (n < 1 || n > 32767) {
                r.error(t.column, "pages= takes a number from 1 to 32767");
                return false;
            }
            shape.pages = n;
            shape.hasPages = true;
        } else if (t.key == "title" && wantsTitle) {
            shape.title = t.value;
            shape.hasTitle = true;
        } else {
            std::vector<std::string_view> settings;
            if (wantsPages) settings.push_back("pages");
            if (wantsTitle) settings.push_back("title");
            std::string guess = nearestWord(t.key, settings);
            r.error(t.column, "\"" + t.key + "=\" does not belong here" +
                                  (guess.empty() ? ": the line is " + std::string(form)
                                                 : ": did you mean \"" + guess + "=\"?"));
            return false;
        }
    }
    if (shape.words.size() != wordCount || (wantsPages && !shape.hasPages) ||
        (wantsTitle && !shape.hasTitle)) {
        r.error(tokens[0].column, std::string("the line is ") + form);
        return false;
    }
    return true;
}

bool keyOf(Reader& r, const Token& t, char& key) {
    if (t.key.size() != 1 || t.key[0] < 'A' || t.key[0] > 'Z') {
        r.error(t.column, "a key is one upper-case letter, not \"" + t.key + "\"");
        return false;
    }
    key = t.key[0];
    return true;
}

bool nameOf(Reader& r, const Token& t, std::string& name) {
    if (!validName(t.key)) {
        r.error(t.column, "\"" + t.key + "\" is not a name: letters and digits, beginning "
                                         "with an upper-case letter");
        return false;
    }
    name = t.key;
    return true;
}

bool folderOf(Reader& r, const Token& t, std::string& folder) {
    if (!validFolder(t.key)) {
        r.error(t.column, "\"" + t.key + "\" is not a folder name: lower-case letters, digits and _");
        return false;
    }
    folder = t.key;
    return true;
}

bool titleFits(Reader& r, const Token& at, const std::string& title) {
    auto p = reinterpret_cast<const unsigned char*>(title.data());
    auto e = p + title.size();
    while (p < e) {
        char32_t c = 0;
        int n = decodeUtf8(p, e, &c);
        if (n <= 0) {
            r.error(at.column, "the title is not valid UTF-8");
            return false;
        }
        int b = unicodeToCp437(c);
        if (b < 0x20 || b == 0x7F || b == 0xFF) {
            std::string ch;
            appendUtf8(ch, c);
            r.error(at.column, "the title's character \"" + ch + "\" cannot be shown in a text");
            return false;
        }
        p += n;
    }
    if (title.empty()) {
        r.error(at.column, "a title may not be empty");
        return false;
    }
    return true;
}

const Token& titleToken(const std::vector<Token>& tokens) {
    for (const Token& t : tokens)
        if (t.key == "title") return t;
    return tokens[0];
}

} // namespace

bool parseCatalogue(const std::string& path, std::string_view content, Catalogue& catalogue,
                    Diagnostics& diagnostics) {
    Reader r{path, diagnostics};
    catalogue = Catalogue{};
    struct Open {
        int indent;
        int unit;
    };
    std::vector<Open> open; // the containers the next indented line may belong to
    std::map<std::string, int> nameLines;
    std::map<std::string, int> folderLines;
    bool hasShell = false;

    auto claimName = [&](const Token& t, const std::string& name) {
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
        if (end == std::string_view::npos) end = content.size();
        std::string_view text = content.substr(pos, end - pos);
        pos = end + 1;
        ++r.line;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        std::size_t indent = text.find_first_not_of(' ');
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
            open.clear();
            CatalogueUnit unit;
            unit.line = r.line;
            LineShape s;
            if (keyword == "shell") {
                if (!shapeOf(r, tokens, 1, false, false, "shell <folder>", s)) continue;
                if (hasShell) {
                    r.error(1, "the catalogue has one shell line");
                    continue;
                }
                hasShell = true;
                unit.kind = UnitKind::Shell;
                unit.name = "shell";
                if (!folderOf(r, s.words[0], unit.folder) || !claimFolder(s.words[0], unit.folder)) continue;
            } else if (keyword == "direct" || keyword == "section") {
                bool direct = keyword == "direct";
                const char* form = direct ? "direct <key> <Name> <folder> pages=<n> title=\"...\""
                                          : "section <key> <Name> <folder> title=\"...\"";
                if (!shapeOf(r, tokens, 3, direct, true, form, s)) continue;
                unit.kind = direct ? UnitKind::DirectArticle : UnitKind::Section;
                if (!keyOf(r, s.words[0], unit.key) || !nameOf(r, s.words[1], unit.name) ||
                    !folderOf(r, s.words[2], unit.folder) || !titleFits(r, titleToken(tokens), s.title))
                    continue;
                if (unit.key == 'I' || unit.key == 'Q') {
                    r.error(s.words[0].column, std::string("Page One's key ") + unit.key +
                                                   " ends the run and cannot open anything");
                    continue;
                }
                for (const CatalogueUnit& other : catalogue.units)
                    if ((other.kind == UnitKind::DirectArticle || other.kind == UnitKind::Section) &&
                        other.key == unit.key)
                        r.error(s.words[0].column, std::string("Page One's key ") + unit.key +
                                                       " already opens " + other.name);
                if (!claimName(s.words[1], unit.name) || !claimFolder(s.words[2], unit.folder)) continue;
                unit.pages = s.pages;
                unit.title = s.title;
            } else {
                bool item = keyword == "article" || keyword == "screen" || keyword == "submenu";
                std::string guess = didYouMean(keyword, {"shell", "direct", "section"});
                r.error(tokens[0].column,
                        "\"" + keyword + "\" cannot begin a line" +
                            (item             ? ": a menu item is indented under its section"
                             : guess.empty() ? ": the lines at the left edge are shell, direct and section"
                                             : guess));
                continue;
            }
            catalogue.units.push_back(std::move(unit));
            if (catalogue.units.back().kind != UnitKind::DirectArticle)
                open.push_back({0, static_cast<int>(catalogue.units.size()) - 1});
            continue;
        }

        while (!open.empty() && open.back().indent >= depth) open.pop_back();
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
            if (keyword != "screen" || !shapeOf(r, tokens, 1, false, false, "screen <Name>", s)) {
                if (keyword != "screen")
                    r.error(tokens[0].column, "the shell holds Screens only: screen <Name>" +
                                                  didYouMean(keyword, {"screen"}));
                continue;
            }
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
            if (!claimName(s.words[0], item.name)) continue;
            item.kind = ItemKind::SingleScreen;
        } else {
            const char* form = keyword == "article" ? "article <key> <Name> pages=<n> title=\"...\""
                               : keyword == "screen" ? "screen <key> <Name> title=\"...\""
                                                     : "submenu <key> <Name> <folder> title=\"...\"";
            if (keyword != "article" && keyword != "screen" && keyword != "submenu") {
                r.error(tokens[0].column, "a menu item is an article, a screen or a submenu" +
                                              didYouMean(keyword, {"article", "screen", "submenu"}));
                continue;
            }
            bool sub = keyword == "submenu";
            if (!shapeOf(r, tokens, sub ? 3 : 2, keyword == "article", true, form, s)) continue;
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
                CatalogueUnit unit;
                unit.kind = UnitKind::SubMenu;
                unit.name = item.name;
                unit.key = item.key;
                unit.title = item.title;
                unit.line = r.line;
                unit.parent = owner;
                if (!folderOf(r, s.words[2], unit.folder) || !claimFolder(s.words[2], unit.folder)) continue;
                item.kind = ItemKind::SubMenu;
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
    if (!hasShell && !r.failed) {
        r.line = 0;
        r.error(0, "the catalogue has no shell line");
    }
    for (const CatalogueUnit& unit : catalogue.units) {
        if (unit.kind == UnitKind::Shell) {
            for (const char* name : ShellScreenNames) {
                bool listed = std::any_of(unit.items.begin(), unit.items.end(),
                                          [&](const CatalogueItem& i) { return i.name == name; });
                if (!listed) {
                    diagnostics.push_back({path, {unit.line, 1},
                                           std::string("the shell's Screens must include ") + name});
                    r.failed = true;
                }
            }
        }
        if (unit.kind == UnitKind::Section || unit.kind == UnitKind::SubMenu) {
            if (unit.items.empty()) {
                diagnostics.push_back({path, {unit.line, 1}, unit.name + " has no menu items"});
                r.failed = true;
            }
        }
        if (unit.kind != UnitKind::Shell) catalogue.titles[unit.name] = TitleEntry{true, unit.title};
        for (const CatalogueItem& item : unit.items)
            catalogue.titles[item.name] = TitleEntry{item.key != 0, item.title};
    }
    return !r.failed;
}

} // namespace zx
