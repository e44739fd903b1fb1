// Runs through the Section menus in stream mode, byte for byte: the menu
// keys' edge cases. The whole issue's walk is in the walk tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issue/content.h"
#include "issue/page_layout.h"
#include "tests/driver/run_driver.h"
#include "tests/shell/terminal_screen.h"
#include "tests/stream_text.h"

namespace zx::testing {
namespace {

// On pipes, with "/0" or without it: without it the pop-ups and the extended
// keys work, drawn on the program's own screen and not in the stream.
RunOptions streamOnly(bool only = true) {
    RunOptions options;
    options.program = MagazineProgram;
    if (only) options.arguments = {"/0"};
    options.mode = RunMode::Stream;
    return options;
}

const std::string PageOne = asScreen(TheIssue.pageOneScreen);
const std::string ClearScreen = "\x1b[2J";
const std::string F1 = std::string("\0\x3b", 2);


// The first Section the issue holds with an item of the kind, and the item.
struct Found {
    const Section* section = nullptr;
    const MenuItem* item = nullptr;
};

Found findItem(ItemKind kind, const Section* within = nullptr) {
    for (int s = 0; s < TheIssue.sectionCount; ++s) {
        const Section* section = within ? within : TheIssue.sections[s];
        for (int i = 0; i < section->itemCount; ++i)
            if (section->items[i].kind == kind) return {section, &section->items[i]};
        for (int i = 0; i < section->itemCount; ++i)
            if (section->items[i].kind == ItemKind::SubMenu) {
                Found f = findItem(kind, section->items[i].section);
                if (f.item) return f;
            }
        if (within) break;
    }
    return {};
}

// The Section of the key, or nullptr.
const Section* sectionWithKey(char key) {
    for (int s = 0; s < TheIssue.sectionCount; ++s)
        if (TheIssue.sections[s]->key == key) return TheIssue.sections[s];
    return nullptr;
}

// A run at the menu of the Section: Page One and the menu Screen written.
struct MenuRunAt {
    ProgramRun run;
    bool start(const Section& section, bool only = true) {
        if (!startRun(run, streamOnly(only))) return false;
        std::string opening;
        if (!only) {
            // The two opening Screens, one key each.
            if (!sendKey(run, " ") || !sendKey(run, " ")) return false;
            opening = asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen);
        }
        if (!sendKey(run, std::string(1, section.key))) return false;
        return waitForKeyWait(run) && takeOutput(run) == opening + PageOne + asScreen(section.menuScreen);
    }
};

void expectCleanExit(ProgramRun& run) {
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 0);
}

TEST(MenuRun, KeysAMenuDoesNotListWriteNothing) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    const Section& section = *TheIssue.sections[0];
    MenuRunAt at;
    ASSERT_TRUE(at.start(section)) << at.run.failure;
    std::vector<std::string> keys = {
        "Z", "z", "0", "7", " ", "\r", "\x80", "\xe9", "\xff", "\x01",
        std::string("\0\x3c", 2), // F2
        std::string("\0\x49", 2), // PgUp
        std::string("\0\x51", 2), // PgDn
        F1,                       // with "/0", no help
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        bool listed = letter == 'I' || letter == 'Q' || letter == 'R';
        for (int i = 0; i < section.itemCount; ++i) listed = listed || section.items[i].key == letter;
        if (!listed) keys.push_back(std::string(1, letter));
    }
    for (const std::string& key : keys) {
        ASSERT_TRUE(sendKey(at.run, key)) << at.run.failure;
        ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
        EXPECT_EQ(takeOutput(at.run), "") << "key byte " << int(static_cast<unsigned char>(key[0]));
    }
    ASSERT_TRUE(sendKey(at.run, "i")) << at.run.failure;
    expectCleanExit(at.run);
    EXPECT_EQ(takeOutput(at.run), "");
}

// I in any menu, the nested one included, ends the run at once; Q runs the
// closing (with "/0" only its last Screen) and ends with one attribute reset.
TEST(MenuRun, IAndQEndTheRunFromAnyDepth) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    Found nested = findItem(ItemKind::SubMenu);
    for (const char* key : {"I", "i", "Q", "q"}) {
        for (bool deep : {false, true}) {
            if (deep && nested.item == nullptr) continue;
            const Section& section = deep ? *nested.section : *TheIssue.sections[0];
            MenuRunAt at;
            ASSERT_TRUE(at.start(section)) << at.run.failure;
            std::string expected;
            if (deep) {
                ASSERT_TRUE(sendKey(at.run, std::string(1, nested.item->key))) << at.run.failure;
                ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
                ASSERT_EQ(takeOutput(at.run), asScreen(nested.item->section->menuScreen));
            }
            ASSERT_TRUE(sendKey(at.run, key)) << at.run.failure;
            if (*key == 'Q' || *key == 'q') {
                ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
                ASSERT_TRUE(sendKey(at.run, "x")) << at.run.failure;
                expected = asScreen(TheIssue.closingReminderScreen) + asScreen(TheIssue.attributeReset);
            }
            expectCleanExit(at.run);
            EXPECT_EQ(takeOutput(at.run), expected) << "key " << key << (deep ? " in the nested menu" : "");
        }
    }
}

// F1 in a menu shows the reading help on the screen only: the stream gets
// nothing, and after the key that closes it the menu waits as before.
TEST(MenuRun, HelpInAMenuWritesNothingToTheStream) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    const Section& section = *TheIssue.sections[0];
    MenuRunAt at;
    ASSERT_TRUE(at.start(section, false)) << at.run.failure;
    ASSERT_TRUE(sendKey(at.run, F1)) << at.run.failure;
    ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
    ASSERT_TRUE(sendKey(at.run, "x")) << at.run.failure; // closes the help
    ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
    EXPECT_EQ(takeOutput(at.run), "");
    ASSERT_TRUE(sendKey(at.run, "R")) << at.run.failure;
    ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
    EXPECT_EQ(takeOutput(at.run), PageOne);
    ASSERT_TRUE(sendKey(at.run, "I")) << at.run.failure;
    expectCleanExit(at.run);
}

// In the advertisements, the item after H is J: I there still quits.
TEST(MenuRun, IQuitsWhereTheItemsSkipIt) {
    const Section* adverts = sectionWithKey('B');
    if (adverts == nullptr) GTEST_SKIP() << "the advertisements are not in the issue yet";
    bool hasJ = false;
    for (int i = 0; i < adverts->itemCount; ++i) hasJ = hasJ || adverts->items[i].key == 'J';
    MenuRunAt at;
    ASSERT_TRUE(at.start(*adverts)) << at.run.failure;
    if (hasJ) {
        ASSERT_TRUE(sendKey(at.run, "j")) << at.run.failure;
        ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
        EXPECT_NE(takeOutput(at.run), "") << "J opens the item after H";
        ASSERT_TRUE(sendKey(at.run, " ")) << at.run.failure;
        ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
        EXPECT_EQ(takeOutput(at.run), asScreen(adverts->menuScreen));
    }
    ASSERT_TRUE(sendKey(at.run, "I")) << at.run.failure;
    expectCleanExit(at.run);
    EXPECT_EQ(takeOutput(at.run), "");
}

// A SingleScreen takes the first byte that comes, even one typed while it
// was being written, and that byte means nothing: a Q only dismisses it, an
// extended key's scan code is then thrown away by the menu's wait.
TEST(MenuRun, ASingleScreenIsDismissedByTheFirstByteWhateverItIs) {
    Found single = findItem(ItemKind::SingleScreen);
    if (single.item == nullptr) GTEST_SKIP() << "no SingleScreen in the issue yet";
    std::string menu = asScreen(single.section->menuScreen);
    std::string screen = asScreen(single.item->screen);
    for (const std::string& dismiss : {std::string("Q"), std::string("\x1b"), std::string("I"), F1}) {
        MenuRunAt at;
        // The nested menu is reached from its parent first.
        const Section* top = single.section;
        Found parent = findItem(ItemKind::SubMenu);
        bool nested = parent.item && parent.item->section == single.section;
        if (nested) top = parent.section;
        ASSERT_TRUE(at.start(*top)) << at.run.failure;
        if (nested) {
            ASSERT_TRUE(sendKey(at.run, std::string(1, parent.item->key))) << at.run.failure;
            ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
            ASSERT_EQ(takeOutput(at.run), menu);
        }
        // The item's letter and the dismissing key arrive together.
        ASSERT_TRUE(sendKey(at.run, std::string(1, single.item->key) + dismiss)) << at.run.failure;
        ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
        EXPECT_EQ(takeOutput(at.run), screen + menu) << "dismissed by byte " << int(dismiss[0]);
        // The run goes on in the menu: a second Q quits.
        ASSERT_TRUE(sendKey(at.run, "Q")) << at.run.failure;
        ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
        ASSERT_TRUE(sendKey(at.run, "x")) << at.run.failure;
        expectCleanExit(at.run);
        EXPECT_EQ(takeOutput(at.run),
                  asScreen(TheIssue.closingReminderScreen) + asScreen(TheIssue.attributeReset));
    }
}

// A letter typed while the menu Screen was still being written is thrown
// away: only a key typed once the menu waits counts.
TEST(MenuRun, ALetterTypedBeforeTheMenuWaitsIsDiscarded) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    const Section& section = *TheIssue.sections[0];
    ProgramRun run;
    ASSERT_TRUE(startRun(run, streamOnly())) << run.failure;
    ASSERT_TRUE(sendKey(run, std::string(1, section.key) + "I")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(takeOutput(run), PageOne + asScreen(section.menuScreen));
    ASSERT_TRUE(sendKey(run, "R")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(takeOutput(run), PageOne);
    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    expectCleanExit(run);
}

// Leaving an Article with ESC, abandoning its save with ESC, and a save whose
// file cannot be opened all bring the menu Screen back.
TEST(MenuRun, EveryWayOutOfAnArticleWritesTheMenuAgain) {
    Found found = findItem(ItemKind::PagedArticle);
    if (found.item == nullptr) GTEST_SKIP() << "no Article in a menu yet";
    const Section& section = *found.section;
    ASSERT_EQ(found.section, sectionWithKey(section.key)) << "the first Article is in a Section Page One opens";
    std::string menu = asScreen(section.menuScreen);
    std::string page0 = asStream(ClearScreen) + asScreen(found.item->article->pages[0]) + asStream(PagePrompt);
    std::string letter(1, found.item->key);
    const std::string F2 = std::string("\0\x3c", 2);

    struct Way {
        const char* name;
        std::vector<std::string> keys; // after the Article's first Page
    };
    const std::vector<Way> ways = {
        {"ESC", {"\x1b"}},
        {"ESC in the save dialog", {F2, "\x1b"}},
        // A name that cannot be opened (a folder that does not exist), then
        // a key for the notice.
        {"a file that cannot be opened", {F2, "no-such-folder/x.txt\r", " "}},
    };
    for (const Way& way : ways) {
        MenuRunAt at;
        ASSERT_TRUE(at.start(section, false)) << at.run.failure;
        ASSERT_TRUE(sendKey(at.run, letter)) << at.run.failure;
        ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure;
        ASSERT_EQ(takeOutput(at.run), page0);
        for (const std::string& key : way.keys) {
            ASSERT_TRUE(sendKey(at.run, key)) << at.run.failure;
            ASSERT_TRUE(waitForKeyWait(at.run)) << at.run.failure << " (" << way.name << ")";
        }
        EXPECT_TRUE(takeOutput(at.run).ends_with(menu)) << way.name;
        ASSERT_TRUE(sendKey(at.run, "I")) << at.run.failure;
        expectCleanExit(at.run);
    }
}

} // namespace
} // namespace zx::testing
