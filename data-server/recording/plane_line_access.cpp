// Line pointers of one plane with the container held locked.
#include <data-server/recording/plane_line_access.h>

#include <data-server/recording/paged_file_mapping.h>

#include <new>
#include <utility>

namespace ostra {

// Hands out line addresses from an image container that is locked on the first request and stays
// locked until Release. A pointer request first gives back the paged window of the request before,
// then locks the container if needed and looks up the line or the whole plane in the table that
// the lock returned. SetContainer calls Release before it stores the new pointer, because the lock
// must go back to the old container.
void CPlaneLineAccess::SetContainer(CImageContainer* container) {
    Release();
    m_container = container;
}

// A non-null m_table is the mark that the lock is held, so repeated requests lock the container
// once and Release unlocks it once.
bool CPlaneLineAccess::lock() {
    if (m_table != nullptr)
        return true;
    if (m_container == nullptr)
        return false;
    m_table = m_container->LockData(&m_dimensions);
    return m_table != nullptr;
}

void CPlaneLineAccess::releaseWindow() {
    if (m_paged != nullptr && m_window != 0)
        m_paged->UnlockWindow(m_window, false);
    m_paged = nullptr;
    m_window = 0;
}

void CPlaneLineAccess::Release() {
    // The window goes back before the container is unlocked, since m_paged was learned from that
    // container's lines.
    releaseWindow();
    if (m_table != nullptr)
        m_container->UnlockData();
    m_table = nullptr;
}

std::byte* CPlaneLineAccess::GetLinePointer(std::int64_t channel, std::int64_t stack,
                                            std::int64_t plane, std::int64_t line, bool writable) {
    releaseWindow();
    if (!lock())
        return nullptr;
    CImageContainer::LineRef ref;
    if (CImageContainer::LocateLine(m_table, m_dimensions, channel, stack, plane, line, writable,
                                    ref) != CImageContainer::Locate::kFound)
        return nullptr;
    // The window that LocateLine locked now belongs to this object, and releaseWindow gives it
    // back later.
    m_paged = ref.paged;
    m_window = ref.window;
    return ref.address;
}

const TableWord* CPlaneLineAccess::GetPlaneLines(std::int64_t channel, std::int64_t stack,
                                                 std::int64_t plane, bool writable) {
    releaseWindow();
    if (!lock())
        return nullptr;
    CImageContainer::LineRef first;
    if (CImageContainer::LocateLine(m_table, m_dimensions, channel, stack, plane, 0, false,
                                    first) != CImageContainer::Locate::kFound)
        return nullptr;
    CPagedFileMapping* paged = first.paged;
    CImageContainer::ReleaseLine(first);
    const ImageTable lineTable = ImageTables::Child(
        ImageTables::Child(ImageTables::Child(m_table, static_cast<std::size_t>(channel)),
                           static_cast<std::size_t>(stack)),
        static_cast<std::size_t>(plane));
    if (paged == nullptr)
        return lineTable;
    // The lines of a plane lie back to back in one block: one window holds them all.
    const std::uint64_t lineBytes =
        static_cast<std::uint64_t>(m_dimensions.samples) * m_dimensions.GetBytesPerSample(channel);
    std::byte* base = nullptr;
    const std::int32_t window =
        paged->LockWindow(lineTable[0], lineBytes * m_dimensions.lines, writable, &base);
    if (window == 0)
        return nullptr;
    try {
        m_lines.resize(m_dimensions.lines);
    } catch (const std::bad_alloc&) {
        // The window is not yet stored in m_window, so releaseWindow could not return it later.
        paged->UnlockWindow(window, false);
        return nullptr;
    }
    for (std::uint32_t i = 0; i < m_dimensions.lines; ++i)
        m_lines[i] = reinterpret_cast<TableWord>(base + i * lineBytes);
    m_paged = paged;
    m_window = window;
    return m_lines.data();
}

// Moves just the window. The other access keeps its own container lock.
void CPlaneLineAccess::TakeWindowFrom(CPlaneLineAccess& other) {
    releaseWindow();
    m_paged = std::exchange(other.m_paged, nullptr);
    m_window = std::exchange(other.m_window, 0);
}

} // namespace ostra
