/*
 * Checks calendar arithmetic through a clock the test can set, then uses that clock to verify the
 * real one. FakeClock turns a local time and an offset from UTC into an instant and back, so most
 * tests set one form and read the other. The last test covers the process-wide current clock,
 * which must be put back before the fake goes out of scope.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/FakeClock.h"
#include "engine/platform/SystemClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace eng {
namespace {

struct CalendarCase {
    LocalTime local;
    std::int64_t secondsSinceEpoch;
};

TEST(FakeClock, LocalTimeAndEpochSecondsAgreeAcrossTheCalendar) {
    // Microseconds do not round the seconds up: 23:59:59.999999 still gives 1706745599. A time
    // before 1970 counts downwards, so the second before the epoch is -1.
    const CalendarCase cases[] = {
        {{1970, 1, 1, 0, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59, 0}, -1},
        {{2000, 2, 29, 12, 0, 0, 0}, 951825600},
        {{2024, 1, 31, 23, 59, 59, 999999}, 1706745599},
        {{2100, 3, 1, 0, 0, 0, 0}, 4107542400},
    };
    for (const CalendarCase& c : cases) {
        FakeClock clock;
        clock.setLocalTime(c.local);
        EXPECT_EQ(clock.secondsSinceEpoch(), c.secondsSinceEpoch) << c.local.year << "-" << c.local.month;
        EXPECT_EQ(clock.localTime(), c.local);
    }
}

TEST(FakeClock, AdvancingRollsOverDaysMonthsAndYears) {
    FakeClock clock;
    clock.setLocalTime({2023, 12, 31, 23, 59, 50, 0});
    clock.advanceSeconds(10.5);
    EXPECT_EQ(clock.localTime(), (LocalTime{2024, 1, 1, 0, 0, 0, 500000}));
    // Takes off the half second left from above and adds 59 days: 31 for January and 28 more in
    // February, landing on the leap day.
    clock.advanceSeconds(59 * 86400.0 - 0.5);
    EXPECT_EQ(clock.localTime(), (LocalTime{2024, 2, 29, 0, 0, 0, 0}));
    clock.advanceSeconds(-1);
    EXPECT_EQ(clock.localTime().secondsOfDay(), 86399);
}

TEST(FakeClock, UtcOffsetShiftsLocalTimeNotTheInstant) {
    FakeClock clock;
    clock.setLocalTime({2024, 6, 1, 0, 30, 0, 0});
    std::int64_t instant = clock.microsecondsSinceEpoch();
    clock.setUtcOffset(-3600);
    EXPECT_EQ(clock.microsecondsSinceEpoch(), instant);
    EXPECT_EQ(clock.localTime(), (LocalTime{2024, 5, 31, 23, 30, 0, 0}));

    clock.setLocalTime({2024, 6, 1, 0, 30, 0, 0});
    // At an offset of -3600, 00:30 local is 01:30 UTC, an hour later than the instant first
    // recorded.
    EXPECT_EQ(clock.secondsSinceEpoch() * 1000000, instant + 3600 * std::int64_t{1000000});
}

TEST(SystemClock, LocalTimeIsTheCurrentInstantInTheTimeZone) {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    SystemClock system;
    std::int64_t before = system.microsecondsSinceEpoch();
    LocalTime local = system.localTime();
    std::int64_t after = system.microsecondsSinceEpoch();
    FakeClock same;
    same.setLocalTime(local);
    // The fake clock converts the local reading back at zero offset, which matches the UTC zone
    // set above. The result must lie between the two readings taken around it.
    EXPECT_GE(same.microsecondsSinceEpoch(), before);
    EXPECT_LE(same.microsecondsSinceEpoch(), after);
    EXPECT_GT(before, 1700000000LL * 1000000) << "the system clock reads a plausible date";
}

TEST(CurrentClock, IsTheSystemClockUnlessATestSetsOne) {
    EXPECT_NE(dynamic_cast<SystemClock*>(&currentClock()), nullptr);
    FakeClock fake;
    setClock(&fake);
    EXPECT_EQ(&currentClock(), &fake);
    // The clock is held by address, so it must be unset before the local fake is destroyed.
    setClock(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&currentClock()), nullptr);
}

}  // namespace
}  // namespace eng
