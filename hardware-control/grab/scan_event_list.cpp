// The scan event records and their byte-array form.
#include <hardware-control/grab/scan_event_list.h>

#include <platform/automation/safe_array.h>

#include <limits>
#include <new>

namespace mavik {

// Keeps scan events in arrival order under one lock and copies a requested range into a byte
// array, one fixed-size wire record after another, so the caller's copy is independent of later
// calls.
std::int32_t CScanEventList::Add(double time, std::int32_t code, std::int32_t value, double extra) {
    std::lock_guard lock(m_lock);
    // The limit keeps each index and the count within 32 bits.
    if (m_events.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return -1;
    try {
        m_events.push_back({time, code, value, extra});
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<std::int32_t>(m_events.size() - 1);
}

void CScanEventList::Clear() {
    std::lock_guard lock(m_lock);
    m_events.clear();
}

std::int32_t CScanEventList::GetNumberEvents() const {
    std::lock_guard lock(m_lock);
    return static_cast<std::int32_t>(m_events.size());
}

platform::Variant CScanEventList::GetRange(std::int32_t first, std::int32_t last) const {
    std::lock_guard lock(m_lock);
    // The sign of first is tested before the cast; with first <= last, last is then not negative
    // either. An empty list fails the last test.
    if (first < 0 || first > last || static_cast<std::size_t>(last) >= m_events.size())
        return {};
    // Cannot overflow, because Add caps the list size.
    const auto count = static_cast<std::size_t>(last - first + 1);
    std::vector<std::uint8_t> bytes(count * wire::kScanEventRecordSize);
    for (std::size_t i = 0; i < count; ++i) {
        std::span<std::byte, wire::kScanEventRecordSize> record(
            reinterpret_cast<std::byte*>(bytes.data()) + i * wire::kScanEventRecordSize,
            wire::kScanEventRecordSize);
        wire::writeScanEvent(record, m_events[static_cast<std::size_t>(first) + i]);
    }
    return platform::Variant(platform::SafeArray::fromBytes(bytes));
}

} // namespace mavik
