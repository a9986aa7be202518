// CLineTableRedirection: live delivery without copying. The line tables of a container's camera
// channels (stack 0, plane 0) are pointed at the rows of a driver's frame buffer; the original
// line addresses are kept, and Restore puts them back under the container's lock, copying the
// frame shown last into the container's own lines first, so that no line of the container
// points into the buffer afterwards.
//
// The container is held by counted reference while any line is redirected. Restore writes only
// entries that still hold a redirected address, reached from the container's current tables:
// an image replaced in between (its tables freed with it) is left alone.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;

class CLineTableRedirection {
public:
    CLineTableRedirection() = default;
    CLineTableRedirection(const CLineTableRedirection&) = delete;
    CLineTableRedirection& operator=(const CLineTableRedirection&) = delete;
    ~CLineTableRedirection();

    // The caller holds the container's lock (LockData). Points the `rows` lines of `channel` at
    // first, first + rowBytes, ...; false, with nothing changed, when the channel's plane 0 is
    // not a committed line table of at least that many lines of exactly rowBytes, which the
    // caller then copies instead. A redirection of another container is restored first.
    bool Redirect(CImageContainer& container, std::int32_t channel, const std::byte* first,
                  std::size_t rowBytes, std::uint32_t rows);
    // Copies what the redirected lines show into the container's own lines, puts the original
    // addresses back and lets the container go. Nothing to do when nothing is redirected.
    void Restore();
    bool IsActive() const { return m_container != nullptr; }
    const CImageContainer* GetContainer() const { return m_container; }

    // Whether any line of the container's tables lies in [begin, end): for tests and checks.
    static bool HasLineInside(CImageContainer& container, const std::byte* begin,
                              const std::byte* end);
    // The line table of `channel`'s stack 0, plane 0 under `top`; null when there is none.
    static ImageTable planeLineTable(ImageTable top, std::int64_t channel);

private:
    struct Saved {
        std::int32_t channel = 0;
        ImageTable lineTable = nullptr;
        std::size_t rowBytes = 0;
        std::vector<TableWord> original;
        std::vector<TableWord> redirected;
    };

    CImageContainer* m_container = nullptr; // one reference while m_saved is not empty
    std::vector<Saved> m_saved;
};

} // namespace ostra
