// Decimal numbers as the console's sequences and the tools' counts write them.
#pragma once

namespace zx {

// The decimal digits of n >= 0, by comparisons: the renderer's planner counts
// numbers far more often than it writes them.
constexpr int digitCount(int n) {
    if (n < 10) return 1;
    if (n < 100) return 2;
    if (n < 1000) return 3;
    int count = 4;
    for (long long limit = 10000; n >= limit; limit *= 10) ++count;
    return count;
}
static_assert(digitCount(0) == 1 && digitCount(9) == 1 && digitCount(10) == 2 && digitCount(999) == 3 &&
              digitCount(1000) == 4 && digitCount(9999) == 4 && digitCount(10000) == 5 &&
              digitCount(2147483647) == 10);

} // namespace zx
