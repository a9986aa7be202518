// Page-locked transfer buffers.
#include <platform/hwlink/locked_buffer.h>

#include <platform/base/cformat.h>
#include <platform/hwlink/hwlink_errors.h>

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace platform::hwlink {

Expected<LockedBuffer> LockedBuffer::lock(std::size_t bytes) {
    if (bytes == 0) {
        return Error{error::invalidArgument, "a locked buffer needs at least one byte"};
    }
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (bytes > SIZE_MAX - page) {
        return Error{ENOMEM, formatC("a locked buffer of %zu bytes is too large", bytes)};
    }
    const std::size_t mapped = (bytes + page - 1) / page * page;
    void* memory =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        const int err = errno;
        return Error{err, formatC("cannot map %zu bytes: %s", mapped, std::strerror(err))};
    }
    if (::mlock(memory, mapped) != 0) {
        const int err = errno;
        ::munmap(memory, mapped);
        return Error{err, formatC("cannot lock %zu bytes in memory (RLIMIT_MEMLOCK?): %s", mapped,
                                  std::strerror(err))};
    }
    return LockedBuffer(static_cast<std::byte*>(memory), bytes, mapped);
}

LockedBuffer::LockedBuffer(LockedBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, 0)) {}

LockedBuffer& LockedBuffer::operator=(LockedBuffer&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}

void LockedBuffer::release() {
    if (m_data == nullptr) {
        return;
    }
    ::munlock(m_data, m_mapped);
    ::munmap(m_data, m_mapped);
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
}

} // namespace platform::hwlink
