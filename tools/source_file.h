// One content source file (.zx): its texts in the three forms (plain text,
// picture, raw), compiled to the bytes the console receives and checked.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/content_text.h"

namespace zx {

// Compiles every text of the file, in order, into `texts`, and checks each
// against the rules for its role. `path` is only used in the messages.
// Returns false, with at least one diagnostic, when any rule is broken.
bool compileSourceFile(const std::string& path, std::string_view content, TextRole role,
                       const TitleTable& titles, std::vector<CompiledText>& texts,
                       Diagnostics& diagnostics);

// The bytes of a file as they are; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& content);

} // namespace zx
