// Idle SQLite handles of databases closed a moment ago, kept for the next open of the same
// file: opening a database reads and parses its whole schema, which costs more than the few
// statements of a short visit (a recording opened from its record, a record listed).
#pragma once

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform::internal {

struct SchemaCache;
class StatementShelf;

// What tells one file from another one put at its path, or from itself changed by someone
// else: a kept handle is used again only while the file is as it was when it was kept.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    bool operator==(const FileIdentity& other) const;
};
std::optional<FileIdentity> identityOf(const std::filesystem::path& file);

struct KeptHandle {
    sqlite3* db = nullptr;
    std::unique_ptr<SchemaCache> schema;
    std::shared_ptr<StatementShelf> shelf;
    // Finalizes the shelved statements and closes the handle.
    void closeNow();
};

class ConnectionPool {
public:
    static ConnectionPool& instance();
    // The handle kept for `file` opened with `readOnly`, if the file is still the one it was
    // kept for; a kept handle of a file that changed is closed.
    KeptHandle take(const std::filesystem::path& file, bool readOnly);
    // Keeps an idle handle (no statement, no transaction) of `file`, the oldest let go when
    // more than kKept are kept; closes it when the file cannot be identified.
    void keep(const std::filesystem::path& file, bool readOnly, KeptHandle handle);
    // Closes every kept handle (tests; a process that must let go of its files).
    void clear();

    static constexpr std::size_t kKept = 4;

private:
    ConnectionPool() = default;
    struct Impl;
    Impl& impl();
};

} // namespace platform::internal
