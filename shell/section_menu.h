// The one key loop of every Section menu, the nested Gallery menu included:
// what differs from menu to menu is only the Section's data.
#pragma once
#include "issue/content.h"

namespace zx {

// Writes the Section's menu Screen and runs its keys: an item's letter (either
// case) opens the item, and the menu Screen is written again afterwards; ESC,
// R and r go back to the caller, which writes its own Screen again; I ends the
// run at once and Q through the closing Screens, from any depth; 0 is an
// extended key (F1 shows the reading help); any other byte does nothing.
void runSectionMenu(const Section& section);

} // namespace zx
