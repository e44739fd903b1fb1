/*
 * Suggests the known words closest to a mistyped one. The public functions all go through
 * nearestIn, which measures each candidate with editDistance and keeps those tied for the smallest
 * distance; nearestWord returns the first of them, and didYouMean joins them into a phrase. An
 * empty list gives an empty string in both.
 */
#include "tools/did_you_mean.h"

#include <algorithm>

namespace zx {
namespace {

// Changes ASCII letters only, whatever the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits between the two words: insertions, deletions, substitutions and
// swaps of two neighbours, letters compared without case.
int editDistance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    // d[i][j] is the distance between the first i letters of a and the first j of b, so row 0 and
    // column 0 are pure insertions or deletions.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            int cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Counts a swap as one edit: "teh" against "the" takes d[1][1], which is 0, plus 1,
            // where two substitutions would cost 2.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

// The candidates at the smallest distance, if it is small enough.
template <typename Range>
std::vector<std::string> nearestIn(std::string_view word, const Range& candidates) {
    int allowed = word.size() <= 4 ? 1 : 2;
    std::vector<std::string> best;
    int bestDistance = allowed + 1;
    for (std::string_view c : candidates) {
        // Only an exact match is skipped. A candidate that differs just in case has distance 0 and
        // beats the others.
        if (c == word) continue;
        int distance = editDistance(word, c);
        if (distance < bestDistance) {
            bestDistance = distance;
            best.clear();
        }
        if (distance == bestDistance && std::find(best.begin(), best.end(), c) == best.end())
            best.emplace_back(c);
    }
    return best;
}

std::string firstOf(const std::vector<std::string>& words) { return words.empty() ? std::string() : words[0]; }

// Begins with a colon so that it can follow a message directly. Three words a, b and c read: "a",
// "b" or "c"?
std::string phrase(const std::vector<std::string>& nearest) {
    if (nearest.empty()) return {};
    std::string s = ": did you mean ";
    for (std::size_t i = 0; i < nearest.size(); ++i)
        s += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + ("\"" + nearest[i] + "\"");
    return s + "?";
}

} // namespace

std::string nearestWord(std::string_view word, const std::vector<std::string_view>& candidates) {
    return firstOf(nearestIn(word, candidates));
}

std::string nearestWord(std::string_view word, std::initializer_list<std::string_view> candidates) {
    return firstOf(nearestIn(word, candidates));
}

std::string didYouMean(std::string_view word, const std::vector<std::string_view>& candidates) {
    return phrase(nearestIn(word, candidates));
}

std::string didYouMean(std::string_view word, std::initializer_list<std::string_view> candidates) {
    return phrase(nearestIn(word, candidates));
}

} // namespace zx
