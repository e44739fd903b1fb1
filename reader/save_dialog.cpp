#include "reader/save_dialog.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/cp437.h"
#include "console/file_replacement.h"

namespace zx {

std::FILE* saveFile = nullptr;

namespace {

constexpr std::uint8_t EscKey = 27;
constexpr std::uint8_t BackspaceKey = 8;
constexpr std::uint8_t EnterKey = 13;

constexpr const char* PromptText = "\n\r\n\r       Save this article as :";
constexpr const char* AbortHintText = "\n\r       ( ESC to abort )";
constexpr const char* NameStartText = "\n\r\n\r       ";
constexpr const char* RubOutText = " \b";
constexpr const char* NameEndText = "\r";
constexpr const char* CannotOpenText = "\n\r  Sorry, Zembrowix Magazine\n\r  cannot open %s";
constexpr const char* SavingText = "\n\r\n\r    >>>>>Saving this article<<<<<";
constexpr const char* CannotSaveText =
    "\n\r\n\r   Sorry.\n\r   Announcement and\n\r   Kelvarode Information cannot\n\r"
    "   be saved to a file.\n\r\n\r   Hit any key to continue. . .";
constexpr const char* UnfinishedText = "\n\r  Sorry, Zembrowix Magazine\n\r  could not finish writing %s";

constexpr const char* SaveFolderVariable = "ZEMBROWIX_SAVE_DIR";

// The name of the file being saved, as typed, for the message of a failed
// write or close.
char savingName[FileNameMax + 1] = "";

// The file the open save replaces once it is whole.
FileReplacement saving;

// The red border and the light grey box, blank; the cursor at the box's
// top-left cell.
void drawDialog() {
    setWindow(DialogFrame);
    setTextBackground(DialogFrameBackground);
    clearWindow();
    setWindow(DialogBox);
    setTextColour(DialogTextColour);
    setTextBackground(DialogBackground);
    clearWindow();
}

// A byte that can be part of a name: no control byte (a Ctrl+J would put a
// line break in the name).
bool entersName(std::uint8_t key) { return key >= 0x20; }

// Reads a key of the name and shows it, as the box shows typing: Backspace,
// Enter and ESC always, the 0 that begins an extended key, and a byte that
// goes into the name while there is room for it. Other control bytes act
// nowhere, and neither show nor count.
std::uint8_t readNameKey(bool nameFull) {
    std::uint8_t key = readKeyByte();
    bool dialogKey = key == BackspaceKey || key == EnterKey || key == EscKey;
    if (dialogKey || (!nameFull && (key == 0 || entersName(key)))) echoKey(key);
    return key;
}

bool isUtf8Codeset(const char* name) {
    return name != nullptr && (strcasecmp(name, "UTF-8") == 0 || strcasecmp(name, "UTF8") == 0);
}

// The locale name the environment gives for the character type, as
// setlocale would take it.
const char* localeNameFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

} // namespace

int askSaveFileName() {
    char name[FileNameMax + 1];
    int length = 0;
    drawDialog();
    windowWrite(PromptText);
    windowWrite(AbortHintText);
    windowWrite(NameStartText);
    for (;;) {
        std::uint8_t key = readNameKey(length == FileNameMax);
        if (key == EscKey) return 1;
        if (key == BackspaceKey) {
            if (length > 0) {
                --length;
                windowWrite(RubOutText);
            }
            continue;
        }
        if (key == EnterKey) {
            if (length == 0) continue;
            windowWrite(NameEndText);
            break;
        }
        // The 0 that begins an extended key adds nothing; its scan code comes
        // next as an ordinary byte.
        if (!entersName(key) || length == FileNameMax) continue;
        name[length++] = static_cast<char>(key);
    }
    name[length] = '\0';

    // Written to a new file beside the one of that name, which replaces it
    // only once the Article is all there: a failed save leaves the old file
    // as it was. Only a regular file is replaced; anything else (a FIFO, a
    // device, a folder) cannot be opened, nor can a name the host's save
    // folder refuses. The writer puts in the CR of every line end itself,
    // since this system's text mode adds none.
    std::optional<std::string> path =
        savePath(saveFolderSetting(std::getenv(SaveFolderVariable)), systemFileName(name, systemNamesAreUtf8()));
    if (path && startReplacement(saving, *path) == ReplacementStart::Started) {
        // The stream has a descriptor of its own: closing it leaves the
        // replacement's, which syncs the file before it takes the name.
        const int streamFd = ::dup(saving.fd);
        if (streamFd >= 0) saveFile = ::fdopen(streamFd, "w");
        if (saveFile == nullptr) {
            if (streamFd >= 0) ::close(streamFd);
            finishReplacement(saving, false);
        }
    }
    if (saveFile == nullptr) {
        windowPrint(CannotOpenText, name);
        readKeyByte();
        return 1;
    }
    std::memcpy(savingName, name, static_cast<std::size_t>(length) + 1);
    setTextColour(SavingColour);
    windowWrite(SavingText);
    setWindow(WholeScreenArea);
    return 0;
}

void showCannotSave() {
    drawDialog();
    windowWrite(CannotSaveText);
    readKeyByte();
}

void closeSaveFile(bool pagesWritten) {
    if (saveFile == nullptr) return;
    const bool closed = std::fclose(saveFile) == 0;
    saveFile = nullptr;
    if (finishReplacement(saving, pagesWritten && closed)) return;
    drawDialog();
    windowPrint(UnfinishedText, savingName);
    readKeyByte();
}

SaveFolder saveFolderSetting(const char* setting) {
    if (setting == nullptr || *setting == '\0') return {};
    if (std::strcmp(setting, "off") == 0) return {SaveFolder::Kind::Off, {}};
    return {SaveFolder::Kind::Inside, setting};
}

std::optional<std::string> savePath(const SaveFolder& where, std::string_view name) {
    switch (where.kind) {
    case SaveFolder::Kind::Anywhere:
        return std::string(name);
    case SaveFolder::Kind::Off:
        return std::nullopt;
    case SaveFolder::Kind::Inside:
        break;
    }
    if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos || name == ".") {
        return std::nullopt;
    }
    std::string path = where.folder;
    if (!path.ends_with('/')) path += '/';
    path += name;
    return path;
}

bool savingAllowed() { return saveFolderSetting(std::getenv(SaveFolderVariable)).kind != SaveFolder::Kind::Off; }

std::string systemFileName(std::string_view typed, bool utf8Names) {
    if (!utf8Names) return std::string(typed);
    std::string name;
    for (char c : typed) {
        auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            name += c;
        } else {
            appendUtf8(name, cp437ToUnicode(byte));
        }
    }
    return name;
}

bool systemNamesAreUtf8() {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale != static_cast<locale_t>(0)) {
        bool utf8 = isUtf8Codeset(nl_langinfo_l(CODESET, locale));
        freelocale(locale);
        return utf8;
    }
    // A locale the system does not have: judge by its name's character set.
    const char* name = localeNameFromEnvironment();
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) return false;
    std::string codeset(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    return isUtf8Codeset(codeset.c_str());
}

} // namespace zx
