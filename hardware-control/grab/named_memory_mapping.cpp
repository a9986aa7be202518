// Opening a named mapping by name and handing out addresses through whole views or windows.
#include <hardware-control/grab/named_memory_mapping.h>

#include <platform/mapping/named_mapping.h>

#include <unistd.h>

#include <algorithm>
#include <new>
#include <optional>

namespace mavik {
namespace {

// When sysconf fails it returns -1, which becomes 0 here, so the 65536 floor applies.
std::uint64_t windowGranularity() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return std::max<std::uint64_t>(65536, page > 0 ? static_cast<std::uint64_t>(page) : 0);
}

} // namespace

CNamedMemoryMapping::CNamedMemoryMapping() : m_granularity(windowGranularity()) {}

CNamedMemoryMapping::~CNamedMemoryMapping() {
    Close();
    UnmapWindows();
}

bool CNamedMemoryMapping::Open(std::string_view name, std::uint64_t size, bool windowed) {
    if (name.empty() || size == 0) {
        Close();
        return false;
    }
    // Only a whole view is reused for the same name and size; a windowed open goes through Close
    // and opens the name again.
    if (!windowed && m_whole.isMapped() && m_name == name && m_size == size)
        return true;
    Close();
    // Held in a local until the size check and the view have succeeded, so a failed open leaves
    // the object closed.
    auto opened = platform::NamedMapping::open(name);
    if (!opened)
        return false;
    // The client declares the size; the file decides what can be written.
    if (size > (*opened)->size())
        return false;
    if (!windowed) {
        auto whole = (*opened)->view(0, size);
        if (!whole)
            return false;
        m_whole = std::move(*whole);
    }
    m_mapping = std::move(*opened);
    m_size = size;
    m_name = std::string(name);
    return true;
}

void CNamedMemoryMapping::Close() {
    m_private.clear();
    m_private.shrink_to_fit();
    m_whole.unmap();
    m_mapping.reset();
    m_name.clear();
    m_size = 0;
}

// A whole view and a private buffer do not coexist, since Open and AllocatePrivate both go through
// Close before setting theirs. After a windowed open there is neither, and the answer is null.
std::byte* CNamedMemoryMapping::GetData() {
    if (m_whole.isMapped())
        return m_whole.data();
    if (!m_private.empty())
        return m_private.data();
    return nullptr;
}

// The sum cannot wrap, because MapWindow has already confined offset and length to the declared
// size.
bool CNamedMemoryMapping::Window::covers(std::uint64_t offset, std::uint64_t length) const {
    return view.isMapped() && view.offset() <= offset &&
           offset + length <= view.offset() + view.size();
}

// Handles are the slot plus one, which keeps 0 free to mean failure. For a view starting at 65536,
// offset 70000 yields an address 4464 bytes into it.
std::int32_t CNamedMemoryMapping::take(std::size_t slot, std::uint64_t offset, std::byte** out) {
    Window& window = m_windows[slot];
    ++window.useCount;
    *out = window.view.data() + (offset - window.view.offset());
    return static_cast<std::int32_t>(slot + 1);
}

std::int32_t CNamedMemoryMapping::MapWindow(std::uint64_t offset, std::uint64_t length, bool write,
                                            std::byte** out, std::int32_t hint) {
    if (!m_mapping || out == nullptr)
        return 0;
    // Comparing with `m_size - offset` avoids the overflow that `offset + length` could hit, and
    // the test before it keeps the subtraction from going below zero.
    if (length == 0 || offset >= m_size || length > m_size - offset)
        return 0; // never beyond the declared size
    // The hint is a handle from an earlier call; when its window still fits, the search is
    // skipped, otherwise the call goes on as if there were no hint.
    if (hint > 0 && static_cast<std::size_t>(hint) <= m_windows.size()) {
        const auto slot = static_cast<std::size_t>(hint - 1);
        const Window& window = m_windows[slot];
        if (window.covers(offset, length) && (window.writable || !write))
            return take(slot, offset, out);
    }

    const std::size_t slots = m_windows.size();
    std::optional<std::size_t> empty;
    std::optional<std::size_t> idle;
    for (std::size_t i = 0; i < slots; ++i) {
        // The search starts at the cursor and wraps round. With no slots the loop body does not
        // run, so there is no modulo by zero.
        const std::size_t slot = (m_cursor + i) % slots;
        const Window& window = m_windows[slot];
        if (!window.view.isMapped()) {
            if (!empty)
                empty = slot;
            continue;
        }
        if (window.covers(offset, length)) {
            if (window.writable || !write)
                return take(slot, offset, out);
            continue; // read-only while writing: neither taken nor recyclable
        }
        if (window.useCount == 0 && !idle)
            idle = slot;
    }

    // Rounds outwards to the granularity. With 65536, offset 70000 and length 100000 give start
    // 65536 and end 196608, the latter cut to the declared size.
    const std::uint64_t start = offset / m_granularity * m_granularity;
    const std::uint64_t end =
        std::min(((offset + length - 1) / m_granularity + 1) * m_granularity, m_size);

    std::size_t slot = 0;
    bool recycled = false;
    // Above the threshold an idle window is replaced even if an empty slot exists, which curbs the
    // number of mapped views. Windows with a use count are not candidates, so the table grows when
    // all are busy.
    if (m_mappedCount > kWindowThreshold && idle) {
        slot = *idle;
        recycled = true;
    } else if (empty) {
        slot = *empty;
    } else if (idle) {
        slot = *idle;
        recycled = true;
    } else {
        try {
            m_windows.resize(slots + kWindowThreshold);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        slot = slots;
    }
    // Bound only after the resize above, which may move the elements and would leave an earlier
    // reference dangling.
    Window& window = m_windows[slot];
    // Shared pages are seen by every process at once; writing them back to the file is the
    // kernel's business, so a recycled view is simply unmapped.
    window.view.unmap();
    window.useCount = 0;
    window.writable = false;
    auto view = m_mapping->view(start, end - start);
    if (!view)
        return 0;
    if (!recycled)
        ++m_mappedCount;
    window.view = std::move(*view);
    window.writable = write;
    window.useCount = 1;
    *out = window.view.data() + (offset - start);
    // Moving on by one after each new mapping shifts where the next search begins, so recycling
    // does not keep hitting the same slot.
    m_cursor = (m_cursor + 1) % m_windows.size();
    return static_cast<std::int32_t>(slot + 1);
}

void CNamedMemoryMapping::ReleaseWindow(std::int32_t handle) {
    if (handle <= 0 || static_cast<std::size_t>(handle) > m_windows.size())
        return;
    Window& window = m_windows[static_cast<std::size_t>(handle - 1)];
    // At zero the view stays mapped, so a later MapWindow can take it again without mapping anew.
    if (window.useCount > 0)
        --window.useCount;
}

// Use counts are not consulted, so addresses and handles given out earlier must no longer be used.
// The cursor may stay as it is, because MapWindow reduces it modulo the table size.
void CNamedMemoryMapping::UnmapWindows() {
    m_windows.clear();
    m_windows.shrink_to_fit();
    m_mappedCount = 0;
}

std::byte* CNamedMemoryMapping::AllocatePrivate(std::uint64_t size) {
    Close();
    try {
        m_private.assign(static_cast<std::size_t>(size), std::byte{0});
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    // Set only after the allocation succeeded; on failure the size stays 0 from Close. A request
    // for 0 bytes also answers null.
    m_size = size;
    return m_private.empty() ? nullptr : m_private.data();
}

// Takes a zero-based slot, one less than the handle MapWindow returns.
CNamedMemoryMapping::WindowInfo CNamedMemoryMapping::GetWindowInfo(std::size_t slot) const {
    if (slot >= m_windows.size() || !m_windows[slot].view.isMapped())
        return {};
    const Window& window = m_windows[slot];
    return {true, window.view.offset(), window.view.size(), window.writable, window.useCount};
}

} // namespace mavik
