/*
 * Looks characters up in two fixed tables to find a plainer or a composed form. One table maps
 * typographic characters to replacement text; the other splits accented Latin-1 letters into base
 * letter and combining mark. The second is read both ways: cp437StandIn goes from the accented
 * letter to its base, and composedLetter goes from base and mark to the accented letter.
 */
#include "tools/cp437_stand_ins.h"

#include <utility>

namespace zx {
namespace {

constexpr char32_t Grave = 0x0300, Acute = 0x0301, Circumflex = 0x0302, Tilde = 0x0303,
                   Diaeresis = 0x0308, Ring = 0x030A, Cedilla = 0x0327;

// The Latin-1 letters that are a plain letter with one accent.
struct AccentedLetter {
    char32_t letter;
    char base;
    char32_t mark;
};

// Each pair of base and mark occurs once, so composedLetter has at most one answer. A new row must
// keep to that.
constexpr AccentedLetter AccentedLetters[] = {
    {U'À', 'A', Grave},  {U'Á', 'A', Acute},     {U'Â', 'A', Circumflex}, {U'Ã', 'A', Tilde},
    {U'Ä', 'A', Diaeresis}, {U'Å', 'A', Ring},   {U'Ç', 'C', Cedilla},    {U'È', 'E', Grave},
    {U'É', 'E', Acute},  {U'Ê', 'E', Circumflex}, {U'Ë', 'E', Diaeresis}, {U'Ì', 'I', Grave},
    {U'Í', 'I', Acute},  {U'Î', 'I', Circumflex}, {U'Ï', 'I', Diaeresis}, {U'Ñ', 'N', Tilde},
    {U'Ò', 'O', Grave},  {U'Ó', 'O', Acute},     {U'Ô', 'O', Circumflex}, {U'Õ', 'O', Tilde},
    {U'Ö', 'O', Diaeresis}, {U'Ù', 'U', Grave},  {U'Ú', 'U', Acute},      {U'Û', 'U', Circumflex},
    {U'Ü', 'U', Diaeresis}, {U'Ý', 'Y', Acute},  {U'à', 'a', Grave},      {U'á', 'a', Acute},
    {U'â', 'a', Circumflex}, {U'ã', 'a', Tilde}, {U'ä', 'a', Diaeresis},  {U'å', 'a', Ring},
    {U'ç', 'c', Cedilla}, {U'è', 'e', Grave},    {U'é', 'e', Acute},      {U'ê', 'e', Circumflex},
    {U'ë', 'e', Diaeresis}, {U'ì', 'i', Grave},  {U'í', 'i', Acute},      {U'î', 'i', Circumflex},
    {U'ï', 'i', Diaeresis}, {U'ñ', 'n', Tilde},  {U'ò', 'o', Grave},      {U'ó', 'o', Acute},
    {U'ô', 'o', Circumflex}, {U'õ', 'o', Tilde}, {U'ö', 'o', Diaeresis},  {U'ù', 'u', Grave},
    {U'ú', 'u', Acute},  {U'û', 'u', Circumflex}, {U'ü', 'u', Diaeresis}, {U'ý', 'y', Acute},
    {U'ÿ', 'y', Diaeresis},
};

// Characters writers' software puts in for plain ones, and what to write.
constexpr std::pair<char32_t, const char*> StandIns[] = {
    {0x2018, "'"},  {0x2019, "'"},   {0x201A, "'"},   {0x201B, "'"},  {0x2032, "'"},
    {0x00B4, "'"},  {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""}, {0x201F, "\""},
    {0x2033, "\""}, {0x2039, "<"},   {0x203A, ">"},   {0x2010, "-"},  {0x2011, "-"},
    {0x2012, "-"},  {0x2013, "-"},   {0x2212, "-"},   {0x2014, "--"}, {0x2015, "--"},
    {0x2026, "..."}, {0x2022, "∙"},  {0x2023, "∙"},   {0x2043, "-"},  {0x2122, "TM"},
    {0x00A9, "(c)"}, {0x00AE, "(R)"}, {0x00D7, "x"},  {0x00A6, "|"},  {0x00BE, "3/4"},
    {0x00B9, "1"},  {0x00B3, "3"},   {0x00D8, "O"},   {0x00F8, "o"},  {0x00D0, "D"},
    {0x00F0, "d"},  {0x00DE, "Th"},  {0x00FE, "th"},  {0x0152, "OE"}, {0x0153, "oe"},
    {0x00A0, " "},  {0x2002, " "},   {0x2003, " "},   {0x2009, " "},  {0x200A, " "},
    {0x202F, " "},
};

} // namespace

// Does not check whether code page 437 already has the character: é gives "e" although that code
// page contains é. It therefore suits only characters already found to be missing there. The two
// tables share no character, so the order of the searches does not affect the result.
std::string cp437StandIn(char32_t c) {
    for (const auto& [from, to] : StandIns)
        if (from == c) return to;
    for (const AccentedLetter& a : AccentedLetters)
        if (a.letter == c) return std::string(1, a.base);
    return {};
}

bool isCombiningAccent(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// Names the marks used in the letter table; another one in the range, such as U+0306, falls to the
// general word.
std::string combiningAccentName(char32_t c) {
    switch (c) {
    case Grave: return "grave accent";
    case Acute: return "acute accent";
    case Circumflex: return "circumflex";
    case Tilde: return "tilde";
    case Diaeresis: return "diaeresis";
    case Ring: return "ring";
    case Cedilla: return "cedilla";
    default: return "accent";
    }
}

// Case matters: 'e' with U+0301 gives é, 'E' gives É, and 'x' gives 0. The result may itself be
// missing from code page 437, as À is.
char32_t composedLetter(char32_t letter, char32_t mark) {
    for (const AccentedLetter& a : AccentedLetters)
        if (static_cast<char32_t>(a.base) == letter && a.mark == mark) return a.letter;
    return 0;
}

} // namespace zx
