// The smallest stand-in for the renderer's time stamps and events of an image: the start time
// of every stack (in a whole-file temporary mapping while the hardware program writes them, on
// the heap afterwards) and a time-sorted list of events.
#pragma once

#include <data-server/recording/temp_file_mapping.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

// Event types: 0 trigger, 1 time interval changed, 2 bleach start, 3 bleach end, 4 marker.
class CTimeStampsAndEvents {
public:
    static constexpr std::int32_t kMaxEventType = 4;

    void RemoveAllEvents() { m_events.clear(); }
    // A table of `count` stamps, zeroed; in a whole-file temporary mapping of count x 8 bytes
    // when `inSharedMemory`, else on the heap. False when it cannot be had.
    bool ResizeTimeStamps(std::uint32_t count, bool inSharedMemory);
    // Index of the new event (kept sorted by time), negative on failure.
    std::int32_t AddEvent(double time, std::int32_t type, std::string text);
    bool RemoveEvent(std::int32_t i);
    bool IsEventType(std::int32_t i, std::int32_t type) const;
    std::optional<double> GetEventTime(std::int32_t i) const;
    bool GetEventDescription(std::string& text, std::int32_t i) const;
    std::int32_t GetNumberEvents() const { return static_cast<std::int32_t>(m_events.size()); }

    // The mapping name of the stamps; false when they are not in shared memory.
    bool GetMappingName(std::string& name) const;
    std::uint32_t GetStampCount() const { return m_count; }
    std::optional<double> GetStamp(std::uint32_t i) const;
    std::optional<double> GetRelativeStamp(std::uint32_t i) const;
    // The first n stamps minus stamp 0; nullopt when the table is shorter.
    std::optional<std::vector<double>> GetRelativeStamps(std::uint32_t n) const;
    // Last minus first stamp, stretched by one mean step; nullopt with fewer than 2 stamps.
    std::optional<double> GetDuration() const;
    // After a scan: the stamps move to the heap and the shared file goes.
    void FinishTimeStamps();

private:
    struct Event {
        double time = 0;
        std::int32_t type = 0;
        std::string text;
    };
    const double* stamps() const;

    std::unique_ptr<CTempFileMapping> m_shared;
    std::vector<double> m_heap;
    std::uint32_t m_count = 0;
    std::vector<Event> m_events;
};

} // namespace ostra
