#include "console/console_state.h"

namespace zx {

void startTerminal(Console&) {}
void presentTerminal(Console&) {}
void finishTerminal(Console&) {}

} // namespace zx
