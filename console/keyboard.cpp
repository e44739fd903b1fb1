/*
 * Polls the console's input descriptor without waiting, and reads it one byte at a time, blocking
 * until a byte comes.
 */
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/console_state.h"

namespace zx {

int keyAvailable() {
    pollfd pfd{theConsole().inFd, POLLIN, 0};
    return ::poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN) ? 1 : 0;
}

std::uint8_t readKeyByte() {
    flushConsole();
    unsigned char byte = 0;
    for (;;) {
        ssize_t n = ::read(theConsole().inFd, &byte, 1);
        if (n == 1) return byte;
        // A signal that interrupts the read is not end of input.
        if (n < 0 && errno == EINTR) continue;
        endRun(); // end of input or a hang-up
    }
}

} // namespace zx
