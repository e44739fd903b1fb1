// One content source file (.zx): its texts in the three forms (plain text,
// picture, raw), compiled to the bytes the console receives and checked.
#pragma once
#include <cstddef>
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
// The largest file the tools read: a source or picture far larger than any
// real one (the largest is some 24 KB) is refused at once.
inline constexpr std::size_t LargestToolInput = 1 << 20;

// Reads the whole of a regular file. False when it cannot be read, is no
// regular file (a folder, a FIFO, a device: never opened in a way that would
// wait) or is larger than LargestToolInput; then why, where given, says
// which, as a message after the file's name.
bool readWholeFile(const std::string& path, std::string& content, std::string* why = nullptr);

} // namespace zx
