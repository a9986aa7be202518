// One registry root kept in a .reg file: cached content, re-read when the file changed, and
// changes made under a lock shared with other processes.
#pragma once

#include <platform/base/result.h>
#include <platform/registry/reg_tree.h>
#include <platform/registry/registry_types.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform::internal {

// Invariants:
//  1. m_tree is the content of the file as it was when m_stamp was taken, or null when the
//     file has not been read yet, was damaged (then m_damage holds the reason) or its content
//     is being changed (then m_stamp is empty too).
//  2. A change is applied to content read under the lock, never to an older copy, and is
//     saved by writing a temporary file and renaming it, so readers in other processes see
//     the old or the new file, never a part.
//  3. A damaged file is never written: changes fail with the reason until it is repaired.
class HiveFile {
public:
    HiveFile(Hive hive, std::filesystem::path folder);
    HiveFile(const HiveFile&) = delete;
    HiveFile& operator=(const HiveFile&) = delete;

    Hive hive() const { return m_hive; }
    const std::filesystem::path& file() const { return m_file; }

    // The current content. The tree is immutable; a later change makes a new one.
    Expected<std::shared_ptr<const RegTree>> snapshot();

    // Applies `change` to the current content under the file lock and saves the result when
    // it reports a change. An error from `change` leaves the file as it was.
    using Change = std::function<Expected<bool>(RegTree&)>;
    Status modify(const Change& change);

private:
    struct FileStamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

    static FileStamp stampOf(const struct stat& info);
    // Re-reads the file when its stamp differs from the cached one. Needs m_cacheMutex.
    Expected<std::shared_ptr<const RegTree>> refreshLocked();
    Status ensureFolder() const;

    const Hive m_hive;
    const std::filesystem::path m_folder;
    const std::filesystem::path m_file;
    const std::filesystem::path m_lockFile;

    std::mutex m_changeMutex; // one change at a time in this process (flock is per open file)
    std::mutex m_cacheMutex;  // guards the three members below
    std::optional<FileStamp> m_stamp;
    std::shared_ptr<RegTree> m_tree; // snapshots share it read-only
    std::optional<Error> m_damage;
};

} // namespace platform::internal
