// zembrowix-import: brings in a picture drawn in an ANSI editor (.ans, or
// .bin of 160-byte rows) as a picture source, after playing it through the
// program's own console. What the program cannot show as drawn is reported,
// and nothing is written unless --approximate accepts the nearest it can show.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console/file_replacement.h"
#include "console/program_info.h"
#include "tools/import/picture_import.h"
#include "tools/source_file.h"

namespace {

namespace fs = std::filesystem;

// The usage text serves both --help, through answerHelpOrVersion, and usage() below.
constexpr zx::ProgramInfo Program{
    "zembrowix-import",
    "usage: zembrowix-import [--name <Name>] [--out <file.zx or folder>] [--approximate] [--force]\n"
    "                        <picture.ans | picture.bin>\n"
    "  --name <Name>   the picture's name, as in the catalogue (default: from the file's name,\n"
    "                  \"owl.ans\" gives OwlScreen); the source is <Name>.zx\n"
    "  --out <path>    the source file to write, or the folder to write <Name>.zx in\n"
    "                  (default: the current folder)\n"
    "  --approximate   when the picture cannot be shown as drawn, write the nearest the\n"
    "                  program can show instead of refusing\n"
    "  --force         replace a source that is already there\n"
    "  --help          this text; --version the version\n",
};

void usage() { std::fputs(Program.usage, stderr); }

// ASCII ranges are tested by hand, so the locale has no say. The name also becomes a file name,
// <Name>.zx, and these characters can hold no path separator or dot.
bool validName(const std::string& s) {
    if (s.empty() || !(s[0] >= 'A' && s[0] <= 'Z')) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// "night-owl.ans" -> "NightOwlScreen".
std::string nameFromFile(const std::string& path) {
    // The stem drops the folder and the last extension. Characters other than ASCII letters and
    // digits fall out and raise the next letter: "owl_v2.ans" gives OwlV2Screen.
    std::string stem = fs::path(path).stem().string(), name;
    bool upper = true;
    for (char c : stem) {
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            upper = true;
            continue;
        }
        name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    // A stem that begins with a digit or keeps no character gets a prefix: "1owl" gives
    // Picture1owlScreen and "---" gives PictureScreen. The result therefore passes validName.
    if (name.empty() || !(name[0] >= 'A' && name[0] <= 'Z')) name = "Picture" + name;
    return name + "Screen";
}

} // namespace

// Works from the arguments to one written source: read, import, report, compile, then replace the
// target. A step that fails ends the run with the target as it was. The exit code is 2 for a bad
// command line, 1 for a failure with the files or the picture, and 0 once the source is written.
int main(int argc, char** argv) {
    // Must come before the loop, which knows neither --help nor --version and would answer them
    // with the usage text and 2.
    zx::answerHelpOrVersion(argc, argv, Program);
    std::string name, out, input;
    bool approximate = false, force = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that lacks its value falls through to the last branch, as does a second
        // picture, and both end in the usage text.
        if (arg == "--name" && i + 1 < argc) {
            name = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--approximate") {
            approximate = true;
        } else if (arg == "--force") {
            force = true;
        } else if (input.empty() && !arg.empty() && arg[0] != '-') {
            input = arg;
        } else {
            usage();
            return 2;
        }
    }
    if (input.empty()) {
        usage();
        return 2;
    }
    if (name.empty()) name = nameFromFile(input);
    if (!validName(name)) {
        std::fprintf(stderr, "zembrowix-import: \"%s\" is not a name: letters and digits, beginning with an "
                             "upper-case letter, as in the catalogue\n", name.c_str());
        return 2;
    }
    std::error_code ec;
    fs::path target = out.empty() ? fs::path(name + ".zx") : fs::path(out);
    // A trailing slash marks a folder even where none exists yet: "art/" and OwlScreen give
    // art/OwlScreen.zx. The error code keeps is_directory from throwing.
    if (!out.empty() && (out.back() == '/' || fs::is_directory(target, ec))) target /= name + ".zx";

    std::string file, why;
    if (!zx::readWholeFile(input, file, &why)) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), why.c_str());
        return 1;
    }
    const zx::PictureImport imported = zx::importPicture(input, file);
    const zx::PictureSource& source = imported.source;
    const std::vector<std::string>& problems = imported.problems;
    // The problems are printed with or without --approximate; the option changes the prefix and
    // whether the run goes on.
    for (const std::string& p : problems)
        std::fprintf(stderr, "%s: %s%s\n", input.c_str(), approximate ? "warning: " : "cannot be shown as drawn: ",
                     p.c_str());
    if (!problems.empty() && !approximate) {
        std::fputs("zembrowix-import: nothing written; fix the picture in its editor, or give --approximate "
                   "to write what the program can show\n",
                   stderr);
        return 1;
    }

    // The source must compile: a picture that does not is this tool's fault,
    // not the author's, and is not written.
    std::vector<zx::CompiledText> texts;
    zx::Diagnostics diagnostics;
    // The compiled texts are not used further: the call is made for its verdict and its
    // diagnostics.
    if (!zx::compileSourceFile(target.string(), source.text, zx::TextRole::WholeScreen, {}, texts, diagnostics)) {
        for (const zx::Diagnostic& d : diagnostics) std::fprintf(stderr, "%s\n", zx::formatDiagnostic(d).c_str());
        std::fputs("zembrowix-import: the picture source made from it does not compile; nothing written\n", stderr);
        return 1;
    }

    if (fs::exists(target, ec) && !force) {
        std::fprintf(stderr, "%s: is already there; give --force to replace it\n", target.string().c_str());
        return 1;
    }
    // Written whole or not at all: a source already there stays as it was
    // when the writing fails.
    bool refused = false;
    // refused tells a target that is not a regular file from a write that failed, for the message.
    if (!zx::replaceFile(target.string(), source.text, &refused)) {
        std::fprintf(stderr, "%s: %s\n", target.string().c_str(),
                     refused ? "is not a regular file; nothing written" : "cannot write the file; nothing written");
        return 1;
    }
    std::printf("%s: %s, %d row%s, %d legend letter%s\n", target.string().c_str(), name.c_str(), source.rows,
                source.rows == 1 ? "" : "s", source.letters, source.letters == 1 ? "" : "s");
    return 0;
}
