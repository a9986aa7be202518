// Files opened as Setupvet's share modes ask: for reading with sharing (no other program holds
// the file exclusively), for reading alone (no other program holds a lock on it), and for
// writing alone. Locks are flock locks, which the other programs of the suite take too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace setupvet {

class OpenFile {
public:
    enum class Sharing { Shared, Exclusive };

    // Nothing when the file cannot be opened or another holds a lock that the mode excludes.
    static std::optional<OpenFile> forReading(const std::filesystem::path& path, Sharing sharing);
    // Created or emptied, held exclusively; nothing when that cannot be done.
    static std::optional<OpenFile> forWriting(const std::filesystem::path& path);

    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    std::uint64_t size() const;
    // Writes all of it; false on a failure.
    bool write(std::string_view bytes);
    // Closes it; false when the last writes could not be completed.
    bool close();

private:
    explicit OpenFile(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace setupvet
