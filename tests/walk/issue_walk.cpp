/*
 * Builds a list of keys and the bytes expected for each from the issue's tables, then plays it
 * against a running program. A builder goes depth first through the Sections, adding steps and
 * counting menus, Articles, Pages and SingleScreens as it goes. Each step assumes the screen left
 * by the step before it, so the steps hold only in their order. The runner sends one key at a time
 * and compares what came back before it sends the next.
 */
#include "tests/walk/issue_walk.h"

#include "console/stream_player.h"
#include "issue/content.h"
#include "issue/page_layout.h"
#include "tests/shell/terminal_screen.h"
#include "tests/stream_text.h"

namespace zx::testing {
namespace {

// Holds for 'A' to 'Z' alone, being plain arithmetic on the letter: 'D' gives 'd'.
std::string lower(char key) { return std::string(1, static_cast<char>(key - 'A' + 'a')); }

// Upper case for even positions, lower case for odd ones: both are keys.
std::string keyAt(char key, int position) { return position % 2 == 0 ? std::string(1, key) : lower(key); }

struct WalkBuilder {
    IssueWalk walk;

    void step(std::string key, std::string written, std::string where, WalkShows shows,
              const Article* article = nullptr) {
        walk.steps.push_back({std::move(key), std::move(written), std::move(where), shows, article});
    }

    // The Article from its letter to its last Page with D, and past it with
    // d to whatever comes back (then). A menu clears the screen before it
    // opens one; Page One does not.
    void article(const std::string& key, const Article& article, const std::string& before, const std::string& then,
                 WalkShows thenShows, const std::string& where) {
        // Page 1 is read unconditionally, so an Article needs at least one Page. The count of
        // Articles goes up at the end of this method, which is why the Enter below is tried in the
        // first Article alone.
        step(key, before + asScreen(article.pages[0]) + asStream(PagePrompt), where + " Page 1", WalkShows::Page,
             &article);
        // Enter means nothing on a Page either.
        if (walk.articles == 0) step(std::string(1, WalkEnter), "", where + " Page 1: Enter", WalkShows::Page, &article);
        // p counts from 0 and the names from 1. An Article of 3 Pages takes its letter, D, D and
        // then d: four keys.
        for (int p = 1; p < article.pageCount; ++p) {
            std::string page = where + " Page " + std::to_string(p + 1);
            step("D", asScreen(article.pages[p]) + asStream(PagePrompt), page, WalkShows::Page, &article);
        }
        step("d", then, where + " past its last Page", thenShows);
        ++walk.articles;
        walk.pages += article.pageCount;
    }

    // The caller has already added the step that opens this menu, and adds the one that leaves it.
    // Every item here ends back at this menu's screen, so the next item's key is read by the right
    // menu.
    void menu(const Section& section, const std::string& where) {
        ++walk.menus;
        const std::string menuScreen = asScreen(section.menuScreen);
        // Enter means nothing in a menu: nothing is written, and the next
        // key is read as a key of its own (not as a scan code).
        if (walk.menus == 1) step(std::string(1, WalkEnter), "", where + ": Enter", WalkShows::Menu);
        for (int i = 0; i < section.itemCount; ++i) {
            const MenuItem& item = section.items[i];
            const std::string key = keyAt(item.key, i);
            const std::string at = where + " item " + item.key;
            switch (item.kind) {
            case ItemKind::PagedArticle:
                article(key, *item.article, "\x1b[2J", menuScreen, WalkShows::Menu, at);
                break;
            case ItemKind::SingleScreen:
                step(key, asScreen(item.screen), at, WalkShows::SingleScreen);
                step(std::string(1, WalkEnter), menuScreen, at + " dismissed with Enter", WalkShows::Menu);
                ++walk.singleScreens;
                break;
            // The nested menu's items are walked between its opening and the R that redraws the
            // outer menu. A Section that contained itself would recurse without end.
            case ItemKind::SubMenu:
                step(key, asScreen(item.section->menuScreen), at, WalkShows::Menu);
                menu(*item.section, at);
                step("R", menuScreen, at + ": R back", WalkShows::Menu);
                break;
            }
        }
    }
};

} // namespace

// Looks at the Sections' own items in table order and does not descend into a SubMenu. The
// pointers returned lead into the issue's tables.
ArticleAt firstArticle(int minimumPages) {
    for (int s = 0; s < TheIssue.sectionCount; ++s) {
        const Section* section = TheIssue.sections[s];
        for (int i = 0; i < section->itemCount; ++i) {
            const MenuItem& item = section->items[i];
            if (item.kind == ItemKind::PagedArticle && item.article->pageCount >= minimumPages) return {section, &item};
        }
    }
    return {};
}

// "\r" becomes the two bytes 0D 00, and "D" stays as it is. The result holds a NUL, so it must be
// passed on with its length, not as a C string.
std::string asDoorKey(const std::string& key) {
    std::string bytes;
    for (char c : key) {
        bytes += c;
        if (c == WalkEnter) bytes += '\0';
    }
    return bytes;
}

IssueWalk wholeIssueWalk(bool streamOnly) {
    WalkBuilder b;
    const std::string pageOne = asScreen(TheIssue.pageOneScreen);
    if (streamOnly) {
        b.walk.opening = pageOne;
    } else {
        b.walk.opening = asScreen(TheIssue.titleScreen);
        b.step(" ", asScreen(TheIssue.creditsScreen), "the credits", WalkShows::Opening);
        b.step(std::string(1, WalkEnter), pageOne, "Page One", WalkShows::PageOne);
    }
    // The ways back take turns by Section: R, r, Escape, then R again for the fourth.
    const char* backKeys[] = {"R", "r", "\x1b"};
    for (int s = 0; s < TheIssue.sectionCount; ++s) {
        const Section& section = *TheIssue.sections[s];
        const std::string where = std::string("Section ") + section.key;
        b.step(keyAt(section.key, s), asScreen(section.menuScreen), where, WalkShows::Menu);
        b.menu(section, where);
        b.step(backKeys[s % 3], pageOne, where + " back to Page One", WalkShows::PageOne);
    }
    // Either direct Article may be absent from the issue; a null pointer leaves out its steps and
    // its counts.
    if (TheIssue.announcements != nullptr)
        b.article("A", *TheIssue.announcements, "", pageOne, WalkShows::PageOne, "Announcements");
    if (TheIssue.kelvarodeNews != nullptr)
        b.article("n", *TheIssue.kelvarodeNews, "", pageOne, WalkShows::PageOne, "Kelvarode News");
    return b.walk;
}

std::string describeWalk(const IssueWalk& walk) {
    return "walked " + std::to_string(walk.menus) + " menus, " + std::to_string(walk.articles) + " Articles with " +
           std::to_string(walk.pages) + " Pages, " + std::to_string(walk.singleScreens) + " SingleScreens (" +
           std::to_string(walk.steps.size()) + " keys)";
}

// Expects a run already started, and on success leaves it waiting for a key, still running.
bool runWalk(ProgramRun& run, const IssueWalk& walk, WalkCheck check, bool doorKeys, std::string& why) {
    PlayedTerminal terminal;
    // The program's console as the expected bytes leave it, step by step.
    StreamPlayer console;
    // What the step wrote, checked; false with why set when it differs.
    auto matches = [&](const std::string& expected, const std::string& where) {
        const std::string written = takeOutput(run);
        if (check == WalkCheck::Stream) {
            if (written == expected) return true;
            why = where + ": " + std::to_string(written.size()) + " bytes written, " +
                  std::to_string(expected.size()) + " expected";
            return false;
        }
        // Both screens carry over from step to step, so every step must be played into both, even
        // one that writes nothing. Different bytes pass here if they leave the same screen.
        terminal.play(written);
        playStream(console, expected);
        const std::string differences = terminal.differences(console.screen, 4);
        if (differences.empty()) return true;
        why = where + ": the terminal differs from the console\n" + differences;
        return false;
    };
    // What was written is complete only once the program waits for a key; comparing earlier could
    // see half a screen.
    if (!waitForKeyWait(run)) {
        why = "no first key wait: " + run.failure;
        return false;
    }
    if (!matches(walk.opening, "the opening")) return false;
    for (const WalkStep& step : walk.steps) {
        if (!sendKey(run, doorKeys ? asDoorKey(step.key) : step.key) || !waitForKeyWait(run)) {
            why = step.where + ": " + run.failure;
            return false;
        }
        if (!matches(step.written, step.where)) return false;
    }
    return true;
}

} // namespace zx::testing
