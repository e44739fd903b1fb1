#include "reader/text_writer.h"

#include <cstdio>

#include "reader/save_dialog.h"

namespace zx {
namespace {

constexpr unsigned char EscByte = 27;
constexpr unsigned char LineFeed = 10;
constexpr unsigned char CarriageReturn = 13;

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool put(unsigned char c) { return std::fputc(c, saveFile) != EOF; }

} // namespace

bool writePageText(Page page) {
    // Bytes written since the last line break of the text or inserted CR.
    int column = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(page);
    while (*p != '\0') {
        if (*p == EscByte) {
            // A sequence ends with the first ASCII letter and nothing else;
            // cut off by the end of the Page, it takes the rest of the Page.
            ++p;
            while (*p != '\0' && !isAsciiLetter(*p)) ++p;
            if (*p != '\0') ++p;
            continue;
        }
        if (column >= SaveLineLimit) {
            if (!put(CarriageReturn)) return false;
            column = 0;
        }
        if (*p == LineFeed) {
            // The file layer here writes a line feed as it is, so the CR of
            // the file's line end is written here.
            if (!put(CarriageReturn) || !put(LineFeed)) return false;
            column = 0;
        } else {
            if (!put(*p)) return false;
            ++column;
        }
        ++p;
    }
    return true;
}

} // namespace zx
