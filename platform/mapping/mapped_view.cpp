// Mapped regions of a named mapping: unmapping, checked access and flushing.
#include <platform/mapping/mapped_view.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <sys/mman.h>

namespace platform {

// Holds one mmap region and gives bounded access to the part of it the caller asked for. Two
// addresses are kept: m_region with its length for munmap and msync, and m_data, headroom bytes
// further on, for the copies. Reads and writes go through checkRange() before they touch memory.
// Ownership travels with a move, which leaves the source unmapped, so one region is never unmapped
// twice.
MappedView::MappedView(void* region, std::size_t regionLength, std::size_t headroom,
                       std::uint64_t size, std::uint64_t offset) noexcept
    : m_region(region), m_regionLength(regionLength),
      m_data(static_cast<std::byte*>(region) + headroom), m_size(size), m_offset(offset) {}

MappedView::MappedView(MappedView&& other) noexcept
    : m_region(std::exchange(other.m_region, nullptr)),
      m_regionLength(std::exchange(other.m_regionLength, 0)),
      m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_offset(std::exchange(other.m_offset, 0)) {}

MappedView& MappedView::operator=(MappedView&& other) noexcept {
    // Without this test a self-move would unmap the very region it is about to keep.
    if (this != &other) {
        unmap();
        m_region = std::exchange(other.m_region, nullptr);
        m_regionLength = std::exchange(other.m_regionLength, 0);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_offset = std::exchange(other.m_offset, 0);
    }
    return *this;
}

MappedView::~MappedView() {
    unmap();
}

void MappedView::unmap() noexcept {
    if (m_region != nullptr) {
        ::munmap(m_region, m_regionLength);
    }
    // Clearing the fields makes a second call, or the destructor after it, do nothing.
    m_region = nullptr;
    m_regionLength = 0;
    m_data = nullptr;
    m_size = 0;
    m_offset = 0;
}

Status MappedView::checkRange(const char* operation, std::uint64_t at, std::size_t length) const {
    if (!isMapped()) {
        return Error{EBADF, std::string(operation) + " through a view that is not mapped"};
    }
    // Subtracting avoids at + length, which could wrap. In a 100-byte view, 20 bytes at 90 fail
    // since 90 > 80, while 0 bytes at 100 pass.
    if (length > m_size || at > m_size - length) {
        return Error{ERANGE, std::string(operation) + " of " + std::to_string(length) +
                                 " bytes at offset " + std::to_string(at) +
                                 " passes the end of the " + std::to_string(m_size) + "-byte view"};
    }
    return {};
}

Status MappedView::write(std::uint64_t at, std::span<const std::byte> source) {
    if (Status status = checkRange("write", at, source.size()); !status) {
        return status;
    }
    // An empty span may carry a null pointer, which memcpy must not get even for 0 bytes.
    if (!source.empty()) {
        std::memcpy(m_data + at, source.data(), source.size());
    }
    return {};
}

Status MappedView::read(std::uint64_t at, std::span<std::byte> target) const {
    if (Status status = checkRange("read", at, target.size()); !status) {
        return status;
    }
    if (!target.empty()) {
        std::memcpy(target.data(), m_data + at, target.size());
    }
    return {};
}

Status MappedView::flush() {
    if (!isMapped()) {
        return {};
    }
    // msync needs a page-aligned address, hence m_region and not m_data.
    if (::msync(m_region, m_regionLength, MS_SYNC) != 0) {
        const int error = errno;
        return Error{error, "cannot flush the view at offset " + std::to_string(m_offset) + ": " +
                                std::error_code(error, std::generic_category()).message()};
    }
    return {};
}

} // namespace platform
