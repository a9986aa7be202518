// CTimeStampsAndEvents: the time stamp of every stack of a time series and the events
// (markers, timer changes, bleach start and stop, triggers) with their times and descriptions.
// The image container keeps one; during a scan the hardware program writes the stamps straight
// into shared memory, and the image files store both as blocks.
#pragma once

#include <platform/sync/critical_section.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CSafeString;

namespace EventType {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kMarker = 1;
inline constexpr std::int32_t kTimerChange = 2;
inline constexpr std::int32_t kBleachStart = 3;
inline constexpr std::int32_t kBleachStop = 4;
inline constexpr std::int32_t kTrigger = 5;
} // namespace EventType

// Memory shared by name with the hardware program, into which it writes the stamps of a scan.
class ITimeStampMapping {
public:
    virtual ~ITimeStampMapping() = default;
    // Room for the stamps the mapping was made for, zeroed.
    virtual double* GetStamps() = 0;
    virtual bool GetMappingName(std::string& name) const = 0;
};
// Makes a mapping for `count` stamps; null when it cannot.
using TimeStampMappingFactory = std::function<std::unique_ptr<ITimeStampMapping>(std::int32_t)>;

// Every operation holds m_lock for its whole duration. Mapped stamps are written by the
// acquisition side outside the lock; a stamp not yet written reads 0.0.
//
// Invariants:
//  1. Events are sorted by ascending time; an event added at the time of others follows them.
//  2. m_count stamps live in m_mapping when it is set, else in m_heap (m_count entries).
class CTimeStampsAndEvents {
public:
    explicit CTimeStampsAndEvents(TimeStampMappingFactory mappings = {});
    ~CTimeStampsAndEvents();
    CTimeStampsAndEvents(const CTimeStampsAndEvents&) = delete;
    CTimeStampsAndEvents& operator=(const CTimeStampsAndEvents&) = delete;

    void SetMappingFactory(TimeStampMappingFactory mappings);

    void RemoveAll();
    void RemoveAllEvents();
    void RemoveTimeStamps();

    // n zeroed stamps, on the heap or in a new shared mapping; null for n <= 0 or on failure
    // (then without stamps). The same count keeps the array (zeroed) unless a mapping is asked
    // for and the stamps are not mapped.
    double* SetTimeStampCount(std::int32_t n, bool inMappedMemory);
    bool GetTimeStampMappingName(CSafeString& out) const;
    std::int32_t GetTimeStampCount() const;

    // The index of the new event, -1 when out of memory. A null description is none.
    std::int32_t AddEvent(double time, std::int32_t type, const char* description);
    bool RemoveEvent(std::int32_t i);
    // The number of events (GetNumberEvents to the automation clients).
    std::int32_t GetEventCount() const;
    bool IsEventType(std::int32_t i, std::int32_t type) const;
    // The stored type; none outside the list.
    std::int32_t GetEventType(std::int32_t i) const;
    // Relative to the first stamp when there is one; 0 outside the list.
    double GetEventTime(std::int32_t i) const;
    double GetEventAbsoluteTime(std::int32_t i) const;
    // Outside the list the string is emptied and the result is true.
    bool GetEventDescription(CSafeString& out, std::int32_t i) const;

    bool GetTimeStamp(std::int32_t i, double& out) const;
    bool GetRelativeTime(std::int32_t i, double& out) const;
    // The first n relative times; empty when there are fewer than n stamps or none.
    std::vector<double> GetRelativeTimes(std::int32_t n) const;
    // The largest relative time, at least 0; false without stamps.
    bool GetDuration(double& out) const;
    // The last index whose relative time is below x (searched up to the first step back).
    std::int32_t FindTimeIndex(double relativeTime) const;
    // From the first stamp that goes back in time, every stamp repeats the last good one.
    bool TruncateAtTimeReversal();
    // Every event, and stamps first, first + step, ... up to last (negative: the last one).
    bool CopyRange(const CTimeStampsAndEvents& source, std::int32_t first, std::int32_t last,
                   std::int32_t step);

    // The time-stamp and event blocks; with nothing to write the block is empty. False when out
    // of memory.
    bool SerializeTimeStamps(std::vector<std::byte>& out) const;
    bool SerializeEvents(std::vector<std::byte>& out) const;
    // An empty block loads nothing. A step of 2 or more keeps every step-th stamp.
    bool LoadTimeStamps(std::span<const std::byte> block, std::int32_t step);
    // False for a malformed entry, keeping the events read before it.
    bool LoadEvents(std::span<const std::byte> block);

private:
    struct Event {
        double time = 0.0;
        std::int32_t type = EventType::kNone;
        std::optional<std::string> description;
    };
    void removeTimeStamps();
    void removeAllEvents() { m_events.clear(); }
    double* stamps();
    const double* stamps() const;
    double stamp(std::size_t i) const;
    std::int32_t addEvent(double time, std::int32_t type, std::optional<std::string> text);
    const Event* eventAt(std::int32_t i) const;

    mutable platform::CriticalSection m_lock;
    TimeStampMappingFactory m_mappings;
    std::vector<Event> m_events;
    std::unique_ptr<ITimeStampMapping> m_mapping;
    std::vector<double> m_heap;
    std::int32_t m_count = 0;
};

} // namespace ostra
