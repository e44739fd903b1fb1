// One Page as plain text in the save file: escape sequences left out, line
// ends as CR LF, a CR put in after every 80 characters of a line, every other
// byte (CP437 as it is) unchanged.
#pragma once

#include "issue/content.h"

namespace zx {

// The column at which a carriage return is put in.
inline constexpr int SaveLineLimit = 80;

// Writes the Page to saveFile, which must be open. Returns false as soon as a
// write fails; the rest of the Page is then not written.
bool writePageText(Page page);

} // namespace zx
