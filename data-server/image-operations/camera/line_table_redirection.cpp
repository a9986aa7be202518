/*
 * Lends a driver's frame rows to a container by swapping line addresses, and takes them back.
 * Redirect runs under a lock its caller holds and remembers each line table's own addresses the
 * first time it meets that table; later frames only change where the lines point. Restore takes
 * the lock itself, copies the shown pixels home and drops the reference. Both find the table
 * through planeLineTable, so a replaced image is noticed by its different table address.
 */
#include <data-server/image-operations/camera/line_table_redirection.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cstring>

namespace ostra {

// Restoring reads the redirected rows, so the driver's buffer must still be allocated when this
// object is destroyed with a redirection active.
CLineTableRedirection::~CLineTableRedirection() {
    Restore();
}

ImageTable CLineTableRedirection::planeLineTable(ImageTable top, std::int64_t channel) {
    // The sign is tested before the cast, which would turn a negative channel into a huge index.
    if (top == nullptr || channel < 0 ||
        static_cast<std::size_t>(channel) >= ImageTables::Entries(top))
        return nullptr;
    ImageTable stacks = ImageTables::Child(top, static_cast<std::size_t>(channel));
    if (stacks == nullptr || ImageTables::Entries(stacks) == 0)
        return nullptr;
    ImageTable planes = ImageTables::Child(stacks, 0);
    if (planes == nullptr || ImageTables::Entries(planes) == 0)
        return nullptr;
    ImageTable lines = ImageTables::Child(planes, 0);
    if (lines == nullptr || !ImageTables::IsLineTable(lines))
        return nullptr;
    return lines;
}

bool CLineTableRedirection::Redirect(CImageContainer& container, std::int32_t channel,
                                     const std::byte* first, std::size_t rowBytes,
                                     std::uint32_t rows) {
    // Only one container is tracked at a time, so the saved entries must be settled before lines
    // of another are added.
    if (m_container != nullptr && m_container != &container)
        Restore();
    ImageTable lines = planeLineTable(container.LockedTable(), channel);
    const ImageDimensions& dimensions = container.LockedDimensions();
    // The row length must match exactly, since Restore copies rowBytes into each original line:
    // 640 samples of 2 bytes need 1280.
    if (lines == nullptr || first == nullptr || rows == 0 ||
        ImageTables::PagedMapping(lines) != nullptr || ImageTables::Entries(lines) < rows ||
        rowBytes != static_cast<std::size_t>(dimensions.samples) *
                        static_cast<std::size_t>(dimensions.GetBytesPerSample(channel)))
        return false;
    auto saved = std::find_if(m_saved.begin(), m_saved.end(),
                              [&](const Saved& s) { return s.lineTable == lines; });
    // Addresses are saved only on first sight of a table. Saving them again on the next frame
    // would record the driver's rows as the originals and lose the container's own.
    if (saved == m_saved.end()) {
        Saved fresh;
        fresh.channel = channel;
        fresh.lineTable = lines;
        fresh.rowBytes = rowBytes;
        fresh.original.assign(lines, lines + rows);
        m_saved.push_back(std::move(fresh));
        saved = m_saved.end() - 1;
        // One reference covers all channels, so it is taken with the first entry only.
        if (m_container == nullptr) {
            m_container = &container;
            container.AddRef();
        }
    }
    saved->redirected.resize(saved->original.size());
    for (std::size_t i = 0; i < saved->original.size(); ++i) {
        saved->redirected[i] = reinterpret_cast<TableWord>(first + i * rowBytes);
        lines[i] = saved->redirected[i];
    }
    return true;
}

void CLineTableRedirection::Restore() {
    if (m_container == nullptr)
        return;
    CImageContainer* container = m_container;
    if (container->LockData() != nullptr) {
        ImageTable top = container->LockedTable();
        for (const Saved& saved : m_saved) {
            ImageTable lines = planeLineTable(top, saved.channel);
            if (lines != saved.lineTable)
                continue; // another image by now: its tables never held our rows
            const std::size_t count = std::min(saved.original.size(), ImageTables::Entries(lines));
            for (std::size_t i = 0; i < count; ++i) {
                // A line that no longer holds the address put there was changed by someone else
                // and is left as it is.
                if (lines[i] != saved.redirected[i])
                    continue;
                // The pixels are copied before the address is switched back, so the image keeps
                // showing the last frame.
                std::memcpy(reinterpret_cast<void*>(saved.original[i]),
                            reinterpret_cast<const void*>(saved.redirected[i]), saved.rowBytes);
                lines[i] = saved.original[i];
            }
        }
        container->UnlockData();
    }
    // The entries and the reference are dropped even if the lock could not be had; in that case no
    // line was put back.
    m_saved.clear();
    m_container = nullptr;
    // Comes last, after the unlock, because it may drop the final reference.
    container->Release();
}

// Takes the container's lock itself. Only the start address of a line is tested: one starting at
// begin counts, one starting at end does not.
bool CLineTableRedirection::HasLineInside(CImageContainer& container, const std::byte* begin,
                                          const std::byte* end) {
    ImageDimensions dimensions;
    ImageTable top = container.LockData(&dimensions);
    if (top == nullptr)
        return false;
    bool inside = false;
    const auto low = reinterpret_cast<TableWord>(begin);
    const auto high = reinterpret_cast<TableWord>(end);
    for (std::uint32_t c = 0; c < dimensions.channels && !inside; ++c) {
        ImageTable stacks = ImageTables::Child(top, c);
        for (std::size_t s = 0; stacks != nullptr && s < ImageTables::Entries(stacks); ++s) {
            ImageTable planes = ImageTables::Child(stacks, s);
            for (std::size_t p = 0; planes != nullptr && p < ImageTables::Entries(planes); ++p) {
                ImageTable lines = ImageTables::Child(planes, p);
                for (std::size_t l = 0; lines != nullptr && l < ImageTables::Entries(lines); ++l)
                    inside = inside || (lines[l] >= low && lines[l] < high);
            }
        }
    }
    container.UnlockData();
    return inside;
}

} // namespace ostra
