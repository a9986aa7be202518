// The stand-in time stamps and events.
#include <data-server/recording/time_stamps_and_events.h>

#include <hardware-control/interface/grab_buffer_layout.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace ostra {

// Keeps a table of stamps in one of two places, a shared mapping or the heap, and beside it a list
// of events sorted by time. ResizeTimeStamps chooses the place, stamps() hides it from the
// readers, and FinishTimeStamps moves a shared table to the heap. The old table is dropped first
// and the count is set last, so a failed or zero-sized request leaves an empty table. Events are
// independent of the stamps.
bool CTimeStampsAndEvents::ResizeTimeStamps(std::uint32_t count, bool inSharedMemory) {
    m_shared.reset();
    m_heap.clear();
    m_count = 0;
    if (count == 0)
        return false;
    if (inSharedMemory) {
        // The offset of the entry just past the last one is the size of the whole table, hence
        // count as the argument. The member is set after Open succeeds, so a set m_shared means an
        // open mapping.
        auto shared = std::make_unique<CTempFileMapping>();
        // Where the hardware program writes the start of volume v: the shared layout.
        if (shared->Open(nullptr, true, true, true, true, 0, mavik::wire::timeStampOffset(count),
                         false) == nullptr)
            return false;
        m_shared = std::move(shared);
    } else {
        try {
            m_heap.assign(count, 0.0);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    m_count = count;
    return true;
}

// The pointer holds until the next ResizeTimeStamps or FinishTimeStamps, which replace the
// storage.
const double* CTimeStampsAndEvents::stamps() const {
    return m_shared ? reinterpret_cast<const double*>(m_shared->GetData()) : m_heap.data();
}

std::int32_t CTimeStampsAndEvents::AddEvent(double time, std::int32_t type, std::string text) {
    if (type < 0 || type > kMaxEventType)
        return -1;
    // upper_bound places an event after those of equal time, so ties keep their order of arrival:
    // adding time 2 to 1, 2, 3 gives index 2. Indices handed out earlier for later events move up
    // by one.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), time,
                                     [](double t, const Event& e) { return t < e.time; });
    try {
        const auto it = m_events.insert(at, Event{time, type, std::move(text)});
        return static_cast<std::int32_t>(it - m_events.begin());
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

bool CTimeStampsAndEvents::RemoveEvent(std::int32_t i) {
    if (i < 0 || i >= GetNumberEvents())
        return false;
    m_events.erase(m_events.begin() + i);
    return true;
}

bool CTimeStampsAndEvents::IsEventType(std::int32_t i, std::int32_t type) const {
    return i >= 0 && i < GetNumberEvents() && m_events[static_cast<std::size_t>(i)].type == type;
}

std::optional<double> CTimeStampsAndEvents::GetEventTime(std::int32_t i) const {
    if (i < 0 || i >= GetNumberEvents())
        return std::nullopt;
    return m_events[static_cast<std::size_t>(i)].time;
}

bool CTimeStampsAndEvents::GetEventDescription(std::string& text, std::int32_t i) const {
    if (i < 0 || i >= GetNumberEvents())
        return false;
    text = m_events[static_cast<std::size_t>(i)].text;
    return true;
}

bool CTimeStampsAndEvents::GetMappingName(std::string& name) const {
    return m_shared && m_shared->GetMappingName(name);
}

// Reads the table afresh on each call, so during a scan two calls with the same index can differ.
std::optional<double> CTimeStampsAndEvents::GetStamp(std::uint32_t i) const {
    if (i >= m_count)
        return std::nullopt;
    double value = 0;
    std::memcpy(&value, stamps() + i, sizeof value); // written by another process
    return value;
}

std::optional<double> CTimeStampsAndEvents::GetRelativeStamp(std::uint32_t i) const {
    const auto stamp = GetStamp(i);
    const auto first = GetStamp(0);
    if (!stamp || !first)
        return std::nullopt;
    return *stamp - *first;
}

std::optional<std::vector<double>> CTimeStampsAndEvents::GetRelativeStamps(std::uint32_t n) const {
    if (n == 0 || n > m_count)
        return std::nullopt;
    std::vector<double> out(n);
    // n is at most m_count, so each optional holds a value.
    for (std::uint32_t i = 0; i < n; ++i)
        out[i] = *GetRelativeStamp(i);
    return out;
}

std::optional<double> CTimeStampsAndEvents::GetDuration() const {
    if (m_count < 2)
        return std::nullopt;
    const double span = *GetRelativeStamp(m_count - 1);
    // n stamps span n - 1 steps, and the last stack lasts one step more. Stamps 0, 10 and 20 give
    // 20 * 3 / 2 = 30.
    return span * m_count / (m_count - 1);
}

void CTimeStampsAndEvents::FinishTimeStamps() {
    if (!m_shared)
        return;
    // The copy is taken while m_shared is still set, because GetStamp reads through it; after the
    // reset stamps() would point at the empty heap table. The count stays the same.
    std::vector<double> copy(m_count);
    for (std::uint32_t i = 0; i < m_count; ++i)
        copy[i] = *GetStamp(i);
    m_shared.reset();
    m_heap = std::move(copy);
}

} // namespace ostra
