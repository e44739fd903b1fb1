// Reading an Article a Page at a time: the page prompt, its keys, and the
// loop that writes the Pages and runs a save on F2.
#pragma once
#include <cstdint>

#include "issue/content.h"
#include "issue/page_layout.h"

namespace zx {

// Results of navigatePage besides a Page index (0 to pageCount - 1) and
// pageCount itself (past the last Page: leave the Article).
inline constexpr std::int16_t NavQuit = -1;
inline constexpr std::int16_t NavSave = -2;

// Writes PagePrompt, then reads keys (type-ahead thrown away before each)
// until one of the page keys comes, and returns where it leads from current.
// Other keys are dropped without writing anything.
std::int16_t navigatePage(std::int16_t current, std::int16_t pageCount);

// Shows the Article from Page 0 until the reader leaves it. F2 saves the
// whole Article (savable) or shows the cannot-save notice, then Page 0 again;
// an abandoned save leaves the Article. No save file is open on return.
void readArticle(const Article& article);

} // namespace zx
