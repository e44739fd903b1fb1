#include "shell/section_menu.h"

#include "console/console.h"
#include "console/key_waits.h"
#include "reader/pager.h"
#include "shell/closing.h"

namespace zx {
namespace {

constexpr unsigned char EscapeKey = 27;

unsigned char upperCase(unsigned char key) {
    return key >= 'a' && key <= 'z' ? static_cast<unsigned char>(key - 'a' + 'A') : key;
}

void openItem(const MenuItem& item) {
    switch (item.kind) {
    case ItemKind::PagedArticle:
        // A clear of its own before the Article (its first Page clears the
        // screen again): the stream of an Article opened from a menu has
        // these four bytes in front of it, one opened from Page One does
        // not, and the whole-run tests compare the stream byte for byte.
        writeText("\x1b[2J");
        readArticle(*item.article);
        break;
    case ItemKind::SingleScreen:
        // Held until the very next byte, typed ahead or not; the byte itself
        // means nothing, so a Q or an ESC here only dismisses the Screen.
        writeScreen(item.screen);
        readKeyByte();
        break;
    case ItemKind::SubMenu:
        runSectionMenu(*item.section);
        break;
    }
}

// The item of the Section with this key byte, either case, or nullptr.
const MenuItem* findMenuItem(const Section& section, unsigned char key) {
    unsigned char upper = upperCase(key);
    for (int i = 0; i < section.itemCount; ++i)
        if (static_cast<unsigned char>(section.items[i].key) == upper) return &section.items[i];
    return nullptr;
}

} // namespace

void runSectionMenu(const Section& section) {
    writeScreen(section.menuScreen);
    for (;;) {
        unsigned char key = readKey();
        switch (key) {
        case 0:
            // Only F1 shows anything; the menu Screen is not written again.
            handleExtendedKey(HelpReading);
            continue;
        case EscapeKey:
        case 'R':
        case 'r':
            return;
        case 'I':
        case 'i':
            instantQuit();
        case 'Q':
        case 'q':
            quitWithClosing();
        default:
            break;
        }
        const MenuItem* item = findMenuItem(section, key);
        if (item == nullptr) continue; // nothing is written for a key the menu does not list
        openItem(*item);
        writeScreen(section.menuScreen);
    }
}

} // namespace zx
