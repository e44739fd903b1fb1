// The art pack: every picture of the issue as an .ans file signed with a
// SAUCE record, as ANSI viewers open them, and the pack's FILE_ID.DIZ.
#pragma once
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "web/edition.h"

namespace zx {

// The publisher, the SAUCE group of every piece.
inline constexpr const char* ArtPackGroup = "Quillfeather Press";
// The date, April 1992.
inline constexpr const char* ArtPackDate = "19920401";
// A FILE_ID.DIZ holds at most 10 lines of 45 columns.
inline constexpr int DizLines = 10;
inline constexpr int DizColumns = 45;

// The artist's tag for a picture, by its name in the catalogue
// ("GalleryLandscapeScreen", "EditorsSection").
std::string artistOf(const std::string& pictureName);

// The ANSI stream that draws the cells on a cleared screen, from the top row
// down, to the last row that holds anything but a default blank: renditions
// from a reset, a line break after a row shorter than 80 columns and none
// after a full one (the console has moved on by itself). `rows` is set to the
// rows it uses.
std::string ansiOfCells(const ScreenModel& screen, int& rows);

// The 128-byte SAUCE record of an ANSI picture: title, author and group
// blank-padded (CP437, cut to their fields), the date, the data's size,
// character data of file type ANSI, `rows` rows of 80 columns, no comment
// lines, iCE colours off.
std::string sauceRecord(const std::string& title, const std::string& author, const std::string& group,
                        std::size_t dataSize, int rows);

// The whole .ans file: the stream, the end-of-file mark and the record.
std::string ansFile(const ScreenModel& screen, const std::string& title, const std::string& author);

// The pack's description, CP437, CR LF line ends, at most DizLines lines of
// DizColumns columns.
std::string fileIdDiz(int pieces);

} // namespace zx
