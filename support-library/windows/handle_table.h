// The library's handles: per-process ids (positive, never reused in a run) in place of the
// system's global memory handles, each naming an owned byte buffer with a lock count. Code of
// the program reaches a locked block's bytes through lockedBytes; no address ever crosses an
// automation interface.
//
// Invariants: an id is in the table from its allocation until freed; a block's token is
// non-zero and its own; a block is locked while its lock count is above 0.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace calivox {

class HandleTable {
public:
    // The largest block: a request beyond it fails as one the memory cannot serve.
    static constexpr std::int64_t kMaxBlockBytes = std::int64_t{1} << 30;

    // The id of a new block of `size` bytes, zeroed when asked (new bytes are zero in any
    // case); 0 when the size is negative or above kMaxBlockBytes, or the memory cannot be had.
    std::int32_t allocate(std::int64_t size, bool zeroInit);
    // False when the id names no live block. A locked block is freed too.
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

private:
    struct Block {
        std::vector<std::uint8_t> bytes;
        std::int32_t locks = 0;
        std::int32_t token = 0;
    };

    mutable std::mutex m_mutex;
    std::map<std::int32_t, Block> m_blocks; // guarded by m_mutex
    std::int32_t m_lastHandle = 0;          // guarded by m_mutex
    std::int32_t m_lastToken = 0;           // guarded by m_mutex
};

// The process's table.
HandleTable& handleTable();

// The bytes of the process's locked block `handle` (empty when it is not locked).
std::span<std::uint8_t> lockedBytes(std::int32_t handle);

} // namespace calivox
