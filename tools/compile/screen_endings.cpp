/*
 * Decides how a menu Screen has to end and checks a text against that. menuEnding picks the rule
 * from the catalogue unit, and findEndingProblem applies it to the finished bytes, reporting at
 * most one problem, placed at the last byte.
 */
#include "tools/compile/screen_endings.h"

#include "tools/text_checks.h"

namespace zx {

ScreenEnding menuEnding(const CatalogueUnit& unit) {
    if (unit.kind != UnitKind::Section && unit.kind != UnitKind::SubMenu) return ScreenEnding::Free;
    return unit.name == FullRowMenuSection ? ScreenEnding::FullLastRow : ScreenEnding::AtPromptRow;
}

EndingProblem findEndingProblem(std::string_view bytes, ScreenEnding ending, const std::string& what) {
    EndingProblem p;
    // An empty text points at offset 0, because size() - 1 would wrap round to a huge offset.
    std::size_t last = bytes.empty() ? 0 : bytes.size() - 1;
    if (ending == ScreenEnding::AtPromptRow && !bytes.ends_with(PromptRowEnding)) {
        p = {true, last,
             what + " must end with \\e[23;1H\\e[0m and a line break, so that after the newline behind it the "
                    "cursor waits on row 25 in the default colours: end a picture with @tail "
                    "\\e[23;1H\\e[0m\\n, a raw text with that line (a @text cannot end so)"};
    }
    if (ending == ScreenEnding::FullLastRow) {
        std::vector<std::size_t> breaks = findFullRowLineBreaks(bytes);
        Position end = cursorAfter(bytes);
        // Both conditions count: the last full-row line break must be the final byte, and the
        // cursor must then stand on the bottom row. Rows count from 0 here, so the message adds 1.
        bool fullRowLast = !breaks.empty() && breaks.back() == last;
        if (!fullRowLast || end.row != ScreenRows - 1)
            p = {true, last,
                 what + " ends with its last picture row 80 columns wide and a line break, which leave the "
                        "cursor on row 25" +
                     (fullRowLast ? ": this one leaves it on row " + std::to_string(end.row + 1)
                                  : ": this one does not end with a full row and a line break (a picture's "
                                    "last row of 80 columns with @tail \\n)")};
    }
    return p;
}

} // namespace zx
