// CRowBuffer: a two-dimensional buffer of rows reached through a row-pointer table, the work
// buffer into which the analysis displays write masks and diagrams for the renderer to paint.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

// The block holds a zero pointer word, one pointer per row, then the rows one after the other
// (row i starts width x element size x i bytes after row 0); m_rows points at the first row
// pointer. Width, height, element size, the row table and both flags are plain members.
class CRowBuffer {
public:
    CRowBuffer() = default;
    ~CRowBuffer();
    CRowBuffer(const CRowBuffer&) = delete;
    CRowBuffer& operator=(const CRowBuffer&) = delete;

    // Keeps the overlapping elements of the old rows and zeroes the rest. The same width and
    // height change nothing, whatever the element size. A block that cannot be had reports low
    // memory (quietly when probing) and leaves the buffer as it was.
    bool Resize(std::int32_t width, std::int32_t height, std::int32_t elementSize, bool probing);
    // Row 0, the whole contiguous data; null without rows.
    std::uint8_t* GetData() const;
    bool IsChanged() const { return m_changed != 0; }
    // Bytes of the block that Resize made, 0 without one.
    std::size_t GetBlockSize() const { return m_blockSize; }

    std::int32_t m_elementSize = 1;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::uint8_t** m_rows = nullptr;
    std::int32_t m_changed = 0;
    std::int32_t m_shown = 1; // the renderer paints the buffer only while set

private:
    void* m_block = nullptr;
    std::size_t m_blockSize = 0;
};

} // namespace ostra
