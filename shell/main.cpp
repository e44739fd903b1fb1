/*
 * Program entry: main passes the arguments to answerHelpOrVersion along with the usage text, then
 * hands them to startUp, which starts the console, shows the opening Screens unless told not to,
 * and enters Page One's key loop.
 */
#include "console/program_info.h"
#include "shell/page_one.h"

namespace {

constexpr zx::ProgramInfo Magazine{
    "zembrowix",
    "usage: zembrowix [/0]\n"
    "The Spring 1992 issue of Zembrowix Magazine. At a UTF-8 terminal of at least\n"
    "80x25 it draws its own DOS screen; as a door, or when standard output is no\n"
    "terminal, it writes the CP437 stream for the caller's ANSI terminal.\n"
    "  /0         stream only, for a board's door: no opening Screens, no pop-ups,\n"
    "             no extended keys\n"
    "  --help     this text; --version the version\n"
    "Any other argument is ignored.\n"
    "Keys: a highlighted letter opens a Section or an item; in an Article D or PgDn,\n"
    "U or PgUp, B, L, ESC; F1 help, F2 save the Article; R or ESC leaves a menu;\n"
    "Q quits through the closing Screens, I at once. At a terminal ? is F1 and\n"
    "Ctrl+W is F2 as well, and Alt+1 and Alt+2 where the terminal sends them.\n"
    "Settings: ZEMBROWIX_CONSOLE=terminal|stream, ZEMBROWIX_RESIZE=off,\n"
    "ZEMBROWIX_ESC_WAIT_MS=N, ZEMBROWIX_SAVE_DIR=DIR|off, ZEMBROWIX_IDLE_MINUTES=N,\n"
    "ZEMBROWIX_BAUD=N (300 to 115200: every Screen arrives at that modem line's pace);\n"
    "see zembrowix(1).\n",
};

} // namespace

int main(int argc, char** argv) {
    // Only these two exact first arguments are answered, before the terminal
    // is taken; every other argument but "/0" is ignored, as door hosts expect.
    zx::answerHelpOrVersion(argc, argv, Magazine);
    zx::startUp(argc, argv);
}
