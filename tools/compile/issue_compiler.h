// The whole issue as the content compiler sees it: the catalogue, and for
// every unit whose folder exists its sources compiled and checked.
#pragma once
#include <string>
#include <vector>

#include "tools/catalogue_file.h"
#include "tools/content_text.h"

namespace zx {

// One source file of a unit: the texts of one Screen, menu Screen or Article.
struct CompiledSource {
    std::string path; // as given in the messages
    std::string name; // the object's name: an item's, or the menu's
    TextRole role = TextRole::WholeScreen;
    std::vector<CompiledText> texts;
    bool written = true; // false: its file does not exist yet, and it is left out
};

struct CompiledUnit {
    bool present = false;               // its folder (and a Section's menu.zx) exists
    std::string folderPath;             // as given in the messages
    CompiledSource menu;                // Sections and the nested menu
    std::vector<CompiledSource> items;  // parallel to the catalogue unit's items;
                                        // empty for a SubMenu item
};

struct CompiledIssue {
    Catalogue catalogue;
    std::string cataloguePath;
    std::vector<CompiledUnit> units; // parallel to catalogue.units
};

// The file that holds an item's texts, and the one of a menu Screen.
std::string sourceFileName(const CatalogueItem& item);
inline constexpr const char* MenuSourceName = "menu.zx";

// How strictly the issue is read while it is being written.
enum class Completeness : std::uint8_t {
    Partial,  // what is not written yet is left out, with one warning each
    Complete, // every unit and item of the catalogue must be there
};

// Reads the catalogue and the sources of every unit whose folder exists under
// `issueDir`. False, with diagnostics "file:line:column: message", when the
// catalogue is malformed, a source breaks a rule, a folder holds a source the
// catalogue does not name, or an Article's number of Pages differs from the
// catalogue's. A unit whose folder (or, for a menu, whose menu.zx) does not
// exist, and an item whose source does not exist, are left out of the issue
// with one warning each when Partial, and are errors when Complete. The
// shell's Screens are always required.
bool compileIssue(const std::string& cataloguePath, const std::string& issueDir,
                  CompiledIssue& issue, Diagnostics& diagnostics,
                  Completeness completeness = Completeness::Partial);

} // namespace zx
