// The library's handles: per-process ids (positive, never reused in a run) in place of the
// system's handles. A memory block is a byte buffer the table owns, with a lock count; code of
// the program reaches a locked block's bytes through lockedBytes, and no address ever crosses an
// automation interface. Every other kind names an object of the library's windows layer (a
// window, a device context, a bitmap, an icon, an image list, a font, a menu, a message's
// record), held strongly (the table owns it until freed) or weakly (the owner ends it; the id
// then names nothing).
//
// Invariants: an id is in the table from its allocation until freed; each id has one kind; a
// block's token is non-zero and its own; a block is locked while its lock count is above 0.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace calivox {

enum class HandleKind : std::uint8_t {
    Memory,
    Window,
    DeviceContext,
    Bitmap,
    Icon,
    ImageList,
    Font,
    Menu,
    Record,
};

class HandleTable {
public:
    // The largest block: a request beyond it fails as one the memory cannot serve.
    static constexpr std::int64_t kMaxBlockBytes = std::int64_t{1} << 30;

    // ---- memory blocks ----
    // The id of a new block of `size` bytes, zeroed when asked (new bytes are zero in any
    // case); 0 when the size is negative or above kMaxBlockBytes, or the memory cannot be had.
    std::int32_t allocate(std::int64_t size, bool zeroInit);
    // False when the id names no live block or object. A locked block is freed too.
    bool free(std::int32_t handle);
    bool isLive(std::int32_t handle) const;
    // The block's token (non-zero) after adding one to its lock count; 0 for no block.
    std::int32_t lock(std::int32_t handle);
    // False when the block was not locked.
    bool unlock(std::int32_t handle);
    // The block's size in bytes, 0 for no block.
    std::int32_t size(std::int32_t handle) const;
    std::int32_t lockCount(std::int32_t handle) const;
    // The bytes of a locked block; empty when the id names no block or the block is unlocked.
    // Valid until the block is unlocked or freed, on the thread that locked it.
    std::span<std::uint8_t> lockedBytes(std::int32_t handle);

    // ---- objects of the other kinds ----
    // A new id for `object`, held until freed; 0 for a null object or when the ids ran out.
    std::int32_t add(HandleKind kind, std::shared_ptr<void> object);
    // A new id that names `object` while it lives.
    std::int32_t addWeak(HandleKind kind, std::weak_ptr<void> object);
    // The object `handle` names when it is of `kind` and alive; null otherwise.
    template <class T>
    std::shared_ptr<T> find(std::int32_t handle, HandleKind kind) const {
        return std::static_pointer_cast<T>(object(handle, kind));
    }
    std::shared_ptr<void> object(std::int32_t handle, HandleKind kind) const;
    // How many ids of `kind` name a live object.
    std::size_t liveCount(HandleKind kind) const;

private:
    struct Block {
        std::vector<std::uint8_t> bytes;
        std::int32_t locks = 0;
        std::int32_t token = 0;
    };
    struct Entry {
        HandleKind kind = HandleKind::Window;
        std::shared_ptr<void> strong;
        std::weak_ptr<void> weak;
    };
    std::int32_t nextHandle(); // under m_mutex; 0 when the ids ran out

    mutable std::mutex m_mutex;
    std::map<std::int32_t, Block> m_blocks;  // guarded by m_mutex
    std::map<std::int32_t, Entry> m_objects; // guarded by m_mutex
    std::int32_t m_lastHandle = 0;           // guarded by m_mutex
    std::int32_t m_lastToken = 0;            // guarded by m_mutex
    std::uint32_t m_weakAdds = 0;            // guarded by m_mutex
};

// The process's table.
HandleTable& handleTable();

// The bytes of the process's locked block `handle` (empty when it is not locked).
std::span<std::uint8_t> lockedBytes(std::int32_t handle);

} // namespace calivox
