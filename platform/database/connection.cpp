// SQLite statements, names and error numbers for the database layer.
#include <platform/database/connection_p.h>

#include <platform/database/jet_errors.h>

#include <cctype>
#include <charconv>
#include <string>

namespace platform::internal {

namespace {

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
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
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

void Connection::close() {
    if (m_db) {
        // close_v2 waits for statements that recordsets still hold before it frees the handle.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

Status Connection::checkOpen() const {
    if (!m_db)
        return jetError(kJetObjectClosed, "The database '" + m_fileName + "' is closed.");
    return Status::success();
}

Error Connection::error(int rc, std::string_view context, bool writing) const {
    std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    std::string where = std::string(context) + " in '" + m_fileName + "'";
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

Expected<Statement> Connection::prepare(std::string_view sql, std::string_view context) const {
    if (auto s = checkOpen(); !s)
        return s.error();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    Statement stmt(raw);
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

Expected<TableInfo> Connection::tableInfo(std::string_view table) const {
    if (auto s = checkName(table, "table"); !s)
        return s.error();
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
