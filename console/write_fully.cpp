#include "console/write_fully.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace zx {
namespace {

long long nowMilliseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The one writing loop: limit is the time left to wait in milliseconds, -1
// for no limit. A full descriptor (EAGAIN) is polled until it can take more;
// a hang-up shows as the next write's error.
bool writeAll(int fd, const char* bytes, std::size_t count, int limit) {
    const long long deadline = limit < 0 ? 0 : nowMilliseconds() + limit;
    while (count > 0) {
        ssize_t n = ::write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            int wait = -1;
            if (limit >= 0) {
                const long long left = deadline - nowMilliseconds();
                if (left <= 0) return false;
                wait = static_cast<int>(left);
            }
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, wait) < 0 && errno != EINTR) return false;
            continue;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool writeFully(int fd, const char* bytes, std::size_t count) { return writeAll(fd, bytes, count, -1); }

bool writeWithin(int fd, const char* bytes, std::size_t count, int milliseconds) {
    return writeAll(fd, bytes, count, milliseconds < 0 ? 0 : milliseconds);
}

} // namespace zx
