// CPagedFileMapping: a large temporary file behind one named mapping, whose windows are locked
// on demand through a small cache of views with lock counts.
#pragma once

#include <platform/sync/critical_section.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class NamedMapping;
}

namespace ostra {

// What the window cache asks of the file behind it: views of byte ranges. The real one maps
// the whole named mapping once and hands out ranges of it (a view of its own per window only
// where the whole file cannot be mapped); tests use a fake that records the calls.
class IWindowMapper {
public:
    virtual ~IWindowMapper() = default;
    // The address of byte `offset`, with `length` bytes mapped behind it; null on failure.
    virtual std::byte* MapWindow(std::uint64_t offset, std::uint64_t length, bool writable) = 0;
    // Unmaps a view that MapWindow returned; with `flush` its pages are written back first.
    virtual void UnmapWindow(std::byte* view, std::uint64_t length, bool flush) = 0;
};

// Window handles are slot index + 1; 0 means no window.
//
// Invariants (under m_lock):
//   1. A slot is empty (view null, lock count 0) or holds one view of [offset, offset + length)
//      where offset is a multiple of the window unit and the end is one or the file size.
//   2. m_mappedCount is the number of non-empty slots.
//   3. A slot with a lock count above 0 is never replaced or unmapped.
//   4. New windows are added while 4 or fewer are mapped; beyond that an unlocked window is
//      replaced when there is one, so more than 5 are mapped only while all are locked.
// States: Closed --Create--> Created (windows come and go) --Close--> Closed.
class CPagedFileMapping {
public:
    static constexpr std::uint64_t kMinimumWindowUnit = 0x10000;
    static constexpr std::int32_t kWindowStep = 4;

    CPagedFileMapping();
    CPagedFileMapping(const CPagedFileMapping&) = delete;
    CPagedFileMapping& operator=(const CPagedFileMapping&) = delete;
    ~CPagedFileMapping();

    // Creates the temporary file of `size` bytes, reserved in full, and its named mapping in
    // the user's private mapping folder; no view is mapped. The folder names where the user
    // wants paged memory; the file still goes to the private mapping folder, which is the only
    // place the hardware program looks for mappings, and the free-space rule is checked there.
    // False (reported as 0x13107028) when it cannot be created.
    bool Create(std::uint64_t size, const char* folder);
    // The same over any mapper (tests).
    bool CreateOver(std::uint64_t size, std::unique_ptr<IWindowMapper> mapper);

    // Locks a window that covers [offset, offset + length) and stores through `address` where
    // the file offset lies in memory. Returns the handle, 0 on failure (not reported).
    std::int32_t LockWindow(std::uint64_t offset, std::uint64_t length, bool writable,
                            std::byte** address, std::int32_t hint = 0);
    // Lowers the lock count; with `release` a window that is no longer locked is unmapped.
    void UnlockWindow(std::int32_t handle, bool release = false);
    void Close();

    bool GetMappingName(std::string& name) const;
    std::uint64_t GetFileSize() const { return m_fileSize; }
    std::uint64_t GetWindowUnit() const { return m_windowUnit; }
    bool IsCreated() const { return m_mapper != nullptr; }

    // Inspection for diagnostics and tests.
    struct SlotInfo {
        bool mapped = false;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        bool writable = false;
        std::int32_t lockCount = 0;
    };
    std::int32_t GetSlotCount() const;
    std::int32_t GetMappedCount() const;
    SlotInfo GetSlotInfo(std::int32_t slot) const;

private:
    struct Slot {
        std::byte* view = nullptr;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        bool writable = false;
        std::int32_t lockCount = 0;
        bool covers(std::uint64_t from, std::uint64_t bytes) const {
            return view != nullptr && offset <= from && bytes <= length &&
                   from - offset <= length - bytes;
        }
    };
    std::int32_t lockSlot(std::size_t slot, std::uint64_t offset, std::byte** address);
    // Asserts invariants 1 to 3 (debug builds).
    void checkInvariants() const;
    void unmapSlot(Slot& slot);

    mutable platform::CriticalSection m_lock;
    std::unique_ptr<IWindowMapper> m_mapper;
    std::string m_mappingName;
    std::string m_path;
    std::uint64_t m_fileSize = 0;
    const std::uint64_t m_windowUnit;
    std::vector<Slot> m_slots;      // guarded by m_lock
    std::int32_t m_mappedCount = 0; // guarded by m_lock
    std::size_t m_cursor = 0;       // guarded by m_lock
};

} // namespace ostra
