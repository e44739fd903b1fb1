// Reads a fuzz input as a little program: numbers and byte strings taken
// from its front, zero once it runs out, so that every input means something.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zx::fuzz {

struct FuzzInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool done() const { return at >= size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    // A number from lo to hi, both included.
    int between(int lo, int hi) {
        unsigned span = static_cast<unsigned>(hi - lo) + 1;
        unsigned value = static_cast<unsigned>(byte()) << 8 | byte();
        return lo + static_cast<int>(value % span);
    }
    // Up to `most` bytes, their count first.
    std::string bytes(std::size_t most) {
        std::size_t count = byte() % (most + 1);
        std::size_t left = at < size ? size - at : 0;
        if (count > left) count = left;
        std::string s(reinterpret_cast<const char*>(data + at), count);
        at += count;
        return s;
    }
};

} // namespace zx::fuzz
