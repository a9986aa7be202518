// The paged temporary file: creation in the private mapping folder and the window cache.
#include <data-server/recording/paged_file_mapping.h>

#include <data-server/core/error_report.h>
#include <data-server/recording/recording_errors.h>
#include <data-server/recording/temp_file_placement.h>

#include <platform/mapping/named_mapping.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <limits>
#include <map>
#include <new>
#include <optional>

#include <sys/mman.h>
#include <unistd.h>

namespace ostra {

namespace {

// Serves a large temporary file to callers as a changing set of mapped windows. A create call
// finds a folder with room, makes a named mapping there and hands it to a window mapper; until
// that succeeds no window can be locked. Callers then lock a byte range, get an address with a
// handle, and give the handle back when done. Unlocked windows stay mapped as a cache and are
// reused in round-robin order. The slot table, its cursor and the mapped count are read and
// changed under one lock.
constexpr int kNameAttempts = 16;
// Room a paged file needs beyond its own size.
constexpr std::uint64_t kPagedFreeSpaceMargin = 1000;

// A failed sysconf returns -1, which counts as 0 here, so the minimum then decides.
std::uint64_t windowUnit() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return std::max<std::uint64_t>(CPagedFileMapping::kMinimumWindowUnit,
                                   page > 0 ? static_cast<std::uint64_t>(page) : 0);
}

// Windows of a named mapping. The whole file is mapped once, at the first window, and every
// window is a range of that one view: moving a window then costs no mmap and munmap, no TLB
// shoot-down and no fresh page faults, which is where paged images lost their time. The kernel
// still pages the file in and out as memory needs it. Where the whole file cannot be mapped (a
// limited address space) each window gets a view of its own.
class NamedMappingWindows final : public IWindowMapper {
public:
    explicit NamedMappingWindows(std::unique_ptr<platform::NamedMapping> mapping)
        : m_mapping(std::move(mapping)) {}

    // The writable flag is ignored: the mapper makes the same kind of view either way, and the
    // caller's slot remembers what was asked for.
    std::byte* MapWindow(std::uint64_t offset, std::uint64_t length, bool /*writable*/) override {
        if (std::byte* inWhole = inWholeView(offset, length))
            return inWhole;
        auto view = m_mapping->view(offset, length);
        if (!view)
            return nullptr;
        std::byte* data = view->data();
        try {
            m_views.emplace(data, std::move(*view));
        } catch (const std::bad_alloc&) {
            return nullptr; // the view unmaps itself
        }
        return data;
    }

    // A window inside the whole view has nothing to unmap, so giving it up at most schedules its
    // pages for writing. A separate view is found by its start address and unmapped by the erase;
    // an unknown address is ignored.
    void UnmapWindow(std::byte* view, std::uint64_t length, bool flush) override {
        if (isInWholeView(view)) {
            if (flush)
                flushRange(view, length);
            return;
        }
        const auto it = m_views.find(view);
        if (it == m_views.end())
            return;
        if (flush)
            (void)it->second.flush(); // shared pages stay coherent even when this fails
        m_views.erase(it);
    }

    const platform::NamedMapping& mapping() const { return *m_mapping; }

private:
    // The whole file is tried once only; after a failure every later window goes straight to a
    // view of its own. The offset is compared with the size first, because the unsigned
    // subtraction would otherwise wrap and let a range past the end through.
    std::byte* inWholeView(std::uint64_t offset, std::uint64_t length) {
        if (!m_triedWhole) {
            m_triedWhole = true;
            if (auto whole = m_mapping->wholeView())
                m_whole = std::move(*whole);
        }
        if (!m_whole.isMapped() || offset > m_whole.size() || length > m_whole.size() - offset)
            return nullptr;
        return m_whole.data() + offset;
    }

    bool isInWholeView(const std::byte* view) const {
        return m_whole.isMapped() && view >= m_whole.data() &&
               view < m_whole.data() + m_whole.size();
    }

    // Schedules the pages of one window for writing back, without waiting for the disk: every
    // view of the file shares the page cache, so the pages stay coherent for every reader, and a
    // wait here, once per window given up, would make a paged image many times slower than one
    // in memory.
    static void flushRange(std::byte* view, std::uint64_t length) {
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto address = reinterpret_cast<std::uintptr_t>(view);
        // msync accepts only a page-aligned start, so the range is widened downwards. With
        // 4096-byte pages, address 10000 and length 100 give start 8192 and length 1908.
        const std::uintptr_t start = address / page * page;
        (void)::msync(reinterpret_cast<void*>(start), address - start + length, MS_ASYNC);
    }

    // Declared before the views, so it is destroyed after them.
    std::unique_ptr<platform::NamedMapping> m_mapping;
    platform::MappedView m_whole;
    bool m_triedWhole = false;
    std::map<std::byte*, platform::MappedView> m_views;
};

} // namespace

CPagedFileMapping::CPagedFileMapping() : m_windowUnit(windowUnit()) {}

CPagedFileMapping::~CPagedFileMapping() {
    Close();
}

// The folder argument is ignored. Whatever was open is closed first, so a failed call leaves the
// object empty. Every failure is reported under the same error, with errno telling the cause.
bool CPagedFileMapping::Create(std::uint64_t size, const char* /*folder*/) {
    Close();
    const auto report = [](int error) {
        errno = error;
        ReportError(RecordingError::kNoFixedDriveWithFreeSpace);
        return false;
    };
    const auto folder = TemporaryImageFolder();
    if (!folder)
        return report(EACCES);
    // The first size test keeps the sum with the margin from overflowing. A file of 5000 bytes
    // needs more than 6000 free.
    if (size == 0 || size > std::numeric_limits<std::uint64_t>::max() - kPagedFreeSpaceMargin ||
        !HasMoreFreeBytesThan(*folder, size + kPagedFreeSpaceMargin))
        return report(ENOSPC);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = NextTemporaryFileName(*folder);
        auto created = platform::NamedMapping::create(name, size);
        if (!created) {
            // Only a name already taken is worth another try; any other error ends the loop at
            // once.
            if (created.error().code == EEXIST)
                continue;
            return report(created.error().code);
        }
        std::unique_ptr<NamedMappingWindows> windows;
        try {
            windows = std::make_unique<NamedMappingWindows>(std::move(*created));
        } catch (const std::bad_alloc&) {
            return report(ENOMEM);
        }
        // Both strings are copied out before the mapper is moved away, and stored only after
        // CreateOver, whose Close clears the two members.
        std::string mappingName = windows->mapping().name();
        std::string path = windows->mapping().backingFile().string();
        if (!CreateOver(size, std::move(windows)))
            return report(ENOMEM);
        m_mappingName = std::move(mappingName);
        m_path = std::move(path);
        return true;
    }
    return report(EEXIST);
}

// Closes the earlier mapping even when the arguments are then refused. The slot table starts empty
// and grows at the first lock.
bool CPagedFileMapping::CreateOver(std::uint64_t size, std::unique_ptr<IWindowMapper> mapper) {
    Close();
    if (!mapper || size == 0)
        return false;
    platform::CriticalSectionLock guard(m_lock);
    m_mapper = std::move(mapper);
    m_fileSize = size;
    return true;
}

// The caller holds m_lock and has checked that the window covers the offset. Handles are the slot
// index plus one, which leaves 0 free to mean failure. For a window at 65536, offset 70000 lies
// 4464 bytes into the view.
std::int32_t CPagedFileMapping::lockSlot(std::size_t slot, std::uint64_t offset,
                                         std::byte** address) {
    Slot& s = m_slots[slot];
    ++s.lockCount;
    *address = s.view + (offset - s.offset);
    return static_cast<std::int32_t>(slot + 1);
}

void CPagedFileMapping::checkInvariants() const {
#ifndef NDEBUG
    std::int32_t mapped = 0;
    for (const Slot& s : m_slots) {
        if (s.view == nullptr) {
            assert(s.lockCount == 0 && "an empty slot holds no lock");
            continue;
        }
        ++mapped;
        assert(s.offset % m_windowUnit == 0 && "windows start on the unit");
        assert(s.length > 0 && s.offset + s.length <= m_fileSize && "windows lie inside the file");
        assert(((s.offset + s.length) % m_windowUnit == 0 || s.offset + s.length == m_fileSize) &&
               "windows end on the unit or at the file end");
    }
    assert(mapped == m_mappedCount && "the mapped count matches the slots");
#endif
}

// Leaves m_mappedCount alone; the caller lowers it. Only a window mapped for writing is flushed.
void CPagedFileMapping::unmapSlot(Slot& slot) {
    m_mapper->UnmapWindow(slot.view, slot.length, slot.writable);
    slot = Slot{};
}

// Returns a handle, or 0 on failure. The hint is a handle from an earlier call: if that slot still
// covers the range, the search is skipped; a stale hint costs only the check.
std::int32_t CPagedFileMapping::LockWindow(std::uint64_t offset, std::uint64_t length,
                                           bool writable, std::byte** address, std::int32_t hint) {
    platform::CriticalSectionLock guard(m_lock);
    if (!m_mapper || address == nullptr)
        return 0;
    if (length == 0 || offset >= m_fileSize || length > m_fileSize - offset)
        return 0; // nothing outside the file is ever mapped
    const std::size_t slots = m_slots.size();
    if (hint > 0 && static_cast<std::size_t>(hint) <= slots) {
        const auto slot = static_cast<std::size_t>(hint - 1);
        const Slot& s = m_slots[slot];
        if (s.covers(offset, length) && (s.writable || !writable))
            return lockSlot(slot, offset, address);
    }

    std::optional<std::size_t> replacement;
    std::optional<std::size_t> free;
    for (std::size_t i = 0; i < slots; ++i) {
        // Starting at the cursor, which moves on by one with each new window, spreads replacement
        // over the slots instead of always evicting the first unlocked one.
        const std::size_t slot = (m_cursor + i) % slots;
        const Slot& s = m_slots[slot];
        if (s.view == nullptr) {
            if (!free)
                free = slot;
            continue;
        }
        if (s.covers(offset, length)) {
            if (s.writable || !writable)
                return lockSlot(slot, offset, address);
            continue; // read-only while writing is asked: passed over
        }
        if (s.lockCount == 0 && !replacement)
            replacement = slot;
    }

    // Widens the range to whole units, cut at the file end. With a unit of 65536, offset 70000 and
    // length 70000 give 65536 to 196608; in a file of 150000 bytes the window ends at 150000.
    const std::uint64_t start = offset / m_windowUnit * m_windowUnit;
    const std::uint64_t end =
        std::min(((offset + length - 1) / m_windowUnit + 1) * m_windowUnit, m_fileSize);

    std::size_t slot = 0;
    bool replaced = false;
    // kWindowStep is a soft limit. Above it an unlocked window is replaced even if empty slots
    // exist; up to it empty slots are filled first. The table grows only when every slot holds a
    // locked window.
    if (m_mappedCount > kWindowStep && replacement) {
        slot = *replacement;
        replaced = true;
    } else if (free) {
        slot = *free;
    } else if (replacement) {
        slot = *replacement;
        replaced = true;
    } else {
        try {
            m_slots.resize(slots + kWindowStep);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        slot = slots;
    }
    // The count drops together with the unmapping, before the new view is tried, so it still
    // matches the slots if MapWindow fails.
    if (replaced) {
        unmapSlot(m_slots[slot]);
        --m_mappedCount;
    }
    std::byte* view = m_mapper->MapWindow(start, end - start, writable);
    if (view == nullptr)
        return 0; // the slot stays empty
    Slot& s = m_slots[slot];
    s.view = view;
    s.offset = start;
    s.length = end - start;
    s.writable = writable;
    s.lockCount = 1;
    ++m_mappedCount;
    m_cursor = (m_cursor + 1) % m_slots.size();
    *address = view + (offset - start);
    checkInvariants();
    return static_cast<std::int32_t>(slot + 1);
}

// Without release the window stays mapped for later calls. With it, the window goes only once the
// last lock is gone. Unknown handles and empty slots are ignored, and a surplus unlock leaves the
// count at 0.
void CPagedFileMapping::UnlockWindow(std::int32_t handle, bool release) {
    platform::CriticalSectionLock guard(m_lock);
    if (handle <= 0 || static_cast<std::size_t>(handle) > m_slots.size())
        return;
    Slot& s = m_slots[static_cast<std::size_t>(handle - 1)];
    if (s.view == nullptr)
        return;
    if (s.lockCount > 0)
        --s.lockCount;
    if (release && s.lockCount == 0) {
        unmapSlot(s);
        --m_mappedCount;
    }
    checkInvariants();
}

// Unmaps windows even while they are locked, so addresses handed out earlier become invalid. May
// be called repeatedly. The views go before the mapper that made them.
void CPagedFileMapping::Close() {
    platform::CriticalSectionLock guard(m_lock);
    if (m_mapper) {
        for (Slot& s : m_slots)
            if (s.view != nullptr)
                m_mapper->UnmapWindow(s.view, s.length, false);
    }
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_mappedCount = 0;
    m_cursor = 0;
    m_mapper.reset(); // the owner's name and file go with the named mapping
    m_mappingName.clear();
    m_path.clear();
    m_fileSize = 0;
}

// After a direct CreateOver this succeeds with an empty name; on failure the argument is left
// untouched.
bool CPagedFileMapping::GetMappingName(std::string& name) const {
    platform::CriticalSectionLock guard(m_lock);
    if (!m_mapper)
        return false;
    name = m_mappingName;
    return true;
}

// Counts empty slots too; the table shrinks only in Close.
std::int32_t CPagedFileMapping::GetSlotCount() const {
    platform::CriticalSectionLock guard(m_lock);
    return static_cast<std::int32_t>(m_slots.size());
}

std::int32_t CPagedFileMapping::GetMappedCount() const {
    platform::CriticalSectionLock guard(m_lock);
    return m_mappedCount;
}

// Takes a zero-based slot, not a handle: handle 3 is slot 2. An empty or out-of-range slot gives a
// default SlotInfo.
CPagedFileMapping::SlotInfo CPagedFileMapping::GetSlotInfo(std::int32_t slot) const {
    platform::CriticalSectionLock guard(m_lock);
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_slots.size() ||
        m_slots[static_cast<std::size_t>(slot)].view == nullptr)
        return {};
    const Slot& s = m_slots[static_cast<std::size_t>(slot)];
    return {true, s.offset, s.length, s.writable, s.lockCount};
}

} // namespace ostra
