// "Did you mean ...?": the word an author most likely meant, among the words
// a place accepts, for a header, a colour name or a catalogue word typed wrong.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

// The candidate closest to `word` (letters swapped, one missing, one too
// many or one wrong each count one; case does not count), or "" when none is
// close enough to be a plausible slip: at most one edit for a word of up to
// four letters, at most two for longer ones. Of equally near ones, the
// earliest.
std::string nearestWord(std::string_view word, const std::vector<std::string_view>& candidates);
std::string nearestWord(std::string_view word, std::initializer_list<std::string_view> candidates);

// ": did you mean \"<nearest>\"?" to append to a message (with every
// candidate at the same distance: "\"lightgreen\" or \"lightgrey\""), or ""
// when no candidate is close.
std::string didYouMean(std::string_view word, const std::vector<std::string_view>& candidates);
std::string didYouMean(std::string_view word, std::initializer_list<std::string_view> candidates);

} // namespace zx
