#include "tools/picture_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "console/cp437.h"
#include "tools/colours.h"

namespace zx {
namespace {

// The letters a colour layer can use: none begins a header (@), is the
// legend's "=" or is a blank. Each attribute tries a letter that recalls its
// foreground first: lower case dark, upper case bright.
constexpr std::string_view LetterPool =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#$%&*+-./:;<>?!^_|~()[]',`\"";
constexpr std::array<char, 16> ForegroundLetters = {'k', 'b', 'g', 'c', 'r', 'm', 'y', 'w',
                                                    'K', 'B', 'G', 'C', 'R', 'M', 'Y', 'W'};

// A cell an editor's picture shows as a blank: a space, a NUL or the
// no-break space.
bool looksBlank(Cell c) { return c.ch == ' ' || c.ch == 0x00 || c.ch == 0xFF; }

// The most common key; `otherwise` when none is more common than it.
template <typename Key>
Key mostCommon(const std::map<Key, int>& counts, Key otherwise) {
    Key best = otherwise;
    auto given = counts.find(otherwise);
    int bestCount = given == counts.end() ? 0 : given->second;
    for (const auto& [key, count] : counts)
        if (count > bestCount) {
            best = key;
            bestCount = count;
        }
    return best;
}

} // namespace

PictureSource writePictureSource(const ScreenModel& original, const std::vector<std::string>& remarks) {
    PictureSource out;
    ScreenModel screen = original;

    std::map<int, int> backgrounds;
    for (const auto& row : screen.cells)
        for (Cell c : row) ++backgrounds[backgroundOf(c.attr)];
    // The last cell cannot be written without scrolling: a blank there must
    // be left to the clear screen, so its background is the base's.
    Cell lastCell = screen.cells[ScreenRows - 1][ScreenColumns - 1];
    int baseBg = looksBlank(lastCell) ? backgroundOf(lastCell.attr) : mostCommon(backgrounds, 0);
    std::map<std::uint8_t, int> onBase;
    for (const auto& row : screen.cells)
        for (Cell c : row)
            if (!looksBlank(c) && backgroundOf(c.attr) == baseBg) ++onBase[c.attr];
    std::uint8_t base = mostCommon(onBase, attributeOf(foregroundOf(DefaultAttribute), baseBg));
    auto cleared = [&](Cell c) { return looksBlank(c) && backgroundOf(c.attr) == baseBg; };

    // A character in the last cell of the screen scrolls it.
    Cell& last = screen.cells[ScreenRows - 1][ScreenColumns - 1];
    if (!cleared(last)) {
        out.problems.push_back("the cell in row 25, column 80 is not left to the clear screen: writing it "
                               "scrolls the screen; it would be a blank in the base colour");
        last = Cell{' ', base};
    }

    for (int r = 0; r < ScreenRows; ++r)
        for (int c = 0; c < ScreenColumns; ++c)
            if (!cleared(screen.cells[r][c])) out.rows = r + 1;

    // Every attribute that a character needs exactly, and for blanks on
    // another background one attribute with that background.
    std::map<std::uint8_t, int> exact;
    std::map<int, std::map<std::uint8_t, int>> blankBackgrounds;
    for (int r = 0; r < out.rows; ++r)
        for (Cell c : screen.cells[r]) {
            if (cleared(c)) continue;
            if (looksBlank(c))
                ++blankBackgrounds[backgroundOf(c.attr)][attributeOf(foregroundOf(DefaultAttribute), backgroundOf(c.attr))];
            else if (c.attr != base)
                ++exact[c.attr];
        }
    std::map<int, std::uint8_t> blankAttr; // background -> the attribute its blanks take
    for (const auto& [bg, wanted] : blankBackgrounds) {
        std::map<std::uint8_t, int> sharing;
        for (const auto& [attr, count] : exact)
            if (backgroundOf(attr) == bg) sharing[attr] = count;
        std::uint8_t chosen = mostCommon(sharing, mostCommon(wanted, std::uint8_t{0}));
        if (sharing.empty()) {
            int blanks = 0;
            for (const auto& [attr, count] : wanted) blanks += count;
            exact.emplace(chosen, blanks);
        }
        blankAttr[bg] = chosen;
    }

    // Letters, the most used attribute first.
    std::vector<std::pair<int, std::uint8_t>> byUse;
    for (const auto& [attr, count] : exact) byUse.push_back({-count, attr});
    std::sort(byUse.begin(), byUse.end());
    std::map<std::uint8_t, char> letterOf;
    std::string used;
    for (const auto& [negCount, attr] : byUse) {
        char letter = ForegroundLetters[foregroundOf(attr)];
        if (used.find(letter) != std::string::npos) {
            auto free = std::find_if(LetterPool.begin(), LetterPool.end(),
                                     [&](char l) { return used.find(l) == std::string::npos; });
            if (free == LetterPool.end()) {
                out.problems.push_back("it needs " + std::to_string(exact.size()) +
                                       " legend letters (one for each colour but the base colour): a legend has " +
                                       std::to_string(LetterPool.size()) +
                                       ", and the cells of the colours past them would take the base colour");
                break;
            }
            letter = *free;
        }
        used += letter;
        letterOf[attr] = letter;
    }
    out.letters = static_cast<int>(letterOf.size());

    std::string characters, colours;
    for (int r = 0; r < out.rows; ++r) {
        std::string chars, letters;
        int lastChar = -1, lastLetter = -1;
        for (int c = 0; c < ScreenColumns; ++c) {
            Cell cell = screen.cells[r][c];
            if (!looksBlank(cell)) lastChar = c;
            if (!cleared(cell) && (looksBlank(cell) || cell.attr != base)) lastLetter = c;
        }
        for (int c = 0; c <= lastChar; ++c) {
            Cell cell = screen.cells[r][c];
            appendUtf8(chars, looksBlank(cell) ? U' ' : cp437ToUnicode(cell.ch));
        }
        for (int c = 0; c <= lastLetter; ++c) {
            Cell cell = screen.cells[r][c];
            char letter = ' ';
            if (!cleared(cell)) {
                std::uint8_t attr = looksBlank(cell) ? blankAttr[backgroundOf(cell.attr)] : cell.attr;
                if (attr != base && letterOf.count(attr)) letter = letterOf[attr];
            }
            letters += letter;
        }
        if (!chars.empty() && chars[0] == '@') chars.insert(0, "@"); // a body line may not begin a header
        characters += chars + "\n";
        colours += letters + "\n";
    }

    for (const std::string& remark : remarks) out.text += "@rem " + remark + "\n";
    out.text += "@picture " + colourSettingOf(base) + "\n" + characters;
    if (!letterOf.empty()) {
        out.text += "@colours\n" + colours + "@legend\n";
        for (const auto& [negCount, attr] : byUse)
            if (letterOf.count(attr)) out.text += std::string(1, letterOf[attr]) + " = " + colourSettingOf(attr) + "\n";
    }
    out.text += std::string("@tail ") + ImportedPictureTail + "\n";
    return out;
}

} // namespace zx
