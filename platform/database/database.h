// An open database file: opening, creating, SQL with bound parameters, tables and fields,
// transactions and a consistent backup copy.
//
// Usage:
//   auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
//   if (!db) return db.error();                  // error().code is the engine's number
//   auto rs = db->openRecordset("Objectives", platform::RecordsetType::Table);
//   auto n = db->execute("UPDATE [Lasers] SET [Power] = ? WHERE [Name] = ?", {2.5, name});
//   auto rows = db->query("SELECT [Name] FROM [Lasers] WHERE [Power] > ?", {1.0});
//   auto copy = db->backupTo(otherPath, platform::ReplaceExisting::No);
//
// Values never become SQL text: every value goes through a `?` parameter. Table and field
// names given to the members below are checked to exist and quoted by the layer.
//
// Threads: one Database, with its recordsets, is used by one thread at a time. Several
// Database objects, in this process or in others, may have the same file open; a writer waits
// for the others up to the busy time-out and then fails with 3260 (writing) or 3261.
#pragma once

#include <platform/base/result.h>
#include <platform/database/field_info.h>
#include <platform/database/recordset.h>
#include <platform/database/value.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace internal {
class Connection;
}

enum class OpenMode { ReadOnly, ReadWrite };
enum class ReplaceExisting { No, Yes };
// Whether a copy is on the disk before it takes its name (No for a copy whose original stays).
enum class FlushToDisk { No, Yes };

class Database {
public:
    // Opens an existing database; never creates, changes or deletes a file. Failures, each
    // naming the path: 3024 no such file, 76 no such folder, 70 not readable (or not writable
    // for ReadWrite), 3343 not a database (an empty file included), 3261 locked.
    static Expected<Database> open(const std::filesystem::path& path, OpenMode mode);

    // Creates a database from schema text (statements separated by ';'), written to a
    // temporary file beside `path` and renamed into place, so that a failure leaves nothing
    // behind. An existing file is kept (3204) unless `replace` is Yes.
    static Status create(const std::filesystem::path& path, std::string_view schemaSql,
                         ReplaceExisting replace = ReplaceExisting::No);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Closes the file. Recordsets still open fail with 3420 from then on.
    void close();
    bool isOpen() const;
    bool isReadOnly() const;
    const std::filesystem::path& path() const;

    // How long a statement waits for another connection's lock before failing.
    void setBusyTimeout(int milliseconds);
    // A statement that runs longer than this (from its start) is stopped and fails with 3234
    // "Query timeout expired", having changed nothing; 0, the default, sets no limit.
    void setQueryTimeout(int milliseconds);

    // One statement with `?` parameters; returns the number of rows it changed.
    Expected<std::int64_t> execute(std::string_view sql, std::span<const Value> params = {});
    Expected<std::int64_t> execute(std::string_view sql, std::initializer_list<Value> params) {
        return execute(sql, std::span(params.begin(), params.size()));
    }

    // One query with `?` parameters; every row of its result (the callers' GetRows).
    Expected<std::vector<std::vector<Value>>> query(std::string_view sql,
                                                    std::span<const Value> params = {});
    Expected<std::vector<std::vector<Value>>> query(std::string_view sql,
                                                    std::initializer_list<Value> params) {
        return query(sql, std::span(params.begin(), params.size()));
    }

    // A recordset on a table name or on SQL text (with `?` parameters). A table recordset
    // needs a table name; see recordset.h for the kinds.
    Expected<Recordset> openRecordset(std::string_view tableOrSql, RecordsetType type,
                                      std::span<const Value> params = {});
    Expected<Recordset> openRecordset(std::string_view tableOrSql, RecordsetType type,
                                      std::initializer_list<Value> params) {
        return openRecordset(tableOrSql, type, std::span(params.begin(), params.size()));
    }

    // A snapshot of a selection that a user or a macro typed: exactly one statement, which only
    // reads and starts with SELECT or WITH. Anything else (a statement that writes, ATTACH,
    // PRAGMA, a second statement after ";") is refused with 3219 before anything runs.
    Expected<Recordset> openSelection(std::string_view sql);

    // The user tables in order of creation.
    Expected<std::vector<std::string>> tableNames() const;
    // False when there is no such table (names compared without regard to case).
    Expected<bool> hasTable(std::string_view table) const;
    // The fields of a table in their order; 3078 when there is no such table.
    Expected<std::vector<FieldInfo>> fields(std::string_view table) const;

    // Creates a table (with rowid); text fields compare without regard to case.
    Status createTable(const TableDef& table);
    // Appends a field to a table; existing rows hold Null in it.
    Status createField(std::string_view table, const FieldInfo& field);

    Status beginTransaction();
    Status commitTransaction();
    Status rollbackTransaction();

    // A run of reads in one deferred transaction, so that they take the file's lock once; its
    // BEGIN goes out with the first statement or record read of the run, so that a run served
    // from the recordsets' caches costs nothing. False (and nothing to end) when a transaction
    // or a run is open already. endReadPass commits what the run began, when it began.
    bool beginReadPass();
    Status endReadPass();

    // A consistent copy of the database as it stands, taken under SQLite's own locks (its read
    // lock, or its backup interface where committed pages may wait in a log) while this and
    // other connections may be writing. Written to a temporary file and renamed; an existing
    // target is kept (3204) unless `replace` is Yes.
    Status backupTo(const std::filesystem::path& target,
                    ReplaceExisting replace = ReplaceExisting::No,
                    FlushToDisk flush = FlushToDisk::Yes);

    // Replaces the whole content of this database with that of the database file `source`,
    // copied with SQLite's backup interface into this connection: the file stays the one it is
    // (other programs that hold it open read the new content, never a part of it), and a
    // connection that holds a lock makes the copy wait up to this connection's busy time-out
    // and then fail (3260), the content left as it was. A source that is no database fails with
    // 3343.
    Status restoreFrom(const std::filesystem::path& source);

private:
    Database(std::shared_ptr<internal::Connection> connection, std::filesystem::path path);
    // The pages copied through SQLite's backup interface into the file `temporary`.
    Status backupPages(const std::filesystem::path& temporary, const std::filesystem::path& target);

    std::shared_ptr<internal::Connection> m_connection;
    std::filesystem::path m_path;
};

} // namespace platform
