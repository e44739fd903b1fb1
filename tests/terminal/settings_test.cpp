// The settings a host gives the console in the environment, read as the
// console reads them.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "console/key_decoder.h"
#include "console/settings.h"

namespace zx {
namespace {

using std::chrono::milliseconds;

// A null setting stands for a variable that is not set, which is a different case from one set to
// an empty string.
struct KeyWaitCase {
    bool localTerminal;
    const char* setting;
    milliseconds wait;
};

// The range runs from 1 to 5000 with both ends accepted. A value outside it is not clamped: 5001
// gives the session's own wait, not 5000. The twenty-digit case is too big for a 64-bit integer
// and must be refused, not wrapped into range.
TEST(Settings, TheLoneEscapeWait) {
    const KeyWaitCase cases[] = {
        {true, nullptr, TerminalKeyWait},
        {false, nullptr, StreamKeyWait},
        {true, "", TerminalKeyWait},
        {true, "250", milliseconds(250)},
        {false, "10", milliseconds(10)},
        {true, "1", milliseconds(1)},
        {true, "5000", milliseconds(5000)},
        // Not a whole number of milliseconds in range: the session's own.
        {true, "0", TerminalKeyWait},
        {true, "5001", TerminalKeyWait},
        {false, "-5", StreamKeyWait},
        {true, "40ms", TerminalKeyWait},
        {true, "99999999999999999999", TerminalKeyWait},
    };
    for (const KeyWaitCase& c : cases) {
        // A null char pointer must not be streamed, so the unset case is put in words.
        EXPECT_EQ(chooseKeyWait(c.localTerminal, c.setting), c.wait)
            << (c.localTerminal ? "local " : "remote ") << (c.setting ? c.setting : "(unset)");
    }
}

struct IdleCase {
    const char* setting;
    std::optional<milliseconds> limit;
};

// The setting is in minutes and may have a fraction: 0.5 becomes 0.5 * 60000 = 30000 ms. The top,
// 10080, is seven days; one minute more gives no limit at all. C's strtod reads "nan" and "inf" as
// numbers, so they are tried beside plain words.
TEST(Settings, TheIdleLimit) {
    const IdleCase cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"10", milliseconds(600000)},
        {"1", milliseconds(60000)},
        {"0.5", milliseconds(30000)},
        {"10080", milliseconds(10080LL * 60000)},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"10081", std::nullopt},
        {"ten", std::nullopt},
        {"5m", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const IdleCase& c : cases) {
        EXPECT_EQ(idleLimit(c.setting), c.limit) << (c.setting ? c.setting : "(unset)");
    }
}

TEST(Settings, OnlyOffLeavesTheSizeAlone) {
    // Unset and empty both count as permission.
    EXPECT_TRUE(resizeAllowed(nullptr));
    EXPECT_TRUE(resizeAllowed(""));
    EXPECT_TRUE(resizeAllowed("on"));
    EXPECT_FALSE(resizeAllowed("off"));
}

} // namespace
} // namespace zx
