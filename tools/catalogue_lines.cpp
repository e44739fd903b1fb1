#include "tools/catalogue_lines.h"

#include <algorithm>

#include "console/cp437.h"
#include "tools/did_you_mean.h"

namespace zx::catalogue_lines {
namespace {

bool validName(const std::string& s) {
    if (s.empty() || !(s[0] >= 'A' && s[0] <= 'Z')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

bool validFolder(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

bool tokenize(Reader& r, std::string_view text, std::size_t from, std::vector<Token>& out) {
    std::size_t i = from;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        Token t;
        t.column = static_cast<int>(i) + 1;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '=') ++i;
        t.key = std::string(text.substr(start, i - start));
        if (i < text.size() && text[i] == '=') {
            t.hasValue = true;
            ++i;
            if (i < text.size() && text[i] == '"') {
                std::size_t close = text.find('"', i + 1);
                if (close == std::string_view::npos) {
                    r.error(static_cast<int>(i) + 1, "the quoted value has no closing \"");
                    return false;
                }
                t.value = std::string(text.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                std::size_t vs = i;
                while (i < text.size() && text[i] != ' ') ++i;
                t.value = std::string(text.substr(vs, i - vs));
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

// The form of a line with this keyword in this place, or nullptr.
const LineForm* lineForm(std::string_view keyword, LinePlace place) {
    for (const LineForm& form : LineForms)
        if (form.place == place && form.keyword == keyword) return &form;
    return nullptr;
}

// The keywords a line in this place may begin with, in the table's order.
std::vector<std::string_view> keywordsAt(LinePlace place) {
    std::vector<std::string_view> words;
    for (const LineForm& form : LineForms)
        if (form.place == place) words.push_back(form.keyword);
    return words;
}

bool shapeOf(Reader& r, const std::vector<Token>& tokens, const LineForm& line, LineShape& shape) {
    const std::size_t wordCount = line.words;
    const bool wantsPages = line.pages;
    const bool wantsTitle = line.title;
    const char* form = line.shape;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!t.hasValue) {
            shape.words.push_back(t);
            continue;
        }
        if (t.key == "pages" && wantsPages) {
            bool digits = !t.value.empty() && t.value.size() <= 5 &&
                          std::all_of(t.value.begin(), t.value.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
            int n = digits ? std::stoi(t.value) : 0;
            if (n < 1 || n > 32767) {
                r.error(t.column, "pages= takes a number from 1 to 32767");
                return false;
            }
            shape.pages = n;
            shape.hasPages = true;
        } else if (t.key == "title" && wantsTitle) {
            shape.title = t.value;
            shape.hasTitle = true;
        } else {
            std::vector<std::string_view> settings;
            if (wantsPages) settings.push_back("pages");
            if (wantsTitle) settings.push_back("title");
            std::string guess = nearestWord(t.key, settings);
            r.error(t.column, "\"" + t.key + "=\" does not belong here" +
                                  (guess.empty() ? ": the line is " + std::string(form)
                                                 : ": did you mean \"" + guess + "=\"?"));
            return false;
        }
    }
    if (shape.words.size() != wordCount || (wantsPages && !shape.hasPages) ||
        (wantsTitle && !shape.hasTitle)) {
        r.error(tokens[0].column, std::string("the line is ") + form);
        return false;
    }
    return true;
}

bool keyOf(Reader& r, const Token& t, char& key) {
    if (t.key.size() != 1 || t.key[0] < 'A' || t.key[0] > 'Z') {
        r.error(t.column, "a key is one upper-case letter, not \"" + t.key + "\"");
        return false;
    }
    key = t.key[0];
    return true;
}

bool nameOf(Reader& r, const Token& t, std::string& name) {
    if (!validName(t.key)) {
        r.error(t.column, "\"" + t.key + "\" is not a name: letters and digits, beginning "
                                         "with an upper-case letter");
        return false;
    }
    name = t.key;
    return true;
}

bool folderOf(Reader& r, const Token& t, std::string& folder) {
    if (!validFolder(t.key)) {
        r.error(t.column, "\"" + t.key + "\" is not a folder name: lower-case letters, digits and _");
        return false;
    }
    folder = t.key;
    return true;
}

bool titleFits(Reader& r, const Token& at, const std::string& title) {
    DecodedText decoded = decodeUtf8Text(title);
    for (std::size_t i = 0; i < decoded.text.size(); ++i) {
        if (i == decoded.firstBad) {
            r.error(at.column, "the title is not valid UTF-8");
            return false;
        }
        char32_t c = decoded.text[i];
        int b = unicodeToCp437(c);
        if (b < 0x20 || b == 0x7F || b == 0xFF) {
            std::string ch;
            appendUtf8(ch, c);
            r.error(at.column, "the title's character \"" + ch + "\" cannot be shown in a text");
            return false;
        }
    }
    if (title.empty()) {
        r.error(at.column, "a title may not be empty");
        return false;
    }
    return true;
}

const Token& titleToken(const std::vector<Token>& tokens) {
    for (const Token& t : tokens)
        if (t.key == "title") return t;
    return tokens[0];
}

} // namespace zx::catalogue_lines
