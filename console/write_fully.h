// Writing all of a buffer to a descriptor, for the stream, the terminal and
// the signal handlers alike (it uses write(2) alone, which is
// async-signal-safe).
#pragma once
#include <cstddef>

namespace zx {

// Writes all of the bytes to fd, waiting while it is full and going on after
// a signal. False when the other side has gone (a hang-up) or the
// descriptor fails.
bool writeFully(int fd, const char* bytes, std::size_t count);

} // namespace zx
