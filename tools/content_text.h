// What the content compiler works with: texts as the console will receive
// them, each byte traced back to the place in a source file it came from, and
// the messages that point at such places.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

// A place in a source file; lines and columns count from 1, columns in
// characters (code points). Line 0 means "the file as a whole".
struct SourceSpot {
    int line = 0;
    int column = 0;
};

struct Diagnostic {
    std::string file;
    SourceSpot spot;
    std::string message;
    bool warning = false; // reported, but the build goes on
};
using Diagnostics = std::vector<Diagnostic>;

// Where a tool's readers put their messages: the catalogue's, the sources' and
// the all report through one of these. Whether a piece of work failed
// is read off the messages themselves (an error among those written since it
// began), so no reader keeps a failure flag of its own.
struct DiagnosticLog {
    Diagnostics& diagnostics;
    std::size_t first = diagnostics.size(); // this log's first message

    void add(Diagnostic d) { diagnostics.push_back(std::move(d)); }
    void error(const std::string& file, SourceSpot spot, std::string message) {
        add({file, spot, std::move(message)});
    }
    void warn(const std::string& file, SourceSpot spot, std::string message) {
        add({file, spot, std::move(message), true});
    }

    // The place the next message will take, to ask later what came after it.
    std::size_t mark() const { return diagnostics.size(); }
    bool failedSince(std::size_t from) const {
        for (std::size_t i = from; i < diagnostics.size(); ++i)
            if (!diagnostics[i].warning) return true;
        return false;
    }
    bool failed() const { return failedSince(first); }
};

// "file:line:column: message" ("file:line:column: warning: message" for a
// warning), the form compilers and editors understand.
std::string formatDiagnostic(const Diagnostic& d);

// Screens may show the pictures of a few control bytes; Pages may not.
enum class TextRole : std::uint8_t {
    WholeScreen, // a Screen that is not a Page
    ArticlePage, // one Page of an Article
};

// One stored text: its CP437 bytes with the escape sequences, and for every
// byte the source place it comes from.
struct CompiledText {
    std::string bytes;
    std::vector<SourceSpot> spots;
    SourceSpot header; // the header line that began the text

    void append(std::string_view b, SourceSpot spot) {
        bytes.append(b);
        spots.insert(spots.end(), b.size(), spot);
    }
    void append(char b, SourceSpot spot) {
        bytes.push_back(b);
        spots.push_back(spot);
    }
};

// The catalogue's titles by name, as UTF-8. Names without a title (the
// shell's Screens) are present with hasTitle false.
struct TitleEntry {
    bool hasTitle = false;
    std::string title;
};
using TitleTable = std::map<std::string, TitleEntry, std::less<>>;

} // namespace zx
