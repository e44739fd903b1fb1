// What every fuzz target does when an invariant does not hold: says which
// one, and aborts, so that libFuzzer keeps the input as a crash and the
// corpus runner fails.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace zx::fuzz {

inline void require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

} // namespace zx::fuzz
