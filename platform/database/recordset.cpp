// Recordsets: keyed by rowid (table and updatable dynaset) or copied (snapshot).
#include <platform/database/recordset.h>

#include <platform/database/connection_p.h>
#include <platform/database/criteria_p.h>
#include <platform/database/jet_errors.h>
#include <platform/database/recordset_p.h>
#include <platform/database/row_cache.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace platform::internal {

// Invariants:
//  1. keyed == (keys are rowids of `table`); otherwise `rows` holds copied values.
//  2. -1 <= pos <= size(); a current record exists when 0 <= pos < size() and not
//     currentDeleted.
//  3. currentDeleted means the record at `pos` was deleted: `pos` names the record after it.
//  4. mode != None only on an updatable recordset; `pending` has one slot per field.
struct RecordsetImpl {
    // Shared with the Database that opened the recordset: the connection object lives on while a
    // recordset still refers to it, which lets checkUsable ask whether it is open.
    std::shared_ptr<Connection> conn;
    RecordsetType type = RecordsetType::Snapshot;
    // Set once while opening, and true only together with `keyed`. That is why edit, update and
    // deleteRecord index `keys` without testing `keyed` again.
    bool updatable = false;
    bool keyed = false;

    // names, types and sizes run in parallel, one entry per field, and a field index is valid in
    // all three. A size of 0 means no length limit.
    std::vector<std::string> names;
    std::vector<ValueType> types;
    std::vector<int> sizes;

    // Keyed recordsets.
    TableInfo table;
    // For a table with the columns Id, Name, Power and the query SELECT Power, Name this holds 2,
    // 1. Writes take the column name through it, because `names` may hold an alias from the query.
    std::vector<int> baseColumn; // field -> column of `table`
    // One rowid per record, in the order in which the recordset is walked; `pos` is an index into
    // it. Records that other connections add later are not in it until loadKeys runs again or seek
    // meets one.
    std::vector<std::int64_t> keys;
    Statement fetch;      // one record by rowid
    Statement fetchBatch; // up to kBatchRows records by rowid, each row led by its rowid
    // Mutable because reading a field is const for the caller but may fill the cache.
    mutable RowCache cache;
    // Columns of the index chosen with setIndex, in key order; empty until then, which is how seek
    // knows that no index is set.
    std::vector<int> indexColumns;

    // Snapshots.
    std::vector<std::vector<Value>> rows;

    std::int64_t pos = -1;
    bool currentDeleted = false;
    // Written by the find members and by seek only; plain moves leave the last answer standing.
    bool noMatch = false;

    EditMode mode = EditMode::None;
    // An empty slot means that the field was not set since addNew or edit, which differs from a
    // slot holding Null: update leaves the first out of its SQL and writes the second.
    std::vector<std::optional<Value>> pending;
    // Rowid of the record under edit, taken when edit() starts; it goes into the WHERE clause of
    // the UPDATE.
    std::int64_t editKey = -1;
    std::optional<std::int64_t> lastModified;

    bool closed = false;

    std::int64_t size() const {
        return keyed ? static_cast<std::int64_t>(keys.size())
                     : static_cast<std::int64_t>(rows.size());
    }
    bool hasCurrent() const { return pos >= 0 && pos < size() && !currentDeleted; }

    // Run first by the members that move, read or write. A snapshot answers from its own copied
    // rows, so only a keyed or updatable recordset asks the connection.
    Status checkUsable() const {
        if (closed)
            return jetError(kJetObjectClosed, "The recordset is closed.");
        if (keyed || updatable)
            return conn->checkOpen();
        return Status::success();
    }

    // The pending values belong to the record at `pos`; moving away would leave them attached to
    // another one, so every move and search is refused until update or cancelUpdate.
    Status checkNoPendingEdit() const {
        if (mode != EditMode::None)
            return jetError(kJetInvalidOperation,
                            "Update or cancel the pending edit before moving to another record.");
        return Status::success();
    }

    // Two separate refusals with the same number 3027: the recordset is of a kind that cannot be
    // written, or the whole database was opened read-only. Callers run checkUsable first.
    Status checkUpdatable() const {
        if (!updatable)
            return jetError(kJetReadOnly, "Cannot update: the recordset is read-only.");
        if (conn->isReadOnly())
            return jetError(kJetReadOnly,
                            "Cannot update: the database '" + conn->fileName() + "' is read-only.");
        return Status::success();
    }

    Error noCurrentRecord() const {
        // Deleting the last record leaves `pos` equal to size(), hence `<=`: with one record, the
        // delete gives size 0 and pos 0, and the answer is still 3167 and not 3021.
        if (pos >= 0 && pos <= size() && currentDeleted)
            return jetError(kJetRecordDeleted, "Record is deleted.");
        return jetError(kJetNoCurrentRecord, "No current record.");
    }

    // Turns an index or a name into a field index. Names are compared without regard to case and
    // may be given in brackets; when a query yields the same name twice, the first field wins.
    Expected<int> fieldIndex(FieldRef field) const {
        if (field.isIndex()) {
            if (field.index() >= static_cast<int>(names.size()))
                return jetError(kJetItemNotFound, "Field " + std::to_string(field.index()) +
                                                      " not found: the recordset has " +
                                                      std::to_string(names.size()) + " fields.");
            return field.index();
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (equalNoCase(names[i], stripBrackets(field.name())))
                return static_cast<int>(i);
        }
        return jetError(kJetItemNotFound,
                        "Field '" + std::string(field.name()) + "' not found in this collection.");
    }

    // The values of record i; for a keyed recordset from the row cache, or read from the file
    // (with the records that a walk through the recordset reaches next).
    Expected<const std::vector<Value>*> rowAt(std::int64_t i) const {
        // The caller must pass a position from 0 to size() - 1; neither branch tests it.
        if (!keyed)
            return &rows[static_cast<std::size_t>(i)];
        if (auto s = conn->checkOpen(); !s)
            return s.error();
        // A read pass begins before the stamp is taken, so that the stamp sees its lock.
        if (auto s = conn->beginAskedPass(); !s)
            return s.error();
        // The cache is validated before the lookup below, so that find answers from a cache
        // already checked against the state of the file.
        cache.validate(conn->handle());
        // Zero stands for no walk, and then just the one record is read. A nonzero result is the
        // direction, 1 or -1, in which fetchAhead reads on.
        const int direction = cache.step(i);
        const std::int64_t key = keys[static_cast<std::size_t>(i)];
        if (const std::vector<Value>* row = cache.find(key))
            return row;
        if (direction != 0 && fetchBatch && cache.trusted()) {
            if (auto s = fetchAhead(i, direction); !s)
                return s.error();
            if (const std::vector<Value>* row = cache.find(key))
                return row;
            // Deleted, or crowded out of a full cache by the records read with it: read alone.
        }
        const ConnectionHold hold(conn->handle());
        sqlite3_stmt* stmt = fetch.get();
        // SQLite refuses to bind to a statement that has been stepped and not reset. Each way out
        // below resets it again too, since a statement left in the middle of its rows keeps its
        // read lock on the file.
        sqlite3_reset(stmt);
        sqlite3_bind_int64(stmt, 1, key);
        int rc = sqlite3_step(stmt);
        // No row for this rowid: the key list is older than the file, and the record has gone in
        // the meantime. find relies on this number to skip such records.
        if (rc == SQLITE_DONE) {
            sqlite3_reset(stmt);
            return jetError(kJetRecordDeleted, "Record is deleted.");
        }
        if (rc != SQLITE_ROW) {
            // The error is built before the reset, because later SQLite calls may replace the
            // connection's message.
            Error e = conn->error(rc, "reading a record of " + table.name);
            sqlite3_reset(stmt);
            return e;
        }
        std::vector<Value> values;
        values.reserve(names.size());
        // Field f is result column f here, since prepareFetch selects the columns in field order.
        for (std::size_t f = 0; f < names.size(); ++f)
            values.push_back(readColumn(stmt, static_cast<int>(f), types[f]));
        sqlite3_reset(stmt);
        return cache.store(key, std::move(values));
    }

    // Reads the records from position `from` on in `direction` that the cache lacks, up to
    // kBatchRows of them, with one statement (and so one lock of the file).
    Status fetchAhead(std::int64_t from, int direction) const {
        const ConnectionHold hold(conn->handle());
        sqlite3_stmt* stmt = fetchBatch.get();
        sqlite3_reset(stmt);
        // Near the end of the recordset fewer keys than slots are bound. With 100 records, a walk
        // forward from position 98 binds the keys of 98 and 99 and no others; without the
        // clearing, the remaining slots would keep keys from an earlier call.
        sqlite3_clear_bindings(stmt); // unused slots stay NULL, which no rowid equals
        int bound = 0;
        for (std::int64_t p = from; p >= 0 && p < size() && bound < kBatchRows; p += direction) {
            const std::int64_t key = keys[static_cast<std::size_t>(p)];
            // The first key is exempt from the lookup because rowAt has just missed it. Stopping
            // at a cached record keeps the batch to one unbroken stretch of the walk.
            if (p != from && cache.find(key))
                break; // the walk reaches records read before
            sqlite3_bind_int64(stmt, ++bound, key);
        }
        int rc;
        // IN returns the rows in an order of SQLite's choosing, and deleted records do not come at
        // all. So each row is stored under the rowid it carries in column 0, and its fields start
        // at column 1.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<Value> values;
            values.reserve(names.size());
            for (std::size_t f = 0; f < names.size(); ++f)
                values.push_back(readColumn(stmt, static_cast<int>(f) + 1, types[f]));
            (void)cache.store(sqlite3_column_int64(stmt, 0), std::move(values));
        }
        if (rc != SQLITE_DONE) {
            Error e = conn->error(rc, "reading records of " + table.name);
            sqlite3_reset(stmt);
            return e;
        }
        sqlite3_reset(stmt);
        return Status::success();
    }

    void invalidateCache() { cache.clear(); }

    // Prepares the two statements that rowAt reads with, from `table` and `baseColumn`, which must
    // be filled before. Both list the columns in field order; the batch version puts the rowid
    // ahead of them.
    Status prepareFetch() {
        std::string sql = "SELECT ";
        for (std::size_t f = 0; f < baseColumn.size(); ++f) {
            if (f)
                sql += ", ";
            sql += quoteIdentifier(table.columns[static_cast<std::size_t>(baseColumn[f])].name);
        }
        // Drops the 7 characters of "SELECT " and keeps the bare column list for the second
        // statement.
        const std::string columns = sql.substr(7);
        sql += " FROM " + quoteIdentifier(table.name) + " WHERE rowid = ?";
        auto stmt = conn->prepare(sql, "reading " + table.name);
        if (!stmt)
            return stmt.error();
        fetch = std::move(*stmt);
        std::string batch = "SELECT rowid, " + columns + " FROM " + quoteIdentifier(table.name) +
                            " WHERE rowid IN (?";
        // The first placeholder is already in the text, so the count starts at 1 and ends with
        // exactly kBatchRows slots, as many as fetchAhead may bind.
        for (int k = 1; k < kBatchRows; ++k)
            batch += ", ?";
        auto batchStmt = conn->prepare(batch + ")", "reading " + table.name);
        if (!batchStmt)
            return batchStmt.error();
        fetchBatch = std::move(*batchStmt);
        return Status::success();
    }

    // Replaces the key list with the rowids of the whole table in the given order. `pos` is left
    // alone and may name another record afterwards, so the caller has to set it.
    Status loadKeys(const std::string& orderBy) {
        auto stmt = conn->prepare("SELECT rowid FROM " + quoteIdentifier(table.name) +
                                      " ORDER BY " + orderBy,
                                  "reading " + table.name);
        if (!stmt)
            return stmt.error();
        // Collected aside first: if reading fails half-way, the recordset keeps its old keys.
        std::vector<std::int64_t> loaded;
        int rc;
        while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW)
            loaded.push_back(sqlite3_column_int64(stmt->get(), 0));
        if (rc != SQLITE_DONE)
            return conn->error(rc, "reading " + table.name);
        keys = std::move(loaded);
        invalidateCache();
        return Status::success();
    }

    // The ORDER BY list for the current index. For columns A and B it orders by A, then B, then
    // rowid, the text compared without case. The rowid settles ties, so records with equal keys
    // have a fixed order, and the descending form is the exact reverse of the ascending one; seek
    // depends on that.
    std::string indexOrder(bool descending) const {
        std::string order;
        for (int c : indexColumns) {
            order += quoteIdentifier(table.columns[static_cast<std::size_t>(c)].name) +
                     " COLLATE NOCASE" + (descending ? " DESC" : "") + ", ";
        }
        return order + (descending ? "rowid DESC" : "rowid");
    }

    void positionOnKey(std::int64_t key) {
        auto it = std::find(keys.begin(), keys.end(), key);
        // A key not in the list puts the position after the last record, so hasCurrent() is false;
        // seek uses this to notice a record it does not know yet.
        pos = it == keys.end() ? size() : static_cast<std::int64_t>(it - keys.begin());
        currentDeleted = false;
    }

    // Every move ends here. The target is clamped to one step beyond either end: with 3 records, 7
    // becomes 3 (eof) and -4 becomes -1 (bof). Reaching an end is success; the callers refuse only
    // a move that starts beyond it.
    Status moveTo(std::int64_t target) {
        pos = std::clamp<std::int64_t>(target, -1, size());
        currentDeleted = false;
        return Status::success();
    }

    // Common to the four find members: tests the records from `start` on, one by one, in the
    // direction of `step` (1 or -1), and stops at the first match. A start outside the recordset
    // just finds nothing.
    Status find(std::string_view criteria, std::int64_t start, int step) {
        if (auto s = checkUsable(); !s)
            return s;
        if (auto s = checkNoPendingEdit(); !s)
            return s;
        auto parsed = Criteria::parse(criteria);
        if (!parsed)
            return parsed.error();
        // Field names are resolved once, before any record is read, so an unknown field is
        // reported even when the recordset is empty. The callback answers -1 for a name it cannot
        // find.
        auto resolved = parsed->resolveFields([this](std::string_view name) {
            auto i = fieldIndex(FieldRef(name));
            return i ? *i : -1;
        });
        if (!resolved)
            return resolved;
        for (std::int64_t i = start; i >= 0 && i < size(); i += step) {
            auto row = rowAt(i);
            if (!row) {
                if (row.error().code == kJetRecordDeleted)
                    continue; // deleted by another connection since the recordset opened
                return row.error();
            }
            if (parsed->matches(**row)) {
                noMatch = false;
                return moveTo(i);
            }
        }
        // The position stays where it was, so the caller still stands on the record from which it
        // searched.
        noMatch = true;
        return Status::success();
    }
};

namespace {

// Cuts white space at both ends and semicolons at the back, so " SELECT 1 ; " gives "SELECT 1" and
// a clause can be appended. The result is a view into the caller's text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == ';'))
        s.remove_suffix(1);
    return s;
}

bool startsWithWord(std::string_view s, std::string_view word) {
    if (s.size() < word.size() || !equalNoCase(s.substr(0, word.size()), word))
        return false;
    // The word has to end there: "select*" counts as starting with select, while "Selections" and
    // "select_1" do not and stay table names.
    return s.size() == word.size() ||
           !(std::isalnum(static_cast<unsigned char>(s[word.size()])) || s[word.size()] == '_');
}

// What the top level of a SELECT contains (outside parentheses, quotes and brackets).
struct SelectShape {
    // Starts true and is only ever cleared. It is a first filter on words; tryOpenKeyedSelect
    // makes further tests on the prepared statement.
    bool updatableShape = true; // no DISTINCT, GROUP BY, compound, join or CTE
    bool hasOrderOrLimit = false;
    std::size_t afterSelect = std::string_view::npos; // offset just after the first SELECT
};

// Scans the text once, tracking the depth of parentheses, and looks at words at depth 0 only.
// GROUP BY inside WHERE x IN (SELECT ...) therefore does not count, nor does a field called
// [Order].
SelectShape shapeOf(std::string_view sql) {
    SelectShape shape;
    int depth = 0;
    std::size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            char close = c == '[' ? ']' : c;
            std::size_t j = i + 1;
            // A doubled quote inside a literal needs no special case: 'it''s' is read as two
            // literals side by side, which skips the same characters. An unclosed quote runs to
            // the end and finishes the scan.
            while (j < sql.size() && sql[j] != close)
                ++j;
            i = j + 1;
            continue;
        }
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n')
                ++i;
            continue;
        }
        if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : -1;
            ++i;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            // Digits, _ and $ belong to the word, so that a name such as group_id is not taken for
            // the keyword group.
            while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) ||
                                      sql[j] == '_' || sql[j] == '$'))
                ++j;
            std::string_view word = sql.substr(i, j - i);
            if (depth == 0) {
                if (equalNoCase(word, "select") && shape.afterSelect == std::string_view::npos)
                    shape.afterSelect = j;
                for (auto w : {"distinct", "group", "union", "intersect", "except", "join", "with",
                               "having", "values", "window"}) {
                    if (equalNoCase(word, w))
                        shape.updatableShape = false;
                }
                if (equalNoCase(word, "order") || equalNoCase(word, "limit"))
                    shape.hasOrderOrLimit = true;
            }
            i = j;
            continue;
        }
        ++i;
    }
    return shape;
}

// Copies the whole result into memory. The statement must have its parameters bound and must not
// have been stepped, and the field lists must be empty, because entries are appended.
Status fillSnapshot(RecordsetImpl& rs, sqlite3_stmt* stmt, const std::string& context) {
    int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        rs.names.emplace_back(sqlite3_column_name(stmt, c));
        // SQLite gives no declared type for an expression such as Power * 2; the empty string
        // stands in for it.
        const char* decl = sqlite3_column_decltype(stmt, c);
        int size = 0;
        rs.types.push_back(typeFromDeclaration(decl ? decl : "", &size));
        rs.sizes.push_back(size);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c)
            row.push_back(readColumn(stmt, c, rs.types[static_cast<std::size_t>(c)]));
        rs.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return rs.conn->error(rc, context);
    return Status::success();
}

// Opens a whole table: fields and columns coincide, so baseColumn is simply 0, 1, 2 and so on.
// Only the rowids are read here; the records follow when they are asked for.
Status openKeyedTable(RecordsetImpl& rs, std::string_view tableName) {
    auto info = rs.conn->tableInfo(tableName);
    if (!info)
        return info.error();
    rs.table = std::move(*info);
    for (std::size_t c = 0; c < rs.table.columns.size(); ++c) {
        const auto& col = rs.table.columns[c];
        rs.names.push_back(col.name);
        rs.types.push_back(col.type);
        rs.sizes.push_back(col.size);
        rs.baseColumn.push_back(static_cast<int>(c));
    }
    if (auto s = rs.loadKeys("rowid"); !s)
        return s;
    rs.keyed = true;
    rs.updatable = !rs.conn->isReadOnly();
    return rs.prepareFetch();
}

// A single-table SELECT as a keyed recordset; false when its shape does not allow it (the
// caller then copies the rows instead).
Expected<bool> tryOpenKeyedSelect(RecordsetImpl& rs, std::string_view sql,
                                  std::span<const Value> params) {
    // Prepared as written first: this reports faulty SQL as an error, while everything that merely
    // rules out a keyed recordset answers false. It is never stepped and serves to describe the
    // columns.
    auto original = rs.conn->prepare(sql, "opening a recordset");
    if (!original)
        return original.error();
    sqlite3_stmt* stmt = original->get();
    SelectShape shape = shapeOf(sql);
    if (!shape.updatableShape || shape.afterSelect == std::string_view::npos ||
        !sqlite3_stmt_readonly(stmt))
        return false;
    int n = sqlite3_column_count(stmt);
    if (n == 0)
        return false;
    std::string baseTable;
    std::vector<std::string> origins;
    for (int c = 0; c < n; ++c) {
        const char* db = sqlite3_column_database_name(stmt, c);
        const char* table = sqlite3_column_table_name(stmt, c);
        const char* origin = sqlite3_column_origin_name(stmt, c);
        // An expression has no origin column, so one computed field is enough to make the result a
        // snapshot. Tables outside "main" are ruled out because the later statements name the
        // table without its schema.
        if (!db || !table || !origin || std::string_view(db) != "main")
            return false;
        if (c == 0)
            baseTable = table;
        else if (baseTable != table)
            return false;
        origins.emplace_back(origin);
    }
    auto info = rs.conn->tableInfo(baseTable);
    if (!info)
        return false;

    std::string rewritten(trimmed(sql));
    // SELECT [Name] FROM [Lasers] WHERE [Power] > ? becomes SELECT rowid AS "kyr_rowid", [Name]
    // FROM [Lasers] WHERE [Power] > ? ORDER BY "kyr_rowid". No placeholder is added, so the
    // parameters keep their numbers.
    rewritten.insert(shape.afterSelect, " rowid AS \"kyr_rowid\",");
    // Without an order of its own the query gets that of the rowid, the same as an opened table.
    // After an existing ORDER BY or LIMIT another clause would be a syntax error.
    if (!shape.hasOrderOrLimit)
        rewritten += " ORDER BY \"kyr_rowid\"";
    sqlite3_stmt* raw = nullptr;
    // For FROM A, B the plain name rowid is ambiguous and SQLite refuses it, which catches joins
    // that the word scan does not see.
    if (sqlite3_prepare_v2(rs.conn->handle(), rewritten.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false; // a view, a subquery or a join in disguise: no single rowid
    }
    Statement keyed(raw);
    if (auto s = rs.conn->bind(keyed.get(), params); !s)
        return s.error();
    std::vector<std::int64_t> keys;
    int rc;
    while ((rc = sqlite3_step(keyed.get())) == SQLITE_ROW) {
        // A view over one table names that table as the columns' origin, but its rows have no
        // rowid: such a recordset is read as a snapshot.
        if (sqlite3_column_type(keyed.get(), 0) == SQLITE_NULL)
            return false;
        keys.push_back(sqlite3_column_int64(keyed.get(), 0));
    }
    if (rc != SQLITE_DONE)
        return rs.conn->error(rc, "opening a recordset");

    // From here on `rs` is changed, and a return of false can leave field lists half filled;
    // openRecordset clears them before it copies rows.
    rs.table = std::move(*info);
    for (int c = 0; c < n; ++c) {
        int column = rs.table.findColumn(origins[static_cast<std::size_t>(c)]);
        if (column < 0)
            return false;
        const auto& col = rs.table.columns[static_cast<std::size_t>(column)];
        // The visible name comes from the query, possibly an alias, while type and size come from
        // the table's column.
        rs.names.emplace_back(sqlite3_column_name(stmt, c));
        rs.types.push_back(col.type);
        rs.sizes.push_back(col.size);
        rs.baseColumn.push_back(column);
    }
    rs.keys = std::move(keys);
    rs.keyed = true;
    rs.updatable = !rs.conn->isReadOnly();
    if (auto s = rs.prepareFetch(); !s)
        return s.error();
    return true;
}

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx: "é" is the
// two bytes C3 A9 and counts as 1.
std::int64_t characterCount(std::string_view utf8) {
    std::int64_t n = 0;
    for (char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
            ++n;
    }
    return n;
}

} // namespace

// Decides between query and table name by the first word or an opening parenthesis. A table whose
// name is such a word can still be opened by writing it in brackets, as the text then starts with
// "[".
bool looksLikeSql(std::string_view text) {
    std::string_view t = trimmed(text);
    return startsWithWord(t, "select") || startsWithWord(t, "with") ||
           startsWithWord(t, "values") || (!t.empty() && t.front() == '(');
}

std::string_view stripBrackets(std::string_view name) {
    // Both brackets must be there: "[Lasers]" gives "Lasers", "[Lasers" stays as it is. The length
    // test keeps a lone "[" from being cut.
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        return name.substr(1, name.size() - 2);
    return name;
}

// Picks one of two ways of reading: keyed by rowid for a table and for a dynaset whose query
// allows it, copied rows for the rest. A dynaset that ends up copied still reports its own type,
// so isUpdatable() is what tells the difference.
Expected<Recordset> openRecordset(std::shared_ptr<Connection> connection,
                                  std::string_view tableOrSql, RecordsetType type,
                                  std::span<const Value> params) {
    if (auto s = connection->checkOpen(); !s)
        return s.error();
    auto rs = std::make_unique<RecordsetImpl>();
    rs->conn = std::move(connection);
    rs->type = type;
    bool sql = looksLikeSql(tableOrSql);
    if (!sql && !params.empty())
        return jetError(kJetInvalidOperation, "Parameters were given with a table name.");
    std::string_view tableName = stripBrackets(trimmed(tableOrSql));

    switch (type) {
    case RecordsetType::Table:
        if (sql)
            return jetError(kJetInvalidOperation,
                            "A table recordset needs a table name, not a query.");
        if (auto s = openKeyedTable(*rs, tableName); !s)
            return s.error();
        break;
    case RecordsetType::Dynaset:
        if (!sql) {
            if (auto s = openKeyedTable(*rs, tableName); !s)
                return s.error();
            break;
        }
        {
            // Three outcomes: an error ends the opening, true means that the recordset is ready,
            // and false goes on to the snapshot below with the same SQL and parameters.
            auto keyed = tryOpenKeyedSelect(*rs, tableOrSql, params);
            if (!keyed)
                return keyed.error();
            if (*keyed)
                break;
        }
        [[fallthrough]];
    case RecordsetType::Snapshot: {
        std::string text;
        if (sql) {
            text = std::string(tableOrSql);
        } else {
            auto info = rs->conn->tableInfo(tableName);
            if (!info)
                return info.error();
            text = "SELECT * FROM " + quoteIdentifier(info->name) + " ORDER BY rowid";
        }
        auto stmt = rs->conn->prepare(text, "opening a recordset");
        if (!stmt)
            return stmt.error();
        // Opening a recordset steps its statement; one that writes (a WITH clause ahead of
        // DELETE, INSERT or UPDATE) would change the file while "reading" it.
        if (!sqlite3_stmt_readonly(stmt->get()))
            return jetError(kJetInvalidOperation,
                            "A recordset needs a query that only reads; this statement writes.");
        if (auto s = rs->conn->bind(stmt->get(), params); !s)
            return s.error();
        // Removes whatever an attempt at a keyed recordset left behind; fillSnapshot appends, and
        // size() must count `rows` from now on.
        rs->names.clear();
        rs->types.clear();
        rs->sizes.clear();
        rs->keyed = false;
        rs->updatable = false;
        if (auto s = fillSnapshot(*rs, stmt->get(), "opening a recordset"); !s)
            return s.error();
        break;
    }
    }
    // A recordset that has records opens on the first of them; an empty one stands at -1, where
    // bof() and eof() are both true.
    rs->pos = rs->size() > 0 ? 0 : -1;
    return Recordset(std::move(rs));
}

} // namespace platform::internal

namespace platform {

using internal::RecordsetImpl;

Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : m_impl(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
// The destructor and the moves are defined here, where RecordsetImpl is a complete type, as
// unique_ptr needs it to delete the object. A moved-from Recordset holds no impl and may only be
// assigned to or destroyed.
Recordset::~Recordset() = default;

RecordsetType Recordset::type() const {
    return m_impl->type;
}
// Asks the connection anew each time, so the answer turns false once the recordset or its database
// is closed.
bool Recordset::isUpdatable() const {
    return m_impl->updatable && !m_impl->closed && m_impl->conn->isOpen() &&
           !m_impl->conn->isReadOnly();
}

bool Recordset::bof() const {
    return m_impl->size() == 0 || m_impl->pos < 0;
}
bool Recordset::eof() const {
    return m_impl->size() == 0 || m_impl->pos >= m_impl->size();
}
std::int64_t Recordset::recordCount() const {
    return m_impl->size();
}
std::int64_t Recordset::absolutePosition() const {
    // -1 also right after a delete, although `pos` then names the following record internally.
    return m_impl->hasCurrent() ? m_impl->pos : -1;
}

Status Recordset::moveFirst() {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (rs.size() == 0)
        return jetError(kJetNoCurrentRecord, "No current record: the recordset is empty.");
    return rs.moveTo(0);
}

Status Recordset::moveLast() {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (rs.size() == 0)
        return jetError(kJetNoCurrentRecord, "No current record: the recordset is empty.");
    return rs.moveTo(rs.size() - 1);
}

Status Recordset::moveNext() {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (eof())
        return jetError(kJetNoCurrentRecord, "No current record: already after the last record.");
    // After a delete `pos` already names the following record.
    return rs.moveTo(rs.currentDeleted ? rs.pos : rs.pos + 1);
}

// Needs no special case after a delete: `pos` names the record after the gap, so pos - 1 is the
// one before it. Deleting position 1 of the keys 5, 7, 9 leaves 5, 9, and the move goes to 5.
Status Recordset::movePrevious() {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (bof())
        return jetError(kJetNoCurrentRecord, "No current record: already before the first record.");
    return rs.moveTo(rs.pos - 1);
}

Status Recordset::move(std::int64_t rows) {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    // A move by 0 goes nowhere but tells whether there is a current record, and if not, why.
    if (rows == 0)
        return rs.hasCurrent() ? Status::success() : Status(rs.noCurrentRecord());
    if ((rows > 0 && eof()) || (rows < 0 && bof()))
        return jetError(kJetNoCurrentRecord, "No current record.");
    // After a delete the following record already sits at `pos`, so a forward move counts from one
    // place earlier: deleted at 1, move(1) gives 0 + 1 = 1. Backward moves count from `pos`
    // itself.
    std::int64_t from = rs.currentDeleted && rows > 0 ? rs.pos - 1 : rs.pos;
    return rs.moveTo(from + rows);
}

Status Recordset::findFirst(std::string_view criteria) {
    return m_impl->find(criteria, 0, 1);
}
Status Recordset::findLast(std::string_view criteria) {
    // On an empty recordset the start is -1, so the search ends at once with noMatch set.
    return m_impl->find(criteria, m_impl->size() - 1, -1);
}
Status Recordset::findNext(std::string_view criteria) {
    const RecordsetImpl& rs = *m_impl;
    // Begins after the current record, so repeated calls walk from match to match. After a delete,
    // `pos` itself is the next record not yet looked at.
    return m_impl->find(criteria, rs.currentDeleted ? rs.pos : rs.pos + 1, 1);
}
Status Recordset::findPrevious(std::string_view criteria) {
    return m_impl->find(criteria, std::min(m_impl->pos, m_impl->size()) - 1, -1);
}
bool Recordset::noMatch() const {
    return m_impl->noMatch;
}

// Orders a table recordset by an index and makes seek possible. The index only supplies a list of
// columns; the order comes from loadKeys, which reads all rowids again.
Status Recordset::setIndex(std::string_view indexName) {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (rs.type != RecordsetType::Table)
        return jetError(kJetInvalidOperation, "Only a table recordset has an index.");
    std::vector<int> columns;
    // The primary key is taken from the table's description and not looked up by name, since
    // SQLite keeps no separate index for an INTEGER PRIMARY KEY.
    if (internal::equalNoCase(indexName, "PrimaryKey")) {
        std::vector<std::pair<int, int>> order;
        for (std::size_t c = 0; c < rs.table.columns.size(); ++c) {
            if (rs.table.columns[c].primaryKeyOrder > 0)
                order.emplace_back(rs.table.columns[c].primaryKeyOrder, static_cast<int>(c));
        }
        // Sorting by place in the key gives key order rather than column order: if A is second in
        // the key and B first, the pairs (2, A), (1, B) become B, A.
        std::sort(order.begin(), order.end());
        for (auto [_, c] : order)
            columns.push_back(c);
    } else {
        auto stmt = rs.conn->prepare(
            "SELECT i.name FROM sqlite_schema s, pragma_index_info(s.name) i WHERE s.type = "
            "'index' AND s.tbl_name = ? AND s.name = ? COLLATE NOCASE ORDER BY i.seqno",
            "reading the index " + std::string(indexName));
        if (!stmt)
            return stmt.error();
        Value params[] = {Value(rs.table.name), Value(indexName)};
        if (auto s = rs.conn->bind(stmt->get(), params); !s)
            return s;
        int rc;
        while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(stmt->get(), 0);
            // SQLite gives no name for an index part that is an expression.
            int c = name ? rs.table.findColumn(reinterpret_cast<const char*>(name)) : -1;
            if (c < 0)
                return jetError(kJetNoSuchIndex, "The index '" + std::string(indexName) +
                                                     "' is on an expression, not on fields.");
            columns.push_back(c);
        }
        if (rc != SQLITE_DONE)
            return rs.conn->error(rc, "reading the index " + std::string(indexName));
    }
    // An unknown name ends up here with no columns. indexColumns has not been touched yet, so the
    // former index stays in force.
    if (columns.empty())
        return jetError(kJetNoSuchIndex, "'" + std::string(indexName) +
                                             "' is not an index of the table '" + rs.table.name +
                                             "'.");
    // Positions change meaning with the new order, rowids do not. With the keys 1, 2, 3 and record
    // 1 current, a new order of 3, 1, 2 puts the position at 1.
    std::optional<std::int64_t> current;
    if (rs.hasCurrent())
        current = rs.keys[static_cast<std::size_t>(rs.pos)];
    rs.indexColumns = std::move(columns);
    if (auto s = rs.loadKeys(rs.indexOrder(false)); !s)
        return s;
    if (current)
        rs.positionOnKey(*current);
    else
        rs.pos = rs.size() > 0 ? 0 : -1;
    return Status::success();
}

// Lets SQLite find the one record that fits and then looks up its rowid in `keys`. Fewer values
// than index columns are allowed; they apply to the leading columns.
Status Recordset::seek(std::string_view op, std::span<const Value> keys) {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (rs.type != RecordsetType::Table || rs.indexColumns.empty())
        return jetError(kJetInvalidOperation, "Seek needs a table recordset with an index set.");
    // < and <= want the nearest record from below, so they take the first row of the descending
    // order. For the keys 10, 20, 20, 30, "<=" with 20 gives the second 20, ">=" the first.
    bool last = op == "<" || op == "<=";
    // The operator becomes part of the SQL text below, so nothing but these five passes.
    if (!(op == "=" || op == ">=" || op == ">" || last))
        return jetError(kJetInvalidOperation,
                        "Seek does not know the operator '" + std::string(op) + "'.");
    if (keys.empty() || keys.size() > rs.indexColumns.size())
        return jetError(kJetInvalidOperation,
                        "Seek needs 1 to " + std::to_string(rs.indexColumns.size()) +
                            " key values, " + std::to_string(keys.size()) + " were given.");
    std::vector<Value> bound;
    std::string lhs, rhs;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto& col = rs.table.columns[static_cast<std::size_t>(rs.indexColumns[k])];
        // Converted to the column's type first, because SQLite ranks numbers below text: an
        // unconverted "5" would not be compared as a number.
        auto v = keys[k].convertedTo(col.type);
        if (!v)
            return jetError(v.error().code, "Key for '" + col.name + "': " + v.error().message);
        bound.push_back(std::move(*v));
        // The same collation as in indexOrder; otherwise comparison and order could disagree about
        // upper and lower case. With several columns the parenthesised lists compare from left to
        // right, like the index.
        lhs += (k ? ", " : "") + internal::quoteIdentifier(col.name) + " COLLATE NOCASE";
        rhs += k ? ", ?" : "?";
    }
    std::string sql = "SELECT rowid FROM " + internal::quoteIdentifier(rs.table.name) + " WHERE (" +
                      lhs + ") " + std::string(op) + " (" + rhs + ") ORDER BY " +
                      rs.indexOrder(last) + " LIMIT 1";
    auto stmt = rs.conn->prepare(sql, "seeking in " + rs.table.name);
    if (!stmt)
        return stmt.error();
    if (auto s = rs.conn->bind(stmt->get(), bound); !s)
        return s;
    int rc = sqlite3_step(stmt->get());
    if (rc == SQLITE_ROW) {
        std::int64_t key = sqlite3_column_int64(stmt->get(), 0);
        rs.positionOnKey(key);
        if (!rs.hasCurrent()) {
            // Added by another connection after this recordset was opened.
            rs.keys.push_back(key);
            rs.positionOnKey(key);
        }
        rs.noMatch = false;
        return Status::success();
    }
    if (rc != SQLITE_DONE)
        return rs.conn->error(rc, "seeking in " + rs.table.name);
    rs.noMatch = true;
    // Unlike a find, a seek without a result gives up the current record and stands after the last
    // one.
    rs.pos = rs.size();
    rs.currentDeleted = false;
    return Status::success();
}

// Starts a new record in memory only; neither the file nor the position changes until update.
Status Recordset::addNew() {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkUpdatable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    rs.mode = EditMode::AddNew;
    rs.pending.assign(rs.names.size(), std::nullopt);
    return Status::success();
}

Status Recordset::edit() {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkUpdatable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (!rs.hasCurrent())
        return rs.noCurrentRecord();
    rs.mode = EditMode::Edit;
    rs.editKey = rs.keys[static_cast<std::size_t>(rs.pos)];
    rs.pending.assign(rs.names.size(), std::nullopt);
    return Status::success();
}

// Writes the pending values with one INSERT or UPDATE. Only fields that were set are named, so an
// INSERT leaves the others to their column defaults and an UPDATE leaves them untouched.
Status Recordset::update() {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (rs.mode == EditMode::None)
        return jetError(kJetUpdateWithoutEdit, "Update without AddNew or Edit.");
    std::string columns, placeholders, assignments;
    std::vector<Value> params;
    for (std::size_t f = 0; f < rs.pending.size(); ++f) {
        if (!rs.pending[f])
            continue;
        std::string name = internal::quoteIdentifier(
            rs.table.columns[static_cast<std::size_t>(rs.baseColumn[f])].name);
        // The text pieces and the parameters grow together, so the nth placeholder always belongs
        // to the nth value; for an UPDATE the rowid is added last, as its placeholder is.
        bool first = params.empty();
        columns += (first ? "" : ", ") + name;
        placeholders += first ? "?" : ", ?";
        assignments += (first ? "" : ", ") + name + " = ?";
        params.push_back(*rs.pending[f]);
    }
    std::string table = internal::quoteIdentifier(rs.table.name);
    std::string sql;
    if (rs.mode == EditMode::AddNew) {
        sql = params.empty()
                  ? "INSERT INTO " + table + " DEFAULT VALUES"
                  : "INSERT INTO " + table + " (" + columns + ") VALUES (" + placeholders + ")";
    } else {
        // An edit in which nothing was set has nothing to write and would give an UPDATE without
        // assignments; it still counts as the last modified record.
        if (params.empty()) {
            rs.mode = EditMode::None;
            rs.lastModified = rs.editKey;
            return Status::success();
        }
        sql = "UPDATE " + table + " SET " + assignments + " WHERE rowid = ?";
        params.push_back(Value::fromInteger(rs.editKey));
    }
    auto stmt = rs.conn->prepare(sql, "updating " + rs.table.name);
    if (!stmt)
        return stmt.error();
    if (auto s = rs.conn->bind(stmt->get(), params); !s)
        return s;
    // On failure the edit stays pending, so the caller can correct it or cancel it.
    if (auto s = rs.conn->run(stmt->get(), "updating " + rs.table.name, true); !s)
        return s;
    rs.invalidateCache();
    if (rs.mode == EditMode::AddNew) {
        // Must be read before another INSERT runs on this connection, which would replace the
        // number. The new key goes to the end of the list, whatever index is set.
        std::int64_t key = sqlite3_last_insert_rowid(rs.conn->handle());
        rs.keys.push_back(key);
        rs.lastModified = key;
        // A recordset that was empty or at its end keeps standing after its last record.
        if (rs.pos < 0 && rs.size() == 1)
            rs.pos = 1;
    } else {
        // An UPDATE whose rowid has gone is no error for SQLite; the count of 0 changed rows is
        // the only sign. The return comes before the mode is reset, so the edit stays pending
        // until cancelUpdate.
        if (sqlite3_changes(rs.conn->handle()) == 0)
            return jetError(kJetRecordDeleted,
                            "Record is deleted: another connection removed it before the update.");
        rs.lastModified = rs.editKey;
    }
    rs.mode = EditMode::None;
    rs.pending.clear();
    return Status::success();
}

void Recordset::cancelUpdate() {
    m_impl->mode = EditMode::None;
    m_impl->pending.clear();
}

EditMode Recordset::editMode() const {
    return m_impl->mode;
}

Status Recordset::deleteRecord() {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkUpdatable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (!rs.hasCurrent())
        return rs.noCurrentRecord();
    std::int64_t key = rs.keys[static_cast<std::size_t>(rs.pos)];
    auto stmt = rs.conn->prepare("DELETE FROM " + internal::quoteIdentifier(rs.table.name) +
                                     " WHERE rowid = ?",
                                 "deleting from " + rs.table.name);
    if (!stmt)
        return stmt.error();
    Value param = Value::fromInteger(key);
    if (auto s = rs.conn->bind(stmt->get(), std::span(&param, 1)); !s)
        return s;
    if (auto s = rs.conn->run(stmt->get(), "deleting from " + rs.table.name, true); !s)
        return s;
    // Dropped only after the DELETE has succeeded. `pos` stays and now names the following record,
    // or size() if the last one went; currentDeleted keeps that record from being taken for the
    // current one.
    rs.keys.erase(rs.keys.begin() + rs.pos);
    rs.invalidateCache();
    rs.currentDeleted = true;
    return Status::success();
}

Expected<Bookmark> Recordset::bookmark() const {
    const RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s.error();
    if (!rs.hasCurrent())
        return rs.noCurrentRecord();
    // A rowid for a keyed recordset, so the bookmark survives a change of index; a plain position
    // for a snapshot, whose rows do not move.
    return Bookmark{rs.keyed ? rs.keys[static_cast<std::size_t>(rs.pos)] : rs.pos};
}

Status Recordset::setBookmark(Bookmark bookmark) {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (auto s = rs.checkNoPendingEdit(); !s)
        return s;
    if (rs.keyed) {
        auto it = std::find(rs.keys.begin(), rs.keys.end(), bookmark.key);
        if (it == rs.keys.end())
            return jetError(kJetInvalidBookmark, "Not a valid bookmark: record " +
                                                     std::to_string(bookmark.key) +
                                                     " is not in the recordset.");
        // Going through moveTo also clears currentDeleted, so returning to a bookmark works after
        // a delete.
        return rs.moveTo(it - rs.keys.begin());
    }
    if (bookmark.key < 0 || bookmark.key >= rs.size())
        return jetError(kJetInvalidBookmark, "Not a valid bookmark.");
    return rs.moveTo(bookmark.key);
}

Expected<Bookmark> Recordset::lastModified() const {
    if (!m_impl->lastModified)
        return jetError(kJetNoCurrentRecord, "No record was added or changed yet.");
    return Bookmark{*m_impl->lastModified};
}

int Recordset::fieldCount() const {
    return static_cast<int>(m_impl->names.size());
}

std::string Recordset::fieldName(int index) const {
    if (index < 0 || index >= fieldCount())
        return {};
    return m_impl->names[static_cast<std::size_t>(index)];
}

ValueType Recordset::fieldType(int index) const {
    if (index < 0 || index >= fieldCount())
        return ValueType::Null;
    return m_impl->types[static_cast<std::size_t>(index)];
}

Expected<int> Recordset::fieldIndex(std::string_view name) const {
    return m_impl->fieldIndex(FieldRef(name));
}

// Looks first at the pending edit, then at the record: after setValue the new value is seen before
// update, and fields not set in a new record read as Null. The value is returned as a copy and
// does not depend on the cache.
Expected<Value> Recordset::value(FieldRef field) const {
    const RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s.error();
    auto index = rs.fieldIndex(field);
    if (!index)
        return index.error();
    auto f = static_cast<std::size_t>(*index);
    if (rs.mode != EditMode::None && rs.pending[f])
        return *rs.pending[f];
    if (rs.mode == EditMode::AddNew)
        return Value();
    if (!rs.hasCurrent())
        return rs.noCurrentRecord();
    auto row = rs.rowAt(rs.pos);
    if (!row)
        return row.error();
    return (**row)[f];
}

namespace {

// Runs a conversion of a field's value, naming the field in an error.
template <class T, class Convert>
Expected<T> typed(const Recordset& rs, FieldRef field, Convert convert) {
    auto v = rs.value(field);
    if (!v)
        return v.error();
    Expected<T> r = convert(*v);
    if (r)
        return r;
    // An index is turned into the field's name, so that the message is readable either way.
    std::string name = field.isIndex() ? rs.fieldName(field.index()) : std::string(field.name());
    return Error{r.error().code, "Field '" + name + "': " + r.error().message};
}

} // namespace

Expected<bool> Recordset::isNull(FieldRef field) const {
    auto v = value(field);
    if (!v)
        return v.error();
    // A missing record or field is an error, not true.
    return v->isNull();
}

Expected<std::int32_t> Recordset::getLong(FieldRef field) const {
    return typed<std::int32_t>(*this, field, [](const Value& v) { return v.toLong(); });
}
Expected<double> Recordset::getDouble(FieldRef field) const {
    return typed<double>(*this, field, [](const Value& v) { return v.toDouble(); });
}
Expected<std::string> Recordset::getText(FieldRef field) const {
    return typed<std::string>(*this, field, [](const Value& v) { return v.toText(); });
}
Expected<bool> Recordset::getYesNo(FieldRef field) const {
    return typed<bool>(*this, field, [](const Value& v) { return v.toYesNo(); });
}
Expected<double> Recordset::getDate(FieldRef field) const {
    return typed<double>(*this, field, [](const Value& v) { return v.toDate(); });
}
Expected<std::vector<std::uint8_t>> Recordset::getBinary(FieldRef field) const {
    return typed<std::vector<std::uint8_t>>(*this, field,
                                            [](const Value& v) { return v.toBinary(); });
}

Status Recordset::setValue(FieldRef field, const Value& value) {
    RecordsetImpl& rs = *m_impl;
    if (auto s = rs.checkUsable(); !s)
        return s;
    if (rs.mode == EditMode::None)
        return jetError(kJetUpdateWithoutEdit, "Setting a field needs AddNew or Edit first.");
    auto index = rs.fieldIndex(field);
    if (!index)
        return index.error();
    auto f = static_cast<std::size_t>(*index);
    const std::string& name = rs.names[f];
    // Converted to the field's type before the length is measured, so a number put into a text
    // field is measured as the text it becomes.
    auto converted = value.convertedTo(rs.types[f]);
    if (!converted)
        return jetError(converted.error().code,
                        "Field '" + name + "': " + converted.error().message);
    if (converted->type() == ValueType::Text && rs.sizes[f] > 0) {
        // Characters, not bytes: "Größe" takes 7 bytes but fits a field of size 5. Values that are
        // not text after the conversion skip this test.
        std::int64_t length = internal::characterCount(converted->rawText());
        if (length > rs.sizes[f])
            return jetError(kJetFieldTooSmall,
                            "The field '" + name +
                                "' is too small to accept the amount of data you attempted to "
                                "add: " +
                                std::to_string(length) + " characters, at most " +
                                std::to_string(rs.sizes[f]) + ".");
    }
    // Setting a field again replaces the earlier value; nothing reaches the file before update.
    rs.pending[f] = std::move(*converted);
    return Status::success();
}

void Recordset::close() {
    // The recordset then counts no records, and checkUsable answers 3420 from now on. The field
    // names and types stay, so fieldCount and fieldName still work.
    m_impl->closed = true;
    m_impl->mode = EditMode::None;
    m_impl->fetch.reset();
    m_impl->fetchBatch.reset();
    m_impl->cache.clear();
    m_impl->keys.clear();
    m_impl->rows.clear();
}

} // namespace platform
