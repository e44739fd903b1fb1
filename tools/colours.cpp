#include "tools/colours.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "console/ansi_console.h"
#include "console/decimal.h"
#include "tools/did_you_mean.h"

namespace zx {
namespace {

constexpr std::array<const char*, 16> ColourNames = {
    "black",    "blue",      "green",      "cyan",      "red",      "magenta",
    "brown",    "lightgrey", "darkgrey",   "lightblue", "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow",  "white",
};

// Other spellings a colour is known by.
constexpr std::pair<const char*, int> ColourAliases[] = {{"lightgray", 7}, {"darkgray", 8}};

int colourNumber(std::string_view word) {
    for (int i = 0; i < 16; ++i)
        if (word == ColourNames[static_cast<std::size_t>(i)]) return i;
    for (const auto& [alias, number] : ColourAliases)
        if (word == alias) return number;
    return -1;
}

// Why a word is not a colour, with the name most likely meant: a slip of the
// keys, or a name written as two words ("light blue").
std::string notAColour(std::string_view word, std::string_view next, bool blinkMayCome) {
    std::string message = "\"" + std::string(word) + "\" is not a colour name";
    std::string joined = std::string(word) + std::string(next);
    if (!next.empty() && colourNumber(joined) >= 0)
        return message + ": write \"" + joined + "\" as one word";
    std::vector<std::string_view> names(ColourNames.begin(), ColourNames.end());
    for (const auto& alias : ColourAliases) names.push_back(alias.first);
    if (blinkMayCome) names.push_back("blink");
    return message + didYouMean(word, names);
}

struct Word {
    std::string_view text;
    std::size_t offset;
};

// Splits at blanks; at most `limit` words are kept, one more is reported as
// "too many" by the caller through the count.
int splitWords(std::string_view text, Word* words, int limit) {
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (count < limit) words[count] = Word{text.substr(start, i - start), start};
        ++count;
    }
    return count;
}

ColourSetting failAt(std::size_t offset, std::string message) {
    ColourSetting s;
    s.errorOffset = offset;
    s.message = std::move(message);
    return s;
}

// The ANSI colour number of a PC colour 0-7 (the mapping is its own inverse).
unsigned ansiOf(int pc) { return AnsiPcColour[pc & BaseColourBits]; }

struct Params {
    unsigned values[5] = {};
    int count = 0;
    void add(unsigned v) { values[count++] = v; }
};

// The parameters of the change, with or without a leading reset. Without one
// is possible only when nothing has to be switched off.
bool changeWithoutReset(std::uint8_t from, std::uint8_t to, Params& p) {
    bool brightFrom = isBright(from), brightTo = isBright(to);
    if ((brightFrom && !brightTo) || (blinksIn(from) && !blinksIn(to))) return false;
    if (brightTo && !brightFrom) p.add(1);
    if (blinksIn(to) && !blinksIn(from)) p.add(5);
    if (baseColourOf(from) != baseColourOf(to)) p.add(30 + ansiOf(baseColourOf(to)));
    if (backgroundOf(from) != backgroundOf(to)) p.add(40 + ansiOf(backgroundOf(to)));
    return true;
}

void changeWithReset(std::uint8_t to, Params& p) {
    p.add(0);
    if (isBright(to)) p.add(1);
    if (blinksIn(to)) p.add(5);
    if (baseColourOf(to) != 7) p.add(30 + ansiOf(baseColourOf(to)));
    if (backgroundOf(to) != 0) p.add(40 + ansiOf(backgroundOf(to)));
}

RenditionCost costOf(const Params& p) {
    RenditionCost c;
    for (int i = 0; i < p.count; ++i) {
        if (i % 4 == 0) {
            ++c.sequences;
            c.bytes += 3; // ESC [ ... m
        } else {
            c.bytes += 1; // ;
        }
        c.bytes += digitCount(static_cast<int>(p.values[i]));
    }
    return c;
}

bool cheaper(RenditionCost a, RenditionCost b) {
    return a.sequences != b.sequences ? a.sequences < b.sequences : a.bytes < b.bytes;
}

std::string render(const Params& p) {
    std::string out;
    for (int i = 0; i < p.count; ++i) {
        if (i % 4 == 0) {
            if (i > 0) out += 'm';
            out += "\x1b[";
        } else {
            out += ';';
        }
        out += std::to_string(p.values[i]);
    }
    if (p.count > 0) out += 'm';
    return out;
}

Params bestChange(std::uint8_t from, std::uint8_t to) {
    Params reset;
    changeWithReset(to, reset);
    Params plain;
    if (changeWithoutReset(from, to, plain) && !cheaper(costOf(reset), costOf(plain))) return plain;
    return reset;
}

} // namespace

ColourSetting parseColour(std::string_view text) {
    Word words[5];
    int count = splitWords(text, words, 5);
    if (count == 0) return failAt(0, "a colour is missing (for example \"yellow on blue\")");
    if (count > 4) return failAt(words[4].offset, "too many words in a colour setting");
    int at = 0;
    bool blink = false;
    if (words[0].text == "blink") {
        blink = true;
        ++at;
    }
    if (at == count) return failAt(text.size(), "a foreground colour is missing after \"blink\"");
    auto nextWord = [&](int i) { return i + 1 < count ? words[i + 1].text : std::string_view(); };
    int fg = colourNumber(words[at].text);
    if (fg < 0) return failAt(words[at].offset, notAColour(words[at].text, nextWord(at), at == 0));
    ++at;
    int bg = 0;
    if (at < count) {
        if (words[at].text != "on")
            return failAt(words[at].offset, "expected \"on <background>\" after the foreground, not \"" +
                                                std::string(words[at].text) + "\"" +
                                                (colourNumber(words[at].text) >= 0 ? "" : didYouMean(words[at].text, {"on"})));
        ++at;
        if (at == count) return failAt(text.size(), "a background colour is missing after \"on\"");
        bg = colourNumber(words[at].text);
        if (bg < 0) return failAt(words[at].offset, notAColour(words[at].text, nextWord(at), false));
        if (bg > 7)
            return failAt(words[at].offset, "\"" + std::string(words[at].text) +
                                                "\" cannot be a background: backgrounds are black, "
                                                "blue, green, cyan, red, magenta, brown, lightgrey");
        ++at;
    }
    if (at < count) return failAt(words[at].offset, "unexpected \"" + std::string(words[at].text) +
                                                        "\" after the colour setting");
    ColourSetting s;
    s.ok = true;
    s.attr = attributeOf(fg, bg, blink);
    return s;
}

std::string colourSettingOf(std::uint8_t attr) {
    return std::string(blinksIn(attr) ? "blink " : "") + ColourNames[foregroundOf(attr)] + " on " +
           ColourNames[static_cast<std::size_t>(backgroundOf(attr))];
}

std::string renditionChange(std::uint8_t from, std::uint8_t to) {
    if (from == to) return {};
    return render(bestChange(from, to));
}

std::string renditionFromAnything(std::uint8_t to) {
    Params p;
    changeWithReset(to, p);
    return render(p);
}

RenditionCost renditionChangeCost(std::uint8_t from, std::uint8_t to) {
    if (from == to) return {};
    return costOf(bestChange(from, to));
}

} // namespace zx
