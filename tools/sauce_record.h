// The record ANSI editors append to the pictures they save: the data, an
// end-of-file mark (0x1A), an optional comment block ("COMNT" and lines of 64
// bytes) and 128 bytes beginning "SAUCE00" at the very end of the file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zx {

inline constexpr std::size_t SauceRecordSize = 128;
inline constexpr std::size_t SauceCommentLineSize = 64;

enum class SauceDataType : std::uint8_t {
    None = 0,
    Character = 1, // with file type 1: an ANSI stream
    BinaryText = 5, // character and attribute pairs; file type is half the width
};

struct SauceRecord {
    bool present = false;
    std::string title, author, group, date; // as CP437 bytes, blanks at the end cut
    std::uint8_t dataType = 0;
    std::uint8_t fileType = 0;
    std::uint16_t info1 = 0; // for ANSI: the width in columns
    std::uint16_t info2 = 0; // for ANSI: the number of rows
    std::uint8_t commentLines = 0;
    std::uint8_t flags = 0;
    bool iceColours() const { return (flags & 0x01) != 0; }
};

struct EditorFileParts {
    std::string_view data; // the picture itself
    SauceRecord sauce;
};

// Splits a saved file into its data and its record. Without a record (or
// with one whose ID is wrong) the whole file is data. `binary` data may hold
// any byte, so only the end-of-file mark right before the comment block or
// record is dropped; an ANSI stream ends at its first end-of-file mark.
EditorFileParts splitEditorFile(std::string_view file, bool binary);

} // namespace zx
