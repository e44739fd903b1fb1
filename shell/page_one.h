// Start-up and the front page's key loop: the outermost level of a run.
#pragma once

namespace zx {

// Looks at the command line ("/0" as the first argument, exactly, turns on
// stream-only mode), shows the opening Screens and Page One, and runs Page
// One for the rest of the run.
[[noreturn]] void startUp(int argc, char** argv);

// Page One's key loop; the run ends inside it or in a menu below it.
[[noreturn]] void runPageOne();

} // namespace zx
