#include "console/line_pacing.h"

#include <cstdint>

namespace zx {

std::optional<int> parseLineSpeed(const char* setting) {
    if (setting == nullptr) return 0;
    long speed = 0;
    const char* p = setting;
    if (*p == '\0') return std::nullopt;
    for (; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return std::nullopt;
        speed = speed * 10 + (*p - '0');
        if (speed > HighestLineSpeed) return std::nullopt;
    }
    if (speed < LowestLineSpeed) return std::nullopt;
    return static_cast<int>(speed);
}

std::size_t lineBytesCarried(std::chrono::nanoseconds elapsed, int lineSpeed) {
    if (elapsed.count() <= 0) return 0;
    // Whole seconds and the rest apart, so that no product overflows however
    // long the run.
    std::int64_t seconds = elapsed.count() / 1000000000;
    std::int64_t rest = elapsed.count() % 1000000000;
    std::int64_t bits = seconds * lineSpeed + rest * lineSpeed / 1000000000;
    return static_cast<std::size_t>(bits / BitsPerLineByte);
}

std::chrono::nanoseconds lineTimeFor(std::size_t bytes, int lineSpeed) {
    auto bits = static_cast<std::int64_t>(bytes) * BitsPerLineByte;
    std::int64_t seconds = bits / lineSpeed;
    std::int64_t rest = bits % lineSpeed;
    // Rounded up: the last byte is whole only at the end of its stop bit.
    return std::chrono::nanoseconds(seconds * 1000000000 + (rest * 1000000000 + lineSpeed - 1) / lineSpeed);
}

} // namespace zx
