#include "reader/pager.h"

#include "console/console.h"
#include "console/key_waits.h"
#include "reader/save_dialog.h"
#include "reader/text_writer.h"

namespace zx {
namespace {

constexpr std::uint8_t EscKey = 27;

std::int16_t previousPage(std::int16_t current) {
    return current > 0 ? static_cast<std::int16_t>(current - 1) : std::int16_t{0};
}

std::int16_t nextPage(std::int16_t current) { return static_cast<std::int16_t>(current + 1); }

// Writes every Page to the open save file, stopping at the first write that
// fails, and closes the file; a failure is told to the reader there.
void saveArticle(const Article& article) {
    bool written = true;
    for (std::int16_t i = 0; i < article.pageCount && written; ++i) {
        written = writePageText(article.pages[i]);
    }
    closeSaveFile(written);
}

} // namespace

std::int16_t navigatePage(std::int16_t current, std::int16_t pageCount) {
    writeText(PagePrompt);
    for (;;) {
        switch (readKey()) {
        case 0:
            switch (handleExtendedKey(HelpReading)) {
            case ScanF2:
                return NavSave;
            case ScanPgUp:
                return previousPage(current);
            case ScanPgDn:
                return nextPage(current);
            default:
                break; // the help was shown, or the key means nothing here
            }
            break;
        case EscKey:
            return NavQuit;
        case 'B':
        case 'b':
            return 0;
        case 'D':
        case 'd':
            return nextPage(current);
        case 'L':
        case 'l':
            return static_cast<std::int16_t>(pageCount - 1);
        case 'U':
        case 'u':
            return previousPage(current);
        default:
            break; // dropped, nothing written
        }
    }
}

void readArticle(const Article& article) {
    if (article.pageCount < 1) return; // an Article always has a Page; nothing to show otherwise
    std::int16_t current = 0;
    writeScreen(article.pages[current]);
    for (;;) {
        std::int16_t next = navigatePage(current, article.pageCount);
        if (next == NavQuit || next == article.pageCount) return;
        if (next == NavSave) {
            if (article.savable && savingAllowed()) {
                if (askSaveFileName() != 0) return; // an abandoned save leaves the Article
                saveArticle(article);
            } else {
                showCannotSave();
            }
            next = 0;
        }
        current = next;
        writeScreen(article.pages[current]);
    }
}

} // namespace zx
