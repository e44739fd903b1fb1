// What a reader of the web edition must meet on every page of a walk by
// keys, made without the web edition: the whole-issue walk the other walk
// tests run on the real program, each step's screen as the console leaves
// it for the stream the program writes, the help over it, the save writer's
// file of each Article, and how the project's importer reads each .ans of
// the art pack. Printed as JSON for the browser test.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "console/cp437.h"
#include "console/help_popup.h"
#include "console/stream_player.h"
#include "console/vga_palette.h"
#include "issue/content.h"
#include "reader/save_dialog.h"
#include "reader/text_writer.h"
#include "tests/help_box.h"
#include "tests/stream_text.h"
#include "tests/walk/issue_walk.h"
#include "tools/editor_picture.h"

namespace {

using namespace zx;
using namespace zx::testing;

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned: where char is signed, the UTF-8 bytes above 0x7f would otherwise be
    // negative and fall into the control branch.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            out += b;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The characters are split into one string per row, but the colours and blink flags run on through
// the whole screen without a break. The cell at row r, column c has its digit at index r *
// ScreenColumns + c.
std::string cellsJson(const ScreenModel& s) {
    std::string rows, fg, bg, blink;
    const char* hex = "0123456789abcdef";
    for (int r = 0; r < ScreenRows; ++r) {
        std::string row;
        for (int c = 0; c < ScreenColumns; ++c) {
            const Cell cell = s.cells[r][c];
            appendUtf8(row, cp437ToUnicode(cell.ch));
            fg += hex[foregroundOf(cell.attr)];
            bg += hex[backgroundOf(cell.attr)];
            blink += blinksIn(cell.attr) ? '1' : '0';
        }
        rows += (r ? "," : "") + jsonString(row);
    }
    return "{\"rows\":[" + rows + "],\"fg\":\"" + fg + "\",\"bg\":\"" + bg + "\",\"blink\":\"" + blink + "\"}";
}

// Two digits for each byte, zeros kept, so byte n is found at digits 2n and 2n + 1: 0x0d 0x0a
// gives "0d0a".
std::string hexBytes(const std::string& bytes) {
    std::string out;
    char b[3];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02x", c);
        out += b;
    }
    return out;
}

std::string savedText(const Article& article) {
    char* buffer = nullptr;
    std::size_t size = 0;
    // writePageText takes no target of its own; its output goes to saveFile, which is pointed at
    // memory here so that no file is made on disk.
    saveFile = ::open_memstream(&buffer, &size);
    for (int i = 0; i < article.pageCount; ++i) writePageText(article.pages[i]);
    // buffer and size are only sure to be current after a flush or a close, so the close has to
    // come before the string is built. The memory outlives the stream and is freed here.
    std::fclose(saveFile);
    saveFile = nullptr;
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

const char* showsName(WalkShows shows) {
    switch (shows) {
    case WalkShows::Opening: return "opening";
    case WalkShows::PageOne: return "pageOne";
    case WalkShows::Menu: return "menu";
    case WalkShows::Page: return "page";
    case WalkShows::SingleScreen: return "single";
    }
    return "";
}

} // namespace

// walk_expectation SITE: the JSON on standard output.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: walk_expectation SITE\n");
        return 2;
    }
    const IssueWalk walk = wholeIssueWalk(false);
    StreamPlayer console;
    // Numbers the Articles in the order the walk first meets them. stepJson fills it, so the
    // "texts" loop must run after the steps.
    std::map<const Article*, int> articles;
    std::string out = "{\"palette\":[";
    for (int i = 0; i < 16; ++i) {
        char b[16];
        std::snprintf(b, sizeof b, "%s\"#%02x%02x%02x\"", i ? "," : "", VgaPalette[i].r, VgaPalette[i].g, VgaPalette[i].b);
        out += b;
    }
    playStream(console, walk.opening);
    out += "],\n\"opening\":" + cellsJson(console.screen);
    // Each call plays onto the one console and so builds on the screen the call before left; the
    // calls must follow the order of the walk. A step that writes nothing repeats the last screen,
    // with "changes" false.
    auto stepJson = [&](const std::string& key, const std::string& written, const std::string& where, WalkShows shows,
                        const Article* article) {
        playStream(console, written);
        std::string s = "{\"key\":" + jsonString(key) + ",\"where\":" + jsonString(where) + ",\"shows\":\"" + showsName(shows) +
                        "\",\"changes\":" + (written.empty() ? "false" : "true") + ",\"screen\":" + cellsJson(console.screen);
        if (shows == WalkShows::PageOne || shows == WalkShows::Menu || shows == WalkShows::Page)
            s += ",\"help\":" + cellsJson(withHelpOver(console.screen, shows == WalkShows::PageOne ? HelpPageOne : HelpReading));
        if (article != nullptr) {
            // The size is taken before the insertion, so the first Article gets 0 and the next new
            // one 1. For an Article already met, emplace changes nothing and at->second is its old
            // number.
            auto [at, added] = articles.emplace(article, static_cast<int>(articles.size()));
            s += ",\"article\":" + std::to_string(at->second) + ",\"savable\":" + (article->savable ? "true" : "false");
        }
        return s + "}";
    };
    out += ",\n\"steps\":[\n";
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
        const WalkStep& st = walk.steps[i];
        out += (i ? ",\n" : "") + stepJson(st.key, st.written, st.where, st.shows, st.article);
    }
    // Out through Q: the three closing Screens, each left by a key.
    // (One after another: the console takes them in this order.)
    out += "],\n\"closing\":[\n";
    // Passed as Opening so that no help screen is added to a closing step.
    out += stepJson("Q", asScreen(TheIssue.closingMessageScreen), "Q: the closing message", WalkShows::Opening, nullptr);
    out += ",\n";
    out += stepJson(" ", asScreen(TheIssue.closingLogoScreen), "the closing logo", WalkShows::Opening, nullptr);
    out += ",\n";
    out += stepJson(" ", asScreen(TheIssue.closingReminderScreen), "the reminder", WalkShows::Opening, nullptr);
    out += "],\n\"texts\":{";
    bool first = true;
    // The map runs in pointer order and unsavable Articles are left out, so the numbers may come
    // unsorted and with gaps; a reader must look a text up by its key.
    for (auto [article, id] : articles) {
        if (!article->savable) continue;
        out += (first ? "" : ",") + std::string("\"") + std::to_string(id) + "\":\"" + hexBytes(savedText(*article)) + "\"";
        first = false;
    }
    out += "},\n\"pictures\":{";
    first = true;
    // The order of the entries is unspecified, hence the file name as key. A folder that cannot be
    // opened throws, which ends the run before any JSON is printed.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(argv[1]) / "art")) {
        if (entry.path().extension() != ".ans") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const EditorPicture picture = readEditorPicture(bytes.str(), EditorFormat::Ansi);
        // "bytes" is the cell array as it lies in memory, row after row, so a change to the layout
        // of Cell changes this output too.
        out += (first ? "" : ",\n") + jsonString(entry.path().filename().string()) + ":{\"rows\":" +
               std::to_string(picture.sauce.info2) + ",\"cells\":" + cellsJson(picture.screen) + ",\"bytes\":\"" +
               hexBytes(std::string(reinterpret_cast<const char*>(&picture.screen.cells[0][0]), sizeof picture.screen.cells)) +
               "\"}";
        first = false;
    }
    out += "}}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
