// One registry root kept in a .reg file and the change log beside it (change_log.h): cached
// content, brought up to date when either file changed, and changes made under a lock shared
// with other processes.
#pragma once

#include <platform/base/result.h>
#include <platform/registry/change_log.h>
#include <platform/registry/reg_text.h>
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
#include <string>

namespace platform::internal {

// Invariants:
//  1. m_tree is the content of the root's file with the whole records of its change log
//     applied, as the two files were when m_source was taken. When nothing has been read yet or
//     the content is being changed, m_source, m_tree and m_damage are all empty; when the
//     content is damaged, m_damage holds why and m_tree is null.
//  2. A change is made to content read under the lock, never to an older copy. It appends one
//     record to the log and syncs it, so its cost does not grow with the root; when the root
//     has no file yet, or the log would outgrow both the file and a floor, the change writes
//     the file whole instead (a temporary file renamed into place) and removes the log. Readers
//     in other processes take no lock: they see a change whole or not at all, since a record
//     counts only once its check sum is right, and a read during which the root's file was
//     replaced is made again.
//  3. Nothing is written to a damaged root: changes fail with the reason until it is repaired.
//  4. A log applies only to the file its header names (by size and check sum); a log that
//     names other bytes was left over by a write of the whole file that did not get to remove
//     it, or by a file put in place by hand, and the next change starts a new one.
class HiveFile {
public:
    HiveFile(Hive hive, std::filesystem::path folder);
    HiveFile(const HiveFile&) = delete;
    HiveFile& operator=(const HiveFile&) = delete;

    Hive hive() const { return m_hive; }
    const std::filesystem::path& file() const { return m_file; }
    const std::filesystem::path& changeLog() const { return m_logFile; }

    // The current content. The tree is immutable; a later change makes a new one.
    Expected<std::shared_ptr<const RegTree>> snapshot();

    // Lets `change` put what it changes into `changes`, reading the current content under the
    // file lock, and saves them when there are any. An error from `change` changes nothing.
    using Change = std::function<Status(const RegTree& content, RegChanges& changes)>;
    Status modify(const Change& change);

    // Once the log would grow past the root's file and past this many bytes, a change writes
    // the root's file whole.
    static constexpr std::uint64_t kLogFloorBytes = 64 * 1024;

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
    // What the cached content was read from.
    struct Source {
        FileStamp hive;           // not `exists`: no file, an empty root
        HiveIdentity identity;    // of the file's bytes
        FileStamp log;            // not `exists`: no change log
        bool logFollows = false;  // the log's records belong to this file
        std::uint64_t logEnd = 0; // what of the log is applied: header and whole records
    };

    static FileStamp stampOf(const struct stat& info);
    static Expected<FileStamp> stampAt(const std::filesystem::path& path);
    // Brings the cache up to date with the files. Needs m_cacheMutex.
    Expected<std::shared_ptr<const RegTree>> refreshLocked();
    // Reads both files anew; false when the root's file was replaced meanwhile (read again).
    Expected<bool> readFilesLocked();
    // Applies the records added to the log since the cache was read; false when that cannot
    // be done (the files are then read anew).
    Expected<bool> readNewRecordsLocked(const FileStamp& log);
    // Saves a change whose record is `body` and after which the content is `tree`; what the
    // files then are, or nothing when that could not be told (the next read goes to them).
    Expected<std::optional<Source>> saveLocked(const Source& base, const RegTree& tree,
                                               std::string_view body);
    Expected<std::optional<Source>> writeWholeLocked(const RegTree& tree);
    Expected<Source> appendLocked(const Source& base, const std::string& record);
    Status ensureFolder() const;

    const Hive m_hive;
    const std::filesystem::path m_folder;
    const std::filesystem::path m_file;
    const std::filesystem::path m_logFile;
    const std::filesystem::path m_lockFile;

    std::mutex m_changeMutex; // one change at a time in this process (flock is per open file)
    std::mutex m_cacheMutex;  // guards the three members below
    std::optional<Source> m_source;
    std::shared_ptr<RegTree> m_tree; // snapshots share it read-only
    std::optional<Error> m_damage;
};

} // namespace platform::internal
