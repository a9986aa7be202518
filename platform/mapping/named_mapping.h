// Named file mappings shared between processes of one user: one process creates a mapping
// under a name, others open it by that name and map views of it.
#pragma once

#include <platform/base/result.h>
#include <platform/mapping/mapped_view.h>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A mapping's bytes live in a file of the per-user mapping folder (mode 0700, file 0600),
// named from the mapping name by mappingFileStem(). Names may be Windows-style paths such as
// "C:\Temp\~KYR0001.tmp"; see normaliseMappingName().
//
// Invariants:
//   1. The owner's file has the full size from creation on: its blocks are reserved, so a
//      full disk shows as an error of create(), never as a fault while writing a view.
//   2. No operation of this class reaches past the end of the file as it is now: the size is
//      re-read before every write(), read() and view().
//   3. Only the process that created a mapping removes its name, and only while the name
//      still refers to its file. Processes that have it open keep their pages.
//
// Thread-safety: all const and non-const members except destruction may be called from
// several threads at once.
class NamedMapping {
public:
    // Creates the backing file with `size` bytes reserved. Fails when the name is taken by a
    // live process, when the size is 0, or when the file system cannot hold the size. A
    // leftover of an ended process under the same name is replaced.
    static Expected<std::unique_ptr<NamedMapping>> create(std::string_view name,
                                                          std::uint64_t size);

    // Opens a mapping that a live process created, for reading and writing. Its size is the
    // file's size.
    static Expected<std::unique_ptr<NamedMapping>> open(std::string_view name);

    // Removes the files of mappings whose owner has ended; meant for program start.
    static void sweepLeftovers();

    // The folder that holds the backing files; created when missing.
    static Expected<std::filesystem::path> folder();

    NamedMapping(const NamedMapping&) = delete;
    NamedMapping& operator=(const NamedMapping&) = delete;
    // The owner removes the name here; views already made stay valid.
    ~NamedMapping();

    // The normalised name ("/Temp/~KYR0001.tmp").
    const std::string& name() const { return m_name; }
    std::uint64_t size() const { return m_size; }
    bool isOwner() const { return m_owner; }
    const std::filesystem::path& backingFile() const { return m_file; }

    // A view of `length` bytes from any byte `offset`; it must lie inside the mapping.
    Expected<MappedView> view(std::uint64_t offset, std::uint64_t length);
    Expected<MappedView> wholeView();

    // Copies through the file, after checking the range against the file's present size.
    Status write(std::uint64_t offset, std::span<const std::byte> source);
    Status read(std::uint64_t offset, std::span<std::byte> target) const;

    // Writes every dirty page of the mapping, from views of any process, to the file.
    Status flush();

private:
    NamedMapping(int fd, std::string name, std::filesystem::path file,
                 std::filesystem::path ownerFile, std::uint64_t size, bool owner);

    // The range check of invariant 2; gives the present size of the file on success.
    Status checkRange(const char* operation, std::uint64_t offset, std::uint64_t length) const;

    const int m_fd;
    const std::string m_name;
    const std::filesystem::path m_file;
    const std::filesystem::path m_ownerFile; // empty unless owner
    const std::uint64_t m_size;
    const bool m_owner;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    pid_t m_ownerPid = 0;
    std::uint64_t m_ownerStartTime = 0;
};

} // namespace platform
