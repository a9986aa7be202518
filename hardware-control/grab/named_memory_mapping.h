// Mavik's writer side of a named file mapping that the data server created: opened by name,
// written through one whole view or through a small cache of granularity-aligned windows.
#pragma once

#include <platform/mapping/mapped_view.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class NamedMapping;
}

namespace mavik {

// Invariants:
//   1. Open succeeds only for a mapping that our mapping layer created in the user's mapping
//      folder and whose file holds at least the declared size; nothing is ever addressed at
//      or beyond the declared size.
//   2. Every mapped window starts at a multiple of the window granularity and ends at a
//      multiple of it or at the declared size.
//   3. A window with a use count above 0 is never recycled.
// States: Closed --Open--> Open (whole view, or windowed) --Close--> Closed. Windows come and
// go inside an open windowed object (MapWindow, ReleaseWindow, UnmapWindows).
// No lock of its own: the owner serialises every call.
class CNamedMemoryMapping {
public:
    CNamedMemoryMapping();
    CNamedMemoryMapping(const CNamedMemoryMapping&) = delete;
    CNamedMemoryMapping& operator=(const CNamedMemoryMapping&) = delete;
    virtual ~CNamedMemoryMapping();

    // Opens `name` for writing with `size` declared bytes. windowed FALSE maps the whole
    // mapping at once; TRUE leaves the addressing to MapWindow.
    bool Open(std::string_view name, std::uint64_t size, bool windowed);
    void Close();
    bool IsOpen() const { return m_mapping != nullptr || !m_private.empty(); }

    // The whole view, else the private block, else null.
    std::byte* GetData();
    std::uint64_t GetSize() const { return m_size; }
    const std::string& GetName() const { return m_name; }

    // Address of byte `offset` with at least `length` bytes mapped behind it; answers the
    // 1-based window handle, 0 on failure.
    std::int32_t MapWindow(std::uint64_t offset, std::uint64_t length, bool write, std::byte** out,
                           std::int32_t hint = 0);
    void ReleaseWindow(std::int32_t handle);
    void UnmapWindows();

    // Close, then stand in for a mapping with a heap block; null when it cannot be had.
    std::byte* AllocatePrivate(std::uint64_t size);

    std::uint64_t GetWindowGranularity() const { return m_granularity; }
    // Inspection of the window table, for diagnostics and tests.
    std::size_t GetSlotCount() const { return m_windows.size(); }
    std::int32_t GetMappedCount() const { return m_mappedCount; }
    struct WindowInfo {
        bool mapped = false;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        bool writable = false;
        std::int32_t useCount = 0;
    };
    WindowInfo GetWindowInfo(std::size_t slot) const;

private:
    struct Window {
        platform::MappedView view;
        bool writable = false;
        std::int32_t useCount = 0;
        bool covers(std::uint64_t offset, std::uint64_t length) const;
    };
    static constexpr std::int32_t kWindowThreshold = 2;

    std::int32_t take(std::size_t slot, std::uint64_t offset, std::byte** out);

    std::string m_name;
    std::unique_ptr<platform::NamedMapping> m_mapping;
    platform::MappedView m_whole;
    std::vector<std::byte> m_private;
    std::uint64_t m_size = 0;
    const std::uint64_t m_granularity;
    std::vector<Window> m_windows;
    std::int32_t m_mappedCount = 0;
    std::size_t m_cursor = 0;
};

} // namespace mavik
