#include "shell/page_one.h"

#include <cstring>

#include "console/console.h"
#include "console/key_waits.h"
#include "issue/content.h"
#include "shell/section_menu.h"
#include "reader/pager.h"
#include "shell/closing.h"

namespace zx {
namespace {

enum class PageOneAction : unsigned char {
    ExtendedKey,
    Announcements,
    KelvarodeNews,
    Section,
    InstantQuit,
    Quit,
};

struct PageOneEntry {
    unsigned char key;
    PageOneAction action;
};

// Page One's keys, each letter in both cases. A byte not listed does nothing.
constexpr PageOneEntry PageOneKeys[] = {
    {0, PageOneAction::ExtendedKey},
    {'A', PageOneAction::Announcements}, {'a', PageOneAction::Announcements},
    {'B', PageOneAction::Section},       {'b', PageOneAction::Section},
    {'E', PageOneAction::Section},       {'e', PageOneAction::Section},
    {'F', PageOneAction::Section},       {'f', PageOneAction::Section},
    {'H', PageOneAction::Section},       {'h', PageOneAction::Section},
    {'I', PageOneAction::InstantQuit},   {'i', PageOneAction::InstantQuit},
    {'N', PageOneAction::KelvarodeNews}, {'n', PageOneAction::KelvarodeNews},
    {'Q', PageOneAction::Quit},          {'q', PageOneAction::Quit},
    {'R', PageOneAction::Section},       {'r', PageOneAction::Section},
    {'S', PageOneAction::Section},       {'s', PageOneAction::Section},
    {'V', PageOneAction::Section},       {'v', PageOneAction::Section},
    {'W', PageOneAction::Section},       {'w', PageOneAction::Section},
};

const PageOneEntry* findEntry(unsigned char key) {
    for (const PageOneEntry& entry : PageOneKeys) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// One of Page One's two Articles, then Page One again. An Article the build
// left out of the issue gives its key nothing to do.
void openDirectArticle(const Article* article) {
    if (article == nullptr) return;
    readArticle(*article);
    writeScreen(TheIssue.pageOneScreen);
}

// A Section's menu, then Page One again. A Section the build left out of the
// issue gives its key nothing to do.
void openSection(unsigned char key) {
    const Section* section = findSection(TheIssue, static_cast<char>(key & ~0x20));
    if (section == nullptr) return;
    runSectionMenu(*section);
    writeScreen(TheIssue.pageOneScreen);
}

} // namespace

void startUp(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "/0") == 0) streamOnlyMode = 1;
    startConsole();
    if (streamOnlyMode == 0) {
        writeScreen(TheIssue.titleScreen);
        readKey();
        writeScreen(TheIssue.creditsScreen);
        readKey();
    }
    discardTypeAhead();
    writeScreen(TheIssue.pageOneScreen);
    runPageOne();
}

void runPageOne() {
    for (;;) {
        unsigned char key = readKey();
        const PageOneEntry* entry = findEntry(key);
        if (entry == nullptr) continue;
        switch (entry->action) {
        case PageOneAction::ExtendedKey:
            handleExtendedKey(HelpPageOne);
            break; // Page One is not written again
        case PageOneAction::Announcements:
            openDirectArticle(TheIssue.announcements);
            break;
        case PageOneAction::KelvarodeNews:
            openDirectArticle(TheIssue.kelvarodeNews);
            break;
        case PageOneAction::Section:
            openSection(key);
            break;
        case PageOneAction::InstantQuit:
            instantQuit();
        case PageOneAction::Quit:
            runClosing();
            // The closing sequence ends with the attribute reset, and Q on
            // Page One writes it once more: a run quit from Page One ends
            // its stream with the reset twice, one quit from a menu with it
            // once. Door callers get exactly these bytes, and the whole-run
            // tests hold both endings.
            writeScreen(TheIssue.attributeReset);
            endRun();
        }
    }
}

} // namespace zx
