// The two pop-ups of F2: the save dialog, which asks for a file name and opens
// the save file, and the notice for an Article that cannot be saved. Both are
// a light grey box with a red border, drawn over the Page; neither puts back
// what it covered, since the pager writes a whole Screen next.
#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zx {

inline constexpr ScreenArea DialogFrame{12, 5, 55, 15}; // cleared in red
inline constexpr ScreenArea DialogBox{13, 6, 54, 14};   // black on light grey
inline constexpr int DialogFrameBackground = 4;
inline constexpr int DialogTextColour = 0;
inline constexpr int DialogBackground = 7;
// Red and blinking, on the box's light grey.
inline constexpr int SavingColour = 0x84;

// The file name holds at most this many characters; further keys are
// ignored and not shown.
inline constexpr int FileNameMax = 59;

// The save file of the Article being saved: open from a good askSaveFileName
// until closeSaveFile, null otherwise.
extern std::FILE* saveFile;

// Draws the dialog, reads a file name with echo (keys typed ahead count) and
// opens saveFile: a new file that takes that name once closeSaveFile finds
// it whole (a file of the name is replaced then, and only then). 0: open, the saving message on
// the screen and the window the whole screen again. 1: abandoned by ESC, or
// the file could not be opened (told, and a key awaited); no file is open.
int askSaveFileName();

// Tells the reader the Article cannot be saved and waits for one key.
void showCannotSave();

// Closes saveFile and gives it the name typed. When not every byte reached
// the file (pagesWritten false, or the close or renaming failed), the new
// file is removed, a file the name had before stays as it was, and it tells the reader in the dialog's box, with the
// file's name, and waits for one key.
void closeSaveFile(bool pagesWritten);

// The name the system gets for a name typed in CP437: the same bytes, except
// that where names are UTF-8 the CP437 characters above ASCII are written in
// UTF-8, as the reader saw them.
std::string systemFileName(std::string_view typed, bool utf8Names);

// Where saves may go, as a host sets it in ZEMBROWIX_SAVE_DIR: unset (or
// empty), wherever the typed name says; a folder, inside it only; "off",
// nowhere (F2 shows the cannot-save notice for every Article).
struct SaveFolder {
    enum class Kind : std::uint8_t { Anywhere, Inside, Off };
    Kind kind = Kind::Anywhere;
    std::string folder; // Inside only
};
SaveFolder saveFolderSetting(const char* setting);

// The path a typed name (already the system's name) is opened under, or
// nullopt where it is refused: inside a folder, a name with a path
// separator or ".." could leave it.
std::optional<std::string> savePath(const SaveFolder& where, std::string_view name);

// Whether the reader may save at all: not where ZEMBROWIX_SAVE_DIR is "off".
bool savingAllowed();

// Whether this system's names are UTF-8: the character set of the locale
// the environment names (LC_ALL, LC_CTYPE, LANG).
bool systemNamesAreUtf8();

} // namespace zx
