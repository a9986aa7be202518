// SQLite statements, names and error numbers for the database layer.
#include <platform/database/connection_p.h>

#include <platform/database/connection_pool_p.h>
#include <platform/database/jet_errors.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <iterator>
#include <string>

namespace platform::internal {

namespace {

// The device and inode of the file at `path`, if it is one.
std::optional<std::pair<std::uint64_t, std::uint64_t>> fileAt(const std::filesystem::path& path) {
    const std::optional<FileIdentity> identity = identityOf(path);
    if (!identity)
        return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>(identity->device, identity->inode);
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// The name after "no such table: " and similar phrases of SQLite's messages.
std::string nameAfter(std::string_view message, std::string_view phrase) {
    auto pos = message.find(phrase);
    if (pos == std::string_view::npos)
        return {};
    std::string name(message.substr(pos + phrase.size()));
    if (auto dot = name.rfind("main.", 0); dot == 0)
        name.erase(0, 5);
    return name;
}

} // namespace

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // ASCII letters only, whatever the locale: the other bytes of UTF-8 names compare as they
    // are, as SQLite's NOCASE compares them.
    const auto fold = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

std::string quoteIdentifier(std::string_view name) {
    std::string r = "\"";
    for (char c : name) {
        if (c == '"')
            r += '"';
        r += c;
    }
    r += '"';
    return r;
}

Status checkName(std::string_view name, std::string_view what) {
    if (name.empty() || name.size() > 64)
        return jetError(kJetItemNotFound, "Invalid " + std::string(what) + " name '" +
                                              std::string(name) + "': 1 to 64 characters.");
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return jetError(kJetItemNotFound, "Invalid " + std::string(what) +
                                                  " name: it contains a control character.");
    }
    return Status::success();
}

std::string declarationOf(const FieldInfo& field) {
    switch (field.type) {
    case ValueType::YesNo:
        return "YESNO";
    case ValueType::Long:
        return "INTEGER";
    case ValueType::Double:
        return "DOUBLE";
    case ValueType::Date:
        return "DATETIME";
    case ValueType::Binary:
        return "LONGBINARY";
    case ValueType::Text:
        return field.size > 0 ? "VARCHAR(" + std::to_string(field.size) + ") COLLATE NOCASE"
                              : "TEXT COLLATE NOCASE";
    case ValueType::Null:
        return "";
    }
    return "";
}

ValueType typeFromDeclaration(std::string_view declaration, int* size) {
    std::string d = lower(declaration);
    if (size) {
        *size = 0;
        auto open = d.find('(');
        if (open != std::string::npos) {
            int n = 0;
            auto [end, ec] = std::from_chars(d.data() + open + 1, d.data() + d.size(), n);
            if (ec == std::errc() && end < d.data() + d.size() && *end == ')' && n > 0)
                *size = n;
        }
    }
    // Order matters: "longtext" is text and "longbinary" binary, not long.
    if (contains(d, "yesno") || contains(d, "bool") || d.rfind("bit", 0) == 0 ||
        contains(d, "logical"))
        return ValueType::YesNo;
    if (contains(d, "date") || contains(d, "time"))
        return ValueType::Date;
    if (contains(d, "binary") || contains(d, "blob") || contains(d, "image") || contains(d, "ole"))
        return ValueType::Binary;
    if (contains(d, "char") || contains(d, "text") || contains(d, "memo") || contains(d, "clob") ||
        contains(d, "string"))
        return ValueType::Text;
    if (contains(d, "int") || contains(d, "long") || contains(d, "counter") ||
        contains(d, "short") || contains(d, "byte"))
        return ValueType::Long;
    if (contains(d, "real") || contains(d, "floa") || contains(d, "doub") ||
        contains(d, "single") || contains(d, "numeric") || contains(d, "decimal") ||
        contains(d, "currency"))
        return ValueType::Double;
    if (size)
        *size = 0;
    return ValueType::Null;
}

int TableInfo::findColumn(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (equalNoCase(columns[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

void StatementDeleter::operator()(sqlite3_stmt* s) const {
    if (s == nullptr)
        return;
    if (const auto kept = shelf.lock()) {
        sqlite3_reset(s);
        if (sqlite3_bind_parameter_count(s) > 0)
            sqlite3_clear_bindings(s);
        if (kept->put(s))
            return;
    }
    sqlite3_finalize(s);
}

sqlite3_stmt* StatementShelf::take(std::string_view sql) {
    std::lock_guard guard(m_lock);
    // Newest first: a statement run again and again (a transaction's BEGIN and COMMIT) was
    // given back last.
    for (auto it = m_idle.rbegin(); it != m_idle.rend(); ++it)
        if (const char* text = sqlite3_sql(*it); text != nullptr && sql == text) {
            sqlite3_stmt* found = *it;
            m_idle.erase(std::next(it).base());
            return found;
        }
    return nullptr;
}

bool StatementShelf::put(sqlite3_stmt* statement) {
    sqlite3_stmt* dropped = nullptr;
    {
        std::lock_guard guard(m_lock);
        if (m_closed)
            return false;
        if (m_idle.size() >= kKept) {
            dropped = m_idle.front();
            m_idle.erase(m_idle.begin());
        }
        m_idle.push_back(statement);
    }
    sqlite3_finalize(dropped);
    return true;
}

std::size_t StatementShelf::size() const {
    std::lock_guard guard(m_lock);
    return m_idle.size();
}

void StatementShelf::close() {
    std::vector<sqlite3_stmt*> idle;
    {
        std::lock_guard guard(m_lock);
        m_closed = true;
        idle.swap(m_idle);
    }
    for (sqlite3_stmt* s : idle)
        sqlite3_finalize(s);
}

Connection::Connection(sqlite3* db, std::filesystem::path file, bool readOnly, bool poolable,
                       std::unique_ptr<SchemaCache> schema, std::shared_ptr<StatementShelf> shelf)
    : m_db(db), m_file(std::move(file)), m_fileName(m_file.filename().string()),
      m_readOnly(readOnly), m_poolable(poolable),
      m_schema(schema ? std::move(schema) : std::make_unique<SchemaCache>()),
      m_shelf(shelf ? std::move(shelf) : std::make_shared<StatementShelf>()) {
    m_openedFile = fileAt(m_file);
}

void Connection::close() {
    if (!m_db)
        return;
    // A kept handle must not call back into this connection.
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    // A handle whose only statements are the shelved idle ones and that has no transaction
    // open is as good as a new one for the next open of its file. close_v2 waits for
    // statements that recordsets still hold before it frees the handle.
    std::size_t statements = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(m_db, nullptr); s != nullptr;
         s = sqlite3_next_stmt(m_db, s))
        ++statements;
    const bool sameFile = m_openedFile && fileAt(m_file) == m_openedFile;
    if (m_poolable && sameFile && statements == m_shelf->size() &&
        sqlite3_get_autocommit(m_db) != 0) {
        ConnectionPool::instance().keep(m_file, m_readOnly,
                                        {m_db, std::move(m_schema), std::move(m_shelf)});
    } else {
        m_shelf->close();
        sqlite3_close_v2(m_db);
    }
    m_db = nullptr;
    m_passAsked = false;
    m_schema.reset();
    m_shelf.reset();
}

namespace {

std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How many virtual-machine steps SQLite runs between two looks at the clock.
constexpr int kProgressSteps = 1000;

} // namespace

void Connection::setQueryTimeout(int milliseconds) {
    m_queryTimeoutMs = std::max(milliseconds, 0);
    if (m_db)
        sqlite3_progress_handler(m_db, m_queryTimeoutMs > 0 ? kProgressSteps : 0,
                                 m_queryTimeoutMs > 0 ? &Connection::onProgress : nullptr, this);
}

int Connection::onProgress(void* connection) {
    auto* self = static_cast<Connection*>(connection);
    if (steadyMilliseconds() - self->m_statementStartMs <= self->m_queryTimeoutMs)
        return 0;
    self->m_timedOut = true;
    return 1;
}

Status Connection::checkOpen() const {
    if (!m_db)
        return jetError(kJetObjectClosed, "The database '" + m_fileName + "' is closed.");
    return Status::success();
}

Error Connection::error(int rc, std::string_view context, bool writing) const {
    std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    std::string where = std::string(context) + " in '" + m_fileName + "'";
    if ((rc & 0xff) == SQLITE_INTERRUPT && m_timedOut)
        return jetError(kJetQueryTimeout, "Query timeout expired after " +
                                              std::to_string(m_queryTimeoutMs) + " ms (" + where +
                                              ").");
    switch (rc & 0xff) {
    case SQLITE_ERROR:
        if (auto table = nameAfter(message, "no such table: "); !table.empty())
            return jetError(kJetNoSuchTable,
                            "Cannot find the table or query '" + table + "' (" + where + ").");
        if (auto column = nameAfter(message, "no such column: "); !column.empty())
            return jetError(kJetItemNotFound,
                            "Field '" + column + "' not found in this collection (" + where + ").");
        if (contains(message, "syntax error") || contains(message, "incomplete input"))
            return jetError(kJetSyntaxError, "Syntax error: " + message + " (" + where + ").");
        return jetError(kJetGeneric, message + " (" + where + ").");
    case SQLITE_BUSY:
        if (writing)
            return jetError(kJetCouldNotUpdateLocked,
                            "Could not update; '" + m_fileName +
                                "' is currently locked by another user or process (" +
                                std::string(context) + ").");
        return jetError(kJetDatabaseLocked, "The database '" + m_fileName +
                                                "' is locked by another user or process (" +
                                                std::string(context) + ").");
    case SQLITE_LOCKED:
        return jetError(kJetTableLocked,
                        "A table is in use by an open statement (" + where + "): " + message);
    case SQLITE_READONLY:
        return jetError(kJetReadOnly,
                        "Cannot update: the database '" + m_fileName + "' is read-only.");
    case SQLITE_CONSTRAINT:
        switch (rc) {
        case SQLITE_CONSTRAINT_NOTNULL:
            return jetError(kJetFieldRequired,
                            "A required field has no value: " + message + " (" + where + ").");
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return jetError(kJetRelatedRecordRequired,
                            "A related record is required or still refers to this one (" + where +
                                ").");
        case SQLITE_CONSTRAINT_CHECK:
            return jetError(kJetValidationRule, message + " (" + where + ").");
        default:
            return jetError(kJetDuplicateKey, "Duplicate value in an index or primary key: " +
                                                  message + " (" + where + ").");
        }
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return jetError(kJetNotADatabase, "Unrecognized database format '" + m_fileName + "'.");
    case SQLITE_CANTOPEN:
        return jetError(kJetFileNotFound, "Could not open file '" + m_fileName + "'.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return jetError(kJetPermissionDenied, "Permission denied: '" + m_fileName + "'.");
    case SQLITE_NOMEM:
        return jetError(kJetOutOfMemory, "Out of memory (" + where + ").");
    case SQLITE_TOOBIG:
        return jetError(kJetFieldTooSmall, "A value is too large (" + where + ").");
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return jetError(kJetIoError, "Disk error: " + message + " (" + where + ").");
    default:
        return jetError(kJetGeneric, message + " (" + where + ").");
    }
}

bool Connection::askReadPass() {
    if (!m_db || m_passAsked || sqlite3_get_autocommit(m_db) == 0)
        return false;
    m_passAsked = true;
    return true;
}

Status Connection::sendAskedBegin() const {
    m_passAsked = false;
    auto stmt = prepare("BEGIN", "beginning a read pass");
    if (!stmt)
        return stmt.error();
    return run(stmt->get(), "beginning a read pass", false);
}

Status Connection::endReadPass() {
    if (m_passAsked) {
        m_passAsked = false;
        return Status::success();
    }
    auto stmt = prepare("COMMIT", "ending a read pass");
    if (!stmt)
        return stmt.error();
    return run(stmt->get(), "ending a read pass", false);
}

Expected<Statement> Connection::prepare(std::string_view sql, std::string_view context) const {
    if (auto s = checkOpen(); !s)
        return s.error();
    if (auto s = beginAskedPass(); !s)
        return s.error();
    m_statementStartMs = steadyMilliseconds();
    m_timedOut = false;
    if (sqlite3_stmt* kept = m_shelf ? m_shelf->take(sql) : nullptr)
        return Statement(kept, StatementDeleter{m_shelf});
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    Statement stmt(raw, StatementDeleter{m_shelf});
    if (rc != SQLITE_OK)
        return error(rc, context);
    if (!stmt)
        return jetError(kJetSyntaxError, "Empty statement (" + std::string(context) + ").");
    for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
        if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p)))
            return jetError(kJetSyntaxError, "Characters found after the end of the statement (" +
                                                 std::string(context) + ").");
    }
    return stmt;
}

Status Connection::bind(sqlite3_stmt* stmt, std::span<const Value> params) const {
    int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        return jetError(kJetSyntaxError, "The statement has " + std::to_string(expected) +
                                             " parameters, " + std::to_string(params.size()) +
                                             " values were given.");
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case ValueType::Null:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case ValueType::YesNo:
            rc = sqlite3_bind_int(stmt, i + 1, v.rawInteger() != 0 ? -1 : 0);
            break;
        case ValueType::Long:
            rc = sqlite3_bind_int64(stmt, i + 1, v.rawInteger());
            break;
        case ValueType::Double:
        case ValueType::Date:
            rc = sqlite3_bind_double(stmt, i + 1, v.rawReal());
            break;
        case ValueType::Text:
            rc = sqlite3_bind_text64(stmt, i + 1, v.rawText().data(), v.rawText().size(),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case ValueType::Binary:
            rc = sqlite3_bind_blob64(stmt, i + 1, v.rawBinary().data(), v.rawBinary().size(),
                                     SQLITE_TRANSIENT);
            break;
        }
        if (rc != SQLITE_OK)
            return error(rc, "binding parameter " + std::to_string(i + 1));
    }
    return Status::success();
}

Status Connection::run(sqlite3_stmt* stmt, std::string_view context, bool writing) const {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return error(rc, context, writing);
    return Status::success();
}

Expected<std::vector<std::string>> Connection::tableNames() const {
    auto stmt = prepare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                        "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                        "listing tables");
    if (!stmt)
        return stmt.error();
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 0)));
    if (rc != SQLITE_DONE)
        return error(rc, "listing tables");
    return names;
}

Expected<std::int64_t> Connection::schemaVersion() const {
    auto stmt = prepare("PRAGMA schema_version", "reading the schema version");
    if (!stmt)
        return stmt.error();
    const int rc = sqlite3_step(stmt->get());
    if (rc != SQLITE_ROW)
        return error(rc, "reading the schema version");
    return static_cast<std::int64_t>(sqlite3_column_int64(stmt->get(), 0));
}

Expected<TableInfo> Connection::tableInfo(std::string_view table) const {
    if (auto s = checkName(table, "table"); !s)
        return s.error();
    const auto version = schemaVersion();
    if (!version)
        return version.error();
    SchemaCache* cache = m_schema.get();
    if (cache == nullptr)
        return readTableInfo(table);
    const std::string key = lower(table);
    {
        std::lock_guard guard(cache->lock);
        if (cache->version != *version) {
            cache->tables.clear();
            cache->version = *version;
        }
        if (const auto it = cache->tables.find(key); it != cache->tables.end())
            return it->second;
    }
    auto info = readTableInfo(table);
    if (!info)
        return info;
    std::lock_guard guard(cache->lock);
    if (cache->version == *version)
        cache->tables.emplace(key, *info);
    return info;
}

Expected<TableInfo> Connection::readTableInfo(std::string_view table) const {
    auto names = tableNames();
    if (!names)
        return names.error();
    TableInfo info;
    for (const auto& n : *names) {
        if (equalNoCase(n, table))
            info.name = n;
    }
    if (info.name.empty())
        return jetError(kJetNoSuchTable, "Cannot find the table or query '" + std::string(table) +
                                             "' in '" + m_fileName + "'.");
    auto stmt = prepare("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)",
                        "reading the fields of " + info.name);
    if (!stmt)
        return stmt.error();
    Value name(info.name);
    if (auto s = bind(stmt->get(), std::span(&name, 1)); !s)
        return s.error();
    int rc;
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = reinterpret_cast<const char*>(sqlite3_column_text(stmt->get(), 0));
        const unsigned char* decl = sqlite3_column_text(stmt->get(), 1);
        c.type = typeFromDeclaration(decl ? reinterpret_cast<const char*>(decl) : "", &c.size);
        c.required = sqlite3_column_int(stmt->get(), 2) != 0;
        c.primaryKeyOrder = sqlite3_column_int(stmt->get(), 3);
        info.columns.push_back(std::move(c));
    }
    if (rc != SQLITE_DONE)
        return error(rc, "reading the fields of " + info.name);
    return info;
}

Value readColumn(sqlite3_stmt* stmt, int column, ValueType fieldType) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return Value();
    case SQLITE_INTEGER: {
        std::int64_t v = sqlite3_column_int64(stmt, column);
        if (fieldType == ValueType::YesNo)
            return Value::yesNo(v != 0);
        if (fieldType == ValueType::Date || fieldType == ValueType::Double)
            return fieldType == ValueType::Date ? Value::date(static_cast<double>(v))
                                                : Value(static_cast<double>(v));
        return Value::fromInteger(v);
    }
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(stmt, column);
        if (fieldType == ValueType::Date)
            return Value::date(v);
        if (fieldType == ValueType::YesNo)
            return Value::yesNo(v != 0.0);
        return Value(v);
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        int n = sqlite3_column_bytes(stmt, column);
        return Value(std::vector<std::uint8_t>(p, p + n));
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        int n = sqlite3_column_bytes(stmt, column);
        return Value(std::string(p, static_cast<std::size_t>(n)));
    }
    }
}

} // namespace platform::internal
