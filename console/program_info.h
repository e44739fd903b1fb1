// --help and --version, answered the same way by every program of the
// project: the text on standard output and status 0, before anything else
// happens (no terminal is taken, no file read).
#pragma once

namespace zx {

struct ProgramInfo {
    const char* name;  // the program's name, as --version prints it
    const char* usage; // what --help prints, ending with a newline
};

// When the first argument is exactly "--help" or "--version", prints the
// usage or "<name> <version>" to standard output and ends the program with
// status 0 (1 if standard output cannot be written). Otherwise returns and
// nothing has happened.
void answerHelpOrVersion(int argc, char** argv, const ProgramInfo& program);

// The version of the project's programs, as --version gives it.
const char* projectVersion();

} // namespace zx
