#include "tools/compile/issue_compiler.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "tools/did_you_mean.h"
#include "tools/menu_keys.h"
#include "tools/compile/screen_endings.h"
#include "tools/source_file.h"

namespace zx {
namespace {

namespace fs = std::filesystem;

int lineCount(const std::string& content) {
    int lines = static_cast<int>(std::count(content.begin(), content.end(), '\n'));
    if (!content.empty() && content.back() != '\n') ++lines;
    return std::max(lines, 1);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The .zx files directly in a folder, by name.
std::set<std::string> sourcesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".zx")
            names.insert(entry.path().filename().string());
    }
    return names;
}

struct IssueReader {
    CompiledIssue& issue;
    DiagnosticLog log;
    Completeness completeness;

    void error(const std::string& file, SourceSpot spot, std::string message) {
        log.error(file, spot, std::move(message));
    }

    // Something the catalogue lists is not written yet: while the issue is
    // being written it is left out, with one line that says so; a complete
    // issue must have it.
    void notWrittenYet(int catalogueLine, const std::string& message) {
        if (completeness == Completeness::Complete) {
            error(issue.cataloguePath, {catalogueLine, 1}, message + " (the complete issue needs it)");
            return;
        }
        log.warn(issue.cataloguePath, {catalogueLine, 1}, message);
    }

    std::string catalogueSpot(int line) const {
        return issue.cataloguePath + ":" + std::to_string(line);
    }

    // Compiles one source and checks its number of texts: one for a Screen,
    // the catalogue's page count for an Article.
    void compile(const CatalogueUnit& unit, const std::string& folder, const std::string& fileName,
                 const std::string& name, TextRole role, int expectedTexts, int catalogueLine,
                 CompiledSource& out) {
        out.path = joinPath(folder, fileName);
        out.name = name;
        out.role = role;
        std::string content;
        std::error_code ec;
        bool exists = fs::exists(out.path, ec);
        if (!exists && unit.kind != UnitKind::Shell) {
            out.written = false;
            notWrittenYet(catalogueLine, name + " is left out of the issue until " + out.path +
                                             " is written; its key does nothing");
            return;
        }
        if (!readWholeFile(out.path, content)) {
            out.written = false;
            error(out.path, {1, 1},
                  (exists ? "cannot read the file, which " : "the file is missing, but ") +
                      catalogueSpot(catalogueLine) + " names " + name + " in " +
                      (unit.kind == UnitKind::Shell ? std::string("the shell") : unit.name));
            return;
        }
        compileSourceFile(out.path, content, role, issue.catalogue.titles, out.texts, log.diagnostics);
        int count = static_cast<int>(out.texts.size());
        if (count == expectedTexts) return;
        bool article = role == TextRole::ArticlePage;
        std::string what = article ? name + " has " + std::to_string(count) +
                                         (count == 1 ? " Page" : " Pages") + ", but " +
                                         catalogueSpot(catalogueLine) + " gives it pages=" +
                                         std::to_string(expectedTexts)
                                   : name + " is a Screen: its file holds exactly one text, not " +
                                         std::to_string(count);
        if (count > expectedTexts)
            error(out.path, out.texts[static_cast<std::size_t>(expectedTexts)].header, what);
        else
            error(out.path, {lineCount(content), 1}, what);
    }

    // A menu Screen names each of its items' letters and R, and no other key:
    // a letter it shows that the menu does not take, or a key it leaves out,
    // is a reader pressing a key that does nothing, or never finding one.
    void checkMenuKeys(const CatalogueUnit& unit, const CompiledSource& menu) {
        if (menu.texts.size() != 1) return;
        const CompiledText& text = menu.texts[0];
        ScreenModel screen;
        std::vector<long> sources = cellSources(text.bytes, screen);
        auto spotOf = [&](Position at) {
            long i = sources[static_cast<std::size_t>(at.row * ScreenColumns + at.col)];
            return i < 0 || static_cast<std::size_t>(i) >= text.spots.size() ? text.header
                                                                             : text.spots[static_cast<std::size_t>(i)];
        };
        std::string keys;
        for (const CatalogueItem& item : unit.items) keys += item.key;
        std::string offered;
        for (char k : keys) offered += std::string(offered.empty() ? "" : ", ") + k;
        offered += " and R";
        std::set<std::string> named;
        for (const NamedKey& k : findNamedKeys(screen)) {
            std::string where = k.form == KeyForm::Large ? "the large letter " + k.key
                                : k.form == KeyForm::Named ? "the key name " + k.key
                                                           : "the key " + k.key;
            if (k.form == KeyForm::Named || k.key == "I" || k.key == "Q") {
                error(menu.path, spotOf(k.at),
                      unit.name + "'s menu shows " + where + ": a menu Screen names its items' letters (" +
                          offered + ") and no other key; ESC, I, Q and F1 work without being shown");
                continue;
            }
            if (k.key != "R" && keys.find(k.key[0]) == std::string::npos) {
                error(menu.path, spotOf(k.at),
                      unit.name + "'s menu shows " + where + ", but the menu has no item " + k.key +
                          ": its keys are " + offered);
                continue;
            }
            if (!k.colouredApart)
                error(menu.path, spotOf(k.at),
                      "the letter " + k.key + " has the colour of its marks: give it a colour of its own");
            named.insert(k.key);
        }
        for (const CatalogueItem& item : unit.items)
            if (named.count(std::string(1, item.key)) == 0)
                error(menu.path, text.header,
                      unit.name + "'s menu does not show the key " + item.key + " of " + item.name +
                          ": show it as [" + item.key + "], as ≡" + item.key + "≡ or as a large letter");
        if (named.count("R") == 0)
            error(menu.path, text.header,
                  unit.name + "'s menu does not show R, the key that goes back: show it as [R], as ≡R≡ or "
                              "as a large letter");
    }

    // A Screen that a key wait follows leaves the cursor where that wait
    // needs it.
    void checkEnding(const CompiledSource& source, ScreenEnding ending, const std::string& what) {
        if (!source.written || source.texts.size() != 1 || ending == ScreenEnding::Free) return;
        const CompiledText& text = source.texts[0];
        EndingProblem p = findEndingProblem(text.bytes, ending, what);
        if (p.found) error(source.path, p.offset < text.spots.size() ? text.spots[p.offset] : text.header, p.message);
    }

    void compileUnit(std::size_t index, const std::string& issueDir) {
        const CatalogueUnit& unit = issue.catalogue.units[index];
        CompiledUnit& out = issue.units[index];
        out.folderPath = joinPath(issueDir, unit.folder);
        std::error_code ec;
        out.present = fs::is_directory(out.folderPath, ec);
        if (!out.present) {
            if (unit.kind == UnitKind::Shell)
                error(issue.cataloguePath, {unit.line, 1},
                      "the shell's folder " + out.folderPath + " does not exist");
            else
                notWrittenYet(unit.line, unit.name + " is left out of the issue: its folder " +
                                             out.folderPath + " does not exist yet");
            return;
        }
        std::set<std::string> expected;
        bool menu = unit.kind == UnitKind::Section || unit.kind == UnitKind::SubMenu;
        if (menu) {
            // Without its menu Screen a Section cannot be shown: the whole
            // unit waits for it, but its other sources are still checked.
            expected.insert(MenuSourceName);
            const std::size_t menuMessages = log.mark();
            compile(unit, out.folderPath, MenuSourceName, unit.name + " menu", TextRole::WholeScreen, 1,
                    unit.line, out.menu);
            if (!out.menu.written) out.present = false;
            else if (!log.failedSince(menuMessages)) {
                checkMenuKeys(unit, out.menu);
                checkEnding(out.menu, menuEnding(unit), unit.name + "'s menu Screen");
            }
        }
        if (unit.kind == UnitKind::DirectArticle) {
            if (unit.key != 'A' && unit.key != 'N')
                error(issue.cataloguePath, {unit.line, 1},
                      std::string("Page One opens its two Articles with A and N, not ") + unit.key);
            CatalogueItem self;
            self.name = unit.name;
            self.kind = ItemKind::PagedArticle;
            out.items.resize(1);
            expected.insert(sourceFileName(self));
            compile(unit, out.folderPath, sourceFileName(self), unit.name, TextRole::ArticlePage, unit.pages,
                    unit.line, out.items[0]);
            if (!out.items[0].written) out.present = false;
        }
        for (const CatalogueItem& item : unit.items) {
            out.items.emplace_back();
            if (item.kind == ItemKind::SubMenu) continue; // a unit of its own
            bool article = item.kind == ItemKind::PagedArticle;
            expected.insert(sourceFileName(item));
            compile(unit, out.folderPath, sourceFileName(item), item.name,
                    article ? TextRole::ArticlePage : TextRole::WholeScreen, article ? item.pages : 1, item.line,
                    out.items.back());
        }
        std::vector<std::string_view> expectedNames(expected.begin(), expected.end());
        for (const std::string& found : sourcesIn(out.folderPath)) {
            if (expected.count(found) == 0) {
                std::string guess = nearestWord(found, expectedNames);
                error(joinPath(out.folderPath, found), {1, 1},
                      "this file is not part of the issue: " + issue.cataloguePath + " names no " +
                          found.substr(0, found.size() - 3) + " in " +
                          (unit.kind == UnitKind::Shell ? std::string("the shell") : unit.name) +
                          (guess.empty() ? " (a menu Screen is menu.zx, every other file is named after its "
                                           "Screen or Article)"
                                         : ": did you mean " + guess + "?"));
            }
        }
    }

    // A folder with sources that no unit of the catalogue claims is a typing
    // mistake in a folder name, or a unit the catalogue forgot.
    void checkStrayFolders(const std::string& issueDir) {
        std::set<std::string> folders;
        for (const CatalogueUnit& unit : issue.catalogue.units) folders.insert(unit.folder);
        std::error_code ec;
        std::vector<std::string> stray;
        for (const fs::directory_entry& entry : fs::directory_iterator(issueDir, ec)) {
            if (!entry.is_directory(ec)) continue;
            std::string name = entry.path().filename().string();
            if (folders.count(name) == 0 && name != TemplatesFolderName && !sourcesIn(entry.path().string()).empty())
                stray.push_back(name);
        }
        std::sort(stray.begin(), stray.end());
        for (const std::string& name : stray)
            error(joinPath(joinPath(issueDir, name), *sourcesIn(joinPath(issueDir, name)).begin()),
                  {1, 1},
                  "the folder " + name + " is not a unit of " + issue.cataloguePath +
                      ": name it there (shell, direct, section or submenu) or move the file");
    }
};

} // namespace

std::string sourceFileName(const CatalogueItem& item) { return item.name + ".zx"; }

bool compileIssue(const std::string& cataloguePath, const std::string& issueDir,
                  CompiledIssue& issue, Diagnostics& diagnostics, Completeness completeness) {
    issue = CompiledIssue{};
    issue.cataloguePath = cataloguePath;
    IssueReader r{issue, {diagnostics}, completeness};
    std::string content;
    if (!readWholeFile(cataloguePath, content)) {
        r.error(cataloguePath, {1, 1}, "cannot read the catalogue");
        return false;
    }
    if (!parseCatalogue(cataloguePath, content, issue.catalogue, diagnostics)) return false;
    issue.units.resize(issue.catalogue.units.size());
    for (std::size_t i = 0; i < issue.catalogue.units.size(); ++i) r.compileUnit(i, issueDir);
    r.checkStrayFolders(issueDir);
    return !r.log.failed();
}

} // namespace zx
