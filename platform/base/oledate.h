// OLE automation dates (days since 1899-12-30 as a double) and calendar time.
#pragma once

#include <chrono>

namespace platform {

// A proleptic Gregorian date and time of day; month 1..12, day 1..31.
struct CalendarTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

bool operator==(const CalendarTime& a, const CalendarTime& b);

// A value that is an OLE date, so that it is not taken for a plain number where both exist
// (automation variants, database fields).
struct OleDate {
    double value = 0.0; // days since 1899-12-30
    friend bool operator==(OleDate, OleDate) = default;
};

// The integer part counts days from 1899-12-30; the fraction is the time of day. Before that
// day the fraction still counts forward from the day: -1.25 is 1899-12-29 06:00.
double oleDateFromCalendar(const CalendarTime& time);
// Rounded to the nearest millisecond. Values beyond the years 100..9999 are clamped to them;
// NaN gives 1899-12-30.
CalendarTime calendarFromOleDate(double oleDate);

// Days between 1970-01-01 and the date (negative before it).
long long daysFromCivil(int year, int month, int day);
void civilFromDays(long long days, int& year, int& month, int& day);

bool isLeapYear(int year);
int daysInMonth(int year, int month);
// True when the fields name a real date and time of day.
bool isValidCalendarTime(const CalendarTime& time);

// Calendar time in UTC.
double oleDateFromTimePoint(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point timePointFromOleDate(double oleDate);

// Now, as local calendar time (what the system shows to its user and stores in records).
double oleDateNowLocal();

} // namespace platform
