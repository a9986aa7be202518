// CChannelEntry: one channel of one beam path to adjust and, afterwards, one entry of the
// adjustment history.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace irisett {

// 2 January 1970, 00:00 local time: the time of an entry that has none.
std::time_t DefaultHistoryTime();

class CChannelEntry {
public:
    CChannelEntry();

    std::int32_t m_lChannel = -1;   // 0-based detection channel, -1 when not set
    std::int32_t m_lPathIndex = -1; // in the document's beam-path list, -1 when not set
    std::int32_t m_lKey = -1;       // configuration key, -1 when not set
    bool m_bAdjust = true;          // the run adjusts this entry
    bool m_bNewest = false;         // the newest history entry of its key
    std::int32_t m_lX = -1;
    std::int32_t m_lY = -1;
    std::time_t m_Time;        // whole seconds
    double m_dIntensity = 0.0; // the ratio of the final check
    std::string m_strRemark;   // "ok" in it marks a successful adjustment
    std::string m_strDate;
    // The decimal key and the time's seconds since 1970: joined by a blank for an entry the
    // engine made, after the key field as it stood for one read from the file.
    std::string m_strSortKey;
};

} // namespace irisett
