#include "tools/source_reading.h"

#include <algorithm>

#include "tools/colours.h"
#include "tools/did_you_mean.h"

namespace zx::source {
namespace {

// The words of a header argument, which are plain ASCII.
bool asciiArgument(Compiler& cc, const SourceLine& argument, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < argument.text.size(); ++i) {
        char32_t c = argument.text[i];
        if (c >= 0x80) {
            cc.headerError(argument.spotAt(i), "a header is written in plain ASCII words");
            return false;
        }
        out += static_cast<char>(c);
    }
    return true;
}

} // namespace

// A colour setting on a header line (or in a legend); `given` is false when
// there is none.
bool headerColour(Compiler& cc, const SourceLine& argument, std::uint8_t& attr, bool& given) {
    std::string words;
    given = false;
    if (!asciiArgument(cc, argument, words)) return false;
    if (words.find_first_not_of(' ') == std::string::npos) return true;
    ColourSetting s = parseColour(words);
    if (!s.ok) {
        cc.headerError(argument.spotAt(s.errorOffset), s.message);
        return false;
    }
    attr = s.attr;
    given = true;
    return true;
}

namespace {

constexpr std::string_view TextHeaders[] = {"text", "picture", "raw"};
constexpr std::string_view LayerHeaders[] = {"colours", "colors", "legend", "tail"};

bool isOneOf(std::string_view word, const std::string_view* first, std::size_t count) {
    return std::find(first, first + count, word) != first + count;
}

} // namespace

std::vector<TextSource> splitTexts(Compiler& cc, const std::vector<SourceLine>& lines) {
    std::vector<TextSource> texts;
    Layer layer = Layer::Characters;
    bool strayReported = false;
    for (const SourceLine& line : lines) {
        bool isHeader = !line.text.empty() && line.text[0] == U'@';
        if (isHeader && line.text.size() > 1 && line.text[1] == U'@') {
            isHeader = false; // "@@" stands for a line that begins with "@"
        }
        if (isHeader) {
            std::size_t end = line.text.find(U' ');
            if (end == std::u32string::npos) end = line.text.size();
            std::string keyword;
            for (std::size_t i = 1; i < end; ++i)
                keyword += line.text[i] < 0x80 ? static_cast<char>(line.text[i]) : '?';
            SourceLine argument = restOf(line, end);
            if (keyword == "rem") continue;
            if (isOneOf(keyword, TextHeaders, std::size(TextHeaders))) {
                TextSource t;
                t.form = keyword == "text" ? Form::Text : keyword == "picture" ? Form::Picture : Form::Raw;
                t.header = line;
                t.argument = argument;
                texts.push_back(std::move(t));
                layer = Layer::Characters;
                continue;
            }
            if (isOneOf(keyword, LayerHeaders, std::size(LayerHeaders))) {
                TextSource* t = texts.empty() ? nullptr : &texts.back();
                if (t == nullptr || t->form != Form::Picture) {
                    cc.headerError(line.spotAt(0), "@" + keyword + " belongs to a picture (after @picture)");
                    layer = Layer::Skipped;
                    continue;
                }
                if (keyword == "tail") {
                    if (t->hasTail) cc.headerError(line.spotAt(0), "a picture has one @tail");
                    t->hasTail = true;
                    t->tail = argument;
                    continue;
                }
                bool legend = keyword == "legend";
                bool& seen = legend ? t->hasLegend : t->hasColours;
                if (seen) {
                    cc.headerError(line.spotAt(0), "a picture has one @" + keyword);
                    t->broken = true;
                }
                if (!argument.text.empty())
                    cc.headerError(argument.spotAt(0), "@" + keyword + " takes nothing after it on its line");
                seen = true;
                layer = legend ? Layer::Legend : Layer::Colours;
                continue;
            }
            // A header not understood. What follows it, up to the next
            // header, is set aside: it belongs to what the author meant, and
            // any fault found in it would only be a consequence.
            std::string guess = nearestWord(keyword, {"text", "picture", "raw", "colours", "legend", "tail", "rem"});
            cc.headerError(line.spotAt(0),
                           "unknown header \"@" + keyword + "\"" +
                               (guess.empty() ? ": a text begins with @text, @picture or @raw, a picture's "
                                                "layers with @colours and @legend (write @@ for a line "
                                                "that begins with @)"
                                              : ": did you mean \"@" + guess + "\"?"));
            if (guess == "rem") continue;
            bool layerMeant = guess == "colours" || guess == "legend" || guess == "tail";
            if (!layerMeant || texts.empty()) {
                TextSource t; // stands for the text meant, so that the texts keep their count
                t.header = line;
                texts.push_back(std::move(t));
            }
            texts.back().broken = true;
            layer = Layer::Skipped;
            continue;
        }
        SourceLine body = line;
        if (!body.text.empty() && body.text[0] == U'@') {
            body.text.erase(0, 1);
            body.firstColumn = 2;
        }
        if (texts.empty()) {
            if (!body.blank() && !strayReported) {
                strayReported = true;
                cc.headerError(line.spotAt(0), "text before the first header: a text begins with "
                                               "@text, @picture or @raw");
            }
            continue;
        }
        TextSource& t = texts.back();
        switch (layer) {
        case Layer::Characters: t.characters.push_back(std::move(body)); break;
        case Layer::Colours: t.colours.push_back(std::move(body)); break;
        case Layer::Legend: t.legend.push_back(std::move(body)); break;
        case Layer::Skipped: break;
        }
    }
    for (TextSource& t : texts) {
        // Blank lines at the end of a layer are dropped, but not where the
        // other layer has a row for them: a blank character row that the
        // colour layer colours, a blank colour row of a row in the base colour.
        std::size_t paired = std::min(t.characters.size(), t.colours.size());
        while (!t.characters.empty() && t.characters.back().blank() && t.characters.size() > paired)
            t.characters.pop_back();
        while (!t.colours.empty() && t.colours.back().blank() && t.colours.size() > paired) t.colours.pop_back();
    }
    return texts;
}

} // namespace zx::source
