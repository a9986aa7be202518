// A text log opened and locked against every other writer of the same file, in this process or
// another, while one change is made to it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mavik {

// Holds an exclusive flock on the file for its lifetime. Writers that append, cut or splice
// the file through this class never interleave; they also never write into a file that a
// quiet run removed meanwhile (a removed file is opened anew).
//
// The file is opened only for the change and closed again, so that other programs may read it
// in between.
class LockedLogFile {
public:
    enum class Open { existing, orCreate };

    LockedLogFile(const std::filesystem::path& path, Open mode);
    ~LockedLogFile();
    LockedLogFile(const LockedLogFile&) = delete;
    LockedLogFile& operator=(const LockedLogFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    std::optional<std::int64_t> Size() const;
    std::optional<std::string> ReadAll() const;
    bool Append(std::string_view text);
    // Writes `tail` at `offset` and cuts the file behind it.
    bool ReplaceFrom(std::int64_t offset, std::string_view tail);
    // Unlinks the file while the lock is held.
    void Remove();

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

} // namespace mavik
