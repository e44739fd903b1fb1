/*
 * Builds the bytes of a signed .ans file from a screen's cells, and the text that describes the
 * pack. In ansFile the stream has to be finished before the record, because sauceRecord stores the
 * stream's size and the rows that ansiOfCells reports. The artist lookup and the description are
 * independent of that path, and no state is kept between calls.
 */
#include "web/art_pack.h"

#include <cstring>

#include "console/cp437.h"
#include "console/vga_palette.h"

namespace zx {
namespace {

struct ArtistTag {
    const char* picture;
    const char* tag;
};

// Each picture's artist, by the tag signed on it or named in its source. The
// house pieces (the opening and closing Screens, Page One, the bulletin
// pages and the adverts drawn for the boards) are the art editor's, lm!.
constexpr ArtistTag ArtistTags[] = {
    {"GalleryLandscapeScreen", "ks!"},    {"GalleryShipScreen", "ks!"},       {"GalleryAnimalScreen", "ks!"},
    {"GalleryCityScreen", "-=GR=-"},      {"GalleryPortraitScreen", "-=GR=-"}, {"EditorsSection", "lm!"},
    {"NewsViewsSection", "vsp"},          {"SoftwareReviewsSection", "vsp"},  {"FillersSection", "brmbl"},
    {"GuestColumnsSection", "brmbl"},     {"FillersSubMenu", "lm!"},          {"HumourSection", "hw!"},
    {"AdvertisementsSection", "hw!"},     {"EssaysSection", "ink"},           {"AdvertScreenE", "sc!"},
};
constexpr const char* HouseArtist = "lm!";

constexpr std::size_t SauceTitleSize = 35;
constexpr std::size_t SauceAuthorSize = 20;
constexpr std::size_t SauceGroupSize = 20;
constexpr unsigned char EndOfFile = 0x1A;

// Converted before it is cut, so that `size` counts CP437 bytes and not UTF-8 ones. The result is
// exactly `size` bytes, or every later field of the record would shift: "lm!" in a field of 20
// gets 17 blanks.
void putField(std::string& out, const std::string& text, std::size_t size) {
    std::string field = utf8ToCp437(text).substr(0, size);
    field.resize(size, ' ');
    out += field;
}

// Low byte first: 80 in two bytes is 0x50, 0x00. Bits above the field's width are dropped.
void putNumber(std::string& out, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The rendition sequence that sets the attribute from a reset.
std::string renditionOf(std::uint8_t attr) {
    // The leading 0 clears what was in force, so the caller need not know the previous attribute.
    // PC and ANSI number their colours differently, hence the table: bright yellow on blue, 0x1E,
    // becomes "\e[0;1;33;44m".
    std::string s = "\x1b[0";
    if ((attr & BrightBit) != 0) s += ";1";
    if (blinksIn(attr)) s += ";5";
    s += ";3" + std::to_string(AnsiPcColour[foregroundOf(attr) & BaseColourBits]);
    s += ";4" + std::to_string(AnsiPcColour[backgroundOf(attr)]) + "m";
    return s;
}

} // namespace

std::string artistOf(const std::string& pictureName) {
    for (const ArtistTag& a : ArtistTags)
        if (pictureName == a.picture) return a.tag;
    return HouseArtist;
}

std::string ansiOfCells(const ScreenModel& screen, int& rows) {
    const Cell blank{' ', DefaultAttribute};
    rows = 0;
    // Ends as one past the last row in use, so empty rows above it still count; an entirely blank
    // screen gives 0.
    for (int row = 0; row < ScreenRows; ++row)
        for (int col = 0; col < ScreenColumns; ++col)
            if (!(screen.cells[row][col] == blank)) rows = row + 1;
    std::string out = "\x1b[0m";
    // The attribute the stream has in force. It lives outside the row loop because a full row runs
    // into the next without a reset, and a sequence is written only when a cell differs from it.
    std::uint8_t attr = DefaultAttribute;
    for (int row = 0; row < rows; ++row) {
        int width = ScreenColumns;
        while (width > 0 && screen.cells[row][width - 1] == blank) --width;
        // The last cell of the bottom row cannot be written without the
        // screen scrolling; it is left to the cleared screen.
        if (row == ScreenRows - 1 && width == ScreenColumns) width = ScreenColumns - 1;
        for (int col = 0; col < width; ++col) {
            const Cell c = screen.cells[row][col];
            if (c.attr != attr) {
                out += renditionOf(c.attr);
                attr = c.attr;
            }
            out += static_cast<char>(c.ch);
        }
        // The bottom row gets no break even when cut to 79 columns, since no row follows it. A row
        // after a break starts from the default attribute.
        if (width < ScreenColumns && row + 1 < rows) {
            if (attr != DefaultAttribute) {
                out += "\x1b[0m";
                attr = DefaultAttribute;
            }
            out += "\r\n";
        }
    }
    if (attr != DefaultAttribute) out += "\x1b[0m";
    return out;
}

std::string sauceRecord(const std::string& title, const std::string& author, const std::string& group,
                        std::size_t dataSize, int rows) {
    // The fields have fixed places and must keep this order. Their sizes add up to 128: 7 + 35 +
    // 20 + 20 + 8 + 4 + 1 + 1 + 8 + 1 + 1 + 22.
    std::string out = "SAUCE00";
    putField(out, title, SauceTitleSize);
    putField(out, author, SauceAuthorSize);
    putField(out, group, SauceGroupSize);
    out += ArtPackDate;
    putNumber(out, dataSize, 4);
    out += static_cast<char>(1); // character data
    out += static_cast<char>(1); // ANSI
    putNumber(out, ScreenColumns, 2);
    putNumber(out, static_cast<unsigned long>(rows), 2);
    putNumber(out, 0, 2);
    putNumber(out, 0, 2);
    out += static_cast<char>(0); // no comment lines
    out += static_cast<char>(0); // iCE colours off: the top attribute bit blinks
    const char font[] = "IBM VGA";
    std::string info(font);
    // Padded with zero bytes, not blanks, so putField does not serve here: 7 characters and 15
    // zeros.
    info.resize(22, '\0');
    out += info;
    return out;
}

std::string ansFile(const ScreenModel& screen, const std::string& title, const std::string& author) {
    int rows = 0;
    std::string data = ansiOfCells(screen, rows);
    std::string file = data;
    file += static_cast<char>(EndOfFile);
    // The size given is that of the stream alone, without the mark.
    file += sauceRecord(title, author, ArtPackGroup, data.size(), rows);
    return file;
}

std::string fileIdDiz(int pieces) {
    // Nine lines, one below DizLines; nothing here checks the count when a line is added.
    const std::string lines[] = {
        "ZEMBROWIX MAGAZINE  -  SPRING 1992",
        "The art of the issue, " + std::to_string(pieces) + " pieces:",
        "title and credits, Page One, the menus,",
        "the Gallery, the board adverts, the",
        "Announcements and Kelvarode News pages",
        "and the closing logo and reminder.",
        "80 columns, ANSI, SAUCE signed.",
        "Quillfeather Press, Harlow Junction",
        "The Lantern Room BBS (555) 555-0142",
    };
    std::string out;
    // The cut leaves room for CR LF outside the 45 columns.
    for (const std::string& line : lines) out += utf8ToCp437(line).substr(0, DizColumns) + "\r\n";
    return out;
}

} // namespace zx
