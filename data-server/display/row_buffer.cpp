// The work buffer of rows.
#include <data-server/display/row_buffer.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/display/display_errors.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

namespace ostra {

namespace {

// height x (width x element size + one pointer) + one pointer, when it fits in memory sizes.
std::optional<std::size_t> blockSize(std::int32_t width, std::int32_t height,
                                     std::int32_t elementSize) {
    // Checked before the casts below, since a negative value turned unsigned would become a huge
    // size.
    if (width < 0 || height < 0 || elementSize < 0)
        return std::nullopt;
    constexpr std::uint64_t word = sizeof(void*);
    // Two non-negative 32-bit factors plus a word fit in 64 bits, so only the steps with the
    // height need overflow checks. Width 10, element size 2 and height 3 give rows of 28 bytes
    // with their pointer, and 92 in all on 8-byte pointers.
    const std::uint64_t row =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(elementSize) + word;
    std::uint64_t total = 0;
    if (__builtin_mul_overflow(row, static_cast<std::uint64_t>(height), &total) ||
        __builtin_add_overflow(total, word, &total) || total > PTRDIFF_MAX)
        return std::nullopt;
    return static_cast<std::size_t>(total);
}

} // namespace

CRowBuffer::~CRowBuffer() {
    ::operator delete(m_block);
    m_width = 0;
    m_height = 0;
}

bool CRowBuffer::Resize(std::int32_t width, std::int32_t height, std::int32_t elementSize,
                        bool probing) {
    if (width == m_width && height == m_height)
        return true;
    const auto size = blockSize(width, height, elementSize);
    // The new block is obtained while the old one still stands, so a failure can return with the
    // members untouched.
    void* block = size ? ::operator new(*size, std::nothrow) : nullptr;
    if (block == nullptr) {
        ReportError(probing ? DisplayError::kLowMemoryWindow | ErrorCode::kQuiet
                            : DisplayError::kLowMemoryWindow);
        return false;
    }
    std::memset(block, 0, *size);
    auto** rows = static_cast<std::uint8_t**>(block) + 1;
    // The samples start right after the last row pointer, so the table and the data share one
    // allocation.
    auto* data = reinterpret_cast<std::uint8_t*>(rows + height);
    const std::size_t rowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(elementSize);
    for (std::int32_t i = 0; i < height; ++i)
        rows[i] = data + rowBytes * static_cast<std::size_t>(i);

    const std::size_t oldRowBytes =
        static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_elementSize);
    // Bytes are copied, not converted. The old row length, in its own element size, caps the copy:
    // going from 4 one-byte to 6 two-byte elements takes min(8, 4) = 4 bytes per row.
    const std::size_t copied = std::min(static_cast<std::size_t>(std::min(m_width, width)) *
                                            static_cast<std::size_t>(elementSize),
                                        oldRowBytes);
    for (std::int32_t i = 0; i < std::min(m_height, height) && copied > 0; ++i)
        std::memcpy(rows[i], m_rows[i], copied);

    ::operator delete(m_block);
    // The members change only once the old rows have been copied and freed.
    m_block = block;
    m_blockSize = *size;
    m_rows = rows;
    m_width = width;
    m_height = height;
    m_elementSize = elementSize;
    m_changed = 1;
    return true;
}

std::uint8_t* CRowBuffer::GetData() const {
    // With height 0 the block has no row pointer to read.
    return m_height > 0 && m_rows != nullptr ? m_rows[0] : nullptr;
}

} // namespace ostra
