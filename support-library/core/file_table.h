// The file numbers of the process: files a client opens for binary access under a number from
// 1 to 511, read and written at their current position, as the run time's file table gives
// them. One table per process; the bit array reads and writes through it.
//
// Invariants: a number is in the table from open() until close(); each entry's position is at
// least 0 and moves by the bytes each read or write handled.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <span>

namespace calivox {

enum class FileMode : std::uint8_t {
    Read,      // an existing file, read only
    Write,     // created when missing, kept when present (binary access writes in place)
    ReadWrite, // both, created when missing
};

class FileTable {
public:
    static constexpr int kFirstNumber = 1;
    static constexpr int kLastNumber = 511;

    FileTable() = default;
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;
    ~FileTable();

    // The lowest free number, the position at the start. 67 (too many files) when all are
    // taken, 53 (file not found) for a missing file opened to read, 75 for another failure.
    platform::Expected<int> open(const std::filesystem::path& path, FileMode mode);
    // 52 for a number that names no open file.
    platform::Status close(int number);

    // Reads up to `bytes.size()` bytes at the position and moves past them: the count read
    // (fewer at the end of the file).
    platform::Expected<std::size_t> read(int number, std::span<std::uint8_t> bytes);
    // Writes every byte at the position and moves past them.
    platform::Status write(int number, std::span<const std::uint8_t> bytes);
    // The position (0 is the first byte) and the file's size.
    platform::Expected<std::int64_t> position(int number) const;
    platform::Status seek(int number, std::int64_t position);
    platform::Expected<std::int64_t> size(int number) const;

private:
    struct Entry {
        int descriptor = -1;
        std::int64_t position = 0;
    };
    platform::Expected<Entry> entryOf(int number) const; // under m_mutex

    mutable std::mutex m_mutex;
    std::map<int, Entry> m_entries; // guarded by m_mutex
};

// The process's table.
FileTable& fileTable();

} // namespace calivox
