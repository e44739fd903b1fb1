// Writing all of a buffer to a descriptor, for the stream, the terminal and
// the signal handlers alike (write(2), poll(2) and the monotonic clock only,
// all async-signal-safe). A descriptor that is non-blocking (as some hosts
// hand a door its socket or pipe) is waited on while it is full, the same
// as a blocking one.
#pragma once
#include <cstddef>

namespace zx {

// Writes all of the bytes to fd, waiting while it is full and going on after
// a signal. False when the other side has gone (a hang-up) or the
// descriptor fails.
bool writeFully(int fd, const char* bytes, std::size_t count);

// As writeFully on a non-blocking descriptor, but waits no longer than
// milliseconds for it to take more: false when the time is up first.
bool writeWithin(int fd, const char* bytes, std::size_t count, int milliseconds);

} // namespace zx
