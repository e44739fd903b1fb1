// Reading an Article a Page at a time: the page prompt, its keys, and the
// loop that writes the Pages and runs a save on F2.
#pragma once
#include <cstdint>

#include "issue/content.h"
#include "issue/page_layout.h"

namespace zx {

// Results of navigatePage besides a Page index.
inline constexpr std::int16_t NavQuit = -1; // ESC: leave the Article
inline constexpr std::int16_t NavSave = -2; // F2: the save dialog or the cannot-save notice

// Writes PagePrompt, then reads keys (type-ahead thrown away before each)
// until one of the page keys comes, and returns where it leads from current,
// one of four kinds:
//   0 to pageCount - 1  the Page to show (U or PgUp on Page 0 gives 0 again);
//   pageCount           past the last Page (D or PgDn on it): leave the Article;
//   NavQuit             ESC: leave the Article;
//   NavSave             F2: readArticle saves (or says it cannot) and shows
//                       Page 0; a save given up leaves the Article.
// Other keys are dropped without writing anything.
std::int16_t navigatePage(std::int16_t current, std::int16_t pageCount);

// Shows the Article from Page 0 until the reader leaves it. F2 saves the
// whole Article (savable) or shows the cannot-save notice, then Page 0 again;
// an abandoned save leaves the Article. No save file is open on return.
void readArticle(const Article& article);

} // namespace zx
