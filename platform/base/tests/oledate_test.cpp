// Tests of OLE dates and calendar time.
#include <platform/base/oledate.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using namespace platform;

// Day 0 is 1899-12-30, so 1900-01-01 is day 2 and 18:00 adds 0.75, giving 2.75. In a negative
// value the whole part names the day and the size of the fraction its time: -1.75 is 18:00 on day
// -1, later than -1.25 although the number is smaller.
TEST(OleDate, CalendarDatesMapToTheirDayNumbers) {
    struct Case {
        CalendarTime time;
        double ole;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},      {{1899, 12, 31, 0, 0, 0, 0}, 1.0},
        {{1900, 1, 1, 18, 0, 0, 0}, 2.75},      {{1900, 2, 28, 0, 0, 0, 0}, 60.0},
        {{1900, 3, 1, 0, 0, 0, 0}, 61.0}, // 1900 is no leap year
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},    {{2000, 2, 29, 0, 0, 0, 0}, 36585.0},
        {{2000, 3, 1, 12, 0, 0, 0}, 36586.5},   {{2024, 2, 29, 6, 0, 0, 0}, 45351.25},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25}, // fraction counts forward before day 0
        {{1899, 12, 29, 18, 0, 0, 0}, -1.75},   {{1899, 12, 28, 0, 0, 0, 0}, -2.0},
        {{1600, 2, 29, 0, 0, 0, 0}, -109512.0},
    };
    // Both directions are checked per row. A value between -1 and 0 could not be a row, since it
    // names the same moment as its positive twin and the way back can give only one of them.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(oleDateFromCalendar(c.time), c.ole) << c.ole;
        EXPECT_EQ(calendarFromOleDate(c.ole), c.time) << c.ole;
    }
}

// Near day 44391 neighbouring doubles lie under a microsecond apart, so rounding to the
// millisecond restores 250 ms exactly, where cutting off could yield 249.
TEST(OleDate, TimeOfDayRoundsToMillisecondsAndCarriesIntoTheNextDay) {
    const CalendarTime t{2021, 7, 14, 13, 45, 30, 250};
    EXPECT_EQ(calendarFromOleDate(oleDateFromCalendar(t)), t);
    // A hair before midnight rounds to midnight of the following day, also before 1899-12-30.
    EXPECT_EQ(calendarFromOleDate(3.0 - 1e-10), (CalendarTime{1900, 1, 2, 0, 0, 0, 0}));
    // The whole part is -2, 1899-12-28, and the rounded time fills that day. The carry must go
    // forward to 1899-12-29, not on to day -3.
    EXPECT_EQ(calendarFromOleDate(-2.0 - (1.0 - 1e-10)), (CalendarTime{1899, 12, 29, 0, 0, 0, 0}));
    // Between -1 and 0 the day is 1899-12-30 and the fraction its time.
    EXPECT_EQ(calendarFromOleDate(-0.5), (CalendarTime{1899, 12, 30, 12, 0, 0, 0}));
}

// Huge values have no day number that fits an integer, so the limits must apply before any such
// conversion. NaN compares false with both limits and needs its own case, the default
// CalendarTime. The last row shows that the upper limit keeps the time of day on 9999-12-31.
TEST(OleDate, ValuesOutsideTheOleRangeAreClampedNotUndefined) {
    EXPECT_EQ(calendarFromOleDate(1e300).year, 9999);
    EXPECT_EQ(calendarFromOleDate(-1e300), (CalendarTime{100, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(calendarFromOleDate(std::nan("")), CalendarTime{});
    EXPECT_EQ(calendarFromOleDate(2958465.5), (CalendarTime{9999, 12, 31, 12, 0, 0, 0}));
}

// 1900 and 2100 divide by 100 but not by 400, so they have no 29 February; 2000 divides by 400 and
// has one.
TEST(OleDate, LeapYearRules) {
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_TRUE(isValidCalendarTime({2000, 2, 29, 23, 59, 59, 999}));
    EXPECT_FALSE(isValidCalendarTime({1900, 2, 29, 0, 0, 0, 0}));
    EXPECT_FALSE(isValidCalendarTime({2000, 13, 1, 0, 0, 0, 0}));
}

TEST(OleDate, TimePointsConvertAsUtcCalendarTime) {
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_DOUBLE_EQ(oleDateFromTimePoint(epoch), 25569.0);
    EXPECT_DOUBLE_EQ(oleDateFromTimePoint(epoch - hours(6)), 25568.75);
    // Before 1899-12-30 the negative-date rule applies: 1899-12-29 06:00 UTC.
    const auto early = epoch - days(25570) + hours(6);
    // The moment is 25569 - 25570 = -1 day plus 6 hours. Plain subtraction would give -0.75, but
    // the OLE form is day -1 with fraction 0.25, written -1.25.
    EXPECT_DOUBLE_EQ(oleDateFromTimePoint(early), -1.25);
    EXPECT_EQ(timePointFromOleDate(-1.25), early);
    const auto t = epoch + milliseconds(1'700'000'000'123);
    EXPECT_EQ(timePointFromOleDate(oleDateFromTimePoint(t)), t);
}

// Local time and UTC differ by the zone's offset, which stays below 24 hours, so the bound holds
// in any time zone.
TEST(OleDate, NowLocalIsWithinADayOfUtcNow) {
    const double utc = oleDateFromTimePoint(std::chrono::system_clock::now());
    EXPECT_LT(std::fabs(oleDateNowLocal() - utc), 1.0);
}

} // namespace
