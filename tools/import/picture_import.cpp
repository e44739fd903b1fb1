/*
 * Joins the reading of an editor's picture to the writing of a picture source. importPicture reads
 * the screen and its record first, because the remarks are made from the record, then puts the
 * source's problems after the picture's. Text from the file's name and record passes through
 * remarkText, so that a remark stays on one line.
 */
#include "tools/import/picture_import.h"

#include <filesystem>

#include "console/cp437.h"

namespace zx {
namespace {

// Covers the C1 range 0x80 to 0x9F too, where U+0085 is also a line break.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// "19920314" as "1992-03-14"; empty for anything but eight digits.
std::string dateOf(const std::string& date) {
    if (date.size() != 8) return {};
    for (char c : date) {
        if (c < '0' || c > '9') return {};
    }
    return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

// Where it came from, for the @rem lines.
std::vector<std::string> remarksFor(const std::string& path, const SauceRecord& s) {
    std::vector<std::string> remarks{"Imported by zembrowix-import from " +
                                     remarkText(std::filesystem::path(path).filename().string()) + "."};
    if (!s.present) return remarks;
    // A part's opening word depends on whether something stands before it: title and author give
    // "Owl" by Ann, a date alone gives Dated 1992-03-14.
    std::string line;
    if (!s.title.empty()) line += "\"" + cp437ToUtf8(s.title) + "\"";
    if (!s.author.empty()) line += (line.empty() ? "By " : " by ") + cp437ToUtf8(s.author);
    if (!s.group.empty()) line += (line.empty() ? "Of " : " of ") + cp437ToUtf8(s.group);
    const std::string date = dateOf(s.date);
    if (!date.empty()) line += (line.empty() ? "Dated " : ", ") + date;
    if (!line.empty()) remarks.push_back(remarkText(line) + ".");
    return remarks;
}

} // namespace

std::string remarkText(std::string_view bytes) {
    std::string text;
    for (char32_t c : decodeUtf8Text(bytes, BadUtf8::Latin1).text) appendUtf8(text, isControl(c) ? U'?' : c);
    return text;
}

PictureImport importPicture(const std::string& path, std::string_view file) {
    PictureImport result;
    result.picture = readEditorPicture(file, editorFormatOf(path, file));
    result.source = writePictureSource(result.picture.screen, remarksFor(path, result.picture.sauce));
    result.problems = result.picture.problems;
    result.problems.insert(result.problems.end(), result.source.problems.begin(), result.source.problems.end());
    return result;
}

} // namespace zx
