// The C++ the content compiler writes: one unit per Section, per direct
// Article and for the shell's Screens, a header declaring what they define,
// the catalogue unit that defines zx::TheIssue, and the content unit that
// includes them all.
#pragma once
#include <string>
#include <vector>

#include "tools/compile/issue_compiler.h"

namespace zx {

struct GeneratedFile {
    std::string name; // file name only
    std::string content;
};

inline constexpr const char* UnitsHeaderName = "issue_units.h";
inline constexpr const char* CatalogueUnitName = "IssueCatalogue.cpp";
// The one source the build compiles: it includes every unit and the
// catalogue unit, so the build needs no list of them (the catalogue has one
// reader, this compiler).
inline constexpr const char* ContentUnitName = "IssueContent.cpp";

// The generated file of a catalogue unit: "ShellScreens.cpp" for the shell,
// "<Name>.cpp" for the others. Every unit of the catalogue has one; a unit
// whose folder does not exist gets a file that defines nothing.
std::string unitFileName(const CatalogueUnit& unit);

// Every file, for an issue that compiled without errors.
std::vector<GeneratedFile> generateIssueCode(const CompiledIssue& issue);

// A byte string as a C++ string literal, split after each line break.
std::string cppStringLiteral(const std::string& bytes, const std::string& indent);

} // namespace zx
