/*
 * Turns a compiled issue into C++ source text, held in memory as a list of named files.
 * generateIssueCode runs the steps: headerCode writes the declarations, unitCode writes one file
 * for each catalogue unit through a UnitWriter, and catalogueCode ties the units together in
 * TheIssue. The three must leave out the same absent units and unwritten items, since a name used
 * in one file has to be declared and defined by the others. They read the catalogue's units and
 * the compiled units by the same index, so the two lists must stay parallel.
 */
#include "tools/compile/unit_code.h"

#include <cstdio>

namespace zx {
namespace {

const char* const GeneratedNote =
    "// Written by zembrowix-compile at build time from the sources named below.\n"
    "// Edit the sources under issue/, never this file.\n";

// Index 0 of an Article named News gives NewsPage1.
std::string pageName(const std::string& article, std::size_t index) {
    return article + "Page" + std::to_string(index + 1);
}

std::string sourceComment(const CompiledSource& source, const CompiledText& text) {
    return "// " + source.path + ":" + std::to_string(text.header.line) + "\n";
}

const char* kindName(ItemKind kind) {
    switch (kind) {
    case ItemKind::PagedArticle: return "ItemKind::PagedArticle";
    case ItemKind::SingleScreen: return "ItemKind::SingleScreen";
    case ItemKind::SubMenu: return "ItemKind::SubMenu";
    }
    // Reached only by a value outside the enumerators; without it such a value would run off the
    // end of the function.
    return "";
}

std::string charLiteral(char key) { return std::string("'") + key + "'"; }

// Writes a unit's definitions in the order of the menu: the menu Screen, then
// each item's texts. The Pages and tables that only this unit refers to are
// constexpr, and so local to it; the header declares the rest.
struct UnitWriter {
    // Held by reference, so the issue must outlive the writer. The code string grows with each
    // call, which makes the order of calls the order of the definitions.
    const CompiledIssue& issue;
    std::string code;

    void screen(const std::string& name, const CompiledSource& source) {
        const CompiledText& text = source.texts.at(0);
        code += sourceComment(source, text);
        // A const array at namespace scope is normally local to its file. It can be used from
        // outside here because the units header, included first, has already declared the same
        // name extern.
        code += "const char " + name + "[] =\n" + cppStringLiteral(text.bytes, "    ") + ";\n\n";
    }

    // Writes the Pages, then the table of them, then the Article, since each refers to the one
    // before. For News with two texts that gives NewsPage1 and NewsPage2, then NewsPages, then
    // News with a pageCount of 2.
    void article(const std::string& name, const CompiledSource& source, bool savable) {
        for (std::size_t i = 0; i < source.texts.size(); ++i) {
            code += sourceComment(source, source.texts[i]);
            code += "constexpr char " + pageName(name, i) + "[] =\n" +
                        cppStringLiteral(source.texts[i].bytes, "    ") + ";\n\n";
        }
        code += "constexpr Page " + name + "Pages[] = {\n";
        for (std::size_t i = 0; i < source.texts.size(); ++i)
            code += "    " + pageName(name, i) + ",\n";
        code += "};\n\n";
        code += "const Article " + name + " = {.pages = " + name + "Pages, .pageCount = " +
                    std::to_string(source.texts.size()) + ", .savable = " + (savable ? "true" : "false") +
                    "};\n\n";
    }

    // The table rows gather in a separate string while screen() and article() add to the code, so
    // that each text is defined before the table that points at it.
    void section(std::size_t index) {
        const CatalogueUnit& unit = issue.catalogue.units[index];
        const CompiledUnit& compiled = issue.units[index];
        screen(menuScreenName(unit), compiled.menu);
        std::string items;
        int count = 0;
        for (std::size_t i = 0; i < unit.items.size(); ++i) {
            const CatalogueItem& item = unit.items[i];
            const CompiledSource& source = compiled.items[i];
            // An item whose source is not written yet is left out: its key
            // does nothing.
            if (item.kind != ItemKind::SubMenu && !source.written) continue;
            // A row names all three targets, and the item's kind replaces exactly one of these
            // null pointers.
            std::string article = "nullptr", screenText = "nullptr", nested = "nullptr";
            switch (item.kind) {
            case ItemKind::PagedArticle:
                // The local string called article hides the method of that name, hence the this->.
                this->article(item.name, source, true);
                article = "&" + item.name;
                break;
            case ItemKind::SingleScreen:
                screen(item.name, source);
                screenText = item.name;
                break;
            case ItemKind::SubMenu:
                // A nested menu whose folder is not there yet is left out:
                // its key does nothing.
                if (!issue.units[static_cast<std::size_t>(item.unit)].present) continue;
                // The nested Section is defined in its own unit's file and declared in the units
                // header under that unit's name, so the item must carry the same name for the
                // generated code to compile.
                nested = "&" + item.name;
                break;
            }
            items += "    {.key = " + charLiteral(item.key) + ", .kind = " + kindName(item.kind) +
                     ", .article = " + article + ", .screen = " + screenText + ", .section = " + nested + "},\n";
            // Counts the rows written, not the catalogue's items: with five items of which two are
            // left out, itemCount must be 3 to match the table.
            ++count;
        }
        std::string table = "nullptr";
        // C++ has no arrays of length zero, so a Section without any written item gets a null
        // table and a count of 0.
        if (count > 0) {
            code += "const MenuItem " + unit.name + "Items[] = {\n" + items + "};\n\n";
            table = unit.name + "Items";
        }
        code += "const Section " + unit.name + " = {.key = " + charLiteral(unit.key) + ", .menuScreen = " +
                    menuScreenName(unit) + ", .items = " + table + ", .itemCount = " + std::to_string(count) +
                    "};\n";
    }

    std::string file(const std::string& sources) const {
        std::string out = GeneratedNote;
        out += "// Sources: " + sources + "\n";
        out += "#include \"issue/content.h\"\n#include \"" + std::string(UnitsHeaderName) + "\"\n\n";
        out += "namespace zx {\n\n" + code + "\n} // namespace zx\n";
        return out;
    }
};

std::string unitCode(const CompiledIssue& issue, std::size_t index) {
    const CatalogueUnit& unit = issue.catalogue.units[index];
    const CompiledUnit& compiled = issue.units[index];
    // An absent unit still gets a file, because the content unit includes one for every unit in
    // the catalogue.
    if (!compiled.present) {
        return std::string(GeneratedNote) + "// " + unit.name + ": its folder " + compiled.folderPath +
               " does not exist, so the unit is not in the issue\n// and defines nothing.\n";
    }
    UnitWriter w{issue, {}};
    switch (unit.kind) {
    case UnitKind::Shell:
        for (std::size_t i = 0; i < unit.items.size(); ++i) w.screen(unit.items[i].name, compiled.items[i]);
        break;
    case UnitKind::DirectArticle:
        // A direct Article takes its name from the unit, not from the item, and unlike the
        // Articles in a Section it is not savable.
        w.article(unit.name, compiled.items.at(0), false);
        break;
    case UnitKind::Section:
    case UnitKind::SubMenu:
        w.section(index);
        break;
    }
    return w.file(compiled.folderPath + "/");
}

// Besides letting units refer to one another, these extern declarations give the const definitions
// external linkage. The conditions follow those of unitCode and section(), so a change to what is
// left out there belongs here too.
std::string headerCode(const CompiledIssue& issue) {
    std::string out = GeneratedNote;
    out += "// What the units of the issue define, for one another and the catalogue.\n";
    out += "#pragma once\n#include \"issue/content.h\"\n\nnamespace zx {\n\n";
    for (std::size_t u = 0; u < issue.catalogue.units.size(); ++u) {
        const CatalogueUnit& unit = issue.catalogue.units[u];
        if (!issue.units[u].present) continue;
        out += "// " + issue.units[u].folderPath + "/\n";
        switch (unit.kind) {
        case UnitKind::Shell:
            for (const CatalogueItem& item : unit.items) out += "extern const char " + item.name + "[];\n";
            break;
        case UnitKind::DirectArticle:
            out += "extern const Article " + unit.name + ";\n";
            break;
        case UnitKind::Section:
        case UnitKind::SubMenu:
            out += "extern const Section " + unit.name + ";\n";
            out += "extern const char " + menuScreenName(unit) + "[];\n";
            for (std::size_t i = 0; i < unit.items.size(); ++i) {
                const CatalogueItem& item = unit.items[i];
                // A nested menu passes this test but gets no declaration in this loop, since its
                // own unit declares the Section.
                if (item.kind != ItemKind::SubMenu && !issue.units[u].items[i].written) continue;
                if (item.kind == ItemKind::PagedArticle) out += "extern const Article " + item.name + ";\n";
                if (item.kind == ItemKind::SingleScreen) out += "extern const char " + item.name + "[];\n";
            }
            break;
        }
        out += "\n";
    }
    out += "} // namespace zx\n";
    return out;
}

std::string catalogueCode(const CompiledIssue& issue) {
    std::string sections;
    int sectionCount = 0;
    std::string announcements = "nullptr", kelvarode = "nullptr";
    for (std::size_t u = 0; u < issue.catalogue.units.size(); ++u) {
        const CatalogueUnit& unit = issue.catalogue.units[u];
        if (!issue.units[u].present) continue;
        // Nested menus are not listed here; they are reached through the item table of the menu
        // that holds them.
        if (unit.kind == UnitKind::Section) {
            sections += "    &" + unit.name + ",\n";
            ++sectionCount;
        }
        // The key 'A' selects the announcements, and a direct Article with any other key becomes
        // kelvarodeNews. One that is absent leaves its pointer null.
        if (unit.kind == UnitKind::DirectArticle)
            (unit.key == 'A' ? announcements : kelvarode) = "&" + unit.name;
    }
    std::string out = GeneratedNote;
    out += "// Sources: " + issue.cataloguePath + "\n";
    out += "#include \"issue/content.h\"\n#include \"" + std::string(UnitsHeaderName) + "\"\n\n";
    out += "namespace zx {\nnamespace {\n\n";
    // The doubled backslash puts the escape sequence into the generated source as text, not as a
    // raw control byte.
    out += "constexpr char AttributeReset[] = \"\\033[0;m\";\n\n";
    std::string table = "nullptr";
    if (sectionCount > 0) {
        out += "// The Sections that Page One opens, in the catalogue's order.\n";
        out += "const Section* const PageOneSections[] = {\n" + sections + "};\n\n";
        table = "PageOneSections";
    }
    out += "} // namespace\n\n";
    // Each field by its name: a field moved in the content model is a
    // compile error here, never one Screen in another's place.
    out += "const IssueCatalogue TheIssue = {\n";
    // These names are fixed, so the shell's items in the catalogue must be called exactly this for
    // the generated file to compile.
    out += "    .titleScreen = TitleScreen,\n    .creditsScreen = CreditsScreen,\n";
    out += "    .pageOneScreen = PageOneScreen,\n";
    out += "    .sections = " + table + ",\n    .sectionCount = " + std::to_string(sectionCount) + ",\n";
    out += "    .announcements = " + announcements + ",\n    .kelvarodeNews = " + kelvarode + ",\n";
    out += "    .closingMessageScreen = ClosingMessageScreen,\n    .closingLogoScreen = ClosingLogoScreen,\n";
    out += "    .closingReminderScreen = ClosingReminderScreen,\n";
    out += "    .attributeReset = AttributeReset,\n};\n\n} // namespace zx\n";
    return out;
}

} // namespace

std::string unitFileName(const CatalogueUnit& unit) {
    return unit.kind == UnitKind::Shell ? "ShellScreens.cpp" : unit.name + ".cpp";
}

std::string cppStringLiteral(const std::string& bytes, const std::string& indent) {
    std::string out = indent + "\"";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Where char is signed, a byte such as 0xDB would be negative and print as far more than
        // three octal digits. As unsigned it gives \333.
        auto b = static_cast<unsigned char>(bytes[i]);
        // A question mark fails the plain-character test below and is written as \077, so no
        // trigraph can form in the literal.
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b >= 0x20 && b < 0x7F && b != '?') {
            out += static_cast<char>(b);
        } else if (b == '\n') {
            // Closes the literal after the line break and opens another on the next line only if
            // bytes remain; the compiler joins the pieces. A text that ends in a line break
            // returns here, because its quote is already closed.
            out += "\\n\"";
            if (i + 1 < bytes.size()) out += "\n" + indent + "\"";
            else return out;
        } else {
            // Three octal digits always end the escape, whatever follows.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", b);
            out += escape;
        }
    }
    return out + "\"";
}

std::vector<GeneratedFile> generateIssueCode(const CompiledIssue& issue) {
    std::vector<GeneratedFile> files;
    files.push_back({UnitsHeaderName, headerCode(issue)});
    for (std::size_t u = 0; u < issue.catalogue.units.size(); ++u)
        files.push_back({unitFileName(issue.catalogue.units[u]), unitCode(issue, u)});
    files.push_back({CatalogueUnitName, catalogueCode(issue)});
    std::string content = "// Written by zembrowix-compile: every unit of the issue, compiled as one.\n";
    // Starts at 1 to skip the header, which the units include themselves. The content file is
    // added after the loop and so does not include itself. All units become one translation unit,
    // so even their constexpr names, such as those of Pages, must differ across the whole issue.
    for (std::size_t f = 1; f < files.size(); ++f) content += "#include \"" + files[f].name + "\"\n";
    files.push_back({ContentUnitName, content});
    return files;
}

} // namespace zx
