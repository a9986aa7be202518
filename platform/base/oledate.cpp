// OLE automation dates and calendar time.
#include <platform/base/oledate.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

constexpr long long kMsPerDay = 86'400'000;
// 1899-12-30 counted from 1970-01-01.
constexpr long long kOleEpochDays = -25569;
// 0100-01-01 00:00 and 9999-12-31 23:59:59.999.
constexpr double kMinOleDate = -657434.0;
constexpr double kMaxOleDate = 2958465.0 + 86'399'999.0 / 86'400'000.0;

} // namespace

bool operator==(const CalendarTime& a, const CalendarTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

// Howard Hinnant's days_from_civil: exact over the whole proleptic Gregorian calendar.
long long daysFromCivil(int year, int month, int day) {
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidCalendarTime(const CalendarTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month) &&
           t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
           t.second < 60 && t.millisecond >= 0 && t.millisecond < 1000;
}

double oleDateFromCalendar(const CalendarTime& t) {
    const long long day = daysFromCivil(t.year, t.month, t.day) - kOleEpochDays;
    const long long msOfDay =
        ((static_cast<long long>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond;
    const double fraction = static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

CalendarTime calendarFromOleDate(double oleDate) {
    if (!std::isfinite(oleDate))
        return CalendarTime{};
    // OLE dates span the years 100 to 9999; clamping keeps the integer conversions below
    // defined for any double a file or a caller may hand in.
    oleDate = std::clamp(oleDate, kMinOleDate, kMaxOleDate);
    double whole = std::trunc(oleDate);
    long long day = static_cast<long long>(whole);
    long long msOfDay = std::llround(std::fabs(oleDate - whole) * static_cast<double>(kMsPerDay));
    if (msOfDay >= kMsPerDay) {
        // Rounding reached midnight: that is the next calendar day in either direction of the
        // day count, because the fraction always counts forward.
        msOfDay -= kMsPerDay;
        day += 1;
    }
    CalendarTime t;
    civilFromDays(day + kOleEpochDays, t.year, t.month, t.day);
    t.millisecond = static_cast<int>(msOfDay % 1000);
    t.second = static_cast<int>(msOfDay / 1000 % 60);
    t.minute = static_cast<int>(msOfDay / 60'000 % 60);
    t.hour = static_cast<int>(msOfDay / 3'600'000);
    return t;
}

namespace {

double oleDateFromUnixMilliseconds(long long ms) {
    long long days = ms / kMsPerDay;
    long long msOfDay = ms % kMsPerDay;
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        days -= 1;
    }
    CalendarTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(msOfDay / 3'600'000);
    t.minute = static_cast<int>(msOfDay / 60'000 % 60);
    t.second = static_cast<int>(msOfDay / 1000 % 60);
    t.millisecond = static_cast<int>(msOfDay % 1000);
    return oleDateFromCalendar(t);
}

} // namespace

double oleDateFromTimePoint(std::chrono::system_clock::time_point time) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return oleDateFromUnixMilliseconds(ms);
}

std::chrono::system_clock::time_point timePointFromOleDate(double oleDate) {
    const CalendarTime t = calendarFromOleDate(oleDate);
    const long long days = daysFromCivil(t.year, t.month, t.day);
    const long long ms = days * kMsPerDay +
                         ((static_cast<long long>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 +
                         t.millisecond;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::milliseconds(ms)));
}

double oleDateNowLocal() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    CalendarTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second shows as :60 in struct tm; fold it into the last second of the minute.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    t.millisecond = static_cast<int>(now.tv_nsec / 1'000'000);
    return oleDateFromCalendar(t);
}

} // namespace platform
