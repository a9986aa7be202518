/*
 * Finds one stored line by descending the channel, stack and plane tables, then points at the
 * wanted bytes directly or through a locked window. A window number of 0 means that the destructor
 * has nothing to release.
 */
#include <data-server/display/analysis/stored_line.h>

#include <data-server/recording/paged_file_mapping.h>

namespace ostra {

StoredLine::StoredLine(ImageTable channelTable, std::int64_t channel, std::int64_t t,
                       std::int64_t z, std::int64_t y, std::uint64_t offset, std::uint64_t length,
                       bool writable) {
    const ImageTable stacks = ImageTables::Child(channelTable, static_cast<std::size_t>(channel));
    const ImageTable planes = ImageTables::Child(stacks, static_cast<std::size_t>(t));
    const ImageTable lines = ImageTables::Child(planes, static_cast<std::size_t>(z));
    // The entry is an address in plain memory, but a position within the mapping when the table is
    // paged.
    const TableWord line = lines[y];
    m_paged = ImageTables::PagedMapping(lines);
    if (m_paged == nullptr) {
        m_data = reinterpret_cast<std::byte*>(line) + offset;
        return;
    }
    m_window = m_paged->LockWindow(line + offset, length, writable, &m_data);
    // Resets the pointer so that callers can recognise a failed lock by null data.
    if (m_window == 0)
        m_data = nullptr;
}

StoredLine::~StoredLine() {
    if (m_window != 0)
        m_paged->UnlockWindow(m_window);
}

} // namespace ostra
