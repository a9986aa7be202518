// The scan events recorded during a scan (time, code, value, extra), handed to the data
// server as 24-byte records.
#pragma once

#include <hardware-control/interface/scan_event_record.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace mavik {

// Has its own lock, so that the scan controller may add events without the grab store's lock.
class CScanEventList {
public:
    // Index of the new record, -1 when the list cannot grow.
    std::int32_t Add(double time, std::int32_t code, std::int32_t value, double extra);
    void Clear();
    std::int32_t GetNumberEvents() const;
    // Records first .. last back to back as a one-dimensional byte array; an empty VARIANT
    // unless 0 <= first <= last < count.
    platform::Variant GetRange(std::int32_t first, std::int32_t last) const;

private:
    mutable std::mutex m_lock;
    std::vector<wire::ScanEventRecord> m_events; // guarded by m_lock
};

} // namespace mavik
