/*
 * Turns one WebPage into a complete HTML document, and supplies the one style sheet and one script
 * that the documents link to. The screen goes out as runs of text, each run in a span whose class
 * names its attribute, and the style sheet defines a class for every possible attribute value.
 * Links carry the rest: the same lookup of a key's target serves the clickable cells and the bar
 * under the screen, and the script finds its keys by reading those links back. The class names,
 * data attributes and element ids written here are therefore a contract between markup, style
 * sheet and script, and have to change together.
 */
#include "web/page_html.h"

#include <cstdio>

#include "console/cp437.h"
#include "console/vga_palette.h"

namespace zx {
namespace {

// Works byte by byte, which suits UTF-8: the bytes of a multi-byte character are all 0x80 or
// above, so none can be taken for one of the four ASCII characters replaced here. The quote is
// included because results also go inside double-quoted attributes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// `pc` indexes the palette unchecked, so it has to be a valid palette entry. The buffer holds
// exactly "#", six hex digits and the closing zero.
std::string hexColour(int pc) {
    const Rgb c = VgaPalette[pc];
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

// Gives 0x1f the class "a1f". cellRows writes these names and styleSheet defines them, both
// through this function, so the two cannot drift apart. Two digits with a leading zero keep the
// name at three characters, all that the buffer has room for.
std::string attrClass(std::uint8_t attr) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "a%02x", attr);
    return buffer;
}

// The first entry wins when a key is listed twice. The pointer points into page.keys, so it holds
// only while that vector is unchanged.
const WebKey* keyOf(const WebPage& page, const std::string& key) {
    for (const WebKey& k : page.keys)
        if (k.key == key) return &k;
    return nullptr;
}

// The link a key of the page is.
std::string keyLink(const WebPage& page, const std::string& key) {
    // F1 leads to no page: its link names the pop-up's element, so the browser can open it through
    // :target and the script through data-pop. It is answered before the lookup because its target
    // is not taken from page.keys.
    if (key == "F1") return "<a data-key=\"F1\" data-pop=\"help\" href=\"#help\">";
    const WebKey* k = keyOf(page, key);
    // An empty string means the page has no such key; cellRows and keyBar both test for it and
    // then write no link.
    if (k == nullptr) return {};
    return "<a data-key=\"" + key + "\" href=\"" + escaped(relativeLink(page.path, k->target)) + "\">";
}

// The rows of cells from `area`: runs of one attribute as spans, the key
// spots as links around their cells.
std::string cellRows(const WebPage& page, const ScreenModel& screen, Rect area, bool withSpots) {
    std::string out;
    for (int row = area.top; row <= area.bottom; ++row) {
        std::string link;
        int linkEnd = -1;
        int attr = -1;
        for (int col = area.left; col <= area.right; ++col) {
            // Spots are looked for only while no link is open, since HTML links cannot nest. A
            // spot that begins inside another's columns is thus passed over, while one that begins
            // in the column after another's end gets its own link.
            if (withSpots && linkEnd < 0) {
                for (const KeySpot& spot : page.spots) {
                    if (spot.row != row || spot.left != col) continue;
                    link = keyLink(page, spot.key);
                    // A spot whose key leads nowhere leaves its cells as plain text, and the
                    // search goes on to any other spot that starts at the same cell.
                    if (link.empty()) continue;
                    if (attr >= 0) out += "</span>";
                    // Forces the next cell to open a new span inside the link, even if its
                    // attribute is the same as that of the cell before.
                    attr = -1;
                    out += link;
                    linkEnd = spot.right;
                    break;
                }
            }
            const Cell c = screen.cells[row][col];
            // An attribute is 0 to 255, so -1 never matches and the first cell of a row or link
            // always opens a span. Cells 07 07 1f give two spans: "a07" with two characters, then
            // "a1f" with one.
            if (c.attr != attr) {
                if (attr >= 0) out += "</span>";
                out += "<span class=" + attrClass(c.attr) + ">";
                attr = c.attr;
            }
            std::string ch;
            appendUtf8(ch, cp437ToUnicode(c.ch));
            // Escaping comes after the conversion to UTF-8, so a "<" or "&" drawn on the screen
            // stays text and does not become markup.
            out += escaped(ch);
            // The link's last column is included, so the link closes after this cell is written. A
            // span is certain to be open here, because the cell itself opened or continued one.
            if (col == linkEnd) {
                out += "</span></a>";
                attr = -1;
                linkEnd = -1;
            }
        }
        if (attr >= 0) out += "</span>";
        // Closes a link whose right edge lies beyond the area, after its span, so the row still
        // ends with its elements balanced.
        if (linkEnd >= 0) out += "</a>";
        out += '\n';
    }
    return out;
}

// Writes a block that the style sheet hides until it is the address's target or the script gives
// it the class "open". Its cells come from the pop-up's own screen and are written without spots,
// since page.spots describes the page underneath.
std::string popUp(const WebPage& page, const WebPopUp& pop) {
    const Rect a = pop.area;
    std::string out = "<div id=\"" + pop.id + "\" class=\"pop\"";
    // The script reads data-then when a key closes the pop-up, and goes there. Without the
    // attribute it stays on the page.
    if (!pop.then.empty()) out += " data-then=\"" + escaped(relativeLink(page.path, pop.then)) + "\"";
    // A column is 1ch wide and a row 1em high in the box, so cell coordinates serve directly as
    // offsets: an area at column 10, row 5 gives "left:10ch;top:5em". This follows the scaling
    // without further arithmetic.
    out += " style=\"left:" + std::to_string(a.left) + "ch;top:" + std::to_string(a.top) + "em\">";
    out += "<pre class=\"cells\">" + cellRows(page, pop.screen, a, false) + "</pre>";
    // Without the script, the pop-up's key is this link.
    const std::string back = pop.then.empty() ? "#" : escaped(relativeLink(page.path, pop.then));
    out += "<a class=\"close\" href=\"" + back + "\">any key</a></div>\n";
    return out;
}

struct KeyLabel {
    const char* key;
    const char* label;
};

// The keys under the screen, for a reader without a keyboard: every key of
// the page, the letters the screen shows included.
std::string keyBar(const WebPage& page) {
    static const KeyLabel articleKeys[] = {
        {"D", "Pgdown"}, {"U", "PgUp"}, {"B", "Begin"}, {"L", "Last Page"}, {"ESC", "Quit this article"},
        {"PgDn", ""},    {"PgUp", ""},
    };
    static const KeyLabel menuKeys[] = {{"R", "Return"}, {"ESC", ""}, {"Q", "Quit"}, {"I", "Instant quit"}};
    std::string out = "<nav class=\"keys\">";
    // Offers a key only if the page has a target for it, so the tables below can list keys that
    // some pages lack. D with the label Pgdown reads "<D>Pgdown".
    auto add = [&](const std::string& key, const std::string& label) {
        const std::string link = keyLink(page, key);
        if (link.empty()) return;
        out += link + "&lt;" + escaped(key) + "&gt;" + escaped(label) + "</a> ";
    };
    switch (page.kind) {
    case WebPageKind::AnyKey: {
        const WebKey* any = keyOf(page, "any");
        if (any != nullptr)
            out += "<a data-key=\"any\" href=\"" + escaped(relativeLink(page.path, any->target)) +
                   "\">any key</a> ";
        break;
    }
    case WebPageKind::ArticlePage:
        for (const KeyLabel& l : articleKeys) add(l.key, l.label);
        break;
    case WebPageKind::PageOne:
    case WebPageKind::Menu:
        for (const WebKey& k : page.keys)
            if (k.key.size() == 1 && k.key != "R" && k.key != "Q" && k.key != "I") add(k.key, "");
        for (const KeyLabel& l : menuKeys) add(l.key, l.label);
        break;
    }
    if (page.help) add("F1", "Help");
    // A text file takes precedence over a notice, so a page gets at most one F2 link here. The
    // `download` attribute also tells the script to click the link instead of loading its target
    // as a page. The UTF-8 link has no data-key, so no key is bound to it.
    if (!page.textFile.empty()) {
        out += "<a data-key=\"F2\" download href=\"" + escaped(relativeLink(page.path, page.textFile)) +
               "\">&lt;F2&gt;Save (CP437)</a> ";
        out += "<a href=\"" + escaped(relativeLink(page.path, page.textFileUtf8)) + "\">UTF-8 text</a> ";
    } else if (page.notice) {
        out += "<a data-key=\"F2\" data-pop=\"notice\" href=\"#notice\">&lt;F2&gt;Save</a> ";
    }
    if (page.picture) {
        out += "<a class=\"ans\" href=\"" + escaped(relativeLink(page.path, page.picture->file)) + "\">" +
               escaped(page.picture->title) + " by " + escaped(page.picture->artist) + ", .ans</a>";
    }
    out += "</nav>\n";
    return out;
}

} // namespace

std::string pageHtml(const WebPage& page) {
    // This prefix goes directly before the shared file names, so it has to be empty or end in a
    // slash.
    const std::string top = relativeLink(page.path, "");
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n";
    // The empty data address as icon keeps browsers from requesting a favicon.
    out += "<title>" + escaped(page.title) + "</title>\n<link rel=\"icon\" href=\"data:,\">\n";
    out += "<link rel=\"stylesheet\" href=\"" + top + StyleSheetFile + "\">\n";
    // The script fetches other pages and replaces only `main.box`, `nav.keys` and the title. Both
    // elements must therefore be on every page, and whatever belongs to one page has to be inside
    // them, as the pop-ups are.
    out += "<script src=\"" + top + ScriptFile + "\" defer></script>\n</head>\n<body>\n<main class=\"box\">";
    out += "<pre class=\"cells screen\"";
    if (page.picture)
        out += " role=\"img\" aria-label=\"" + escaped(page.picture->title + ", by " + page.picture->artist) + "\"";
    out += ">" + cellRows(page, page.screen, FullScreen, true) + "</pre>\n";
    if (page.help) out += popUp(page, *page.help);
    if (page.notice) out += popUp(page, *page.notice);
    out += "</main>\n" + keyBar(page) + "</body></html>\n";
    return out;
}

std::string styleSheet(bool withFont) {
    std::string out = "/* The VGA text screen: 80x25 cells of 8x16 pixels. */\n";
    if (withFont) {
        out += "@font-face{font-family:\"Px IBM VGA8\";src:url(\"";
        out += FontFile;
        out += "\") format(\"truetype\");font-display:block}\n";
    }
    // `--z` is the whole-number scale. The box is 80 columns of 8 pixels, so scale 2 needs 1280
    // pixels and the body's padding of 8 on each side: 1296. Scale 3 needs 1920 + 16 = 1936, and
    // its rule comes later, so it wins where both match. Below 656 pixels the font size is the
    // free width divided by 40, because 80 columns of half an em make 40em.
    out += ":root{--z:1}\n"
           "html,body{margin:0;background:#000;color:#aaa}\n"
           "body{padding:8px}\n"
           ".box{position:relative;width:80ch;font-family:\"Px IBM VGA8\",monospace;"
           "font-size:calc(16px * var(--z));line-height:1em}\n"
           ".cells{margin:0;font:inherit;line-height:1em;white-space:pre;background:#000;"
           "font-kerning:none;font-variant-ligatures:none;letter-spacing:0}\n"
           ".cells span{display:inline-block;height:1em;vertical-align:top}\n"
           ".cells a{color:inherit;text-decoration:none;cursor:pointer}\n"
           ".cells a:hover span,.cells a:focus span{outline:1px dotted #fff;outline-offset:-1px}\n"
           ".pop{display:none;position:absolute;margin:0}\n"
           ".pop.open,.pop:target{display:block}\n"
           ".pop .close{position:absolute;left:-9999px}\n"
           ".keys{margin-top:8px;font:14px/1.6 sans-serif;max-width:640px}\n"
           ".keys a{color:#5ff;margin-right:.6em}\n"
           "@keyframes zxblink{0%{-webkit-text-fill-color:currentColor}50%{-webkit-text-fill-color:transparent}}\n";
    // Whole multiples where the window holds them; a phone gets the screen
    // shrunk to its width.
    out += "@media (min-width:1296px) and (min-height:832px){:root{--z:2}}\n"
           "@media (min-width:1936px) and (min-height:1248px){:root{--z:3}}\n"
           "@media (max-width:655px){.box{font-size:calc((100vw - 16px) / 40)}}\n";
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int attr = 0; attr < 256; ++attr) {
        const auto a = static_cast<std::uint8_t>(attr);
        // With steps(1,end) each keyframe holds until the next, so the character shows for the
        // first half of the period and is transparent for the second. Only the text fill changes;
        // the cell's background stays.
        out += "." + attrClass(a) + "{color:" + hexColour(foregroundOf(a)) + ";background:" +
               hexColour(backgroundOf(a)) + (blinksIn(a) ? ";animation:zxblink " +
                                                               std::to_string(BlinkPeriodMilliseconds) +
                                                               "ms steps(1,end) infinite"
                                                         : "") +
               "}\n";
    }
    return out;
}

// A key press is looked up in upper case among the page's links, then falls back to the "any"
// link, so "d" finds "D". The first link with a given key is kept, which puts those on the screen
// before those in the bar. Presses with Ctrl, Alt or Meta held are left to the browser, and lone
// modifier keys do not count as "any key". While a pop-up is open, other keys only close it.
std::string script() {
    // In the script, `show` pushes the new address before `fetchAhead` reads any link, because
    // relative links resolve against the current address. Fetched pages are kept as promises under
    // their full address, and a failed one is dropped so that it can be tried again.
    return R"js(// The program's keys on every page: each key is a link of the page
// (data-key), so the pages work as plain links without this script. With it,
// a key shows the next page in place (its screen and keys fetched, the
// address changed), as fast as a screen is drawn; the page a key is most
// likely to lead to is fetched ahead. Where fetching is not allowed (from
// the disk) the key follows its link.
(function () {
  "use strict";
  var root = document.documentElement;
  root.dataset.keys = "on";
  var links = {};
  var ahead = {};
  var named = { Escape: "ESC", PageDown: "PgDn", PageUp: "PgUp", F1: "F1", F2: "F2" };
  var alone = { Shift: 1, Control: 1, Alt: 1, AltGraph: 1, Meta: 1, CapsLock: 1, NumLock: 1, ScrollLock: 1 };
  var soft = location.protocol === "http:" || location.protocol === "https:";
  function bind() {
    links = {};
    document.querySelectorAll("a[data-key]").forEach(function (a) {
      if (!links[a.dataset.key]) links[a.dataset.key] = a;
    });
  }
  function page(href) {
    if (!ahead[href]) {
      ahead[href] = fetch(href).then(function (r) {
        if (!r.ok) throw new Error(r.status);
        return r.text();
      });
      ahead[href].catch(function () { delete ahead[href]; });
    }
    return ahead[href];
  }
  function fetchAhead() {
    if (!soft) return;
    ["D", "any"].forEach(function (k) {
      if (links[k] && !links[k].hasAttribute("download")) page(links[k].href).catch(function () {});
    });
  }
  function painted(start) {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        root.dataset.keyToPaint = String(performance.now() - start);
      });
    });
  }
  function show(html, href) {
    var next = new DOMParser().parseFromString(html, "text/html");
    var box = next.querySelector("main.box"), keys = next.querySelector("nav.keys");
    if (!box || !keys) throw new Error("not a page");
    history.pushState(null, "", href);
    document.title = next.title;
    document.querySelector("main.box").replaceWith(document.adoptNode(box));
    document.querySelector("nav.keys").replaceWith(document.adoptNode(keys));
    bind();
    delete root.dataset.leaving;
  }
  function go(href, start) {
    root.dataset.leaving = "1";
    href = new URL(href, location.href).href;
    if (!soft) { location.href = href; return; }
    page(href).then(function (html) {
      show(html, href);
      painted(start);
      fetchAhead();
    }).catch(function () { location.href = href; });
  }
  function openPop() { return document.querySelector(".pop.open, .pop:target"); }
  window.addEventListener("popstate", function () { location.reload(); });
  document.addEventListener("keydown", function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey || alone[e.key]) return;
    var start = performance.now();
    var pop = openPop();
    if (pop) {
      // The pop-up's key only takes it away.
      e.preventDefault();
      pop.classList.remove("open");
      if (pop.dataset.then) { go(pop.dataset.then, start); return; }
      if (location.hash) location.hash = "";
      root.dataset.popClosed = String(Number(root.dataset.popClosed || 0) + 1);
      return;
    }
    var key = named[e.key] || (e.key.length === 1 ? e.key.toUpperCase() : "");
    var a = links[key] || links.any;
    if (!a) return;
    e.preventDefault();
    if (a.dataset.pop) {
      document.getElementById(a.dataset.pop).classList.add("open");
    } else if (a.hasAttribute("download")) {
      a.click();
    } else {
      go(a.href, start);
    }
  });
  bind();
  fetchAhead();
})();
)js";
}

} // namespace zx
