// The trivial program the magazine's key-to-screen latency is measured
// beside: it puts its terminal in raw mode and answers each key byte with the
// next of the answers in the file it is given (each a 4-byte length, then
// that many bytes), in turn, written at once. Nothing is decoded or drawn.
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool writeAllOf(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ifstream file(argv[1], std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> answers;
    for (std::size_t at = 0; at + 4 <= all.size();) {
        std::uint32_t length = 0;
        std::memcpy(&length, all.data() + at, 4);
        at += 4;
        answers.push_back(all.substr(at, length));
        at += length;
    }
    if (answers.empty()) return 2;
    termios modes{};
    if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
        ::cfmakeraw(&modes);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    std::size_t next = 0;
    char key = 0;
    while (::read(STDIN_FILENO, &key, 1) == 1) {
        if (!writeAllOf(answers[next])) return 1;
        next = (next + 1) % answers.size();
    }
    return 0;
}
