// zembrowix-compile: turns the issue's sources into C++ units of constant
// CP437 texts. Run by the build; prints "file:line:column: message" for every
// rule a source breaks and then fails, writing nothing.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/compile/issue_compiler.h"
#include "tools/compile/unit_code.h"

namespace {

void usage() {
    std::fputs("usage: zembrowix-compile --catalogue <catalogue.txt> --issue <issue folder>\n"
               "                         [--out <folder for the generated units>] [--complete]\n"
               "Without --out the sources are only checked. Without --complete an item\n"
               "whose source is not written yet is left out of the issue with a warning;\n"
               "with it, every item the catalogue lists must be there.\n",
               stderr);
}

// Writes the file only when its content changes, so that an unchanged unit
// is not compiled again.
bool writeIfChanged(const std::string& path, const std::string& content) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == content) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    std::string catalogue, issueDir, outDir;
    zx::Completeness completeness = zx::Completeness::Partial;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--complete") {
            completeness = zx::Completeness::Complete;
        } else if (i + 1 < argc && arg == "--catalogue") {
            catalogue = argv[++i];
        } else if (i + 1 < argc && arg == "--issue") {
            issueDir = argv[++i];
        } else if (i + 1 < argc && arg == "--out") {
            outDir = argv[++i];
        } else {
            usage();
            return 2;
        }
    }
    if (catalogue.empty() || issueDir.empty()) {
        usage();
        return 2;
    }

    zx::CompiledIssue issue;
    zx::Diagnostics diagnostics;
    bool ok = zx::compileIssue(catalogue, issueDir, issue, diagnostics, completeness);
    std::size_t problems = 0;
    for (const zx::Diagnostic& d : diagnostics) {
        std::fprintf(stderr, "%s\n", zx::formatDiagnostic(d).c_str());
        if (!d.warning) ++problems;
    }
    if (!ok) {
        std::fprintf(stderr, "zembrowix-compile: %zu problem%s in the issue's sources\n", problems,
                     problems == 1 ? "" : "s");
        return 1;
    }
    if (outDir.empty()) return 0;

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    for (const zx::GeneratedFile& file : zx::generateIssueCode(issue)) {
        std::string path = outDir + "/" + file.name;
        if (!writeIfChanged(path, file.content)) {
            std::fprintf(stderr, "zembrowix-compile: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
