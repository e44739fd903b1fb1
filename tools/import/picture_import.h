// What the importer makes of a picture saved by an ANSI editor: the picture
// as the program shows it, and a picture source for it whose @rem lines say
// where it came from (the file's name, the title, author, group and date of
// its SAUCE record).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/editor_picture.h"
#include "tools/picture_writer.h"

namespace zx {

struct PictureImport {
    EditorPicture picture;
    PictureSource source;
    std::vector<std::string> problems; // the picture's, then the source's
};

// Imports the file's bytes; path gives the file's name for the remarks and,
// by its extension, the format (as editorFormatOf).
PictureImport importPicture(const std::string& path, std::string_view file);

// Bytes from outside (a file's name, a record's fields after CP437) as the
// text of a remark: valid UTF-8 kept, a byte that is not UTF-8 read as
// Latin-1, every control character (a line break among them) as "?". The
// source reads it back as one comment line.
std::string remarkText(std::string_view bytes);

} // namespace zx
