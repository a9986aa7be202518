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
    const std::int32_t handle = nextHandle();
    if (handle == 0)
        return 0;
    block.token = kFirstToken + ++m_lastToken % kFirstToken;
    m_blocks.emplace(handle, std::move(block));
    return handle;
}

std::int32_t HandleTable::nextHandle() {
    if (m_lastHandle == std::numeric_limits<std::int32_t>::max())
        return 0;
    return ++m_lastHandle;
}

bool HandleTable::free(std::int32_t handle) {
    std::shared_ptr<void> released; // its end may free other handles: outside the lock
    std::lock_guard lock(m_mutex);
    if (m_blocks.erase(handle) > 0)
        return true;
    auto it = m_objects.find(handle);
    if (it == m_objects.end())
        return false;
    released = std::move(it->second.strong);
    m_objects.erase(it);
    return true;
}

bool HandleTable::isLive(std::int32_t handle) const {
    std::lock_guard lock(m_mutex);
    return m_blocks.contains(handle);
}

std::int32_t HandleTable::add(HandleKind kind, std::shared_ptr<void> object) {
    if (!object || kind == HandleKind::Memory)
        return 0;
    std::lock_guard lock(m_mutex);
    const std::int32_t handle = nextHandle();
    if (handle != 0)
        m_objects.emplace(handle, Entry{kind, std::move(object), {}});
    return handle;
}

std::int32_t HandleTable::addWeak(HandleKind kind, std::weak_ptr<void> object) {
    if (object.expired() || kind == HandleKind::Memory)
        return 0;
    std::lock_guard lock(m_mutex);
    // Ids whose objects ended name nothing any more: drop them now and then.
    if (++m_weakAdds % 64 == 0)
        std::erase_if(m_objects, [](const auto& item) {
            return !item.second.strong && item.second.weak.expired();
        });
    const std::int32_t handle = nextHandle();
    if (handle != 0)
        m_objects.emplace(handle, Entry{kind, nullptr, std::move(object)});
    return handle;
}

std::shared_ptr<void> HandleTable::object(std::int32_t handle, HandleKind kind) const {
    std::lock_guard lock(m_mutex);
    auto it = m_objects.find(handle);
    if (it == m_objects.end() || it->second.kind != kind)
        return nullptr;
    return it->second.strong ? it->second.strong : it->second.weak.lock();
}

std::size_t HandleTable::liveCount(HandleKind kind) const {
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const auto& [handle, entry] : m_objects)
        if (entry.kind == kind && (entry.strong || !entry.weak.expired()))
            ++count;
    return count;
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
