#include "tools/source_reading.h"

#include <algorithm>
#include <set>

#include "tools/colours.h"
#include "tools/picture.h"

namespace zx::source {
namespace {

// A picture's legend: each letter's colour. The letters of lines that could
// not be read are kept apart, so that their cells are not reported as well.
struct Legend {
    std::map<char32_t, std::uint8_t> colours;
    std::set<char32_t> unreadable;
};

Legend readLegend(Compiler& cc, const TextSource& source) {
    Legend legend;
    for (const SourceLine& line : source.legend) {
        if (line.blank()) continue;
        std::size_t i = 0;
        while (line.text[i] == U' ') ++i;
        char32_t letter = line.text[i];
        bool isLetter = letter > 0x20 && letter < 0x7F && letter != U'=';
        std::size_t eq = i + 1;
        while (eq < line.text.size() && line.text[eq] == U' ') ++eq;
        if (!isLetter || eq >= line.text.size() || line.text[eq] != U'=') {
            if (isLetter) legend.unreadable.insert(letter);
            cc.headerError(line.spotAt(i), "a legend line is \"letter = colour\", as in \"y = yellow on blue\"");
            continue;
        }
        SourceLine setting = restOf(line, eq + 1);
        std::uint8_t attr = 0;
        bool has = false;
        if (!headerColour(cc, setting, attr, has)) {
            legend.unreadable.insert(letter);
            continue;
        }
        if (!has) {
            legend.unreadable.insert(letter);
            cc.headerError(line.spotAt(eq), "a legend line is \"letter = colour\": the colour is missing");
            continue;
        }
        if (!legend.colours.emplace(letter, attr).second)
            cc.headerError(line.spotAt(i), "the letter \"" + utf8Of(letter) + "\" is in the legend twice");
    }
    return legend;
}



// The colour layer has a line for every row of the character layer; one
// missing or one too many puts every row below it out of step.
bool layersHaveSameRows(Compiler& cc, const TextSource& source) {
    std::size_t chars = source.characters.size(), colours = source.colours.size();
    if (!source.hasColours || chars == colours) return true;
    if (colours > chars)
        cc.error(source.colours[chars].spotAt(0),
                 "colour row " + std::to_string(chars + 1) + " has no character row: the character layer has " +
                     rowsOf(chars) + " and the colour layer " + rowsOf(colours) +
                     " (each row of the picture has its line in both layers)");
    else
        cc.error(source.characters[colours].spotAt(0),
                 "character row " + std::to_string(colours + 1) + " has no colour row: the colour layer has " +
                     rowsOf(colours) + " and the character layer " + rowsOf(chars) +
                     " (each row of the picture has its line in both layers)");
    return false;
}

// A colour row that stops before the end of its character row leaves the
// rest in the base colour. One that goes on past it colours blanks there,
// which is meant only where they show a background of their own: letters
// that give blanks the base background show nothing, and are a colour row
// out of step with its characters.
void checkRowWidths(Compiler& cc, const SourceLine& colourLine, std::size_t row, std::size_t charWidth,
                    std::size_t colourWidth, const Legend& legend, std::uint8_t base) {
    std::string which = "colour row " + std::to_string(row + 1);
    if (colourWidth <= charWidth) return;
    for (std::size_t c = charWidth; c < colourWidth; ++c) {
        char32_t letter = colourLine.text[c];
        if (letter == U' ') continue;
        auto found = legend.colours.find(letter);
        if (found == legend.colours.end() || backgroundOf(found->second) != backgroundOf(base)) return;
    }
    cc.error(colourLine.spotAt(charWidth),
             which + " goes on past the end of its character row (column " + std::to_string(charWidth) +
                 ") with letters that colour only blanks on the base background, which shows nothing: the "
                 "layers are out of step, or those letters are not needed");
}

} // namespace

void compilePicture(Compiler& cc, const TextSource& source, CompiledText& out) {
    const std::size_t faultsBefore = cc.faults();
    std::uint8_t base = 0x07;
    bool given = false;
    // Without its base colour, what shows on the base background is not known.
    bool baseKnown = headerColour(cc, source.argument, base, given);
    Legend legend = readLegend(cc, source);
    bool sameRows = layersHaveSameRows(cc, source);

    std::vector<std::vector<OutByte>> characters(source.characters.size());
    for (std::size_t r = 0; r < source.characters.size(); ++r)
        characters[r] = expandLine(cc, source.characters[r], LineForm::PictureRow).bytes;

    std::size_t rowCount = std::max(source.characters.size(), source.colours.size());
    std::vector<PictureRow> rows(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
        const SourceLine* charLine = r < source.characters.size() ? &source.characters[r] : nullptr;
        const SourceLine* colourLine = r < source.colours.size() ? &source.colours[r] : nullptr;
        std::size_t charWidth = charLine ? characters[r].size() : 0;
        std::size_t colourWidth = colourLine ? colourLine->text.size() : 0;
        // Blanks at the end of a colour row are the base colour, which
        // editors cut.
        while (colourWidth > 0 && colourLine->text[colourWidth - 1] == U' ') --colourWidth;
        if (charWidth > 80)
            cc.error(characters[r][80].spot,
                     "this picture row is " + std::to_string(charWidth) + " columns wide: a screen row has 80");
        if (colourWidth > 80)
            cc.error(colourLine->spotAt(80), "colour row " + std::to_string(r + 1) + " is " +
                                                 std::to_string(colourWidth) + " columns wide: a screen row has 80");
        if (baseKnown && sameRows && colourLine && charWidth <= 80 && colourWidth <= 80)
            checkRowWidths(cc, *colourLine, r, charWidth, colourWidth, legend, base);
        std::size_t width = std::min<std::size_t>(std::max(charWidth, colourWidth), 80);
        PictureRow& row = rows[r];
        const SourceLine& anchor = charLine ? *charLine : *colourLine;
        for (std::size_t c = 0; c < width; ++c) {
            PictureCell cell;
            cell.attr = base;
            if (c < charWidth) {
                cell.ch = characters[r][c].byte;
                cell.spot = characters[r][c].spot;
            } else {
                cell.spot = colourLine && c < colourLine->text.size() ? colourLine->spotAt(c)
                                                                      : anchor.spotAt(c);
            }
            if (colourLine && c < colourLine->text.size() && colourLine->text[c] != U' ') {
                char32_t letter = colourLine->text[c];
                auto found = legend.colours.find(letter);
                if (found != legend.colours.end()) {
                    cell.attr = found->second;
                } else if (legend.unreadable.count(letter) == 0) {
                    cc.repeated("letter " + utf8Of(letter) + " of the picture on line " +
                                    std::to_string(source.header.number),
                                RepeatKind::Letter, colourLine->spotAt(c),
                                "the colour letter \"" + utf8Of(letter) + "\" is not in the legend",
                                static_cast<int>(r) + 1);
                }
            }
            row.cells.push_back(cell);
        }
        row.end = anchor.spotAt(charLine ? anchor.text.size() : width);
    }

    SourceSpot at = source.header.spotAt(0);
    out.append("\x1b[2J", at);
    out.append(renditionFromAnything(base), at);
    out.append("\x1b[2J", at);
    // A fault in the layers: they are not what the author meant, and there is
    // nothing to place.
    if (cc.faults() > faultsBefore) return;
    appendPicture(rows, base, out);
    if (source.hasTail) appendBytes(out, expandLine(cc, source.tail, LineForm::Raw).bytes);
}

} // namespace zx::source
