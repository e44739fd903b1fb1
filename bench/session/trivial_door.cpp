// The trivial program the magazine's start-up is measured beside: built the
// same way, it writes the same Page One bytes a stream-only run writes (each
// LF as CR LF, a newline after) and then waits for its input to end.
#include <unistd.h>

#include <string>

#include "issue/content.h"

int main() {
    std::string bytes;
    for (const char* p = zx::TheIssue.pageOneScreen; *p != '\0'; ++p) {
        if (*p == '\n') bytes += '\r';
        bytes += *p;
    }
    bytes += "\r\n";
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return 0;
        done += static_cast<std::size_t>(n);
    }
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}
