// zembrowix-web OUTDIR: the web edition of the issue and its art pack, as a
// folder of static files.
#include <cstdio>
#include <cstring>
#include <string>

#include "console/program_info.h"
#include "web/site.h"

namespace {

constexpr const char* Usage =
    "usage: zembrowix-web [--force] [--font FILE] [--font-licence FILE] OUTDIR\n"
    "Writes the web edition of Zembrowix Magazine into OUTDIR: a page for every\n"
    "Screen of the issue, exactly as the program's console shows it, and the art\n"
    "pack (art/*.ans with SAUCE records, art/FILE_ID.DIZ). Serve the folder as it is.\n"
    "\n"
    "  --force              replace OUTDIR even if it holds something else\n"
    "  --font FILE          the VGA font to carry (default /usr/share/fonts/pc/Px_IBM_VGA8.ttf)\n"
    "  --font-licence FILE  its licence (default /usr/share/doc/fonts-pc/copyright)\n"
    "  --help               this text; --version the version\n";

constexpr zx::ProgramInfo Program{"zembrowix-web", Usage};

} // namespace

int main(int argc, char** argv) {
    zx::answerHelpOrVersion(argc, argv, Program);
    zx::SiteOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zembrowix-web: %s needs a file\n%s", arg.c_str(), Usage);
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--force") {
            options.force = true;
        } else if (arg == "--font") {
            if (!value(options.fontFile)) return 2;
        } else if (arg == "--font-licence") {
            if (!value(options.fontLicence)) return 2;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "zembrowix-web: unknown option %s\n%s", arg.c_str(), Usage);
            return 2;
        } else if (options.outDir.empty()) {
            options.outDir = arg;
        } else {
            std::fprintf(stderr, "zembrowix-web: one OUTDIR only\n%s", Usage);
            return 2;
        }
    }
    if (options.outDir.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const zx::SiteResult result = zx::writeSite(options);
    for (const std::string& w : result.warnings) std::fprintf(stderr, "zembrowix-web: warning: %s\n", w.c_str());
    if (!result.written) {
        std::fprintf(stderr, "zembrowix-web: %s; nothing written\n", result.error.c_str());
        return 1;
    }
    std::printf("zembrowix-web: %d pages and %d pictures in %s\n", result.pages, result.pictures,
                options.outDir.c_str());
    return 0;
}
