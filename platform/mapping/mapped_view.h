// A window of a named mapping mapped into this process: its bytes with their exact length
// and bounds-checked reads and writes.
#pragma once

#include <platform/base/result.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// Owns one mapped region. The caller's offset need not be page aligned: the region starts at
// the page below it and the bytes before the caller's offset are never exposed.
//
// A view keeps its pages after the NamedMapping that made it is gone, and after the owner
// has removed the name, as long as the backing file keeps its size. Someone who shrinks the
// file behind the mapping (only the same user can) makes a later access through bytes() fault;
// NamedMapping::write() re-checks the file size for callers who cannot trust the file.
//
// Move-only. Not synchronised: concurrent writers to overlapping bytes must agree among
// themselves.
class MappedView {
public:
    MappedView() noexcept = default;
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    MappedView(MappedView&& other) noexcept;
    MappedView& operator=(MappedView&& other) noexcept;
    ~MappedView();

    bool isMapped() const { return m_data != nullptr; }
    std::byte* data() const { return m_data; }
    // Exactly the length asked for; never more.
    std::span<std::byte> bytes() const { return {m_data, static_cast<std::size_t>(m_size)}; }
    std::uint64_t size() const { return m_size; }
    // Offset of the first byte of the view in the mapping.
    std::uint64_t offset() const { return m_offset; }

    // Offsets relative to the start of the view.
    Status write(std::uint64_t at, std::span<const std::byte> source);
    Status read(std::uint64_t at, std::span<std::byte> target) const;

    // Writes the view's dirty pages to the backing file and waits for it.
    Status flush();

    void unmap() noexcept;

private:
    friend class NamedMapping;
    MappedView(void* region, std::size_t regionLength, std::size_t headroom, std::uint64_t size,
               std::uint64_t offset) noexcept;

    Status checkRange(const char* operation, std::uint64_t at, std::size_t length) const;

    void* m_region = nullptr; // page-aligned start of what mmap returned
    std::size_t m_regionLength = 0;
    std::byte* m_data = nullptr; // m_region + the distance to the caller's offset
    std::uint64_t m_size = 0;
    std::uint64_t m_offset = 0;
};

} // namespace platform
