// CRowTableReplacement: live delivery of a board driver. The row table of a camera channel
// (stack 0, plane 0) of an image container gets addresses into the driver's frame memory for the
// rows the frame covers; the container's own addresses are kept and put back by PutBack, which
// copies nothing: the driver delivers the next frame right after, or copies the last one into the
// container's own rows itself.
//
// The container is held by counted reference while any row is replaced. PutBack writes only
// entries that still hold a replaced address, reached from the container's current tables: an
// image replaced in between (its tables freed with it) is left alone.
// Not thread-safe: the driver's transfer thread (or Close) uses it.
#pragma once

#include <data-server/recording/image_memory_pool.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CImageContainer;

class CRowTableReplacement {
public:
    CRowTableReplacement() = default;
    CRowTableReplacement(const CRowTableReplacement&) = delete;
    CRowTableReplacement& operator=(const CRowTableReplacement&) = delete;
    ~CRowTableReplacement();

    // The caller holds the container's lock. Row i of `channel` gets rows[i] where that is not
    // 0 (0 keeps the container's own row). False, with nothing changed, when the channel's plane
    // 0 is not a committed row table of rows.size() rows of 8-bit samples. Rows replaced in
    // another container are put back first.
    bool Replace(CImageContainer& container, std::int32_t channel, std::span<const TableWord> rows);
    // Puts the container's own row addresses back and lets the container go.
    void PutBack();
    bool IsActive() const { return m_container != nullptr; }

private:
    struct Saved {
        std::int32_t channel = 0;
        ImageTable rowTable = nullptr;
        std::vector<TableWord> own;
        std::vector<TableWord> replaced;
    };

    CImageContainer* m_container = nullptr; // one reference while rows are replaced
    std::vector<Saved> m_saved;             // the first m_used hold replaced rows
    std::size_t m_used = 0;
};

// The row table that shows a frame (its first row, the bytes from one row to the next, its width
// and height) in a container of containerSamples x containerRows, centred both ways: one address
// per container row, 0 for the rows the frame does not reach. False, `rows` emptied, when the
// frame is narrower than the container's rows (a row would read past the frame's) or a row is
// longer than the pitch.
bool CentredRowTable(const std::byte* first, std::size_t pitch, std::int32_t width,
                     std::int32_t height, std::int32_t containerSamples, std::int32_t containerRows,
                     std::vector<TableWord>& rows);

} // namespace ostra
