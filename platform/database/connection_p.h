// The SQLite connection shared by a database and its recordsets, with statement helpers and
// the translation of SQLite's results into the engine's error numbers.
#pragma once

#include <platform/base/result.h>
#include <platform/database/field_info.h>
#include <platform/database/value.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::internal {

class StatementShelf;

// A statement given back goes onto the shelf of its connection when it came from one (reset,
// its bindings cleared, for the next prepare of the same text); otherwise it is finalized.
struct StatementDeleter {
    std::weak_ptr<StatementShelf> shelf;
    void operator()(sqlite3_stmt* s) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The idle prepared statements of one connection by their text, so that the statements a
// program runs again and again (every recordset of a table) are parsed once per connection.
class StatementShelf {
public:
    // An idle statement of exactly `sql`, or null.
    sqlite3_stmt* take(std::string_view sql);
    // False when the shelf is closed or full: the caller finalizes the statement.
    bool put(sqlite3_stmt* statement);
    std::size_t size() const;
    // Finalizes every shelved statement and takes no more.
    void close();

    static constexpr std::size_t kKept = 64;

private:
    mutable std::mutex m_lock;
    std::vector<sqlite3_stmt*> m_idle; // guarded by m_lock, oldest first
    bool m_closed = false;             // guarded by m_lock
};

// Declared-type spelling of the layer's field types, and the reverse mapping used when
// reading (the size is the number in "VARCHAR(50)", 0 when there is none).
std::string declarationOf(const FieldInfo& field);
ValueType typeFromDeclaration(std::string_view declaration, int* size);

// A name as an SQL identifier: in double quotes with any double quote doubled, the one form
// of quoting in which no character of the name can end the identifier.
std::string quoteIdentifier(std::string_view name);

// Names the layer accepts for tables, fields and indexes: not empty, at most 64 bytes, no
// control characters.
Status checkName(std::string_view name, std::string_view what);

struct ColumnInfo : FieldInfo {
    int primaryKeyOrder = 0; // 1-based position in the primary key, 0 when not part of it
};

struct TableInfo {
    std::string name; // as stored in the schema
    std::vector<ColumnInfo> columns;
    int findColumn(std::string_view name) const; // case-insensitive; -1 when absent
};

bool equalNoCase(std::string_view a, std::string_view b);

// The tables' fields as a connection last read them, with the schema cookie they were read
// at; it goes with the handle when the handle is kept for the next open.
struct SchemaCache {
    std::mutex lock;
    std::int64_t version = -1;               // guarded by lock
    std::map<std::string, TableInfo> tables; // lower-case name; guarded by lock
};

// One open SQLite connection. Owned jointly by a Database and its recordsets so that a
// recordset outliving its database fails cleanly (3420) instead of using a freed handle.
class Connection {
public:
    // A `poolable` handle is kept for the next open of its file when it is closed idle.
    Connection(sqlite3* db, std::filesystem::path file, bool readOnly, bool poolable = false,
               std::unique_ptr<SchemaCache> schema = nullptr,
               std::shared_ptr<StatementShelf> shelf = nullptr);
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    const std::string& fileName() const { return m_fileName; }
    bool isReadOnly() const { return m_readOnly; }
    // Once the handle has opened its file cleanly, it may be kept for the next open.
    void markPoolable() { m_poolable = true; }
    // After the whole content was replaced: the tables' fields are read anew.
    void forgetSchema() { m_schema = std::make_unique<SchemaCache>(); }
    void close();

    Status checkOpen() const;

    // An engine error for an SQLite result code; `writing` chooses between the two locked
    // numbers, `context` says what was being done.
    Error error(int rc, std::string_view context, bool writing = false) const;

    // Exactly one statement; text after it (other than blanks and ';') is refused, so that
    // a statement can never carry a second one.
    Expected<Statement> prepare(std::string_view sql, std::string_view context) const;

    Status bind(sqlite3_stmt* stmt, std::span<const Value> params) const;

    // A read pass: a deferred transaction whose BEGIN goes out just before the next statement
    // (prepared here, or a record read), so that a pass that finds everything it reads in a
    // recordset's cache costs nothing. False (nothing asked) when a transaction or a pass is
    // open already. Ending a pass that never began sends nothing.
    bool askReadPass();
    Status endReadPass();
    // Sends the BEGIN of a pass asked for; done by everything that steps a statement.
    Status beginAskedPass() const { return m_passAsked ? sendAskedBegin() : Status::success(); }

    // Steps a statement that returns no rows to its end.
    Status run(sqlite3_stmt* stmt, std::string_view context, bool writing) const;

    // A statement that runs longer than this (counted from its prepare) is stopped and fails
    // with 3234; 0 lets statements run as long as they take.
    void setQueryTimeout(int milliseconds);

    Expected<std::vector<std::string>> tableNames() const;
    // The table's name as stored and its columns; 3078 when there is no such table. Kept
    // until the schema changes (in this connection or another), since every recordset asks.
    Expected<TableInfo> tableInfo(std::string_view table) const;

private:
    // SQLite's schema cookie, which any change of the schema by any connection moves.
    Expected<std::int64_t> schemaVersion() const;
    Expected<TableInfo> readTableInfo(std::string_view table) const;

    Status sendAskedBegin() const;
    // SQLite's progress handler: non-zero stops the statement running.
    static int onProgress(void* connection);

    sqlite3* m_db;
    int m_queryTimeoutMs = 0;
    mutable std::int64_t m_statementStartMs = 0; // when the last statement was prepared
    mutable bool m_timedOut = false;             // the progress handler stopped it
    mutable bool m_passAsked = false;
    std::filesystem::path m_file;
    std::string m_fileName;
    bool m_readOnly;
    bool m_poolable;
    // The device and inode of the file as it was opened: a handle is kept for the next open
    // only while its path still names that file, not one put in its place meanwhile.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> m_openedFile;
    std::unique_ptr<SchemaCache> m_schema; // null once closed
    std::shared_ptr<StatementShelf> m_shelf;
};

// A column of the current row of a statement, typed by the field type when it is known and
// by the stored value otherwise.
Value readColumn(sqlite3_stmt* stmt, int column, ValueType fieldType);

} // namespace platform::internal
