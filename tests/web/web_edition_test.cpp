// The web edition as the generator builds it: every Screen of the issue a
// page with a place of its own, every key leading to a page that exists, the
// pages' text the screen's cells in reading order, the art pack's files read
// back by the importer as the same cells with their SAUCE record, and the
// output folder refused or replaced as it should be.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "console/cp437.h"
#include "issue/content.h"
#include "tests/terminal/test_process.h"
#include "tools/editor_picture.h"
#include "web/art_pack.h"
#include "web/edition.h"
#include "web/page_html.h"
#include "web/site.h"

namespace zx {
extern const char* const IssueCatalogueSource;
}

namespace zx::testing {
namespace {

namespace fs = std::filesystem;

const Edition& theEdition() {
    static const Edition edition = readEdition(TheIssue, IssueCatalogueSource);
    return edition;
}

// Every Screen a reader meets: the opening and closing Screens, Page One,
// each menu, Page and SingleScreen.
int screensOfIssue() {
    int count = 6;
    std::function<void(const Section&)> menu = [&](const Section& s) {
        ++count;
        for (int i = 0; i < s.itemCount; ++i) {
            const MenuItem& item = s.items[i];
            if (item.kind == ItemKind::PagedArticle) count += item.article->pageCount;
            if (item.kind == ItemKind::SingleScreen) ++count;
            if (item.kind == ItemKind::SubMenu) menu(*item.section);
        }
    };
    for (int s = 0; s < TheIssue.sectionCount; ++s) menu(*TheIssue.sections[s]);
    count += TheIssue.announcements->pageCount + TheIssue.kelvarodeNews->pageCount;
    return count;
}

TEST(WebEdition, EveryScreenIsAPageAndEveryKeyLeadsToOne) {
    const Edition& e = theEdition();
    EXPECT_EQ(static_cast<int>(e.pages.size()), screensOfIssue());
    ASSERT_FALSE(e.pages.empty());
    EXPECT_EQ(e.pages.front().path, "index.html");
    std::set<std::string> paths, files;
    for (const WebPage& p : e.pages) EXPECT_TRUE(paths.insert(p.path).second) << "two pages at " << p.path;
    for (const WebFile& f : e.files) files.insert(f.path);
    for (const WebPage& p : e.pages) {
        EXPECT_FALSE(p.keys.empty()) << p.path;
        for (const WebKey& k : p.keys) EXPECT_TRUE(paths.count(k.target)) << p.path << " " << k.key << " -> " << k.target;
        for (const KeySpot& s : p.spots) {
            bool answered = s.key == "F1";
            for (const WebKey& k : p.keys) answered = answered || k.key == s.key;
            EXPECT_TRUE(answered) << p.path << " shows a link for " << s.key << ", which the page does not take";
        }
        if (!p.textFile.empty()) {
            EXPECT_TRUE(files.count(p.textFile)) << p.path;
            EXPECT_TRUE(files.count(p.textFileUtf8)) << p.path;
        }
        if (p.kind == WebPageKind::ArticlePage) {
            EXPECT_NE(p.textFile.empty(), !p.notice.has_value()) << p.path;
        }
        EXPECT_TRUE(p.help || p.kind == WebPageKind::AnyKey) << p.path << " has no help";
    }
}

// Page One and every menu link each letter they answer from the screen
// itself, and every Page its page prompt.
TEST(WebEdition, TheKeysOnTheScreenAreLinks) {
    for (const WebPage& p : theEdition().pages) {
        std::set<std::string> linked;
        for (const KeySpot& s : p.spots) linked.insert(s.key);
        if (p.kind == WebPageKind::ArticlePage) {
            for (const char* k : {"D", "U", "B", "L", "ESC"}) EXPECT_TRUE(linked.count(k)) << p.path << " " << k;
        }
        if (p.kind == WebPageKind::Menu || p.kind == WebPageKind::PageOne) {
            for (const WebKey& k : p.keys) {
                if (k.key.size() != 1 || k.key == "Q" || k.key == "I") continue;
                if (p.kind == WebPageKind::Menu && k.key != "R" && !linked.count(k.key))
                    ADD_FAILURE() << p.path << " shows no link for its item " << k.key;
                if (p.kind == WebPageKind::PageOne && !linked.count(k.key))
                    ADD_FAILURE() << "Page One shows no link for " << k.key;
            }
        }
    }
}

// The HTML with its tags taken out and its entities read.
std::string textOf(const std::string& html) {
    std::string out;
    bool tag = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        char c = html[i];
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag) {
            if (c == '&') {
                const std::pair<const char*, char> entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
                bool found = false;
                for (auto [name, ch] : entities)
                    if (html.compare(i, std::strlen(name), name) == 0) {
                        out += ch;
                        i += std::strlen(name) - 1;
                        found = true;
                    }
                EXPECT_TRUE(found) << html.substr(i, 10);
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string rowsOf(const ScreenModel& s) {
    std::string out;
    for (int r = 0; r < ScreenRows; ++r) {
        for (int c = 0; c < ScreenColumns; ++c) appendUtf8(out, cp437ToUnicode(s.cells[r][c].ch));
        out += '\n';
    }
    return out;
}

// The screen's text comes first and whole, row after row: what a reader
// selects, copies or searches.
TEST(WebEdition, APageIsTheScreenAsTextInReadingOrder) {
    for (const WebPage& p : theEdition().pages) {
        const std::string html = pageHtml(p);
        const auto start = html.find("<pre class=\"cells screen\"");
        ASSERT_NE(start, std::string::npos) << p.path;
        const auto end = html.find("</pre>", start);
        std::string text = textOf(html.substr(start, end - start));
        EXPECT_EQ(text, rowsOf(p.screen)) << p.path;
        EXPECT_NE(html.find("<title>" + textOf(p.title) + "</title>"), std::string::npos) << p.path;
    }
}

TEST(WebEdition, AddressesAndLinks) {
    const std::pair<const char*, const char*> names[] = {
        {"From the Editors' Desk", "from-the-editors-desk"},
        {"Review: Wirewalker 2.1", "review-wirewalker-2-1"},
        {"  The  Night...", "the-night"},
    };
    for (auto [title, name] : names) EXPECT_EQ(addressName(title), name) << title;
    const struct {
        const char* from;
        const char* to;
        const char* link;
    } links[] = {
        {"index.html", "page-one.html", "page-one.html"},
        {"fillers/index.html", "page-one.html", "../page-one.html"},
        {"fillers/the-gallery/index.html", "fillers/index.html", "../index.html"},
        {"fillers/the-gallery/index.html", "fillers/the-gallery/city-at-night.html", "city-at-night.html"},
        {"a/b/page-1.html", "a/c/x.txt", "../c/x.txt"},
        {"fillers-x/index.html", "fillers/index.html", "../fillers/index.html"},
    };
    for (const auto& l : links) EXPECT_EQ(relativeLink(l.from, l.to), l.link) << l.from << " -> " << l.to;
}

// Each picture's .ans, played by the importer through the console, shows
// the page's cells, and carries its record.
TEST(ArtPack, EachPictureReadsBackAsItsCellsWithItsRecord) {
    int pictures = 0;
    for (const WebPage& p : theEdition().pages) {
        if (!p.picture) continue;
        ++pictures;
        const std::string file = ansFile(p.screen, p.picture->title, p.picture->artist);
        const EditorPicture back = readEditorPicture(file, EditorFormat::Ansi);
        EXPECT_TRUE(back.problems.empty()) << p.path;
        int rows = 0;
        for (int r = 0; r < ScreenRows; ++r)
            for (int c = 0; c < ScreenColumns; ++c) {
                const Cell want = p.screen.cells[r][c];
                if (!(want == Cell{})) rows = r + 1;
                // The bottom row's last cell cannot be written without a scroll.
                if (r == ScreenRows - 1 && c == ScreenColumns - 1) continue;
                EXPECT_EQ(back.screen.cells[r][c], want) << p.path << " row " << r + 1 << " column " << c + 1;
            }
        const SauceRecord& s = back.sauce;
        ASSERT_TRUE(s.present) << p.path;
        EXPECT_EQ(s.title, utf8ToCp437(p.picture->title).substr(0, 35));
        EXPECT_EQ(s.author, p.picture->artist);
        EXPECT_EQ(s.group, ArtPackGroup);
        EXPECT_EQ(s.date, "19920401");
        EXPECT_EQ(s.dataType, 1);
        EXPECT_EQ(s.fileType, 1);
        EXPECT_EQ(s.info1, 80);
        EXPECT_EQ(s.info2, rows) << p.path;
        EXPECT_FALSE(s.iceColours());
        // The record's file size is the data's, up to the end-of-file mark.
        const std::size_t dataSize = file.size() - SauceRecordSize - 1;
        EXPECT_EQ(static_cast<unsigned char>(file[dataSize]), 0x1A);
        const auto* size = reinterpret_cast<const unsigned char*>(file.data() + file.size() - SauceRecordSize + 90);
        EXPECT_EQ(size[0] | size[1] << 8 | size[2] << 16 | size[3] << 24, static_cast<int>(dataSize));
    }
    // The opening two, Page One, nine menus, fifteen SingleScreens, the
    // Announcements' and Kelvarode News' Pages, the closing logo and reminder.
    EXPECT_EQ(pictures, 3 + 9 + 15 + TheIssue.announcements->pageCount + TheIssue.kelvarodeNews->pageCount + 2);
}

TEST(ArtPack, TheDescriptionFitsItsBox) {
    const std::string diz = fileIdDiz(38);
    int lines = 0;
    std::size_t at = 0;
    while (at < diz.size()) {
        auto end = diz.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF";
        EXPECT_LE(end - at, static_cast<std::size_t>(DizColumns)) << diz.substr(at, end - at);
        EXPECT_EQ(diz.substr(at, end - at).find('\n'), std::string::npos);
        ++lines;
        at = end + 2;
    }
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, DizLines);
    EXPECT_NE(diz.find("38"), std::string::npos);
}

struct FolderCase {
    const char* what;
    std::function<void(const std::string&)> make;
    bool force;
    bool refused;
};

TEST(WebSite, WhatOutdirMayBe) {
    const FolderCase cases[] = {
        {"nothing there", [](const std::string&) {}, false, false},
        {"an empty folder", [](const std::string& d) { fs::create_directory(d); }, false, false},
        {"a file", [](const std::string& d) { std::ofstream(d) << "x"; }, false, true},
        {"a file, forced", [](const std::string& d) { std::ofstream(d) << "x"; }, true, false},
        {"a folder of other files",
         [](const std::string& d) {
             fs::create_directory(d);
             std::ofstream(d + "/notes.txt") << "mine";
         },
         false, true},
        {"a folder of other files, forced",
         [](const std::string& d) {
             fs::create_directory(d);
             std::ofstream(d + "/notes.txt") << "mine";
         },
         true, false},
        {"an earlier edition",
         [](const std::string& d) {
             fs::create_directory(d);
             std::ofstream(d + "/" + EditionMarkFile) << "";
             std::ofstream(d + "/index.html") << "old";
         },
         false, false},
    };
    for (const FolderCase& c : cases) {
        TempDir dir;
        const std::string out = dir.file("site");
        c.make(out);
        const auto before = fs::exists(out) && fs::is_directory(out) ? std::distance(fs::directory_iterator(out), {}) : 0;
        SiteOptions options;
        options.outDir = out;
        options.force = c.force;
        const SiteResult r = writeSite(options);
        EXPECT_EQ(r.written, !c.refused) << c.what << ": " << r.error;
        EXPECT_EQ(r.error.empty(), !c.refused) << c.what;
        if (c.refused) {
            // Left as it was.
            if (fs::is_directory(out)) EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), before) << c.what;
            else EXPECT_EQ(readFile(out).value_or(""), "x") << c.what;
        } else {
            EXPECT_TRUE(fs::exists(out + "/index.html")) << c.what;
            EXPECT_NE(readFile(out + "/index.html").value_or("old"), "old") << c.what;
            EXPECT_FALSE(fs::exists(out + "/notes.txt")) << c.what;
        }
        // Nothing is left beside OUTDIR.
        int beside = 0;
        for (const auto& entry : fs::directory_iterator(dir.path)) beside += entry.path() != out;
        EXPECT_EQ(beside, 0) << c.what;
    }
}

// A run that fails half way (here every file larger than 17 KB refused, as a
// full disk would: the pages are written, the longest Articles' texts are not) leaves the earlier edition as it was and nothing beside it.
TEST(WebSite, AFailedRunLeavesTheEarlierEditionWhole) {
    TempDir dir;
    const std::string out = dir.file("site");
    fs::create_directory(out);
    std::ofstream(out + "/" + EditionMarkFile) << "";
    std::ofstream(out + "/index.html") << "the earlier edition";
    std::ofstream(dir.file("font.ttf")) << "a small font";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{17408, 17408};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SiteOptions options;
        options.outDir = out;
        options.fontFile = dir.file("font.ttf");
        options.fontLicence = dir.file("font.ttf");
        const SiteResult r = writeSite(options);
        ::_exit(r.written ? 0 : r.error.empty() ? 2 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the run should fail and say why";
    EXPECT_EQ(readFile(out + "/index.html").value_or(""), "the earlier edition");
    EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 2);
    int beside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path))
        beside += entry.path() != out && entry.path() != dir.file("font.ttf");
    EXPECT_EQ(beside, 0);
}

// The program's own answers: --help and --version on standard output with
// status 0, a wrong command line 2, a refused OUTDIR 1 with nothing written.
TEST(WebProgram, CommandLine) {
    TempDir dir;
    std::ofstream(dir.file("a-file")) << "mine";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string output; // the start of what standard output holds
    } cases[] = {
        {{"--help"}, 0, "usage: zembrowix-web"},
        {{"--version"}, 0, "zembrowix-web 1."},
        {{}, 2, ""},
        {{"--frobnicate", dir.file("x")}, 2, ""},
        {{dir.file("one"), dir.file("two")}, 2, ""},
        {{"--font"}, 2, ""},
        {{dir.file("a-file")}, 1, ""},
        {{dir.file("site")}, 0, "zembrowix-web: " + std::to_string(theEdition().pages.size()) + " pages"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{ZX_WEB_PATH};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandResult r = runCommand(argv);
        std::string what;
        for (const std::string& a : c.arguments) what += a + " ";
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_EQ(r.output.rfind(c.output, 0), 0u) << what << ": " << r.output;
    }
    EXPECT_EQ(readFile(dir.file("a-file")).value_or(""), "mine");
    EXPECT_FALSE(fs::exists(dir.file("one")));
}

// Without the font the site is written all the same, says so, and names no
// font file; with it, the font and its licence are in the site.
TEST(WebSite, TheFontAndItsFallback) {
    TempDir dir;
    std::ofstream(dir.file("font.ttf")) << "a font";
    std::ofstream(dir.file("licence")) << "a licence";
    for (bool present : {true, false}) {
        SiteOptions options;
        options.outDir = dir.file(present ? "with" : "without");
        options.fontFile = dir.file(present ? "font.ttf" : "missing.ttf");
        options.fontLicence = dir.file("licence");
        const SiteResult r = writeSite(options);
        ASSERT_TRUE(r.written) << r.error;
        const std::string css = readFile(options.outDir + "/" + StyleSheetFile).value_or("");
        EXPECT_EQ(css.find(FontFile) != std::string::npos, present);
        EXPECT_NE(css.find("monospace"), std::string::npos);
        EXPECT_EQ(readFile(options.outDir + "/" + FontFile).value_or(""), present ? "a font" : "");
        EXPECT_EQ(readFile(options.outDir + "/" + FontLicenceFile).value_or(""), present ? "a licence" : "");
        EXPECT_EQ(r.warnings.size(), present ? 0u : 1u);
        if (!present && !r.warnings.empty()) {
            EXPECT_NE(r.warnings[0].find("missing.ttf"), std::string::npos);
        }
    }
}

// A saved Article's text: what the save writer writes, CR LF line ends and no
// escape sequence; beside it the same text in UTF-8.
TEST(WebSite, SavedTextsAreTheWritersFiles) {
    int texts = 0;
    std::map<std::string, std::string> files;
    for (const WebFile& f : theEdition().files) files[f.path] = f.bytes;
    for (const WebPage& p : theEdition().pages) {
        if (p.textFile.empty()) continue;
        const std::string& text = files[p.textFile];
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << p.textFile;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << p.textFile << " byte " << i;
            }
        EXPECT_EQ(files[p.textFileUtf8], cp437TextToUtf8(text));
        ++texts;
    }
    EXPECT_GT(texts, 0);
}

} // namespace
} // namespace zx::testing
