// The date texts of the server's replies: one strict form, UTC.
#include <gtest/gtest.h>

#include "online/protocol/ServerDate.h"

namespace protocol {
namespace {

// One known time is formatted and read back to the same value, then a list of unacceptable texts
// must each give an empty result.
TEST(ServerDateTest, FormatsAndReadsOnlyTheAgreedForm) {
    const ServerTime time = std::chrono::sys_days(std::chrono::year(2024) / 2 / 29) + std::chrono::hours(23) +
                            std::chrono::minutes(5) + std::chrono::seconds(9);
    EXPECT_EQ(FormatServerDate(time), "2024-02-29 23:05:09");
    EXPECT_EQ(ParseServerDate("2024-02-29 23:05:09"), time);
    EXPECT_EQ(FormatServerDate(ServerTime{}), "1970-01-01 00:00:00");
    // 2023 is no leap year, so its February 29 is refused while that of 2024 is read above.
    // 1969-12-31 23:59:59 has the right shape but lies one second before the epoch.
    for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                            "2024-01-01 00:60:00", "2024-01-01T00:00:00", "2024-1-01 00:00:00",
                            "2024-01-01 00:00:00 ", "1969-12-31 23:59:59", "", "2024-01-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseServerDate(bad));
    }
}

}  // namespace
}  // namespace protocol
