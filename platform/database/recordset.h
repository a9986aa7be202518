// A recordset: the rows of a table or query with a current record, moving, finding, seeking,
// editing and typed field access.
//
// Usage:
//   auto rs = db->openRecordset("Objectives", RecordsetType::Dynaset);
//   for (; rs && !rs->eof(); (void)rs->moveNext()) {
//       auto name = rs->getText("Objective Name");        // Expected<std::string>
//       auto value = rs->value("Magnification");          // Value, may be Null
//   }
//   if (rs->findFirst("[Objective Name] = 'Plan 10x' AND [Immersion] <> 'Oil'")) ...
//   (void)rs->setIndex("PrimaryKey");
//   (void)rs->seek("=", {oid, version});
//   if (rs->noMatch()) { (void)rs->addNew(); ... } else { (void)rs->edit(); ... }
//   (void)rs->setText("Name", name);  (void)rs->update();
//
// Kinds:
// - Table: all rows of one table in rowid (insertion) order, or in the order of the index
//   chosen with setIndex; supports seek.
// - Dynaset: the rows of a table or of one single-table SELECT, identified by rowid; the
//   records read are kept (a walk reads the next ones with one statement) and read again
//   whenever the file or the connection changed since, so the recordset sees its own edits
//   and others' (row_cache.h).
//   A SELECT without ORDER BY reads in rowid order. A SELECT that joins, groups, uses
//   DISTINCT or computed columns gives a read-only recordset.
// - Snapshot: a copy of the rows taken when opened; read-only.
// SQL text must be a statement that only reads: one that would write is refused (3219)
// before it runs, whatever its first word.
//
// Field values: value() gives a Value that may be Null. The typed getters (getLong, getText,
// ...) are strict: Null gives 94 "Invalid use of Null" and a value of another kind is
// converted or gives 13. Reading without a current record gives 3021.
//
// Finding: criteria are parsed and evaluated by the layer, never pasted into SQL: fields as
// [Name] or Name, 'text' or "text" literals (quote doubled inside), numbers, #date# (ISO
// yyyy-mm-dd [hh:mm:ss]), True/False, Null; = <> < > <= >=, LIKE with * ? # [abc] [!abc],
// IS [NOT] NULL, AND, OR, NOT and parentheses. Text compares without regard to case.
//
// Moving, finding or seeking while an edit is pending is refused (3219): update or cancel
// first, so that an edit is never dropped silently.
#pragma once

#include <platform/base/result.h>
#include <platform/database/value.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RecordsetType { Table, Dynaset, Snapshot };
enum class EditMode { None, Edit, AddNew };

class Recordset;

namespace internal {
class Connection;
struct RecordsetImpl;
Expected<Recordset> openRecordset(std::shared_ptr<Connection> connection,
                                  std::string_view tableOrSql, RecordsetType type,
                                  std::span<const Value> params);
} // namespace internal

// A field by name (case-insensitive) or by 0-based position.
class FieldRef {
public:
    FieldRef(int index) : m_index(index) {}
    FieldRef(std::string_view name) : m_name(name) {}
    FieldRef(const char* name) : m_name(name) {}
    FieldRef(const std::string& name) : m_name(name) {}

    bool isIndex() const { return m_index >= 0; }
    int index() const { return m_index; }
    std::string_view name() const { return m_name; }

private:
    int m_index = -1;
    std::string_view m_name;
};

// Identifies a record of one recordset; valid only with the recordset that gave it.
struct Bookmark {
    std::int64_t key = -1;
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

class Recordset {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset(); // a pending edit is discarded

    RecordsetType type() const;
    bool isUpdatable() const;

    // Before the first record / after the last. Both are true for an empty recordset.
    bool bof() const;
    bool eof() const;
    // All records of the recordset (not only those visited so far).
    std::int64_t recordCount() const;
    // The 0-based position of the current record, -1 when there is none.
    std::int64_t absolutePosition() const;

    Status moveFirst();
    Status moveLast();
    Status moveNext();     // from the last record to eof; 3021 when already at eof
    Status movePrevious(); // from the first record to bof; 3021 when already at bof
    Status move(std::int64_t rows);

    // Success when the criteria are valid, whether or not a record matched; see noMatch().
    // Without a match the current record stays where it was.
    Status findFirst(std::string_view criteria);
    Status findLast(std::string_view criteria);
    Status findNext(std::string_view criteria);
    Status findPrevious(std::string_view criteria);
    bool noMatch() const;

    // Index used by seek: "PrimaryKey" or the name of an index of the table. Table recordsets
    // only; orders the records by the index.
    Status setIndex(std::string_view indexName);
    // Positions on the first record whose key compares with `keys` by `op` ("=", ">=", ">")
    // or the last one ("<=", "<"), in index order; fewer keys than index fields compare the
    // leading fields. Without a match noMatch() is true and there is no current record.
    Status seek(std::string_view op, std::span<const Value> keys);
    Status seek(std::string_view op, std::initializer_list<Value> keys) {
        return seek(op, std::span(keys.begin(), keys.size()));
    }

    Status addNew();
    Status edit();
    // Writes the pending edit. After addNew the current record stays where it was; the new
    // record's bookmark is lastModified().
    Status update();
    void cancelUpdate();
    EditMode editMode() const;
    // Deletes the current record; until the next move there is then no current record.
    Status deleteRecord();

    Expected<Bookmark> bookmark() const;
    Status setBookmark(Bookmark bookmark);
    Expected<Bookmark> lastModified() const;

    int fieldCount() const;
    std::string fieldName(int index) const;
    // The field's kind as declared (Null for a computed column of unknown kind).
    ValueType fieldType(int index) const;
    // 3265 when there is no such field.
    Expected<int> fieldIndex(std::string_view name) const;

    Expected<Value> value(FieldRef field) const;
    Expected<bool> isNull(FieldRef field) const;
    Expected<std::int32_t> getLong(FieldRef field) const;
    Expected<double> getDouble(FieldRef field) const;
    Expected<std::string> getText(FieldRef field) const;
    Expected<bool> getYesNo(FieldRef field) const;
    Expected<double> getDate(FieldRef field) const;
    Expected<std::vector<std::uint8_t>> getBinary(FieldRef field) const;

    // Setters need addNew or edit first (3020). The value is converted to the field's kind
    // (3421 when it cannot be); a text longer than the field's size gives 3163.
    Status setValue(FieldRef field, const Value& value);
    Status setNull(FieldRef field) { return setValue(field, Value()); }
    Status setLong(FieldRef field, std::int32_t v) { return setValue(field, Value(v)); }
    Status setDouble(FieldRef field, double v) { return setValue(field, Value(v)); }
    Status setText(FieldRef field, std::string_view v) { return setValue(field, Value(v)); }
    Status setYesNo(FieldRef field, bool v) { return setValue(field, Value::yesNo(v)); }
    Status setDate(FieldRef field, double oleDate) { return setValue(field, Value::date(oleDate)); }
    Status setBinary(FieldRef field, std::vector<std::uint8_t> v) {
        return setValue(field, Value(std::move(v)));
    }

    void close();

private:
    friend Expected<Recordset> internal::openRecordset(std::shared_ptr<internal::Connection>,
                                                       std::string_view, RecordsetType,
                                                       std::span<const Value>);
    explicit Recordset(std::unique_ptr<internal::RecordsetImpl> impl);
    std::unique_ptr<internal::RecordsetImpl> m_impl;
};

} // namespace platform
