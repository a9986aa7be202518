// What the history tests share: a pinned time zone, a placement table of invented splitters and
// the entries the adjustment makes.
#pragma once

#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/shell/placement_table.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace irisett::test_support {

// Local time is Central European for the test's life.
class PinnedTimeZone {
public:
    // Puts the zone in force for the whole process, so an instance has to stand before the first
    // call of mktime or of the history reader in a test.
    PinnedTimeZone() {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // m_had tells a variable that was unset from one that was set to nothing.
        const char* before = std::getenv("TZ");
        m_had = before != nullptr;
        if (m_had)
            m_before = before;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    ~PinnedTimeZone() {
        if (m_had)
            ::setenv("TZ", m_before.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore the variable a second time, at the end of the wrong scope.
    PinnedTimeZone(const PinnedTimeZone&) = delete;
    PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

private:
    bool m_had = false;
    std::string m_before;
};

// Binary mode keeps the CR LF pairs as they stand. A file that can't be opened reads as an empty
// string.
inline std::string BytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Positions count from 1, as the digits of a key do. HT has four of them, NT1 and NT2 three, NT3
// two.
inline CPlacementTable Placement() {
    CPlacementTable table;
    const char* ht[] = {"HT Vornix 488", "HT Vornix 488/543", "HT Plate", "HT Mirror"};
    const char* nt1[] = {"NT1 Plate", "NT1 Mirror", "NT1 Kantor 545"};
    const char* nt2[] = {"NT2 Kantor 635", "NT2 Mirror", "Grün 505–530"};
    const char* nt3[] = {"NT3 Plate", "NT3 Mirror"};
    for (int i = 0; i < 4; ++i)
        table.Set(Wheel::HT, i + 1, ht[i]);
    for (int i = 0; i < 3; ++i) {
        table.Set(Wheel::NT1, i + 1, nt1[i]);
        table.Set(Wheel::NT2, i + 1, nt2[i]);
    }
    for (int i = 0; i < 2; ++i)
        table.Set(Wheel::NT3, i + 1, nt3[i]);
    return table;
}

// An entry as the adjustment stamps it at the local time given.
inline CChannelEntry Adjusted(std::int32_t channel, std::int32_t key, int day, int hour, int minute,
                              double intensity, std::string remark) {
    CChannelEntry entry;
    entry.m_lChannel = channel;
    entry.m_lKey = key;
    // The date is fixed to May 1999 (years count from 1900, months from 0), and -1 leaves summer
    // time to mktime. With the pinned zone, day 12 at 14:30 gives 926512217, 17 seconds past the
    // minute that the text shows, so key 2312 gets the sort key "2312 926512217".
    std::tm local{};
    local.tm_year = 99;
    local.tm_mon = 4;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 17;
    local.tm_isdst = -1;
    entry.m_Time = std::mktime(&local);
    char date[16] = {};
    std::strftime(date, sizeof date, "%d.%m.%Y", &local);
    entry.m_strDate = date;
    entry.m_lX = 120 + channel;
    entry.m_lY = 7;
    entry.m_dIntensity = intensity;
    entry.m_strRemark = std::move(remark);
    entry.m_strSortKey = std::to_string(key) + " " + std::to_string(entry.m_Time);
    return entry;
}

} // namespace irisett::test_support
