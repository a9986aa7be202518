// cMemory: owns one memory block of the library's handle table, so that a client can hand a
// block to code that takes handles and take over blocks handed to it. The object frees its
// block when it ends, unless told to let it go.
//
// Invariants: the lock token is 0 whenever the handle is 0; the object holds at most one lock
// on its block; a handle it holds named a live block when it was taken.
#pragma once

#include <support-library/interface/windows_rows.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>

namespace calivox {

class cMemory : public platform::DispatchObject<cMemory> {
public:
    cMemory() = default;
    ~cMemory() override;

    static const platform::DispatchMap& dispatchMap();

    std::int32_t Handle() const { return m_handle; }
    // Frees the block held and takes `hMem`; its own handle is ignored, one that names no live
    // block is held as 0.
    void SetHandle(std::int32_t hMem);
    // An opaque non-zero token while the object holds its lock (locking the block first), 0
    // otherwise.
    std::int32_t Pointer();
    std::int32_t Size() const;
    bool AllocateMemory(std::int32_t lSize, std::int32_t dwFlags);
    bool LockMemory();
    void UnlockMemory();
    void FreeMemory();
    void ReleaseDontFreeMemory();

private:
    std::int32_t m_handle = 0;
    std::int32_t m_token = 0; // of the object's own lock
};

} // namespace calivox
