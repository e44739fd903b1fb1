#include "console/help_popup.h"

#include <memory>
#include <new>
#include <string>

#include "console/cp437.h"

namespace zx {
namespace {

// The help texts as they read, one row of 49 characters per line; they are
// turned into CP437 once, on first use.
constexpr const char* BlankRow = "                                                 ";

constexpr const char* PageOneHelpRows[HelpTextRows] = {
    BlankRow,
    " ╔═══════ Welcome To Zembrowix Magazine ═══════╗ ",
    " ║                                             ║ ",
    " ║   From Page One just hit any key that is    ║ ",
    " ║    highlighted and you will be taken to     ║ ",
    " ║    that area of our magazine.  Simple !     ║ ",
    " ║   You will then be presented with another   ║ ",
    " ║    menu and several more choices.  F1 will  ║ ",
    " ║    bring you a help screen from there and   ║ ",
    " ║              from any article.              ║ ",
    " ║                                             ║ ",
    " ║     While on this page you may press        ║ ",
    " ║               [Q] to QUIT                   ║ ",
    " ║           [I] for INSTANT QUIT              ║ ",
    " ║                                             ║ ",
    " ╚═════════════════════════════════════════════╝ ",
    BlankRow,
};

constexpr const char* ReadingHelpRows[HelpTextRows] = {
    BlankRow,
    " ╔══════════════ Zembrowix Help! ══════════════╗ ",
    " ║                                             ║ ",
    " ║ While reading an article;                   ║ ",
    " ║          PgUp, [U] = Page Up                ║ ",
    " ║          PgDn, [D] = Page Down              ║ ",
    " ║                [B] = First Page             ║ ",
    " ║                [L] = Last Page              ║ ",
    " ║               [ESC]= Quit Article           ║ ",
    " ║               [F2] = Save the present       ║ ",
    " ║                      article being viewed:  ║ ",
    " ║                      Press F2 from any page ║ ",
    " ║ From Any Menu; [R] = Go to PageOne          ║ ",
    " ║           ESC, [Q] = Quit                   ║ ",
    " ║                [I] = Instant Quit           ║ ",
    " ╚═════════════════════════════════════════════╝ ",
    BlankRow,
};

// The rows one after the other in CP437. A character CP437 lacks would be a
// fault in the rows above; it shows as '?' so the length stays right.
std::string toCp437(const char* const (&rows)[HelpTextRows]) {
    std::string text;
    text.reserve(HelpTextLength);
    for (const char* row : rows) text += utf8ToCp437(row);
    return text;
}

} // namespace

const char* helpText(HelpKind kind) {
    static const std::string pageOne = toCp437(PageOneHelpRows);
    static const std::string reading = toCp437(ReadingHelpRows);
    return kind == HelpPageOne ? pageOne.c_str() : reading.c_str();
}

void showHelpPopUp(HelpKind kind) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[HelpSaveBytes]);
    if (buffer) {
        showHelpPopUp(kind, std::span<std::uint8_t>(buffer.get(), HelpSaveBytes));
    } else {
        showHelpPopUp(kind, {});
    }
}

void showHelpPopUp(HelpKind kind, std::span<std::uint8_t> saveBuffer) {
    const ScreenArea& box = HelpBox;
    // The colours stay set afterwards; every other pop-up sets its own.
    setTextColour(HelpForeground);
    setTextBackground(HelpBackground);
    bool saved = !saveBuffer.empty() && saveRect(box.left, box.top, box.right, box.bottom, saveBuffer);
    setWindow(box);
    // 17 rows of text in an 18-row window: the wrap after the last character
    // leaves the cursor on the spare row, so the box never scrolls.
    windowWrite(helpText(kind));
    readKeyByte(); // the key that closes the pop-up, consumed
    if (saved) restoreRect(box.left, box.top, box.right, box.bottom, saveBuffer);
    setWindow(WholeScreenArea);
}

} // namespace zx
