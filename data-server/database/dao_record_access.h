// CDaoRecordAccess: one open database and at most one open recordset, with moving by record
// index, a case-insensitive text search, and typed reads and writes of single columns of the
// current record (defaults, clamping, optional messages).
//
// Usage:
//   CDaoRecordAccess records;
//   if (!records.OpenDatabase(path, false)) return FALSE;            // reported
//   if (!records.OpenRecordset("Select * From [Recordings] Where [Name] = ?", {name})) ...
//   for (std::int32_t i = 0; records.MoveTo(i, true); ++i)
//       records.GetLong(width, "Width", 512, 1, 8192);
//
// Values that belong in a WHERE clause are passed as parameters and bound, never pasted into
// the SQL text. A recordset only reads: SQL that would write is refused before it runs.
//
// Stored conventions, kept so that databases written by earlier versions read the same:
// - a binary block of n bytes is stored as n + 1 bytes (the block and a zero byte) and reads
//   back as its n bytes;
// - an empty text is stored as a single blank " ";
// - yes/no reads as -1 (yes) or 0 (no).
//
// Failures: every member returns false (or a default) instead of throwing. Database access
// errors are reported with 0x1300705a "Database access error " unless the call is quiet; a
// failed column read or write is reported (32807 / 32808, naming the column) only when
// SetReportMissingColumns(true) was called.
//
// Sharing: several objects may use one database (see the sharing constructor and
// AttachDatabase); only the object that opened it closes it. A sharer that outlives the owner
// finds the database closed and fails cleanly.
//
// Threads: an object is used by one thread at a time; nothing is locked here.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/core/safe_string.h>

#include <platform/database/value.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {
class Database;
class Recordset;
} // namespace platform

namespace ostra {

class OSTRA_EXPORT CDaoRecordAccess {
public:
    // No database, no recordset, count unknown, empty path, column reports off.
    CDaoRecordAccess();
    // Shares `other`'s database and path (not owned); no recordset.
    struct ShareDatabase {};
    CDaoRecordAccess(ShareDatabase, const CDaoRecordAccess& other);
    ~CDaoRecordAccess();
    CDaoRecordAccess(const CDaoRecordAccess&) = delete;
    CDaoRecordAccess& operator=(const CDaoRecordAccess&) = delete;

    // Closes what is open and opens the file as an owned database. A file without write
    // permission is opened read-only; otherwise for writing, falling back to read-only when
    // that fails. On failure reports 0x13007056 "Unable to open database." with the path
    // (quietly when `quiet`) and returns false.
    bool OpenDatabase(const char* path, bool quiet);
    // Closes what is open, then shares `other`'s database and path.
    void AttachDatabase(const CDaoRecordAccess& other);
    // Closes the recordset, and the database when owned; forgets both.
    void Close();

    // Opens a dynaset on the SQL text (a table name works too) with `?` parameters; false
    // without a database, for SQL that does not read, or when opening fails.
    bool OpenRecordset(const char* sql, std::span<const platform::Value> params = {});
    bool OpenRecordset(const char* sql, std::initializer_list<platform::Value> params) {
        return OpenRecordset(sql, std::span(params.begin(), params.size()));
    }
    void CloseRecordset();
    bool IsRecordsetOpen() const;
    bool CanUpdate() const;
    // A table of this name exists (compared without regard to case).
    bool HasTable(const char* name) const;
    // The names of the open recordset's fields in their order; empty without one.
    std::vector<std::string> GetFieldNames() const;
    // A read transaction of the database: many reads in a row then take the file's lock and
    // check its state once. False when none was begun (no database, or one is open already);
    // only a begun one is ended.
    bool BeginReadPass();
    void EndReadPass();
    // A write transaction of the database, so that a run of writes is stored whole or not at
    // all: commit stores it, cancel drops every write since the begin. False when none was begun
    // (no database, or a transaction is open already); only a begun one is ended.
    bool BeginWritePass();
    bool CommitWritePass();
    void CancelWritePass();
    // The block in the first column of the first row a query (with `?` parameters) gives,
    // apart from the recordset; false (`into` empty) when the query gives none.
    bool QueryBlob(std::vector<std::uint8_t>& into, const char* sql,
                   std::span<const platform::Value> params);
    // Every row a query (with `?` parameters) gives, apart from the recordset, each with the
    // query's columns in order; false (`rows` empty) without a database or when the query fails.
    bool QueryRows(std::vector<std::vector<platform::Value>>& rows, const char* sql,
                   std::span<const platform::Value> params);

    // The number of records; counting leaves the recordset after its last record. Cached
    // until the recordset is opened, closed, or records are added or deleted.
    std::int32_t GetRecordCount();
    // Makes record `index` (0-based) current; an index at or beyond the count is false
    // without a report.
    bool MoveTo(std::int32_t index, bool quiet);
    // False at the end; from the last record it stays on the last record.
    bool MoveNext(bool quiet);
    // True when there is a last record to stand on.
    bool MoveLast(bool quiet);
    bool IsEOF() const;
    // Searches the text column from the record after the current one to the last, then from
    // the first; the first record whose text equals `value` without regard to case ends the
    // search and `value` takes the stored spelling.
    bool FindStringValue(const char* column, CSafeString& value);

    // Reads of the current record. Each sets `into` whatever happens and returns true when
    // the column's value was read.
    bool GetFieldVariant(platform::Value& into, const char* column, bool quiet);
    // Whole numbers and reals (reals truncated); the result, default included, is clamped.
    bool GetLong(std::int32_t& into, const char* column, std::int32_t defaultValue,
                 std::int32_t minimum, std::int32_t maximum);
    // Whole numbers and reals; clamped, and anything not >= minimum (NaN too) gives minimum.
    bool GetDouble(double& into, const char* column, double defaultValue, double minimum,
                   double maximum);
    // A yes/no column as -1 or 0.
    bool GetBool(std::int32_t& into, const char* column, std::int32_t defaultValue);
    // A text column; Null reads as "".
    bool GetString(CSafeString& into, const char* column, const char* defaultValue);
    // A date column as an OLE date.
    bool GetDate(double& into, const char* column, double defaultValue);
    // A binary block as written by SetBlob; `into` is emptied on failure.
    bool GetBlob(std::vector<std::uint8_t>& into, const char* column);

    // Writes to the current record. With `edit` the call starts and stores the edit itself;
    // without it the caller is inside AddNew or Edit. A Null value stores Null.
    bool SetFieldVariant(const platform::Value& value, const char* column, bool edit, bool quiet);
    bool SetString(const char* text, const char* column, bool edit); // "" and null store " "
    bool SetLong(std::int32_t value, const char* column, bool edit);
    bool SetLongNoUpdate(std::int32_t value, const char* column) {
        return SetLong(value, column, false);
    }
    bool SetDouble(double value, const char* column, bool edit);
    bool SetBool(bool value, const char* column, bool edit);
    bool SetDate(double oleDate, const char* column, bool edit);
    // Needs data and a size above 0.
    bool SetBlob(const void* data, std::int64_t size, const char* column, bool edit);

    // Starts a new record; store it with UpdateAndMoveLast.
    bool AddNew();
    // Starts editing the current record; store it with UpdateAndMoveLast.
    bool Edit();
    // Stores the new or edited record and moves to the last record.
    bool UpdateAndMoveLast();
    // Deletes the current record and moves to the next one.
    bool DeleteCurrentRecord();
    // Deletes every record of the recordset; false when there is none.
    bool DeleteAllRecords();

    // `into` := `text` with every single quote doubled, for SQL string literals.
    static bool EscapeSqlQuotes(CSafeString& into, const char* text);

    void SetReportMissingColumns(bool report) { m_reportMissingColumns = report; }
    bool ReportsMissingColumns() const { return m_reportMissingColumns; }
    const CSafeString& GetPath() const { return m_path; }
    bool IsDatabaseOpen() const;
    bool IsReadOnly() const;

private:
    bool ReadValue(platform::Value& into, const char* column);
    bool ColumnReadFailed(const char* column);
    bool ColumnWriteFailed(const char* column);
    bool CountRecords();

    // Invariants:
    // 1. m_recordset is set only while m_database is set.
    // 2. m_recordCount is -1 or the recordset's number of records.
    std::shared_ptr<platform::Database> m_database;
    bool m_ownsDatabase = false;
    std::unique_ptr<platform::Recordset> m_recordset;
    std::int32_t m_recordCount = -1;
    CSafeString m_path;
    bool m_reportMissingColumns = false;
};

} // namespace ostra
