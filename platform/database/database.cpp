// Opening, creating and copying database files; SQL with bound parameters; tables and fields.
#include <platform/database/database.h>

#include <platform/database/connection_p.h>
#include <platform/database/connection_pool_p.h>
#include <platform/database/jet_errors.h>
#include <platform/database/recordset_p.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace platform {

namespace fs = std::filesystem;
using internal::Connection;
using internal::quoteIdentifier;

namespace {

// Milliseconds that SQLite retries on a locked file before giving up. connect() sets it on new and
// on kept handles, restoreFrom() on its source, and backupPages() uses it as the limit of its own
// waiting loop.
constexpr int kDefaultBusyTimeoutMs = 5000;
constexpr char kHeader[] = "SQLite format 3"; // followed by a NUL in the file

// Tells a missing directory from a missing file, which callers get as different error codes. A
// bare name such as "a.db" has an empty parent and means the current directory, so it goes
// straight to the file error.
Error missingFile(const fs::path& path) {
    std::error_code ec;
    fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return jetError(kJetPathNotFound, "Path not found: '" + parent.string() + "' (opening '" +
                                              path.string() + "').");
    return jetError(kJetFileNotFound, "Could not find file '" + path.string() + "'.");
}

// Checks the file before SQLite sees it: SQLite would take an empty file for an empty
// database and write into it.
Status checkDatabaseFile(const fs::path& path, OpenMode mode) {
    std::error_code ec;
    // The error_code overload keeps file system failures from throwing. It follows symbolic links,
    // so a link to a database passes as a regular file.
    auto status = fs::status(path, ec);
    if (!fs::exists(status))
        return missingFile(path);
    if (!fs::is_regular_file(status))
        return jetError(kJetNotADatabase,
                        "Unrecognized database format '" + path.string() + "': not a file.");
    if (::access(path.c_str(), R_OK) != 0)
        return jetError(kJetPermissionDenied,
                        "Permission denied: cannot read '" + path.string() + "'.");
    // Write access is asked for only in ReadWrite mode, so a file we may only read can still be
    // opened read-only.
    if (mode == OpenMode::ReadWrite && ::access(path.c_str(), W_OK) != 0)
        return jetError(kJetPermissionDenied,
                        "Permission denied: cannot write '" + path.string() + "'.");
    char header[16] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return jetError(kJetPermissionDenied,
                        "Permission denied: cannot read '" + path.string() + "'.");
    std::size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    // The 15 letters of kHeader and its closing NUL make exactly the 16 bytes read. A shorter
    // file, an empty one included, fails on the count before the comparison matters.
    if (n != sizeof header || std::memcmp(header, kHeader, sizeof kHeader) != 0)
        return jetError(kJetNotADatabase, "Unrecognized database format '" + path.string() + "'.");
    return Status::success();
}

// A new file's connection is never kept: the file is renamed into place after it.
Expected<std::shared_ptr<Connection>> connect(const fs::path& path, bool readOnly, bool create) {
    if (!create) {
        // A kept handle skips the open and the set-up statements below; its schema and shelf move
        // into the new Connection along with it.
        internal::KeptHandle kept = internal::ConnectionPool::instance().take(path, readOnly);
        if (kept.db != nullptr) {
            // The time-out stays with the SQLite handle, so a value set through setBusyTimeout()
            // by an earlier user must be put back to the default.
            sqlite3_busy_timeout(kept.db, kDefaultBusyTimeoutMs);
            return std::make_shared<Connection>(kept.db, path, readOnly, true,
                                                std::move(kept.schema), std::move(kept.shelf));
        }
    }
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // SQLite accepts the create flag only together with read-write, so `create` must not be
    // combined with `readOnly`.
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // Even a failed open normally yields a handle, which carries the error message. The Connection
    // is therefore made before rc is looked at.
    auto connection = std::make_shared<Connection>(db, path, readOnly);
    if (rc != SQLITE_OK)
        return connection->error(rc, "opening");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kDefaultBusyTimeoutMs);
    // Reading the schema is where a file that is not a database, or a locked one, shows.
    for (const char* sql : {"SELECT count(*) FROM sqlite_schema", "PRAGMA foreign_keys = ON"}) {
        // Foreign key enforcement is a setting of each SQLite connection and is not stored in the
        // file, so every newly opened handle needs the second statement.
        auto stmt = connection->prepare(sql, "opening");
        if (!stmt)
            return stmt.error();
        if (auto s = connection->run(stmt->get(), "opening", false); !s)
            return s.error();
    }
    // Reached only after both statements succeeded, so a handle that failed during set-up is never
    // marked.
    if (!create)
        connection->markPoolable();
    return connection;
}

// The process's umask, read without changing it (umask() would, for a moment, for every
// thread).
mode_t currentUmask() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    // Without a readable status file the common mask 022 is assumed, which gives new files the
    // mode 0644.
    if (!f)
        return 022;
    char line[256];
    mode_t mask = 022;
    while (std::fgets(line, sizeof line, f)) {
        unsigned value = 0;
        // The blank in the format also matches the tab in the file, and %o reads the digits as
        // octal. A line "Umask: 0027" gives 027, and temporaryBeside() then sets 0666 & ~027 =
        // 0640.
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value);
            break;
        }
    }
    std::fclose(f);
    return mask;
}

// A new file beside `target` that only we can see, for writing before the rename.
Expected<fs::path> temporaryBeside(const fs::path& target) {
    // A bare file name has no parent path; "." stands for the current directory so that the checks
    // and the pattern below work on a real directory.
    fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    if (!fs::is_directory(parent, ec))
        return jetError(kJetPathNotFound, "Path not found: '" + parent.string() + "'.");
    // The file must be in the target's own directory, because rename() and link() in
    // moveIntoPlace() do not work across file systems. For "/data/a.db" the pattern is
    // "/data/.a.db.XXXXXX".
    std::string pattern = (parent / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return jetError(errno == EACCES ? kJetPermissionDenied : kJetIoError,
                        "Cannot create a file in '" + parent.string() +
                            "': " + std::strerror(errno) + ".");
    // mkstemp makes the file private; a database gets the usual mode for new files.
    ::fchmod(fd, 0666 & ~currentUmask());
    ::close(fd);
    // mkstemp has replaced the X's within the string, so `pattern` now holds the name of the file
    // it created. From here the caller must move or remove that file.
    return fs::path(pattern);
}

// Writes the file's content to the disk.
Status flushFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // fsync acts on the file, not on the descriptor's own writes, so a fresh read-only descriptor
    // also flushes what was written through descriptors closed before.
    const bool flushed = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!flushed)
        return jetError(kJetIoError,
                        "Cannot write '" + file.string() + "': " + std::strerror(errno) + ".");
    return Status::success();
}

// Moves the finished temporary file to the target; without `replace` an existing target is
// kept even if it appeared meanwhile.
Status moveIntoPlace(const fs::path& temporary, const fs::path& target, ReplaceExisting replace) {
    if (replace == ReplaceExisting::Yes) {
        // rename() swaps the name in one step: others see the old file or the complete new one,
        // never a partial one.
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            return jetError(kJetIoError, "Cannot rename to '" + target.string() +
                                             "': " + std::strerror(errno) + ".");
        return Status::success();
    }
    // link() fails with EEXIST when the name is taken, checking and creating in one step, where
    // rename() would silently replace the file. After success both names lead to the same file
    // until the temporary one is unlinked.
    if (::link(temporary.c_str(), target.c_str()) != 0) {
        int err = errno;
        if (err == EEXIST)
            return jetError(kJetDatabaseExists,
                            "Database already exists: '" + target.string() + "'.");
        return jetError(kJetIoError,
                        "Cannot create '" + target.string() + "': " + std::strerror(err) + ".");
    }
    ::unlink(temporary.c_str());
    return Status::success();
}

// An early refusal that spares the work of building the file. It cannot rule out a target that
// appears later; the link() in moveIntoPlace() decides that.
Status checkTarget(const fs::path& target, ReplaceExisting replace) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link that points nowhere also counts
    // as existing.
    if (replace == ReplaceExisting::No && fs::exists(fs::symlink_status(target, ec)))
        return jetError(kJetDatabaseExists, "Database already exists: '" + target.string() + "'.");
    return Status::success();
}

} // namespace

Database::Database(std::shared_ptr<Connection> connection, fs::path path)
    : m_connection(std::move(connection)), m_path(std::move(path)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

Expected<Database> Database::open(const fs::path& path, OpenMode mode) {
    // The file is checked on each open, even when connect() then finds a kept handle for it.
    if (auto s = checkDatabaseFile(path, mode); !s)
        return s.error();
    auto connection = connect(path, mode == OpenMode::ReadOnly, false);
    if (!connection)
        return connection.error();
    return Database(std::move(*connection), path);
}

// Builds the database under a temporary name and gives it the final one only when the schema is
// complete, so a failure leaves an existing target as it was.
Status Database::create(const fs::path& path, std::string_view schemaSql, ReplaceExisting replace) {
    if (auto s = checkTarget(path, replace); !s)
        return s;
    auto temporary = temporaryBeside(path);
    if (!temporary)
        return temporary.error();
    auto cleanUp = [&] {
        std::error_code ec;
        fs::remove(*temporary, ec);
    };
    {
        // The connection lives only in this block, so it is closed before the file is moved.
        auto connection = connect(*temporary, false, true);
        if (!connection) {
            cleanUp();
            return connection.error();
        }
        // The schema is the program's own text, so it may hold several statements.
        std::string script = "BEGIN;\n" + std::string(schemaSql) + "\n;COMMIT;";
        char* message = nullptr;
        // The script runs the schema as one transaction, so schemaSql must not begin one itself:
        // SQLite does not nest them. The newline and semicolon put before COMMIT end a trailing
        // "--" comment and a last statement without its own semicolon.
        int rc = sqlite3_exec((*connection)->handle(), script.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            // SQLite keeps the last error on the handle, so the Error is made before close().
            Error e = (*connection)->error(rc, "creating the schema");
            sqlite3_free(message);
            (*connection)->close();
            cleanUp();
            return e;
        }
        (*connection)->close();
    }
    if (auto s = moveIntoPlace(*temporary, path, replace); !s) {
        cleanUp();
        return s;
    }
    return Status::success();
}

void Database::close() {
    // The pointer stays set after closing. It is null only in a moved-from object, so methods have
    // two states to handle: no connection, and a connection that is closed.
    if (m_connection)
        m_connection->close();
}

bool Database::isOpen() const {
    return m_connection && m_connection->isOpen();
}
bool Database::isReadOnly() const {
    // Without a connection the answer is true, so a caller that asks before writing does not try
    // to.
    return !m_connection || m_connection->isReadOnly();
}
const fs::path& Database::path() const {
    return m_path;
}

void Database::setBusyTimeout(int milliseconds) {
    // On a closed database this does nothing and reports nothing; the value is not remembered for
    // later.
    if (isOpen())
        sqlite3_busy_timeout(m_connection->handle(), milliseconds);
}

void Database::setQueryTimeout(int milliseconds) {
    if (isOpen())
        m_connection->setQueryTimeout(milliseconds);
}

namespace {

// The first word of an SQL text after blanks, comments and opening parentheses, in lower case.
std::string firstWord(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        // The cast is needed because isspace, isalpha and tolower are undefined for negative
        // values, which a plain char holds for bytes above 127.
        if (std::isspace(static_cast<unsigned char>(c)) || c == '(') {
            ++i;
        } else if (sql.substr(i, 2) == "--") {
            const auto end = sql.find('\n', i);
            // A comment that never ends takes the rest of the text, so the word comes out empty
            // and openSelection() refuses the statement.
            i = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (sql.substr(i, 2) == "/*") {
            const auto end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    std::string word;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i++])));
    return word;
}

} // namespace

// Lets a text through only if it passes three tests: its first word, SQLite's own verdict that it
// reads, and nothing following the statement. The statement is compiled for this but not run;
// openRecordset() does the real work afterwards.
Expected<Recordset> Database::openSelection(std::string_view sql) {
    if (!m_connection)
        return jetError(kJetObjectClosed, "The database is closed.");
    if (auto s = m_connection->checkOpen(); !s)
        return s.error();
    const std::string word = firstWord(sql);
    // The word test is needed beside the read-only test, since SQLite also calls statements such
    // as BEGIN and COMMIT read-only. The read-only test is needed for "with", which can also
    // introduce a DELETE or an UPDATE.
    if (word != "select" && word != "with")
        return jetError(kJetInvalidOperation,
                        "Only a selection (SELECT) can be run here; the statement starts with '" +
                            word + "'.");
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // The length is passed because a string_view need not end in NUL. `tail` then points into the
    // same buffer, just after the first statement.
    const int rc = sqlite3_prepare_v2(m_connection->handle(), sql.data(),
                                      static_cast<int>(sql.size()), &raw, &tail);
    const bool reads = rc == SQLITE_OK && raw != nullptr && sqlite3_stmt_readonly(raw) != 0;
    // Finalized before any of the returns below, so none of them leaks it; a null statement is
    // allowed here.
    sqlite3_finalize(raw);
    if (rc != SQLITE_OK)
        return m_connection->error(rc, "checking a selection");
    if (!reads)
        return jetError(kJetInvalidOperation, "A selection may only read; this statement writes.");
    // Blanks and further semicolons may follow. "SELECT 1; ;" passes, while "SELECT 1; DELETE FROM
    // t" stops at the D. A comment after the semicolon is refused as well.
    for (const char* p = tail; p != nullptr && p < sql.data() + sql.size(); ++p)
        if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p)))
            return jetError(kJetInvalidOperation,
                            "A selection is one statement; text follows it after its end.");
    return openRecordset(sql, RecordsetType::Snapshot);
}

Expected<std::int64_t> Database::execute(std::string_view sql, std::span<const Value> params) {
    if (!m_connection)
        return jetError(kJetObjectClosed, "The database is closed.");
    auto stmt = m_connection->prepare(sql, "executing a statement");
    if (!stmt)
        return stmt.error();
    if (auto s = m_connection->bind(stmt->get(), params); !s)
        return s.error();
    if (auto s = m_connection->run(stmt->get(), "executing a statement", true); !s)
        return s.error();
    // SQLite counts only rows changed by INSERT, UPDATE or DELETE. After another statement, such
    // as CREATE TABLE, this is the count left from an earlier one, so the methods here that run
    // such statements look only at success or failure.
    return static_cast<std::int64_t>(sqlite3_changes64(m_connection->handle()));
}

// Reads the whole result into memory, so it suits small results; openRecordset() hands out the
// rows one at a time.
Expected<std::vector<std::vector<Value>>> Database::query(std::string_view sql,
                                                          std::span<const Value> params) {
    auto rs = openRecordset(sql, RecordsetType::Snapshot, params);
    if (!rs)
        return rs.error();
    std::vector<std::vector<Value>> rows;
    for (; !rs->eof(); (void)rs->moveNext()) {
        std::vector<Value> row;
        for (int f = 0; f < rs->fieldCount(); ++f) {
            auto v = rs->value(f);
            // One unreadable value fails the whole query, and the rows gathered so far are
            // dropped.
            if (!v)
                return v.error();
            row.push_back(std::move(*v));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Expected<Recordset> Database::openRecordset(std::string_view tableOrSql, RecordsetType type,
                                            std::span<const Value> params) {
    if (!m_connection)
        return jetError(kJetObjectClosed, "The database is closed.");
    return internal::openRecordset(m_connection, tableOrSql, type, params);
}

Expected<std::vector<std::string>> Database::tableNames() const {
    if (!m_connection)
        return jetError(kJetObjectClosed, "The database is closed.");
    return m_connection->tableNames();
}

// An error while listing the tables is passed on as an error, so false means that the list was
// read and the name is not in it.
Expected<bool> Database::hasTable(std::string_view table) const {
    auto names = tableNames();
    if (!names)
        return names.error();
    for (const auto& n : *names) {
        if (internal::equalNoCase(n, internal::stripBrackets(table)))
            return true;
    }
    return false;
}

Expected<std::vector<FieldInfo>> Database::fields(std::string_view table) const {
    if (!m_connection)
        return jetError(kJetObjectClosed, "The database is closed.");
    auto info = m_connection->tableInfo(internal::stripBrackets(table));
    if (!info)
        return info.error();
    // Converts each column entry to a FieldInfo, so callers get a list of their own in that type.
    return std::vector<FieldInfo>(info->columns.begin(), info->columns.end());
}

namespace {

// One column of a CREATE TABLE or ADD COLUMN statement: quoted name, declared type, then NOT NULL
// if required. Names cannot be bound as parameters, so they are checked and quoted before they
// enter the SQL text.
Expected<std::string> fieldDefinition(const FieldInfo& field) {
    if (auto s = internal::checkName(field.name, "field"); !s)
        return s.error();
    // Null is the type of a missing value, not one a column can be declared with.
    if (field.type == ValueType::Null)
        return jetError(kJetInvalidOperation, "The field '" + field.name + "' has no type.");
    std::string def = quoteIdentifier(field.name) + " " + internal::declarationOf(field);
    if (field.required)
        def += " NOT NULL";
    return def;
}

} // namespace

Status Database::createTable(const TableDef& table) {
    if (auto s = internal::checkName(table.name, "table"); !s)
        return s;
    if (table.fields.empty())
        return jetError(kJetInvalidOperation, "The table '" + table.name + "' has no fields.");
    std::string sql = "CREATE TABLE " + quoteIdentifier(table.name) + " (";
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        auto def = fieldDefinition(table.fields[i]);
        if (!def)
            return def.error();
        // The separator goes before each entry but the first, so the list has no trailing comma
        // whatever its length.
        sql += (i ? ", " : "") + *def;
    }
    // The key is a clause of its own, so it can span several fields. For fields a and b with key
    // a, the text in brackets is the two definitions followed by PRIMARY KEY and a. An empty key
    // leaves the clause out.
    if (!table.primaryKey.empty()) {
        sql += ", PRIMARY KEY (";
        for (std::size_t i = 0; i < table.primaryKey.size(); ++i) {
            if (auto s = internal::checkName(table.primaryKey[i], "field"); !s)
                return s;
            sql += (i ? ", " : "") + quoteIdentifier(table.primaryKey[i]);
        }
        sql += ")";
    }
    sql += ")";
    // execute() reports a missing or closed connection, so this method needs no test of its own.
    auto r = execute(sql);
    return r ? Status::success() : Status(r.error());
}

Status Database::createField(std::string_view table, const FieldInfo& field) {
    if (!m_connection)
        return jetError(kJetObjectClosed, "The database is closed.");
    // Gives an error for a table that cannot be looked up, and supplies the name used in the ALTER
    // statement below in place of the caller's spelling.
    auto info = m_connection->tableInfo(internal::stripBrackets(table));
    if (!info)
        return info.error();
    // Refused whether or not the table has rows at the moment.
    if (field.required)
        return jetError(kJetInvalidOperation, "The new field '" + field.name +
                                                  "' cannot be required: existing rows have no "
                                                  "value for it.");
    auto def = fieldDefinition(field);
    if (!def)
        return def.error();
    auto r = execute("ALTER TABLE " + quoteIdentifier(info->name) + " ADD COLUMN " + *def);
    return r ? Status::success() : Status(r.error());
}

Status Database::beginTransaction() {
    // IMMEDIATE takes the write lock now, so a conflict with another writer shows here and not at
    // the first change in the middle of the work. A second call inside a transaction fails, as
    // SQLite does not nest them.
    auto r = execute("BEGIN IMMEDIATE");
    return r ? Status::success() : Status(r.error());
}
Status Database::commitTransaction() {
    // When a lock makes COMMIT fail as busy, the transaction stays open; the caller can try again
    // or roll back.
    auto r = execute("COMMIT");
    return r ? Status::success() : Status(r.error());
}
bool Database::beginReadPass() {
    // False both without a connection and when the connection declines.
    return m_connection && m_connection->askReadPass();
}
Status Database::endReadPass() {
    if (!m_connection)
        return jetError(kJetObjectClosed, "The database is closed.");
    return m_connection->endReadPass();
}
Status Database::rollbackTransaction() {
    // Fails when no transaction is open, for example after SQLite has already rolled back by
    // itself on a serious error.
    auto r = execute("ROLLBACK");
    return r ? Status::success() : Status(r.error());
}

namespace {

// In rollback-journal mode the file holds the whole database while a read transaction holds
// it, since no writer may commit meanwhile: its pages are then copied in large reads through
// SQLite's own handle of the file (a handle of our own, once closed, would drop the process's
// locks on it). In WAL mode committed pages may still wait in the log, and a connection inside a
// transaction may have written pages it has not committed: the backup interface copies those.
// Nothing when the fast copy does not apply; the copy's failure otherwise.
std::optional<Status> copyFileUnderReadLock(Connection& connection, const fs::path& temporary) {
    sqlite3* db = connection.handle();
    // Autocommit is off while a transaction is open. The empty result sends backupTo() to
    // backupPages().
    if (sqlite3_get_autocommit(db) == 0)
        return std::nullopt;
    // A plain BEGIN takes no lock yet; the first read of the file does, and the transaction then
    // holds it until end().
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return Status(connection.error(rc, "starting to copy"));
    // Nothing was written, so COMMIT merely releases the read lock. Every return after this point
    // must call end() first, or the connection stays inside the transaction.
    auto end = [&] { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); };
    // Runs a statement that yields one value, also as text if asked; -1 means no row came back.
    // The result of the step stays in the outer rc for the error report further down.
    auto number = [&](const char* sql, std::string* text) -> std::int64_t {
        sqlite3_stmt* stmt = nullptr;
        std::int64_t value = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
            if (text != nullptr) {
                const auto* chars = sqlite3_column_text(stmt, 0);
                *text = chars != nullptr ? reinterpret_cast<const char*>(chars) : "";
            }
        }
        sqlite3_finalize(stmt);
        return value;
    };
    std::string mode;
    (void)number("PRAGMA main.journal_mode", &mode);
    // A database held only in memory also reports "memory" and has no file to read. The
    // transaction ends before returning so that backupPages() does not start inside it.
    if (mode == "wal" || mode == "memory") {
        end();
        return std::nullopt;
    }
    // Reading the page count takes the file's shared lock, waiting for a writer as a statement
    // would.
    const std::int64_t pages = number("PRAGMA main.page_count", nullptr);
    const std::int64_t pageSize = number("PRAGMA main.page_size", nullptr);
    sqlite3_file* file = nullptr;
    if (pages < 0 || pageSize <= 0 ||
        sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr) {
        // SQLITE_ROW here means that the queries worked and only the file handle was missing. It
        // is no error code, so a general one replaces it. The Error is made before end(), whose
        // COMMIT would overwrite the handle's last error.
        Error e =
            connection.error(rc == SQLITE_ROW ? SQLITE_ERROR : rc, "reading the database to copy");
        end();
        return Status(e);
    }
    // There is no O_CREAT, because temporaryBeside() has already created the file with its mode.
    const int out = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (out < 0) {
        end();
        return Status(jetError(kJetIoError, "Cannot write '" + temporary.string() +
                                                "': " + std::strerror(errno) + "."));
    }
    constexpr std::int64_t kChunk = 1 << 20;
    std::vector<char> buffer(static_cast<std::size_t>(kChunk));
    const std::int64_t size = pages * pageSize;
    bool copied = true;
    // With 300 pages of 4096 bytes the size is 1,228,800: the first pass copies 1,048,576 bytes
    // and the second the remaining 180,224. A failed read or a short write ends the loop.
    for (std::int64_t at = 0; at < size && copied; at += kChunk) {
        const int n = static_cast<int>(std::min(kChunk, size - at));
        copied = file->pMethods->xRead(file, buffer.data(), n, at) == SQLITE_OK &&
                 ::write(out, buffer.data(), static_cast<std::size_t>(n)) == n;
    }
    // Saved at once, because close() and the COMMIT in end() may change errno.
    const int writeError = errno;
    // close() stands first so that it runs even after a failed copy; it can also report a write
    // error that came late.
    copied = ::close(out) == 0 && copied;
    end();
    if (!copied)
        return Status(jetError(kJetIoError, "Cannot copy to '" + temporary.string() +
                                                "': " + std::strerror(writeError) + "."));
    return Status::success();
}

} // namespace

// Copies into a temporary file beside the target, flushes it if asked, then moves it into place.
// Each failure removes the temporary file, and the target is not touched before the last step.
Status Database::backupTo(const fs::path& target, ReplaceExisting replace, FlushToDisk flush) {
    if (!isOpen())
        return jetError(kJetObjectClosed, "The database is closed.");
    if (auto s = checkTarget(target, replace); !s)
        return s;
    auto temporary = temporaryBeside(target);
    if (!temporary)
        return temporary.error();
    auto cleanUp = [&] {
        std::error_code ec;
        fs::remove(*temporary, ec);
    };
    // An empty optional means that the fast copy does not apply, and only then does backupPages()
    // run. A fast copy that was tried and failed ends the backup without a second attempt.
    if (auto fast = copyFileUnderReadLock(*m_connection, *temporary)) {
        if (!*fast) {
            cleanUp();
            return *fast;
        }
    } else if (auto s = backupPages(*temporary, target); !s) {
        cleanUp();
        return s;
    }
    // Flushing comes before the move, so that the final name does not lead to content that a power
    // failure could still lose.
    if (flush == FlushToDisk::Yes) {
        if (auto s = flushFile(*temporary); !s) {
            cleanUp();
            return s;
        }
    }
    if (auto s = moveIntoPlace(*temporary, target, replace); !s) {
        cleanUp();
        return s;
    }
    return Status::success();
}

// Copies through SQLite's backup interface, which also sees pages still in the WAL. All writing
// goes to `temporary`; `target` only names the copy in messages.
Status Database::backupPages(const fs::path& temporary, const fs::path& target) {
    sqlite3* destination = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &destination,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection copy(destination, target.filename().string(), false);
    if (rc != SQLITE_OK) {
        Error e = copy.error(rc, "creating the copy");
        copy.close();
        return e;
    }
    // The copy is a temporary file until it is whole: it needs no journal and no flush of each
    // write.
    sqlite3_exec(destination, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr,
                 nullptr, nullptr);
    sqlite3_backup* backup =
        sqlite3_backup_init(destination, "main", m_connection->handle(), "main");
    if (!backup) {
        // SQLite records a failed start on the destination handle, so the code is read from there
        // and not from the source.
        Error e = copy.error(sqlite3_errcode(destination), "starting the copy");
        copy.close();
        return e;
    }
    // All pages in one step gives a copy of one moment; a writer holding the file makes the
    // step busy, and we wait as a statement would.
    constexpr int kWaitStepMs = 20;
    int waited = 0;
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        // Only the sleeps are counted: at 20 ms each, the loop gives up after 250 of them. A value
        // set with setBusyTimeout() does not change this limit.
        if (waited >= kDefaultBusyTimeoutMs)
            break;
        sqlite3_sleep(kWaitStepMs);
        waited += kWaitStepMs;
    }
    // The backup must be finished before its destination is closed. rc keeps the result of the
    // last step for the test below.
    sqlite3_backup_finish(backup);
    // A step over all pages ends in SQLITE_DONE when the copy is complete, so anything else, the
    // last busy result included, is a failure.
    if (rc != SQLITE_DONE) {
        Error e = m_connection->error(rc, "copying to '" + target.string() + "'");
        copy.close();
        return e;
    }
    copy.close();
    return Status::success();
}

// Overwrites the content of the open database with that of `source`; the connection and its path
// stay the same.
Status Database::restoreFrom(const fs::path& source) {
    if (!isOpen())
        return jetError(kJetObjectClosed, "The database is closed.");
    if (isReadOnly())
        return jetError(kJetPermissionDenied,
                        "Permission denied: '" + m_path.string() + "' is open read-only.");
    if (auto s = checkDatabaseFile(source, OpenMode::ReadOnly); !s)
        return s;
    sqlite3* from = nullptr;
    int rc = sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
    Connection original(from, source.filename().string(), true);
    if (rc != SQLITE_OK) {
        Error e = original.error(rc, "opening the copy to restore");
        original.close();
        return e;
    }
    sqlite3_busy_timeout(from, kDefaultBusyTimeoutMs);
    // Here our own handle is the destination, so errors are read from it. This is the reverse of
    // backupPages(), where it is the source.
    sqlite3_backup* backup = sqlite3_backup_init(m_connection->handle(), "main", from, "main");
    if (!backup) {
        Error e = m_connection->error(sqlite3_errcode(m_connection->handle()),
                                      "starting to restore '" + source.string() + "'", true);
        original.close();
        return e;
    }
    // All pages in one step, so that other connections see the old or the new content; a
    // connection holding a lock makes the step wait as long as this connection's busy time-out.
    rc = sqlite3_backup_step(backup, -1);
    // Finishing a backup that did not complete rolls back what was written, so the old content
    // remains. It also has to come before the source is closed.
    sqlite3_backup_finish(backup);
    original.close();
    if (rc != SQLITE_DONE)
        return m_connection->error(rc, "restoring '" + source.string() + "'", true);
    // The restored content may have other tables and fields, so what the connection has remembered
    // about the old ones must not be used any more.
    m_connection->forgetSchema();
    return Status::success();
}

} // namespace platform
