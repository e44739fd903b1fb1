// How an Article's Page lies on the screen under the pager: the prompt the
// pager writes under every Page and the most line breaks a Page may hold so
// that the prompt still fits. The pager writes the prompt; the content checks
// hold every Page to the limit.
#pragma once

namespace zx {

// Written under every Page: a newline and 70 characters, no newline after.
inline constexpr char PagePrompt[] =
    "\n   <D>Pgdown  <U>PgUp  <B>Begin  <L>Last Page   <ESC>Quit this article";
static_assert(sizeof PagePrompt - 1 == 71);

// The line breaks a Page may hold: 22, so that with the newline written
// behind every Screen and the prompt's own the prompt is on row 25.
inline constexpr int MaxPageLineBreaks = 22;

} // namespace zx
