// The lines of the catalogue file as the catalogue reader takes them apart:
// the words of a line, the forms a line may have (a table, as the file's own
// header lists them), and the checks of its words. Only the catalogue reader's
// files include this; the rest use catalogue_file.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content_text.h"

namespace zx::catalogue_lines {

struct Token {
    std::string key;   // before "=", or the whole word
    std::string value; // after "=", quotes removed
    bool hasValue = false;
    int column = 0;
};

struct Reader {
    const std::string& path;
    DiagnosticLog log;
    int line = 0; // the line being read

    void error(int column, std::string message) { log.error(path, {line, column}, std::move(message)); }
    // A fault of a whole unit, found after the lines are read.
    void unitError(int unitLine, std::string message) { log.error(path, {unitLine, 1}, std::move(message)); }
};

// Words separated by blanks; a value may be quoted: title="Two words".
bool tokenize(Reader& r, std::string_view text, std::size_t from, std::vector<Token>& out);

// Where a line stands: at the left edge (a unit of the issue), under the
// shell, or under a Section or a submenu.
enum class LinePlace : std::uint8_t { Unit, ShellItem, MenuItem };

// A form of line the catalogue holds: its keyword, where it stands, how many
// words follow the keyword, and which settings it takes. The catalogue file's
// own header lists the same forms.
struct LineForm {
    std::string_view keyword;
    LinePlace place;
    std::size_t words;
    bool pages;        // pages=<n>
    bool title;        // title="..."
    const char* shape; // the line as the messages show it
};

inline constexpr LineForm LineForms[] = {
    {"shell", LinePlace::Unit, 1, false, false, "shell <folder>"},
    {"direct", LinePlace::Unit, 3, true, true, "direct <key> <Name> <folder> pages=<n> title=\"...\""},
    {"section", LinePlace::Unit, 3, false, true, "section <key> <Name> <folder> title=\"...\""},
    {"screen", LinePlace::ShellItem, 1, false, false, "screen <Name>"},
    {"article", LinePlace::MenuItem, 2, true, true, "article <key> <Name> pages=<n> title=\"...\""},
    {"screen", LinePlace::MenuItem, 2, false, true, "screen <key> <Name> title=\"...\""},
    {"submenu", LinePlace::MenuItem, 3, false, true, "submenu <key> <Name> <folder> title=\"...\""},
};

// The form of a line with this keyword in this place, or nullptr.
const LineForm* lineForm(std::string_view keyword, LinePlace place);

// The keywords a line in this place may begin with, in the table's order.
std::vector<std::string_view> keywordsAt(LinePlace place);

// The positional words and the key=value settings of one line, checked
// against what the line's form takes.
struct LineShape {
    std::vector<Token> words;
    int pages = 0;
    bool hasPages = false;
    std::string title;
    bool hasTitle = false;
};

bool shapeOf(Reader& r, const std::vector<Token>& tokens, const LineForm& line, LineShape& shape);

// The checks of a line's words: each reports and answers false on a fault.
bool keyOf(Reader& r, const Token& t, char& key);
bool nameOf(Reader& r, const Token& t, std::string& name);
bool folderOf(Reader& r, const Token& t, std::string& folder);
bool titleFits(Reader& r, const Token& at, const std::string& title);

// The title="..." setting of a line, or its first token.
const Token& titleToken(const std::vector<Token>& tokens);

} // namespace zx::catalogue_lines
