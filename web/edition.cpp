/*
 * Walks the issue once, writing its Screens and Pages to a console whose output is discarded, and
 * records what that console shows as linked web pages. readEdition parses the catalogue first,
 * since the walk takes titles and names from it, and then EditionReader goes from the title Screen
 * to the closing ones. A step writes its text, then page copies the screen, and spots, pop-ups and
 * pictures are added to that copy. The console is shared by all steps and keeps the colours a text
 * leaves, so the order of the writes matters. Links are plain addresses and may name a page
 * recorded later.
 */
#include "web/edition.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/console.h"
#include "console/cp437.h"
#include "console/help_popup.h"
#include "issue/page_layout.h"
#include "reader/save_dialog.h"
#include "reader/text_writer.h"
#include "tools/catalogue_file.h"
#include "tools/menu_keys.h"
#include "web/art_pack.h"

namespace zx {
namespace {

// The console of the run with its keys on a pipe of our own: whenever a
// pop-up waits for its key, the screen it shows is kept and a key given.
struct ConsoleTap {
    // The console reads from keys[0]; the tap writes to keys[1].
    int keys[2] = {-1, -1};
    int sink = -1;
    // The screen at the latest key wait. A caller empties it before showing a pop-up and tests it
    // afterwards.
    std::optional<ScreenModel> waiting;

    ConsoleTap() {
        if (::pipe(keys) != 0) throw std::runtime_error("no pipe for the console's keys");
        sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sink < 0) throw std::runtime_error("cannot open /dev/null");
        KeyWaitSetup setup;
        // The callback holds `this`, so the tap must stay where it is while the console can call
        // it; copying is deleted below.
        setup.onKeyWait = [this] {
            // The screen is copied before the key is given, because the key closes the pop-up. One
            // byte is put in the pipe for each wait, so none is left over for the next.
            waiting = consoleScreen();
            const char key = ' ';
            if (::write(keys[1], &key, 1) != 1) throw std::runtime_error("cannot give the console a key");
        };
        openConsole({keys[0], sink, ConsoleMode::Stream}, setup);
    }
    ~ConsoleTap() {
        for (int fd : {keys[0], keys[1], sink})
            if (fd >= 0) ::close(fd);
    }
    ConsoleTap(const ConsoleTap&) = delete;
    ConsoleTap& operator=(const ConsoleTap&) = delete;
};

// The smallest rectangle holding every cell that differs; the whole screen
// when none does.
Rect changedArea(const ScreenModel& before, const ScreenModel& after) {
    // Starts inside out, so the first differing cell sets all four sides. Differences at row 3,
    // column 10 and row 5, column 4 give left 4, top 3, right 10, bottom 5.
    Rect r{ScreenColumns, ScreenRows, -1, -1};
    for (int row = 0; row < ScreenRows; ++row)
        for (int col = 0; col < ScreenColumns; ++col)
            if (!(before.cells[row][col] == after.cells[row][col])) {
                r.left = std::min(r.left, col);
                r.top = std::min(r.top, row);
                r.right = std::max(r.right, col);
                r.bottom = std::max(r.bottom, row);
            }
    return r.right < 0 ? FullScreen : r;
}

// `page` counts from 0 and the address from 1: folder "news" and page 0 give "news/page-1.html".
std::string pageAddress(const std::string& folder, int page) {
    return folder + "/page-" + std::to_string(page + 1) + ".html";
}

// "a/b/c.html" gives "a/b"; a path without a slash gives an empty string, the top folder, which
// ends the climb in relativeLink.
std::string parentFolder(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The Page with its page prompt's keys: their places on the prompt's row.
void addPromptSpots(WebPage& page) {
    // Must run on a screen copied right after the prompt was written, while the cursor is still on
    // its row.
    const int row = page.screen.cursor.row;
    // With the newline dropped, an offset in the prompt is also a column on the screen.
    const std::string prompt(PagePrompt + 1); // after its newline
    const struct {
        const char* text;
        const char* key;
    } parts[] = {{"<D>Pgdown", "D"}, {"<U>PgUp", "U"}, {"<B>Begin", "B"}, {"<L>Last Page", "L"},
                 {"<ESC>Quit this article", "ESC"}};
    for (const auto& part : parts) {
        auto at = prompt.find(part.text);
        if (at == std::string::npos) continue;
        const int left = static_cast<int>(at);
        const int right = left + static_cast<int>(std::strlen(part.text)) - 1;
        // A part gets a spot only when the cells really show it. "<L>Last Page" is 12 characters
        // long, so from column 70 it would end at 81, past the last column 79, and be left out.
        bool shown = right < ScreenColumns;
        for (int col = left; shown && col <= right; ++col)
            shown = page.screen.cells[row][col].ch == static_cast<unsigned char>(part.text[col - left]);
        if (shown) page.spots.push_back({part.key, row, left, right});
    }
}

bool answers(const WebPage& page, const std::string& key) {
    for (const WebKey& k : page.keys)
        if (k.key == key) return true;
    return false;
}

// Page One shows its keys as a letter between angle brackets, "<E>".
void addPageOneSpots(WebPage& page) {
    for (int row = 0; row < ScreenRows; ++row)
        for (int col = 0; col + 2 < ScreenColumns; ++col) {
            const Cell* c = page.screen.cells[row] + col;
            if (c[0].ch != '<' || c[2].ch != '>' || c[1].ch < 'A' || c[1].ch > 'Z') continue;
            const std::string key(1, static_cast<char>(c[1].ch));
            if (answers(page, key)) page.spots.push_back({key, row, col, col + 2});
        }
}

// The keys a menu Screen shows, where the menu answers them.
void addNamedKeySpots(WebPage& page) {
    for (const NamedKey& named : findNamedKeys(page.screen)) {
        // F1 opens the help pop-up and is not among the page's keys, so it passes without the
        // test.
        if (named.key != "F1" && !answers(page, named.key)) continue;
        const Position at = named.at;
        switch (named.form) {
        case KeyForm::Bracketed:
        case KeyForm::Barred:
            // The position found is the key's own character; the spot takes in the mark on either
            // side of it.
            page.spots.push_back({named.key, at.row, at.col - 1, at.col + 1});
            break;
        case KeyForm::Large:
            // A large letter is three rows by three columns. A spot covers a single row, so it
            // takes three.
            for (int r = 0; r < 3; ++r) page.spots.push_back({named.key, at.row + r, at.col, at.col + 2});
            break;
        case KeyForm::Named:
            // Both ends are included: "ESC" at column 10 covers 10 to 12.
            page.spots.push_back({named.key, at.row, at.col, at.col + static_cast<int>(named.key.size()) - 1});
            break;
        }
    }
}

// Constructing the reader opens the console, through `tap`. The catalogue must be filled before
// read is called, and the issue must outlive the reader, which holds only a reference.
struct EditionReader {
    const IssueCatalogue& issue;
    Catalogue catalogue;
    Edition edition;
    ConsoleTap tap;

    explicit EditionReader(const IssueCatalogue& i) : issue(i) {}

    // The next page: what the console holds now.
    WebPage& page(std::string path, std::string title, WebPageKind kind) {
        WebPage p;
        p.path = std::move(path);
        p.title = std::move(title);
        p.kind = kind;
        p.screen = consoleScreen();
        // The reference returned lasts until the next call: adding a page can move the vector's
        // elements. Code that records further pages in between keeps an index instead.
        edition.pages.push_back(std::move(p));
        return edition.pages.back();
    }

    // The help pop-up over the page as F1 shows it there; the screen is put
    // back as it was when its key comes.
    void addHelp(WebPage& p, HelpKind kind) {
        // Emptied first, so that a screen kept from an earlier wait cannot pass for this pop-up.
        // The page's own screen must already be recorded, as the pop-up's area is what differs
        // from it.
        tap.waiting.reset();
        showHelpPopUp(kind);
        if (!tap.waiting) throw std::runtime_error("the help pop-up did not wait for a key");
        p.help = WebPopUp{"help", changedArea(p.screen, *tap.waiting), *tap.waiting, ""};
    }

    // Works as addHelp does, and stores in `then` the address that goes with the notice; article
    // passes its first Page.
    void addNotice(WebPage& p, const std::string& then) {
        tap.waiting.reset();
        showCannotSave();
        if (!tap.waiting) throw std::runtime_error("the cannot-save notice did not wait for a key");
        p.notice = WebPopUp{"notice", changedArea(p.screen, *tap.waiting), *tap.waiting, then};
    }

    void addPicture(WebPage& p, const std::string& name, const std::string& title, const std::string& file) {
        // `name` is the catalogue name and decides the artist; `file` becomes the address, so
        // "credits" gives "art/credits.ans".
        p.picture = WebPicture{"art/" + file + ".ans", title, artistOf(name)};
    }

    // Kind and key must both match. The pointer leads into `catalogue`, whose units must not
    // change while it is in use; null when there is no such unit.
    const CatalogueUnit* unitOf(UnitKind kind, char key) const {
        for (const CatalogueUnit& u : catalogue.units)
            if (u.kind == kind && u.key == key) return &u;
        return nullptr;
    }

    // Looks in one unit only, so a letter is free to mean something else in another menu.
    const CatalogueItem* itemOf(const CatalogueUnit& unit, char key) const {
        for (const CatalogueItem& item : unit.items)
            if (item.key == key) return &item;
        return nullptr;
    }

    // The save writer's file of the whole Article.
    static std::string savedText(const Article& article) {
        char* buffer = nullptr;
        std::size_t size = 0;
        // writePageText writes to the shared `saveFile`, so it is pointed at a memory stream for
        // this call and set back to null afterwards.
        saveFile = ::open_memstream(&buffer, &size);
        if (saveFile == nullptr) throw std::runtime_error("no memory for an Article's text");
        bool written = true;
        for (int i = 0; i < article.pageCount && written; ++i) written = writePageText(article.pages[i]);
        // Closing comes before the buffer is read: only then are its address and size final. The
        // buffer is ours to free.
        std::fclose(saveFile);
        saveFile = nullptr;
        std::string text(buffer, size);
        std::free(buffer);
        // Thrown only after the stream is closed and the buffer freed, so a failed write leaks
        // neither.
        if (!written) throw std::runtime_error("an Article's text could not be written");
        return text;
    }

    // Reads the Article from its first Page to its last with D. `back` is the
    // page its ESC and its last D lead to; `picture` names the Pages' art.
    void article(const Article& a, const std::string& folder, const std::string& title, const std::string& back,
                 const std::string& pictureName) {
        std::string text;
        std::string textPath;
        if (a.savable) {
            // The last part of the folder: "news/storm" gives "storm". Without a slash, npos + 1
            // wraps to 0 and the whole name is taken.
            const std::string name = folder.substr(folder.rfind('/') + 1);
            text = savedText(a);
            textPath = folder + "/" + name + ".txt";
            edition.files.push_back({textPath, text});
            edition.files.push_back({folder + "/" + name + "-utf8.txt", cp437TextToUtf8(text)});
        }
        for (int i = 0; i < a.pageCount; ++i) {
            // Page and prompt are both written before the screen is copied, so the recorded page
            // shows the two together.
            writeScreen(a.pages[i]);
            writeText(PagePrompt);
            std::string pageTitle = title;
            if (a.pageCount > 1)
                pageTitle += ", Page " + std::to_string(i + 1) + " of " + std::to_string(a.pageCount);
            WebPage& p = page(pageAddress(folder, i), pageTitle, WebPageKind::ArticlePage);
            // In an Article of three Pages, D goes from 1 to 2, from 2 to 3, and from 3 to `back`.
            // U on the first Page stays there.
            const std::string next = i + 1 < a.pageCount ? pageAddress(folder, i + 1) : back;
            const std::string previous = pageAddress(folder, i > 0 ? i - 1 : 0);
            p.keys = {{"D", next},
                      {"PgDn", next},
                      {"U", previous},
                      {"PgUp", previous},
                      {"B", pageAddress(folder, 0)},
                      {"L", pageAddress(folder, a.pageCount - 1)},
                      {"ESC", back}};
            addPromptSpots(p);
            addHelp(p, HelpReading);
            if (a.savable) {
                p.textFile = textPath;
                p.textFileUtf8 = folder + "/" + folder.substr(folder.rfind('/') + 1) + "-utf8.txt";
            } else {
                // An Article that cannot be saved has no text files to offer; its Pages carry the
                // notice instead.
                addNotice(p, pageAddress(folder, 0));
            }
            // The file name comes from the bare title and the Page's number, so each Page has its
            // own: the second Page of "Kelvarode News" is "kelvarode-news-2".
            if (!pictureName.empty())
                addPicture(p, pictureName, pageTitle, addressName(title) + "-" + std::to_string(i + 1));
        }
    }

    // The menu and everything in it, in its order; `back` is where R and ESC
    // lead, `menuPath` the menu's own page.
    void menu(const Section& section, const CatalogueUnit& unit, const std::string& folder, const std::string& back) {
        const std::string menuPath = folder + "/index.html";
        writeScreen(section.menuScreen);
        // An index, not a reference, because the items below record pages of their own. The block
        // that follows ends the life of `p` before they do.
        std::size_t menuIndex = edition.pages.size();
        {
            WebPage& p = page(menuPath, unit.title, WebPageKind::Menu);
            p.keys = {{"R", back}, {"ESC", back}, {"Q", "closing-message.html"}, {"I", "closing-reminder.html"}};
            addPicture(p, unit.name, unit.title, addressName(unit.title));
            addHelp(p, HelpReading);
        }
        for (int i = 0; i < section.itemCount; ++i) {
            const MenuItem& item = section.items[i];
            // The issue's item and its catalogue entry are paired by key. Without an entry there
            // is no title to build an address from, so the walk stops.
            const CatalogueItem* entry = itemOf(unit, item.key);
            if (entry == nullptr) throw std::runtime_error(std::string("no catalogue entry for a menu item ") + item.key);
            const std::string itemFolder = folder + "/" + addressName(entry->title);
            std::string target;
            switch (item.kind) {
            case ItemKind::PagedArticle:
                target = pageAddress(itemFolder, 0);
                writeText("\x1b[2J");
                article(*item.article, itemFolder, entry->title, menuPath, "");
                break;
            case ItemKind::SingleScreen: {
                target = itemFolder + ".html";
                writeScreen(item.screen);
                WebPage& p = page(target, entry->title, WebPageKind::AnyKey);
                p.keys = {{"any", menuPath}};
                addPicture(p, entry->name, entry->title, addressName(entry->title));
                break;
            }
            case ItemKind::SubMenu: {
                target = itemFolder + "/index.html";
                // `unit` is an index into the catalogue's units, and at() throws if it is out of
                // range.
                const CatalogueUnit& sub = catalogue.units.at(static_cast<std::size_t>(entry->unit));
                // The submenu is walked in full before the next item, with this menu's page as the
                // place its R and ESC lead to.
                menu(*item.section, sub, itemFolder, menuPath);
                break;
            }
            }
            edition.pages[menuIndex].keys.push_back({std::string(1, item.key), target});
            // The menu is written again, as on a return from the item, so the next item starts
            // from the colours the menu leaves.
            writeScreen(section.menuScreen);
        }
        // Has to wait until all items are done: keys that the page does not answer yet would get
        // no spot.
        addNamedKeySpots(edition.pages[menuIndex]);
    }

    void anyKeyScreen(Screen screen, const std::string& path, const std::string& title, const std::string& next,
                      const std::string& pictureName, const std::string& file) {
        writeScreen(screen);
        WebPage& p = page(path, title, WebPageKind::AnyKey);
        // One entry under the name "any" stands for whichever key is pressed.
        p.keys = {{"any", next}};
        if (!pictureName.empty()) addPicture(p, pictureName, title, file);
    }

    void read() {
        anyKeyScreen(issue.titleScreen, "index.html", "Zembrowix Magazine", "credits.html", "TitleScreen",
                     "title-screen");
        anyKeyScreen(issue.creditsScreen, "credits.html", "Credits", "page-one.html", "CreditsScreen", "credits");
        writeScreen(issue.pageOneScreen);
        // Kept as an index for the same reason as in menu: every Section and Article below adds
        // pages before Page One's keys are complete.
        const std::size_t pageOne = edition.pages.size();
        {
            WebPage& p = page("page-one.html", "Page One", WebPageKind::PageOne);
            p.keys = {{"Q", "closing-message.html"}, {"I", "closing-reminder.html"}};
            addPicture(p, "PageOneScreen", "Page One", "page-one");
            addHelp(p, HelpPageOne);
        }
        for (int s = 0; s < issue.sectionCount; ++s) {
            const Section& section = *issue.sections[s];
            const CatalogueUnit* unit = unitOf(UnitKind::Section, section.key);
            if (unit == nullptr) throw std::runtime_error(std::string("no catalogue entry for Section ") + section.key);
            const std::string folder = addressName(unit->title);
            edition.pages[pageOne].keys.push_back({std::string(1, section.key), folder + "/index.html"});
            menu(section, *unit, folder, "page-one.html");
            writeScreen(issue.pageOneScreen);
        }
        const struct {
            const Article* article;
            char key;
        } direct[] = {{issue.announcements, 'A'}, {issue.kelvarodeNews, 'N'}};
        for (const auto& d : direct) {
            // An issue may lack either Article; Page One then gets no key for it.
            if (d.article == nullptr) continue;
            const CatalogueUnit* unit = unitOf(UnitKind::DirectArticle, d.key);
            if (unit == nullptr) throw std::runtime_error(std::string("no catalogue entry for Article ") + d.key);
            const std::string folder = addressName(unit->title);
            edition.pages[pageOne].keys.push_back({std::string(1, d.key), pageAddress(folder, 0)});
            // The unit's name is passed on, so these Pages are recorded as pictures; the Articles
            // inside menus pass none.
            article(*d.article, folder, unit->title, "page-one.html", unit->name);
            writeScreen(issue.pageOneScreen);
        }
        // Only now does Page One hold the keys of its Sections and Articles, which the spots are
        // checked against.
        addPageOneSpots(edition.pages[pageOne]);
        anyKeyScreen(issue.closingMessageScreen, "closing-message.html", "Closing Message", "closing-logo.html", "", "");
        anyKeyScreen(issue.closingLogoScreen, "closing-logo.html", "Closing Logo", "closing-reminder.html",
                     "ClosingLogoScreen", "closing-logo");
        anyKeyScreen(issue.closingReminderScreen, "closing-reminder.html", "Closing Reminder", "index.html",
                     "ClosingReminderScreen", "closing-reminder");
    }
};

} // namespace

std::string addressName(const std::string& title) {
    std::string out;
    // Notes that a hyphen is due but writes it only before the next letter or digit, so a run of
    // other characters gives one hyphen and the ends none. An apostrophe vanishes without a gap:
    // "Editor's  Page!" becomes "editors-page".
    bool gap = false;
    for (unsigned char c : title) {
        if (std::isalnum(c) != 0 && c < 0x80) {
            if (gap && !out.empty()) out += '-';
            out += static_cast<char>(std::tolower(c));
            gap = false;
        } else if (c != '\'') {
            gap = true;
        }
    }
    return out;
}

std::string relativeLink(const std::string& from, const std::string& to) {
    std::string base = parentFolder(from);
    std::string up;
    // Climbs from the folder of `from` until that folder also holds `to`. From "a/b/page-1.html"
    // to "a/index.html" it leaves "a/b" once and gives "../index.html". The slash in the
    // comparison keeps folder "art" from matching "article/x.html".
    while (!base.empty() && to.compare(0, base.size() + 1, base + "/") != 0) {
        up += "../";
        base = parentFolder(base);
    }
    return up + (base.empty() ? to : to.substr(base.size() + 1));
}

std::string cp437TextToUtf8(const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        // CP437 has pictures for these two codes as well; they are kept as they are so that the
        // lines still break.
        if (b == '\r' || b == '\n') out += static_cast<char>(b);
        else appendUtf8(out, cp437ToUnicode(b));
    }
    return out;
}

Edition readEdition(const IssueCatalogue& issue, const std::string& catalogueSource) {
    EditionReader reader(issue);
    Diagnostics diagnostics;
    if (!parseCatalogue("catalogue.txt", catalogueSource, reader.catalogue, diagnostics))
        throw std::runtime_error("the issue's catalogue does not read");
    reader.read();
    // A member of a local object is not moved by a plain return; without the move every page and
    // its screens would be copied.
    return std::move(reader.edition);
}

} // namespace zx
