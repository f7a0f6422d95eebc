/*
 * These tests cover parsing dates, converting UTC to local time, the timestamp text, and sleeping.
 * Zone tests set TZ for their own scope, so their results do not depend on the machine's settings.
 * The sleep test replaces the clock and so passes an hour without waiting for it.
 */
#include <gmock/gmock.h>

#include "platform/system/Threading.h"
#include "platform/system/Time.h"
#include "tests/support/DrivenClock.h"
#include "tests/support/ScopedEnvironment.h"

namespace Quor::System::Time {
namespace {

using namespace std::chrono_literals;

TEST(Time, ReadsADateOrLeavesItAlone)
{
    constexpr const char* kFormat = "%Y-%m-%dT%H:%M:%S";
    date_s date;

    EXPECT_TRUE(FromFormattedString("2024-02-29T23:59:58.123Z", kFormat, date));
    for (const char* text : {"", "2023-01-01", "2023-13-01T00:00:00", "2023-02-29T00:00:00"}) {
        EXPECT_FALSE(FromFormattedString(text, kFormat, date)) << text;
    }
    // The date from the first call is still there after four failed parses, so a failure writes
    // nothing to its output.
    EXPECT_EQ(date, (date_s{2024, 2, 29, 23, 59, 58}));
}

TEST(Time, LocalTimeFollowsTheZoneAndItsSummerTime)
{
    // POSIX zone rule: the minus sign means ahead of UTC, here by one hour, and by two from the
    // last Sunday in March to the last Sunday in October.
    const Testing::ScopedEnvironment zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    const date_s winter = UTCToLocal({2023, 12, 31, 23, 30, 0});
    const date_s summer = UTCToLocal({2024, 7, 1, 12, 0, 0});

    EXPECT_EQ(winter, (date_s{2024, 1, 1, 0, 30, 0}));
    EXPECT_EQ(summer, (date_s{2024, 7, 1, 14, 0, 0}));
    // The date is read as local time: 00:30 on 1 January goes back one hour to 23:30 UTC.
    EXPECT_EQ(CLOCK_date_to_time(winter), 1704065400);
    EXPECT_EQ(CLOCK_date_to_time64(summer), 1719835200);
    EXPECT_EQ(UTCToLocal(null_date), null_date);
    EXPECT_EQ(CLOCK_date_to_time(null_date), 0);
}

TEST(Time, TheTimestampIsAnHttpDateInUtc)
{
    const Testing::ScopedEnvironment zone("TZ", "JST-9");
    const std::time_t before = std::time(nullptr);
    date_s date;

    ASSERT_TRUE(FromFormattedString(GetStandardTimestamp(), "%a, %d %b %Y %H:%M:%S GMT", date));
    // The parsed date is in UTC, while CLOCK_date_to_time takes local time, hence the conversion.
    // A timestamp written in local time would come out nine hours late and break the upper bound.
    EXPECT_GE(CLOCK_date_to_time(UTCToLocal(date)), before);
    EXPECT_LE(CLOCK_date_to_time(UTCToLocal(date)), std::time(nullptr));
}

TEST(Time, SleepsAndTimersGoThroughTheClock)
{
    // Has to exist before the timer, whose start must come from the driven clock.
    const Testing::DrivenClock clock;
    const Timer timer;

    Threading::Thread::Sleep(1h);

    EXPECT_EQ(timer.Elapsed(), 1h);
    EXPECT_THAT(clock.Sleeps(), testing::ElementsAre(3'600'000));
}

}  // namespace
}  // namespace Quor::System::Time
