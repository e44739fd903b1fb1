// Whole texts between UTF-8 and CP437: what a bad byte becomes, and where the
// first one is, since the content checks report a line from there.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"

namespace zx {
namespace {

struct DecodeCase {
    const char* name;
    std::string utf8;
    BadUtf8 bad;
    std::u32string text;
    std::size_t firstBad;
};

TEST(Cp437Text, DecodesWholeTextsAndMarksTheFirstBadByte) {
    const std::size_t none = DecodedText::NoBadByte;
    const DecodeCase cases[] = {
        {"plain", "a\xE2\x96\x91z", BadUtf8::Replace, U"a░z", none},
        {"a stray continuation byte", "ab\x80" "c", BadUtf8::Replace, U"ab\uFFFDc", 2},
        {"Latin-1 from an old file", "caf\xE9 \xFF", BadUtf8::Latin1, U"caf\u00E9 \u00FF", 3},
        {"a character cut short at the end", "x\xE2\x96", BadUtf8::Replace, U"x\uFFFD\uFFFD", 1},
        {"an overlong slash", "\xC0\xAF/", BadUtf8::Replace, U"\uFFFD\uFFFD/", 0},
    };
    for (const DecodeCase& c : cases) {
        DecodedText d = decodeUtf8Text(c.utf8, c.bad);
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.firstBad, c.firstBad) << c.name;
    }
}

TEST(Cp437Text, KeepsOneCellPerCharacter) {
    EXPECT_EQ(utf8ToCp437("╔═╗ Ünï ░"), "\xC9\xCD\xBB \x9An\x8B \xB0");
    // A character CP437 lacks, and a byte that is no UTF-8, each hold one cell.
    EXPECT_EQ(utf8ToCp437("a\xE2\x82\xAC" "b\xFF" "c"), "a?b?c");
    // ASCII passes as it is, control bytes included.
    EXPECT_EQ(utf8ToCp437("\t~\x7F"), "\t~\x7F");
}

} // namespace
} // namespace zx
