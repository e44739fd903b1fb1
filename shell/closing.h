// The two ways out of a run and the closing Screens before the one with Q.
#pragma once

namespace zx {

// The closing Screens, each held until one key (typed-ahead keys count), then
// the attribute reset. Without "/0" all three Screens; with it only the last.
void runClosing();

// I: the run ends at once; nothing more is written.
[[noreturn]] void instantQuit();

// Q from a menu: the closing Screens, then the end of the run.
[[noreturn]] void quitWithClosing();

} // namespace zx
