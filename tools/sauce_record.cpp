/*
 * Takes a saved picture apart from its end backwards: the fixed-size record, then the comment
 * block before it, then the end-of-file mark. Each step shortens the same view, so the order
 * matters. The data handed back is a view into the caller's buffer, which must outlive it, while
 * the text fields are copies.
 */
#include "tools/sauce_record.h"

namespace zx {
namespace {

// Low byte first: 0x50 0x00 gives 80. The casts keep bytes from 0x80 up from turning negative
// where char is signed.
std::uint16_t littleEndian16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

// A text field: padded with blanks (or NULs) at the end.
std::string field(std::string_view b, std::size_t at, std::size_t size) {
    std::string s(b.substr(at, size));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

} // namespace

EditorFileParts splitEditorFile(std::string_view file, bool binary) {
    EditorFileParts parts;
    std::string_view data = file;
    if (file.size() >= SauceRecordSize) {
        std::string_view r = file.substr(file.size() - SauceRecordSize);
        if (r.substr(0, 7) == "SAUCE00") {
            SauceRecord& s = parts.sauce;
            s.present = true;
            s.title = field(r, 7, 35);
            s.author = field(r, 42, 20);
            s.group = field(r, 62, 20);
            s.date = field(r, 82, 8);
            s.dataType = static_cast<std::uint8_t>(r[94]);
            s.fileType = static_cast<std::uint8_t>(r[95]);
            s.info1 = littleEndian16(r, 96);
            s.info2 = littleEndian16(r, 98);
            s.commentLines = static_cast<std::uint8_t>(r[104]);
            s.flags = static_cast<std::uint8_t>(r[105]);
            data = file.substr(0, file.size() - SauceRecordSize);
            // Two comment lines make a block of 5 + 64 * 2 = 133 bytes.
            std::size_t block = 5 + SauceCommentLineSize * s.commentLines;
            if (s.commentLines > 0 && data.size() >= block && data.substr(data.size() - block, 5) == "COMNT")
                data = data.substr(0, data.size() - block);
        }
    }
    if (binary) {
        // Without a record, a last 0x1A counts as the mark only at an odd length, since cells are
        // byte pairs: 4001 bytes become 4000.
        if (!data.empty() && data.back() == '\x1a' && (parts.sauce.present || data.size() % 2 == 1))
            data.remove_suffix(1);
    } else if (std::size_t end = data.find('\x1a'); end != std::string_view::npos) {
        data = data.substr(0, end);
    }
    parts.data = data;
    return parts;
}

} // namespace zx
