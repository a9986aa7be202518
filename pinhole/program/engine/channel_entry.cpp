// The channel entry's defaults.
#include <pinhole/program/engine/channel_entry.h>

namespace irisett {

// Gives new entries their default time through mktime; day 2 keeps it positive even east of
// Greenwich.
std::time_t DefaultHistoryTime() {
    std::tm local{};
    local.tm_year = 70;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

CChannelEntry::CChannelEntry() : m_Time(DefaultHistoryTime()) {}

} // namespace irisett
