// A configuration list of the correlation controller that automation members size and index:
// a bounded count, and reads and writes of one record under the controller's lock that report
// an index outside the list.
#pragma once

#include <hardware-control/correlation/fcs_controller_context.h>

#include <cstdint>
#include <vector>

namespace mavik {

// The most records a configuration list takes: a count from another process never makes the
// program allocate without bound (the beam path and the correlation list hold a handful).
inline constexpr std::int32_t kFcsMaxListRecords = 4096;

// Invariant: the list never holds more than kFcsMaxListRecords records.
// The records are guarded by the controller's lock: every member takes it, and Records() is for
// a caller that holds it.
template <class Record>
class FcsRecordList {
public:
    explicit FcsRecordList(FcsControllerContext& context) : m_context(context) {}

    std::int32_t Count() {
        platform::CriticalSectionLock guard(m_context.Lock());
        return static_cast<std::int32_t>(m_records.size());
    }

    // False (reported as "Low on memory") for a count below 0 or above the bound.
    bool Resize(std::int32_t count) {
        if (count < 0 || count > kFcsMaxListRecords) {
            m_context.ReportError("Low on memory");
            return false;
        }
        platform::CriticalSectionLock guard(m_context.Lock());
        m_records.resize(static_cast<std::size_t>(count));
        return true;
    }

    // getter(record) of entry `index`; outside the list the value's default, with `message`
    // reported unless it is null.
    template <class Value, class Getter>
    Value Read(std::int32_t index, const char* message, Getter getter) {
        {
            platform::CriticalSectionLock guard(m_context.Lock());
            if (contains(index)) {
                return getter(m_records[static_cast<std::size_t>(index)]);
            }
        }
        if (message) {
            m_context.ReportError(message);
        }
        return Value{};
    }

    // setter(record) on entry `index`; outside the list false, with `message` reported.
    template <class Setter>
    bool Write(std::int32_t index, const char* message, Setter setter) {
        {
            platform::CriticalSectionLock guard(m_context.Lock());
            if (contains(index)) {
                setter(m_records[static_cast<std::size_t>(index)]);
                return true;
            }
        }
        m_context.ReportError(message);
        return false;
    }

    // A copy of entry `index`; false outside the list.
    bool CopyEntry(std::int32_t index, Record& out) {
        platform::CriticalSectionLock guard(m_context.Lock());
        if (!contains(index)) {
            return false;
        }
        out = m_records[static_cast<std::size_t>(index)];
        return true;
    }

    std::vector<Record> Copy() {
        platform::CriticalSectionLock guard(m_context.Lock());
        return m_records;
    }

    // For a caller that holds the controller's lock.
    std::vector<Record>& Records() { return m_records; }

private:
    bool contains(std::int32_t index) const {
        return index >= 0 && static_cast<std::size_t>(index) < m_records.size();
    }

    FcsControllerContext& m_context;
    std::vector<Record> m_records;
};

} // namespace mavik
