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
};

struct CompiledUnit {
    bool present = false;               // its folder exists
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

// Reads the catalogue and the sources of every unit whose folder exists under
// `issueDir`. False, with diagnostics "file:line:column: message", when the
// catalogue is malformed, a source breaks a rule, a file the catalogue names
// is missing, a folder holds a source the catalogue does not name, or an
// Article's number of Pages differs from the catalogue's.
bool compileIssue(const std::string& cataloguePath, const std::string& issueDir,
                  CompiledIssue& issue, Diagnostics& diagnostics);

} // namespace zx
