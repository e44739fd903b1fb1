/*
 * Turns a file into the texts a caller writes to the console, and a console screen into printable
 * text. loadPreview takes one of three routes: a binary picture's cells are made into a source and
 * compiled, a .zx source is compiled under the role and titles its catalogue gives, and other
 * files pass as raw bytes. Each route appends to the caller's list. dumpScreen stands apart and
 * reads only the ScreenModel it is handed.
 */
#include "tools/view/screen_dump.h"

#include <filesystem>

#include "console/cp437.h"
#include "tools/catalogue_file.h"
#include "tools/editor_picture.h"
#include "tools/picture_writer.h"
#include "tools/source_file.h"

namespace zx {
namespace {

namespace fs = std::filesystem;

// Takes 0 to 15 only: 11 gives 'A' + 1, which is 'B'.
char hexDigit(int v) { return static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10); }

// The role a source's texts have in the issue: an Article's file holds Pages,
// every other file Screens.
TextRole roleOf(const Catalogue& catalogue, const std::string& stem) {
    // The stem must equal a name in full. Items of every unit are searched as well as direct
    // Articles, and a stem the catalogue does not list ends as a WholeScreen.
    for (const CatalogueUnit& unit : catalogue.units) {
        if (unit.kind == UnitKind::DirectArticle && unit.name == stem) return TextRole::ArticlePage;
        for (const CatalogueItem& item : unit.items)
            if (item.kind == ItemKind::PagedArticle && item.name == stem) return TextRole::ArticlePage;
    }
    return TextRole::WholeScreen;
}

} // namespace

bool loadPreview(const std::string& path, const std::string& catalogue,
                 std::vector<PreviewText>& texts, Diagnostics& diagnostics) {
    std::string content, why;
    if (!readWholeFile(path, content, &why)) {
        diagnostics.push_back({path, {}, why});
        return false;
    }
    fs::path file(path);
    if (file.extension() != ".zx" && editorFormatOf(path, content) == EditorFormat::Binary) {
        // A .bin has no stream to write: its cells are shown as the importer
        // would bring them in.
        EditorPicture picture = readEditorPicture(content, EditorFormat::Binary);
        PictureSource source = writePictureSource(picture.screen, {});
        std::vector<CompiledText> compiled;
        if (!compileSourceFile(path, source.text, TextRole::WholeScreen, {}, compiled, diagnostics)) return false;
        texts.push_back({compiled[0].bytes, true, path});
        return true;
    }
    if (file.extension() != ".zx") {
        // The mark goes too: one found at offset 500 leaves bytes 0 to 499.
        std::size_t end = content.find('\x1a');
        if (end != std::string::npos) content.resize(end);
        // A NUL would end the text early; the console shows it as a blank.
        for (char& c : content)
            if (c == '\0') c = ' ';
        texts.push_back({content, false, path});
        return true;
    }
    std::string cataloguePath = catalogue;
    if (cataloguePath.empty()) {
        // A folder with a catalogue of its own (the templates) uses it.
        fs::path dir = file.parent_path();
        // A bare "b.zx" has an empty parent folder; with "." the fallback becomes
        // "../catalogue.txt".
        if (dir.empty()) dir = ".";
        // With an error code, a failing lookup counts as no catalogue here instead of throwing.
        std::error_code ec;
        fs::path beside = dir / "catalogue.txt";
        cataloguePath = (fs::exists(beside, ec) ? beside : dir / ".." / "catalogue.txt").lexically_normal().string();
    }
    Catalogue cat;
    std::string catalogueText;
    if (!readWholeFile(cataloguePath, catalogueText)) {
        diagnostics.push_back({cataloguePath, {1, 1},
                               "cannot read the issue's catalogue (give it with --catalogue)"});
        return false;
    }
    if (!parseCatalogue(cataloguePath, catalogueText, cat, diagnostics)) return false;
    std::vector<CompiledText> compiled;
    TextRole role = roleOf(cat, file.stem().string());
    if (!compileSourceFile(path, content, role, cat.titles, compiled, diagnostics)) return false;
    for (const CompiledText& text : compiled)
        texts.push_back({text.bytes, true, path + ":" + std::to_string(text.header.line)});
    return true;
}

std::string dumpScreen(const ScreenModel& screen) {
    // The model counts rows and columns from 0, the dump from 1.
    std::string out = "cursor row " + std::to_string(screen.cursor.row + 1) + " column " +
                      std::to_string(screen.cursor.col + 1) + "\n";
    out += "characters\n";
    for (int r = 0; r < ScreenRows; ++r) {
        std::string bytes;
        for (int c = 0; c < ScreenColumns; ++c) bytes += static_cast<char>(screen.cells[r][c].ch);
        // Trailing blanks go after the conversion: a space is one byte in UTF-8 and never part of
        // a longer character, so none is cut in two. An empty row still prints its line end,
        // keeping the count at 25.
        std::string row = cp437ToUtf8(bytes);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out += row + "\n";
    }
    out += "foreground\n";
    for (int r = 0; r < ScreenRows; ++r) {
        for (int c = 0; c < ScreenColumns; ++c) out += hexDigit(foregroundOf(screen.cells[r][c].attr));
        out += "\n";
    }
    out += "background\n";
    for (int r = 0; r < ScreenRows; ++r) {
        // Not masked, so the blink bit counts in the digit: background 1 with blinking prints as
        // 9.
        for (int c = 0; c < ScreenColumns; ++c) out += hexDigit(screen.cells[r][c].attr >> BackgroundShift);
        out += "\n";
    }
    return out;
}

} // namespace zx
