// CTempFileMapping: one file mapped as a whole, either a new temporary file shared with the
// hardware control program by its mapping name, or an existing or new file at a path.
#pragma once

#include <platform/mapping/mapped_view.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class NamedMapping;
}

namespace ostra {

// States: Closed --Open--> Open --Close/CloseAndDelete--> Closed. Open always closes first.
// Invariants:
//   1. Open: exactly one of (temporary mapping, file descriptor) is held, and the data pointer
//      addresses m_dataLength mapped bytes.
//   2. A temporary file is reserved in full when it is created, so a full disk is an error of
//      Open, never a fault when its pages are written later (by us or the hardware program).
//   3. Closed: every field is empty.
// No lock of its own: the image memory pool and the container serialise access.
class CTempFileMapping {
public:
    CTempFileMapping();
    CTempFileMapping(const CTempFileMapping&) = delete;
    CTempFileMapping& operator=(const CTempFileMapping&) = delete;
    virtual ~CTempFileMapping();

    // Without a path: a new temporary file of offset + size bytes in the private mapping folder,
    // always read/write (the hardware program writes it). With a path: that file, readable or
    // writable as asked; deleteFirst removes an existing file before a writable open; size 0
    // maps the rest of the file after the offset. shareWrite has no meaning on Linux and is
    // kept for the callers' sake. Returns the data pointer, null on failure (reported, quiet
    // when asked).
    std::byte* Open(const char* path, bool read, bool write, bool shareWrite, bool deleteFirst,
                    std::uint64_t offset, std::uint64_t size, bool quiet);
    void Close();
    // Close and remove the file (image memory being freed).
    void CloseAndDelete();

    // True when a view is mapped and [pointer, pointer + length) lies inside the data.
    bool Contains(const void* pointer, std::uint64_t length) const;
    // The mapping name: the path with "\" replaced by "/". False when closed.
    bool GetMappingName(std::string& name) const;
    const std::string& GetFilePath() const { return m_path; }

    std::byte* GetData() const { return m_data; }
    std::uint64_t GetDataOffset() const { return m_dataOffset; }
    std::uint64_t GetDataLength() const { return m_dataLength; }
    bool IsOpen() const { return m_data != nullptr; }

    // A new temporary file name in the private folder that passes the free-space rule for
    // `size` bytes; false (reported) when no folder qualifies.
    static bool CreateTempFileName(std::string& path, bool quiet, std::uint64_t size);

private:
    std::byte* openTemporary(std::uint64_t offset, std::uint64_t size, bool quiet);
    std::byte* openNamedFile(bool read, bool write, bool deleteFirst, std::uint64_t offset,
                             std::uint64_t size, bool quiet);

    std::unique_ptr<platform::NamedMapping> m_temporary;
    platform::MappedView m_view; // of m_temporary
    int m_fd = -1;               // a file at a path
    void* m_region = nullptr;    // its mapping, page aligned
    std::size_t m_regionLength = 0;
    std::string m_mappingName;
    std::string m_path;
    std::byte* m_data = nullptr;
    std::uint64_t m_dataOffset = 0;
    std::uint64_t m_dataLength = 0;
};

} // namespace ostra
