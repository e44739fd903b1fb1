/*
 * Compares only the first argument with two exact strings; a match prints and exits, anything else
 * returns to the caller.
 */
#include "console/program_info.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zx {

const char* projectVersion() { return ZEMBROWIX_VERSION; }

void answerHelpOrVersion(int argc, char** argv, const ProgramInfo& program) {
    if (argc < 2 || argv[1] == nullptr) return;
    const bool help = std::strcmp(argv[1], "--help") == 0;
    const bool version = std::strcmp(argv[1], "--version") == 0;
    if (!help && !version) return;
    if (help) {
        std::fputs(program.usage, stdout);
    } else {
        std::printf("%s %s\n", program.name, projectVersion());
    }
    // Flushed before the status is chosen, since buffered text may fail only here.
    std::exit(std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1);
}

} // namespace zx
