// The web edition as the reader meets it: every Screen of the issue read
// forward through the program's own console, each as the 80x25 cells the
// console holds at that point, with the keys that lead from it and the
// pop-ups F1 and F2 draw over it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "issue/content.h"

namespace zx {

enum class WebPageKind : std::uint8_t {
    AnyKey,      // the opening and closing Screens, a SingleScreen: any key goes on
    PageOne,     // the front page's key table
    Menu,        // a Section's menu
    ArticlePage, // one Page of an Article, its page prompt under it
};

// A key of the page and the page it leads to (a path from the edition's
// top). "any" stands for every key the page does not list.
struct WebKey {
    std::string key; // "A" to "Z", "ESC", "PgDn", "PgUp", "any"
    std::string target;
};

// Cells of the screen that answer a key when clicked: one row, columns from
// `left` to `right`, both included.
struct KeySpot {
    std::string key;
    int row = 0;
    int left = 0;
    int right = 0;
};

// A pop-up over the page: the cells it changes, as the console holds them
// while the pop-up waits for its key, and where its key leads.
struct WebPopUp {
    std::string id;     // "help" or "notice"
    Rect area;          // the cells that differ from the page
    ScreenModel screen; // the whole screen with the pop-up on it
    std::string then;   // where its key leads; empty: the page itself
};

// A picture of the art pack, as its page shows it.
struct WebPicture {
    std::string file;   // the .ans file's path from the edition's top
    std::string title;  // the catalogue's title of the Screen
    std::string artist; // the artist's tag
};

struct WebPage {
    std::string path;  // from the edition's top, "from-the-editors/index.html"
    std::string title; // the Screen's name
    WebPageKind kind = WebPageKind::AnyKey;
    ScreenModel screen;
    std::vector<WebKey> keys;
    std::vector<KeySpot> spots;
    std::optional<WebPopUp> help;
    std::optional<WebPopUp> notice; // F2 in an Article that cannot be saved
    // F2 in an Article that can be saved: the save writer's file, CP437 with
    // CR LF, and the same text in UTF-8.
    std::string textFile;
    std::string textFileUtf8;
    std::optional<WebPicture> picture;
};

// A file of the edition besides its pages: a saved Article's text.
struct WebFile {
    std::string path;
    std::string bytes;
};

struct Edition {
    std::vector<WebPage> pages; // in reading order, the Title Screen first
    std::vector<WebFile> files;
};

// Reads the issue forward through the console, from the Title Screen
// through every Section, every Page and every SingleScreen, to the closing
// Screens. `catalogueSource` is the text of the issue's catalogue, which
// names the Sections, Articles and Screens.
Edition readEdition(const IssueCatalogue& issue, const std::string& catalogueSource);

// "From the Editors' Desk" -> "from-the-editors-desk".
std::string addressName(const std::string& title);

// The path from the page at `from` to `to`, both from the edition's top:
// "../index.html".
std::string relativeLink(const std::string& from, const std::string& to);

// The UTF-8 text of CP437 bytes, each byte the character the screen shows
// for it (line ends kept as they are).
std::string cp437TextToUtf8(const std::string& bytes);

} // namespace zx
