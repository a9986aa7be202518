// A stretch of one stored line of a channel, read in place: plain memory directly, paged memory
// through one locked window that is released with the object.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <cstddef>
#include <cstdint>

namespace ostra {

class CPagedFileMapping;

class StoredLine {
public:
    // Bytes [offset, offset + length) of line (t, z, y) of the channel table's channel; the
    // indices must lie inside the image. A paged window is locked for writing when asked.
    StoredLine(ImageTable channelTable, std::int64_t channel, std::int64_t t, std::int64_t z,
               std::int64_t y, std::uint64_t offset, std::uint64_t length, bool writable = false);
    ~StoredLine();
    StoredLine(const StoredLine&) = delete;
    StoredLine& operator=(const StoredLine&) = delete;

    // Null when the paged window could not be locked.
    const std::byte* Data() const { return m_data; }
    // The same bytes for a line locked for writing.
    std::byte* WritableData() const { return m_data; }

private:
    std::byte* m_data = nullptr;
    CPagedFileMapping* m_paged = nullptr;
    std::int32_t m_window = 0;
};

} // namespace ostra
