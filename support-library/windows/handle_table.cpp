// The process's handle table.
#include <support-library/windows/handle_table.h>

#include <limits>
#include <new>

namespace calivox {

namespace {

// Tokens start far from the ids, so that one is never taken for the other.
constexpr std::int32_t kFirstToken = 0x10000000;

} // namespace

std::int32_t HandleTable::allocate(std::int64_t size, bool /*zeroInit: new bytes are zero*/) {
    if (size < 0 || size > kMaxBlockBytes)
        return 0;
    Block block;
    try {
        block.bytes.assign(static_cast<std::size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::lock_guard lock(m_mutex);
    if (m_lastHandle == std::numeric_limits<std::int32_t>::max())
        return 0;
    block.token = kFirstToken + ++m_lastToken % kFirstToken;
    const std::int32_t handle = ++m_lastHandle;
    m_blocks.emplace(handle, std::move(block));
    return handle;
}

bool HandleTable::free(std::int32_t handle) {
    std::lock_guard lock(m_mutex);
    return m_blocks.erase(handle) > 0;
}

bool HandleTable::isLive(std::int32_t handle) const {
    std::lock_guard lock(m_mutex);
    return m_blocks.contains(handle);
}

std::int32_t HandleTable::lock(std::int32_t handle) {
    std::lock_guard lock(m_mutex);
    auto it = m_blocks.find(handle);
    if (it == m_blocks.end())
        return 0;
    ++it->second.locks;
    return it->second.token;
}

bool HandleTable::unlock(std::int32_t handle) {
    std::lock_guard lock(m_mutex);
    auto it = m_blocks.find(handle);
    if (it == m_blocks.end() || it->second.locks == 0)
        return false;
    --it->second.locks;
    return true;
}

std::int32_t HandleTable::size(std::int32_t handle) const {
    std::lock_guard lock(m_mutex);
    auto it = m_blocks.find(handle);
    return it == m_blocks.end() ? 0 : static_cast<std::int32_t>(it->second.bytes.size());
}

std::int32_t HandleTable::lockCount(std::int32_t handle) const {
    std::lock_guard lock(m_mutex);
    auto it = m_blocks.find(handle);
    return it == m_blocks.end() ? 0 : it->second.locks;
}

std::span<std::uint8_t> HandleTable::lockedBytes(std::int32_t handle) {
    std::lock_guard lock(m_mutex);
    auto it = m_blocks.find(handle);
    if (it == m_blocks.end() || it->second.locks == 0)
        return {};
    return it->second.bytes;
}

HandleTable& handleTable() {
    static HandleTable table;
    return table;
}

std::span<std::uint8_t> lockedBytes(std::int32_t handle) {
    return handleTable().lockedBytes(handle);
}

} // namespace calivox
