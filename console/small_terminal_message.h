// What a terminal smaller than 80x25 shows in place of the screen.
#pragma once
#include <string>

namespace zx {

// The message shown instead of the screen on a terminal smaller than 80x25:
// lines of at most columns characters, at most rows of them, joined by CR LF.
std::string smallTerminalMessage(int columns, int rows);

} // namespace zx
