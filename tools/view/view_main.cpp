// zembrowix-view: shows a content source (.zx) or a CP437 picture (.ans)
// through the program's own console, on the terminal until a key is pressed,
// or with --dump prints the screen it leaves as UTF-8 text with attributes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_info.h"
#include "tools/view/screen_dump.h"

namespace {

constexpr zx::ProgramInfo Program{
    "zembrowix-view",
    "usage: zembrowix-view [--dump] [--text <n>] [--catalogue <catalogue.txt>] <file>\n"
    "  <file>      a content source (.zx) or a CP437 picture (.ans or any other name)\n"
    "  --dump      print the 80x25 screen as UTF-8 text with its attributes\n"
    "  --text <n>  only the n-th text of the file (the ones before it are written\n"
    "              first, unseen, for the colours they leave)\n"
    "  --help      this text; --version the version\n",
};

void usage() { std::fputs(Program.usage, stderr); }

void write(const zx::PreviewText& text) {
    if (text.asScreen)
        zx::writeScreen(text.bytes.c_str());
    else
        zx::writeText(text.bytes.c_str());
}

} // namespace

int main(int argc, char** argv) {
    zx::answerHelpOrVersion(argc, argv, Program);
    bool dump = false;
    int only = 0;
    std::string catalogue, path;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dump") {
            dump = true;
        } else if (arg == "--text" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 32767) {
                usage();
                return 2;
            }
            only = static_cast<int>(n);
        } else if (arg == "--catalogue" && i + 1 < argc) {
            catalogue = argv[++i];
        } else if (path.empty() && !arg.empty() && arg[0] != '-') {
            path = arg;
        } else {
            usage();
            return 2;
        }
    }
    if (path.empty()) {
        usage();
        return 2;
    }

    std::vector<zx::PreviewText> texts;
    zx::Diagnostics diagnostics;
    bool ok = zx::loadPreview(path, catalogue, texts, diagnostics);
    for (const zx::Diagnostic& d : diagnostics)
        std::fprintf(stderr, "%s\n", zx::formatDiagnostic(d).c_str());
    if (!ok) return 1;
    if (only > static_cast<int>(texts.size())) {
        std::fprintf(stderr, "%s: holds %zu text%s, there is no text %d\n", path.c_str(), texts.size(),
                     texts.size() == 1 ? "" : "s", only);
        return 1;
    }
    std::size_t first = only > 0 ? static_cast<std::size_t>(only - 1) : 0;
    std::size_t last = only > 0 ? first : texts.size() - 1;

    if (dump) {
        // The stream's bytes are not wanted: only the screen they leave.
        int devNull = ::open("/dev/null", O_WRONLY);
        zx::openConsole({STDIN_FILENO, devNull, zx::ConsoleMode::Stream});
        // Each screen printed as it is made: a file of many texts does not
        // pile up their dumps in memory.
        for (std::size_t i = 0; i <= last; ++i) {
            write(texts[i]);
            if (i < first) continue;
            std::string out;
            if (texts.size() > 1)
                out += "text " + std::to_string(i + 1) + " of " + std::to_string(texts.size()) +
                       ": " + texts[i].label + "\n";
            out += zx::dumpScreen(zx::consoleScreen());
            std::fwrite(out.data(), 1, out.size(), stdout);
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    if (::isatty(STDOUT_FILENO) != 1) {
        std::fputs("zembrowix-view: the output is not a terminal; use --dump to print the screen\n",
                   stderr);
        return 1;
    }
    zx::openConsole({STDIN_FILENO, STDOUT_FILENO, zx::ConsoleMode::Terminal});
    for (std::size_t i = 0; i <= last; ++i) {
        write(texts[i]);
        if (i < first) continue;
        zx::flushConsole();
        // One key shows the next text; an extended key is two bytes.
        if (zx::readKeyByte() == 0) zx::readKeyByte();
    }
    zx::endRun();
}
