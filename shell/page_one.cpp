#include "shell/page_one.h"

#include <cstring>

#include "console/console.h"
#include "console/key_input.h"
#include "issue/content.h"
#include "reader/pager.h"
#include "shell/closing.h"

namespace zx {
namespace {

enum class PageOneAction : unsigned char {
    ExtendedKey,
    Announcements,
    KelvarodeNews,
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
    {'I', PageOneAction::InstantQuit},   {'i', PageOneAction::InstantQuit},
    {'N', PageOneAction::KelvarodeNews}, {'n', PageOneAction::KelvarodeNews},
    {'Q', PageOneAction::Quit},          {'q', PageOneAction::Quit},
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
        const PageOneEntry* entry = findEntry(readKey());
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
        case PageOneAction::InstantQuit:
            instantQuit();
        case PageOneAction::Quit:
            runClosing();
            writeScreen(TheIssue.attributeReset);
            endRun();
        }
    }
}

} // namespace zx
