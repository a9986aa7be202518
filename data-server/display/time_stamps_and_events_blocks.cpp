// The time-stamp and event blocks of image files.
//
// Time-stamp block (little-endian):
//   offset 0   int32 size (8n + 8)
//          4   int32 n
//          8   n doubles: absolute time stamps
// Event block:
//   offset 0   int32 total size (8 plus the entry sizes)
//          4   int32 event count
//   entries:   int32 entry size (20 + L), double time, int32 type (0 ... 4, any other type
//              written as -1), int32 L, L bytes of description with its terminating zero (a
//              single zero byte when there is none)
#include <data-server/display/block_cursor.h>
#include <data-server/display/time_stamps_and_events.h>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

constexpr std::int32_t kEntryHeaderBytes = 20;

bool isStoredType(std::int32_t type) {
    return type >= EventType::kNone && type <= EventType::kBleachStop;
}

} // namespace

bool CTimeStampsAndEvents::SerializeTimeStamps(std::vector<std::byte>& out) const {
    const platform::CriticalSectionLock lock(m_lock);
    out.clear();
    if (m_count == 0)
        return true;
    try {
        internal::BlockWriter block;
        block.put<std::int32_t>(static_cast<std::int32_t>(8LL * m_count + 8));
        block.put<std::int32_t>(m_count);
        for (std::size_t i = 0; i < static_cast<std::size_t>(m_count); ++i)
            block.put<double>(stamp(i));
        out = block.take();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CTimeStampsAndEvents::SerializeEvents(std::vector<std::byte>& out) const {
    const platform::CriticalSectionLock lock(m_lock);
    out.clear();
    if (m_events.empty())
        return true;
    try {
        internal::BlockWriter block;
        block.put<std::int32_t>(0); // total size, filled in below
        block.put<std::int32_t>(static_cast<std::int32_t>(m_events.size()));
        for (const Event& event : m_events) {
            const std::string text = event.description.value_or(std::string());
            const auto length = static_cast<std::int32_t>(text.size() + 1);
            block.put<std::int32_t>(kEntryHeaderBytes + length);
            block.put<double>(event.time);
            block.put<std::int32_t>(isStoredType(event.type) ? event.type : -1);
            block.put<std::int32_t>(length);
            block.putBytes(text.c_str(), text.size() + 1);
        }
        block.patch<std::int32_t>(0, static_cast<std::int32_t>(block.size()));
        out = block.take();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CTimeStampsAndEvents::LoadTimeStamps(std::span<const std::byte> block, std::int32_t step) {
    const platform::CriticalSectionLock lock(m_lock);
    removeTimeStamps();
    if (block.empty())
        return true;
    internal::BlockReader in(block);
    std::int32_t size = 0;
    std::int32_t n = 0;
    if (!in.read(size) || !in.read(n) || n < 0)
        return false;
    const std::int64_t needed = 8LL * n + 8;
    if (size < needed || !in.has(needed - 8))
        return false;
    const std::int64_t every = std::max(step, 1);
    const std::int64_t kept = (n + every - 1) / every;
    try {
        m_heap.resize(static_cast<std::size_t>(kept));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::int64_t i = 0; i < n; ++i) {
        double value = 0.0;
        in.read(value);
        if (i % every == 0)
            m_heap[static_cast<std::size_t>(i / every)] = value;
    }
    m_count = static_cast<std::int32_t>(kept);
    return true;
}

bool CTimeStampsAndEvents::LoadEvents(std::span<const std::byte> block) {
    const platform::CriticalSectionLock lock(m_lock);
    removeAllEvents();
    if (block.empty())
        return true;
    internal::BlockReader header(block);
    std::int32_t total = 0;
    std::int32_t count = 0;
    if (!header.read(total) || !header.read(count) || count < 0 || total < 8 ||
        static_cast<std::uint64_t>(total) > block.size())
        return false;
    const auto whole = block.first(static_cast<std::size_t>(total));
    internal::BlockReader in(whole);
    in.skip(8);
    for (std::int32_t e = 0; e < count; ++e) {
        internal::BlockReader entry(whole.subspan(in.offset()));
        std::int32_t size = 0;
        double time = 0.0;
        std::int32_t type = 0;
        std::int32_t length = 0;
        std::span<const std::byte> text;
        if (!entry.read(size) || !entry.read(time) || !entry.read(type) || !entry.read(length) ||
            length < 0 || !entry.take(length, text))
            return false;
        // An entry must hold its own description and lie within the block: a short or negative
        // size would walk backwards or into the next entry.
        if (size < kEntryHeaderBytes + static_cast<std::int64_t>(length) || !in.skip(size))
            return false;
        const auto* chars = reinterpret_cast<const char*>(text.data());
        const auto end = std::find(chars, chars + text.size(), '\0');
        std::optional<std::string> description;
        try {
            if (length > 0)
                description = std::string(chars, end);
        } catch (const std::bad_alloc&) {
            return false;
        }
        const bool known = type >= EventType::kMarker && type <= EventType::kBleachStop;
        if (addEvent(time, known ? type : EventType::kNone, std::move(description)) < 0)
            return false;
    }
    return true;
}

} // namespace ostra
