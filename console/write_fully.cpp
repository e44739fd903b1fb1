#include "console/write_fully.h"

#include <unistd.h>

#include <cerrno>

namespace zx {

bool writeFully(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t n = ::write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace zx
