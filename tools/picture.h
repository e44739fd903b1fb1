// A picture's rows of coloured cells as the fewest rendition changes: the
// screen was cleared in the base colour, blanks need only their background,
// and blanks the clear screen already gave are left out.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/content_text.h"

namespace zx {

struct PictureCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    SourceSpot spot;
};

struct PictureRow {
    std::vector<PictureCell> cells; // at most 80
    SourceSpot end;                 // where the row's line break is traced to
};

// Appends the rows, starting at the top left of a screen cleared in `base`
// with the console's attribute at `base`. Rows are separated by line breaks,
// except where a row was written up to column 80 and the console has moved on
// by itself. Nothing follows the last row.
void appendPicture(const std::vector<PictureRow>& rows, std::uint8_t base, CompiledText& out);

} // namespace zx
