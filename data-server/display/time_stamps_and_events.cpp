// The time stamps and events of a time series.
#include <data-server/display/time_stamps_and_events.h>

#include <data-server/core/safe_string.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace ostra {

namespace {

using Lock = platform::CriticalSectionLock;

// Tolerances of the time search: stamps are in seconds of a clock with a 1e-10 resolution.
constexpr double kSearchEpsilon = 1e-11;
// Also the start value of TruncateAtTimeReversal, where the second stamp may lie this far before
// the first without counting as a step back.
constexpr double kStepBackEpsilon = 1e-10;

} // namespace

CTimeStampsAndEvents::CTimeStampsAndEvents(TimeStampMappingFactory mappings)
    : m_mappings(std::move(mappings)) {}

CTimeStampsAndEvents::~CTimeStampsAndEvents() {
    RemoveAll();
}

// Affects later calls of SetTimeStampCount alone; a mapping already in use stays.
void CTimeStampsAndEvents::SetMappingFactory(TimeStampMappingFactory mappings) {
    const Lock lock(m_lock);
    m_mappings = std::move(mappings);
}

// Clears both parts under one lock, so no other caller finds the events gone and the stamps still
// there. The lower-case helpers take no lock themselves and rely on their caller holding it.
void CTimeStampsAndEvents::RemoveAll() {
    const Lock lock(m_lock);
    removeAllEvents();
    removeTimeStamps();
}

void CTimeStampsAndEvents::RemoveAllEvents() {
    const Lock lock(m_lock);
    removeAllEvents();
}

void CTimeStampsAndEvents::RemoveTimeStamps() {
    const Lock lock(m_lock);
    removeTimeStamps();
}

// Needs m_lock held. Pointers handed out earlier by SetTimeStampCount must not be used after this.
void CTimeStampsAndEvents::removeTimeStamps() {
    m_mapping.reset();
    m_heap = {};
    m_count = 0;
}

// The one place that picks the storage. With no stamps the result may be null, so callers look at
// m_count before they read or write through it.
double* CTimeStampsAndEvents::stamps() {
    return m_mapping ? m_mapping->GetStamps() : m_heap.data();
}

const double* CTimeStampsAndEvents::stamps() const {
    return m_mapping ? m_mapping->GetStamps() : m_heap.data();
}

// Does no range check: the caller holds the lock and has compared i with m_count.
double CTimeStampsAndEvents::stamp(std::size_t i) const {
    double value = 0.0;
    // Mapped stamps may be written by the other process at any time.
    std::memcpy(&value, stamps() + i, sizeof value);
    return value;
}

// The pointer is used after the lock is released, so the caller must be done with it before the
// stamps are removed or their count changes.
double* CTimeStampsAndEvents::SetTimeStampCount(std::int32_t n, bool inMappedMemory) {
    const Lock lock(m_lock);
    if (n == m_count && n > 0) {
        std::fill_n(stamps(), m_count, 0.0);
        // Mapped stamps are kept even when heap memory would do. Heap stamps with a mapping asked
        // for fall through and are replaced below.
        if (!inMappedMemory || m_mapping)
            return stamps();
    }
    // Runs before the new storage is made, so that each failing return below leaves the object
    // with a count of 0.
    removeTimeStamps();
    if (n <= 0)
        return nullptr;
    if (inMappedMemory) {
        if (!m_mappings)
            return nullptr;
        m_mapping = m_mappings(n);
        if (!m_mapping)
            return nullptr;
        std::fill_n(m_mapping->GetStamps(), n, 0.0);
    } else {
        try {
            m_heap.assign(static_cast<std::size_t>(n), 0.0);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    // Set last, once storage for n stamps exists; the readers take m_count as proof that the
    // stamps are there.
    m_count = n;
    return stamps();
}

bool CTimeStampsAndEvents::GetTimeStampMappingName(CSafeString& out) const {
    const Lock lock(m_lock);
    std::string name;
    // Stops at the first failure, so out is left untouched for heap stamps or when the mapping
    // gives no name.
    return m_mapping && m_mapping->GetMappingName(name) && out.Assign(name);
}

std::int32_t CTimeStampsAndEvents::GetTimeStampCount() const {
    const Lock lock(m_lock);
    return m_count;
}

std::int32_t CTimeStampsAndEvents::addEvent(double time, std::int32_t type,
                                            std::optional<std::string> text) {
    // Finds the first event strictly later than time, which puts a new event behind those of equal
    // time. With events at 3 and 5, another one at 5 gets index 2. The caller holds the lock.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), time,
                                     [](double t, const Event& e) { return t < e.time; });
    try {
        const auto it = m_events.insert(at, Event{time, type, std::move(text)});
        return static_cast<std::int32_t>(it - m_events.begin());
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

std::int32_t CTimeStampsAndEvents::AddEvent(double time, std::int32_t type,
                                            const char* description) {
    const Lock lock(m_lock);
    // Building the string can run out of memory before addEvent is reached, so it needs its own
    // handler. A null description stays unset, whereas "" is stored as an empty text.
    try {
        std::optional<std::string> text;
        if (description != nullptr)
            text = std::string(description);
        return addEvent(time, type, std::move(text));
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

bool CTimeStampsAndEvents::RemoveEvent(std::int32_t i) {
    const Lock lock(m_lock);
    if (eventAt(i) == nullptr)
        return false;
    // The events behind the removed one move down, so indices kept by a caller from i on are out
    // of date.
    m_events.erase(m_events.begin() + i);
    return true;
}

// The shared range check of the event methods. The pointer holds only while the lock is held,
// since adding or removing an event can move the others.
const CTimeStampsAndEvents::Event* CTimeStampsAndEvents::eventAt(std::int32_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_events.size())
        return nullptr;
    return &m_events[static_cast<std::size_t>(i)];
}

std::int32_t CTimeStampsAndEvents::GetEventCount() const {
    const Lock lock(m_lock);
    return static_cast<std::int32_t>(m_events.size());
}

bool CTimeStampsAndEvents::IsEventType(std::int32_t i, std::int32_t type) const {
    const Lock lock(m_lock);
    const Event* event = eventAt(i);
    return event != nullptr && event->type == type;
}

std::int32_t CTimeStampsAndEvents::GetEventType(std::int32_t i) const {
    const Lock lock(m_lock);
    const Event* event = eventAt(i);
    return event != nullptr ? event->type : EventType::kNone;
}

double CTimeStampsAndEvents::GetEventTime(std::int32_t i) const {
    const Lock lock(m_lock);
    const Event* event = eventAt(i);
    if (event == nullptr)
        return 0.0;
    // An event before the first stamp gives a negative time: 8 with a first stamp of 10 reads -2.
    return m_count > 0 ? event->time - stamp(0) : event->time;
}

double CTimeStampsAndEvents::GetEventAbsoluteTime(std::int32_t i) const {
    const Lock lock(m_lock);
    const Event* event = eventAt(i);
    return event != nullptr ? event->time : 0.0;
}

bool CTimeStampsAndEvents::GetEventDescription(CSafeString& out, std::int32_t i) const {
    const Lock lock(m_lock);
    const Event* event = eventAt(i);
    // An index outside the list and an event without description look the same to the caller;
    // GetEventCount tells them apart.
    if (event == nullptr || !event->description) {
        out.Empty();
        return true;
    }
    return out.Assign(*event->description);
}

bool CTimeStampsAndEvents::GetTimeStamp(std::int32_t i, double& out) const {
    const Lock lock(m_lock);
    if (i < 0 || i >= m_count)
        return false;
    out = stamp(static_cast<std::size_t>(i));
    return true;
}

bool CTimeStampsAndEvents::GetRelativeTime(std::int32_t i, double& out) const {
    const Lock lock(m_lock);
    if (i < 0 || i >= m_count)
        return false;
    out = stamp(static_cast<std::size_t>(i)) - stamp(0);
    return true;
}

std::vector<double> CTimeStampsAndEvents::GetRelativeTimes(std::int32_t n) const {
    const Lock lock(m_lock);
    if (n <= 0 || m_count == 0 || n > m_count)
        return {};
    std::vector<double> out;
    try {
        out.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        return {};
    }
    // Read once, so that the whole list refers to the same start even if the other process writes
    // the first stamp meanwhile.
    const double first = stamp(0);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = stamp(i) - first;
    return out;
}

bool CTimeStampsAndEvents::GetDuration(double& out) const {
    const Lock lock(m_lock);
    if (m_count == 0)
        return false;
    // Starting at 0 keeps stamps before the first one out of the result. For 10, 12 and a still
    // unwritten 0, the differences are 0, 2 and -10, and the duration is 2.
    out = 0.0;
    const double first = stamp(0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_count); ++i)
        out = std::max(out, stamp(i) - first);
    return true;
}

std::int32_t CTimeStampsAndEvents::FindTimeIndex(double x) const {
    const Lock lock(m_lock);
    const auto n = static_cast<std::size_t>(m_count);
    if (n == 0)
        return 0;
    // A series with no stamp written yet is all zeros. Without this check a search for 3 among
    // five zeros would find no later stamp and answer 4, the last index.
    bool allZero = true;
    for (std::size_t i = 0; i < n && allZero; ++i)
        allZero = stamp(i) == 0.0;
    if (allZero)
        return 0;
    const double first = stamp(0);
    // In a partly written series such as 0, 1, 2, 0, 0 the drop to the unwritten zeros counts as a
    // step back. A search for 10 then ends at index 2, the last stamp written.
    for (std::size_t a = 0; a < n; ++a) {
        if (stamp(a) - first >= x + kSearchEpsilon)
            return a == 0 ? 0 : static_cast<std::int32_t>(a - 1);
        // A series is searched only up to its first step back.
        if (a + 1 < n && stamp(a) - kStepBackEpsilon > stamp(a + 1))
            return static_cast<std::int32_t>(a);
    }
    return static_cast<std::int32_t>(n - 1);
}

bool CTimeStampsAndEvents::TruncateAtTimeReversal() {
    const Lock lock(m_lock);
    if (m_count < 2)
        return true;
    // The stamps are changed in place, so for mapped stamps the shared memory itself is rewritten.
    double* s = stamps();
    const double first = stamp(0);
    for (std::int32_t i = 1; i < m_count; ++i) {
        const double relative = stamp(static_cast<std::size_t>(i)) - first;
        const double previous =
            i == 1 ? -kStepBackEpsilon : stamp(static_cast<std::size_t>(i) - 1) - first;
        // Equal stamps pass. From the third stamp on there is no tolerance: a value smaller than
        // its predecessor by any amount ends the good part.
        if (relative >= previous)
            continue;
        const double fill = i == 1 ? 0.0 : stamp(static_cast<std::size_t>(i) - 1);
        std::fill(s + i, s + m_count, fill);
        // One step back is enough, since the fill has already overwritten the rest. For 0, 1, 2,
        // 1.5, 4 it happens at index 3 and sets the last two stamps to 2.
        break;
    }
    return true;
}

bool CTimeStampsAndEvents::CopyRange(const CTimeStampsAndEvents& source, std::int32_t first,
                                     std::int32_t last, std::int32_t step) {
    // The source is copied into locals under its own lock, which is released before this object's
    // lock is taken. The two locks are not held together, so two objects copying from each other
    // can't block one another. Running out of memory here leaves the target as it was.
    std::vector<Event> events;
    std::vector<double> copied;
    bool rangeValid = true;
    try {
        const Lock sourceLock(source.m_lock);
        events = source.m_events;
        // Without source stamps the range is not looked at: the events are copied and the call
        // succeeds with no stamps.
        if (source.m_count > 0) {
            step = std::max(step, 1);
            if (last < 0)
                last = source.m_count - 1;
            rangeValid = first >= 0 && first < source.m_count && last < source.m_count;
            // The 64-bit index keeps a large step from overflowing: 1 + 2147483647 ends the loop
            // instead of turning negative.
            for (std::int64_t i = first; rangeValid && i <= last; i += step)
                copied.push_back(source.stamp(static_cast<std::size_t>(i)));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    const Lock lock(m_lock);
    removeAllEvents();
    removeTimeStamps();
    m_events = std::move(events);
    // The target has already taken the events and lost its old stamps at this point, so a false
    // result for a bad range doesn't mean that it is unchanged.
    if (!rangeValid)
        return false;
    // The copy lives on the heap even when the source's stamps are mapped, so later writes of the
    // other process don't reach it.
    m_heap = std::move(copied);
    m_count = static_cast<std::int32_t>(m_heap.size());
    return true;
}

} // namespace ostra
