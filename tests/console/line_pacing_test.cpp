/*
 * Checks the arithmetic that ties a line speed to time and bytes. A setting is parsed to a speed,
 * lineBytesCarried turns elapsed time into whole bytes, and lineTimeFor goes the other way; the
 * two must agree to the nanosecond.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "console/line_pacing.h"

namespace zx {
namespace {

using std::chrono::nanoseconds;

TEST(LinePacing, TheSettingIsAWholeLineSpeedInRange) {
    EXPECT_EQ(parseLineSpeed(nullptr), 0) << "unset: no pacing";
    struct Case {
        const char* setting;
        std::optional<int> speed;
    };
    // Both ends of the range, 300 and 115200, are accepted, and so is a leading zero. Signs,
    // blanks, units, fractions and numbers too large for an int are refused.
    const Case cases[] = {
        {"300", 300},       {"2400", 2400},     {"115200", 115200}, {"28800", 28800},
        {"0300", 300},      {"299", std::nullopt}, {"115201", std::nullopt},
        {"0", std::nullopt}, {"", std::nullopt}, {"-2400", std::nullopt},
        {"+2400", std::nullopt}, {"2400 ", std::nullopt}, {" 2400", std::nullopt},
        {"2400bps", std::nullopt}, {"9600.0", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseLineSpeed(c.setting), c.speed) << '"' << c.setting << '"';
}

TEST(LinePacing, ALineCarriesTenBitTimesAByte) {
    // 2400 bps: 240 bytes a second.
    EXPECT_EQ(lineBytesCarried(std::chrono::seconds(1), 2400), 240u);
    EXPECT_EQ(lineBytesCarried(std::chrono::seconds(10), 2400), 2400u);
    EXPECT_EQ(lineTimeFor(240, 2400), std::chrono::seconds(1));
    EXPECT_EQ(lineBytesCarried(nanoseconds(0), 115200), 0u);
    // Negative elapsed time counts as none, so the unsigned result cannot wrap round.
    EXPECT_EQ(lineBytesCarried(nanoseconds(-5), 115200), 0u);
    // A day of the fastest line does not overflow.
    EXPECT_EQ(lineBytesCarried(std::chrono::hours(24), 115200), 11520u * 86400u);
}

TEST(LinePacing, AByteArrivesWhenItsLastBitHas) {
    for (int speed : {300, 1200, 2400, 9600, 14400, 38400, 57600, 115200}) {
        for (std::size_t bytes : {1u, 7u, 2260u, 12345u}) {
            nanoseconds whole = lineTimeFor(bytes, speed);
            // This holds only if lineTimeFor rounds up: one byte at 115200 takes 86805.6 ns, so
            // the answer must be 86806, and at 86805 the byte is still on its way.
            EXPECT_EQ(lineBytesCarried(whole, speed), bytes) << speed << " bps, " << bytes << " bytes";
            EXPECT_EQ(lineBytesCarried(whole - nanoseconds(1), speed), bytes - 1)
                << speed << " bps, " << bytes << " bytes";
        }
    }
}

} // namespace
} // namespace zx
