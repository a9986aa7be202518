// The data server's record access over the database layer.
#include <data-server/database/dao_record_access.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/database/field_values.h>

#include <platform/base/strings.h>
#include <platform/database/database.h>
#include <platform/database/recordset.h>

#include <sys/stat.h>

#include <new>
#include <string>

namespace ostra {

using platform::Value;

namespace {

// The three codes with kBoxOk are used for the whole database or recordset; the two column codes
// further down do without it and are reported together with the column's name.
constexpr ErrorCodeWord kRecordLowMemory =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kLowOnMemory;
constexpr ErrorCodeWord kCannotOpenDatabase =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kUnableToOpenDatabase;
constexpr ErrorCodeWord kDatabaseAccess =
    ErrorCode::kBoxOk | ErrorCode::kSystemResources | StringId::kDatabaseAccessError;
constexpr ErrorCodeWord kColumnRead = ErrorCode::kSystemResources | StringId::kUnableToReadColumn;
constexpr ErrorCodeWord kColumnWrite = ErrorCode::kSystemResources | StringId::kUnableToWriteColumn;

// The file exists and nobody may write it: what a read-only attribute means here.
bool HasReadOnlyAttribute(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0)
        return false;
    // The file counts as read-only when the write bits of owner, group and others are all clear:
    // 0444 does, 0644 does not. A file that merely this user can't write is not caught here;
    // OpenDatabase handles it with its second attempt.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Always returns false, so that a failing step can report and leave in one statement.
bool ReportAccessError(bool quiet) {
    ReportError(QuietIf(quiet, kDatabaseAccess));
    return false;
}

// Runs a step of the record access; a failed allocation inside it is reported and gives
// `failure`, so that no exception leaves the class.
template <class F, class R>
R Guarded(F&& step, R failure, bool quiet = false) noexcept {
    // The function is noexcept, so whatever the step throws has to be caught here. A caller sees
    // the same `failure` value for an exception as for an ordinary refusal.
    try {
        return step();
    } catch (const std::bad_alloc&) {
        ReportError(QuietIf(quiet, kRecordLowMemory));
    } catch (...) {
        ReportError(QuietIf(quiet, kDatabaseAccess));
    }
    return failure;
}

} // namespace

CDaoRecordAccess::CDaoRecordAccess() = default;

// Shares the other object's connection without owning it. Closing this object just drops its
// reference, while closing the owner closes the database for both.
CDaoRecordAccess::CDaoRecordAccess(ShareDatabase, const CDaoRecordAccess& other)
    : m_database(other.m_database), m_ownsDatabase(false), m_path(other.m_path) {}

CDaoRecordAccess::~CDaoRecordAccess() {
    Close();
}

bool CDaoRecordAccess::IsDatabaseOpen() const {
    // The pointer alone is not enough: a sharer still holds it after the owner has closed the
    // database.
    return m_database && m_database->isOpen();
}

bool CDaoRecordAccess::IsReadOnly() const {
    // False also when no database is open, so it does not by itself mean that writing is possible.
    return IsDatabaseOpen() && m_database->isReadOnly();
}

bool CDaoRecordAccess::OpenDatabase(const char* path, bool quiet) {
    if (!path)
        return false;
    // Whatever was open before is given up first, even if the new database then fails to open.
    Close();
    return Guarded(
        [&] {
            m_ownsDatabase = true;
            auto opened = HasReadOnlyAttribute(path)
                              ? platform::Database::open(path, platform::OpenMode::ReadOnly)
                              : platform::Database::open(path, platform::OpenMode::ReadWrite);
            // A file with write permission may still refuse to open for writing, so it is tried
            // again read-only. If the attribute was set, the first attempt was read-only already
            // and is not repeated.
            if (!opened && !HasReadOnlyAttribute(path))
                opened = platform::Database::open(path, platform::OpenMode::ReadOnly);
            if (!opened) {
                ReportError(QuietIf(quiet, kCannotOpenDatabase), path);
                Close();
                return false;
            }
            m_database = std::make_shared<platform::Database>(std::move(*opened));
            // A database whose path could not be kept is closed again, so an open database always
            // has its path with it after this call.
            if (!m_path.Assign(path)) {
                Close();
                return false;
            }
            return true;
        },
        false, quiet);
}

void CDaoRecordAccess::AttachDatabase(const CDaoRecordAccess& other) {
    // Attaching to itself would close the very database that is to be taken over.
    if (&other == this)
        return;
    Close();
    m_database = other.m_database;
    m_ownsDatabase = false;
    m_path = other.m_path;
}

void CDaoRecordAccess::Close() {
    // The recordset goes first, while the database it reads from is still open.
    CloseRecordset();
    if (m_database && m_ownsDatabase)
        m_database->close(); // sharers' recordsets fail from now on instead of reading on
    m_database.reset();
    m_ownsDatabase = false;
    m_recordCount = -1;
    m_path.Empty();
}

bool CDaoRecordAccess::OpenRecordset(const char* sql, std::span<const Value> params) {
    if (!m_database || !sql || !*sql)
        return false;
    // The previous recordset is closed before the new query runs, so after a failure there is none
    // open rather than the old one.
    CloseRecordset();
    return Guarded(
        [&] {
            auto opened = m_database->openRecordset(sql, platform::RecordsetType::Dynaset, params);
            if (!opened || !m_database->isOpen())
                return false;
            m_recordset = std::make_unique<platform::Recordset>(std::move(*opened));
            return true;
        },
        false);
}

void CDaoRecordAccess::CloseRecordset() {
    if (m_recordset)
        m_recordset->close();
    m_recordset.reset();
    // -1 means not counted yet. The count belongs to one recordset and must not survive it.
    m_recordCount = -1;
}

bool CDaoRecordAccess::IsRecordsetOpen() const {
    return IsDatabaseOpen() && m_recordset != nullptr;
}

bool CDaoRecordAccess::CanUpdate() const {
    return m_recordset && m_recordset->isUpdatable();
}

std::vector<std::string> CDaoRecordAccess::GetFieldNames() const {
    std::vector<std::string> names;
    if (!IsRecordsetOpen())
        return names;
    for (int i = 0; i < m_recordset->fieldCount(); ++i)
        names.push_back(m_recordset->fieldName(i));
    return names;
}

bool CDaoRecordAccess::HasTable(const char* name) const {
    if (!name || !IsDatabaseOpen())
        return false;
    return Guarded(
        [&] {
            auto tables = m_database->tableNames();
            if (!tables)
                return false;
            for (const std::string& table : *tables) {
                // Table names are compared without regard to case, so "Results" is found as
                // "results".
                if (platform::equalsNoCase(table, name))
                    return true;
            }
            return false;
        },
        false, true);
}

// Fills the cached count. The first count moves the recordset past its last record, whereas later
// calls return at once and leave the position alone; a caller that needs a certain record has to
// move there afterwards.
bool CDaoRecordAccess::CountRecords() {
    if (m_recordCount >= 0)
        return true;
    if (!IsRecordsetOpen())
        return false;
    // Beginning and end at the same time means no records. The moves below would fail on such a
    // recordset, so zero is stored directly.
    if (m_recordset->bof() && m_recordset->eof()) {
        m_recordCount = 0;
        return true;
    }
    const std::int64_t count = m_recordset->recordCount();
    // Counting walks to the end, and callers rely on where that leaves them.
    if (!m_recordset->moveLast() || !m_recordset->moveNext())
        return false;
    m_recordCount = static_cast<std::int32_t>(count);
    return true;
}

std::int32_t CDaoRecordAccess::GetRecordCount() {
    // The result 0 stands for an empty recordset as well as for one that is closed or could not be
    // counted. The first call may move the position, as CountRecords does.
    return Guarded([&] { return CountRecords() ? m_recordCount : 0; }, 0, true);
}

bool CDaoRecordAccess::MoveTo(std::int32_t index, bool quiet) {
    if (!IsRecordsetOpen())
        return false;
    return Guarded(
        [&] {
            // The count comes before any positioning because it may leave the recordset past its
            // end.
            if (!CountRecords())
                return ReportAccessError(quiet);
            // An index out of range is an ordinary false without a report. With 3 records, 0 to 2
            // are accepted; nothing has been moved to the first record at this point.
            if (index < 0 || index >= m_recordCount)
                return false;
            if (!m_recordset->moveFirst())
                return ReportAccessError(quiet);
            // The move is relative to the first record, so index 2 goes two records on, and index
            // 0 needs no further move.
            if (index > 0 && !m_recordset->move(index))
                return ReportAccessError(quiet);
            return true;
        },
        false, quiet);
}

bool CDaoRecordAccess::MoveNext(bool quiet) {
    if (!IsRecordsetOpen() || m_recordset->eof())
        return false;
    return Guarded(
        [&] {
            if (!m_recordset->moveNext())
                return ReportAccessError(quiet);
            // Stepping past the end goes back to the last record, so the recordset still stands on
            // a record when this returns false. Loops have to end on the result, since IsEOF will
            // not become true this way.
            if (m_recordset->eof()) {
                if (!m_recordset->moveLast())
                    return ReportAccessError(quiet);
                return false;
            }
            return true;
        },
        false, quiet);
}

bool CDaoRecordAccess::MoveLast(bool quiet) {
    if (!IsRecordsetOpen())
        return false;
    if (m_recordset->recordCount() == 0)
        return false; // nothing to stand on; not an access error
    return Guarded(
        [&] {
            if (!m_recordset->moveLast())
                return ReportAccessError(quiet);
            return !m_recordset->eof();
        },
        false, quiet);
}

bool CDaoRecordAccess::IsEOF() const {
    // A closed recordset also gives false, so false does not prove that there is a record to read.
    if (!IsRecordsetOpen())
        return false;
    return m_recordset->eof();
}

// Searches from the record after the current one to the end and then from the first record on,
// ignoring case. Standing on B in A, B, C, it looks at C, then at A, B and C. On success the
// recordset stands on the match.
bool CDaoRecordAccess::FindStringValue(const char* column, CSafeString& value) {
    if (!IsRecordsetOpen() || !column)
        return false;
    return Guarded(
        [&] {
            // Counting leaves the position past the end, so a recordset counted here starts from
            // its first record. If the count was already known, the search continues from where
            // the caller stands, which lets repeated calls find the next match.
            if (m_recordCount < 0) {
                if (!CountRecords())
                    return false;
                if (m_recordCount > 0 && !m_recordset->moveFirst())
                    return false;
            }
            if (m_recordCount <= 0)
                return false;
            const std::string wanted(value.View());
            auto matches = [&](bool& failed) {
                auto text = m_recordset->value(column);
                const auto stored = text ? TextFromValue(*text) : std::nullopt;
                // A column that can't be read or turned into text ends the whole search through
                // `failed`; it is not skipped as a mere mismatch.
                if (!stored) {
                    failed = true;
                    return false;
                }
                if (!platform::equalsNoCase(*stored, wanted))
                    return false;
                // The caller gets the stored spelling back: a search for "smith" that finds
                // "Smith" leaves "Smith" in the value.
                value.Assign(std::string_view(*stored));
                return true;
            };
            bool failed = false;
            while (MoveNext(true)) {
                if (matches(failed))
                    return true;
                if (failed)
                    return false;
            }
            if (!m_recordset->moveFirst())
                return false;
            // The loop tests before it moves, because the first record has to be looked at too.
            do {
                if (matches(failed))
                    return true;
                if (failed)
                    return false;
            } while (MoveNext(true));
            return false;
        },
        false, true);
}

bool CDaoRecordAccess::GetFieldVariant(Value& into, const char* column, bool quiet) {
    // Cleared before any check, so a failed read can't leave the value of an earlier column
    // behind.
    into = Value();
    if (!IsRecordsetOpen() || !column)
        return false;
    return Guarded(
        [&] {
            auto read = m_recordset->value(column);
            if (!read)
                return ReportAccessError(quiet);
            into = std::move(*read);
            return true;
        },
        false, quiet);
}

bool CDaoRecordAccess::ReadValue(Value& into, const char* column) {
    return GetFieldVariant(into, column, true);
}

bool CDaoRecordAccess::ColumnReadFailed(const char* column) {
    // The report can be switched off by the flag; the result is false either way, so callers can
    // return it directly.
    if (m_reportMissingColumns)
        ReportError(kColumnRead, column ? column : "");
    return false;
}

bool CDaoRecordAccess::ColumnWriteFailed(const char* column) {
    if (m_reportMissingColumns)
        ReportError(kColumnWrite, column ? column : "");
    return false;
}

bool CDaoRecordAccess::GetLong(std::int32_t& into, const char* column, std::int32_t defaultValue,
                               std::int32_t minimum, std::int32_t maximum) {
    Value value;
    const auto read = ReadValue(value, column) ? LongFromValue(value) : std::nullopt;
    // The output is set in every case. The default goes through the same limits as a value that
    // was read, and the return value alone tells the two apart.
    into = ClampLong(read.value_or(defaultValue), minimum, maximum);
    return read ? true : ColumnReadFailed(column);
}

bool CDaoRecordAccess::GetDouble(double& into, const char* column, double defaultValue,
                                 double minimum, double maximum) {
    Value value;
    const auto read = ReadValue(value, column) ? DoubleFromValue(value) : std::nullopt;
    into = ClampDouble(read.value_or(defaultValue), minimum, maximum);
    return read ? true : ColumnReadFailed(column);
}

bool CDaoRecordAccess::GetBool(std::int32_t& into, const char* column, std::int32_t defaultValue) {
    Value value;
    const auto read = ReadValue(value, column) ? BoolFromValue(value) : std::nullopt;
    // An unreadable column leaves the default in the output, here without any limits.
    into = read.value_or(defaultValue);
    return read ? true : ColumnReadFailed(column);
}

bool CDaoRecordAccess::GetString(CSafeString& into, const char* column, const char* defaultValue) {
    Value value;
    const auto read = ReadValue(value, column) ? TextFromValue(value) : std::nullopt;
    if (read) {
        // Text was read but could not be stored: this counts as a failed read, and the default is
        // not used.
        if (!into.Assign(std::string_view(*read)))
            return ColumnReadFailed(column);
        return true;
    }
    into.Assign(defaultValue ? defaultValue : "");
    return ColumnReadFailed(column);
}

bool CDaoRecordAccess::GetDate(double& into, const char* column, double defaultValue) {
    Value value;
    const auto read = ReadValue(value, column) ? DateFromValue(value) : std::nullopt;
    into = read.value_or(defaultValue);
    return read ? true : ColumnReadFailed(column);
}

bool CDaoRecordAccess::BeginReadPass() {
    if (!IsDatabaseOpen())
        return false;
    return Guarded([&] { return m_database->beginReadPass(); }, false, true);
}

void CDaoRecordAccess::EndReadPass() {
    if (IsDatabaseOpen())
        (void)Guarded([&] { return m_database->endReadPass().ok(); }, false, true);
}

bool CDaoRecordAccess::BeginWritePass() {
    if (!IsDatabaseOpen())
        return false;
    // IMMEDIATE makes SQLite take the write lock at the start of the transaction, so a competing
    // writer shows up here and not in the middle of the changes.
    return Guarded([&] { return m_database->execute("BEGIN IMMEDIATE").ok(); }, false, true);
}

bool CDaoRecordAccess::CommitWritePass() {
    if (!IsDatabaseOpen())
        return false;
    return Guarded([&] { return m_database->execute("COMMIT").ok(); }, false, true);
}

void CDaoRecordAccess::CancelWritePass() {
    if (IsDatabaseOpen())
        (void)Guarded([&] { return m_database->execute("ROLLBACK").ok(); }, false, true);
    // Records added or deleted during the pass may have come back or gone with the rollback, so
    // the count is taken anew.
    m_recordCount = -1;
}

bool CDaoRecordAccess::QueryBlob(std::vector<std::uint8_t>& into, const char* sql,
                                 std::span<const Value> params) {
    into.clear();
    if (!IsDatabaseOpen() || !sql)
        return false;
    return Guarded(
        [&] {
            auto rows = m_database->query(sql, params);
            // Just the first column of the first row is used. No row counts as a failure, and the
            // output then stays empty.
            if (!rows || rows->empty() || rows->front().empty())
                return false;
            auto block = BlockFromStoredArray(rows->front().front());
            if (!block)
                return false;
            into = std::move(*block);
            return true;
        },
        false, true);
}

bool CDaoRecordAccess::QueryRows(std::vector<std::vector<Value>>& rows, const char* sql,
                                 std::span<const Value> params) {
    rows.clear();
    if (!IsDatabaseOpen() || !sql)
        return false;
    return Guarded(
        [&] {
            auto read = m_database->query(sql, params);
            if (!read)
                return false;
            rows = std::move(*read);
            return true;
        },
        false, true);
}

bool CDaoRecordAccess::GetBlob(std::vector<std::uint8_t>& into, const char* column) {
    into.clear();
    Value value;
    auto read = ReadValue(value, column) ? BlockFromStoredArray(value) : std::nullopt;
    // An unreadable column and a block that can't be decoded are treated alike: the output stays
    // empty and the column is reported.
    if (!read)
        return ColumnReadFailed(column);
    into = std::move(*read);
    return true;
}

// With `edit` the call is complete in itself: it starts the edit, sets the column and writes the
// record. Without it the value goes into an edit the caller has begun with AddNew or Edit and has
// to finish with UpdateAndMoveLast.
bool CDaoRecordAccess::SetFieldVariant(const Value& value, const char* column, bool edit,
                                       bool quiet) {
    if (!IsRecordsetOpen() || !column)
        return false;
    return Guarded(
        [&] {
            if (edit) {
                if (!m_recordset->isUpdatable() || !m_recordset->edit())
                    return ReportAccessError(quiet);
            }
            if (!m_recordset->setValue(column, value) || (edit && !m_recordset->update())) {
                // An edit started here and left pending would block every later move.
                if (edit)
                    m_recordset->cancelUpdate();
                return ReportAccessError(quiet);
            }
            return true;
        },
        false, quiet);
}

bool CDaoRecordAccess::SetString(const char* text, const char* column, bool edit) {
    // The write itself is quiet, so a failure is reported once, with the column's name, by
    // ColumnWriteFailed. That returns false and so becomes the result.
    return SetFieldVariant(Value(StoredText(text)), column, edit, true) ||
           ColumnWriteFailed(column);
}

bool CDaoRecordAccess::SetLong(std::int32_t value, const char* column, bool edit) {
    return SetFieldVariant(Value(value), column, edit, true) || ColumnWriteFailed(column);
}

bool CDaoRecordAccess::SetDouble(double value, const char* column, bool edit) {
    return SetFieldVariant(Value(value), column, edit, true) || ColumnWriteFailed(column);
}

bool CDaoRecordAccess::SetBool(bool value, const char* column, bool edit) {
    return SetFieldVariant(Value::yesNo(value), column, edit, true) || ColumnWriteFailed(column);
}

bool CDaoRecordAccess::SetDate(double oleDate, const char* column, bool edit) {
    return SetFieldVariant(Value::date(oleDate), column, edit, true) || ColumnWriteFailed(column);
}

bool CDaoRecordAccess::SetBlob(const void* data, std::int64_t size, const char* column, bool edit) {
    // An empty block is refused and not stored as an empty value. The check also keeps a negative
    // size from becoming a huge one in the cast below.
    if (!data || !column || size <= 0)
        return ColumnWriteFailed(column);
    // Building the stored array copies the block and may run out of memory, which happens before
    // SetFieldVariant's own guard is entered.
    const bool written = Guarded(
        [&] {
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            Value stored(StoredArrayFromBlock(std::span(bytes, static_cast<std::size_t>(size))));
            return SetFieldVariant(stored, column, edit, true);
        },
        false);
    return written || ColumnWriteFailed(column);
}

bool CDaoRecordAccess::AddNew() {
    if (!IsRecordsetOpen() || !m_recordset->isUpdatable())
        return false;
    // The count is dropped before the attempt, so it is taken anew whether or not the record is
    // added.
    m_recordCount = -1;
    return Guarded([&] { return m_recordset->addNew().ok(); }, false, true);
}

bool CDaoRecordAccess::Edit() {
    if (!IsRecordsetOpen() || !m_recordset->isUpdatable())
        return false;
    return Guarded([&] { return m_recordset->edit().ok(); }, false, true);
}

bool CDaoRecordAccess::UpdateAndMoveLast() {
    if (!IsRecordsetOpen())
        return false;
    // If the update fails, the move is not tried.
    return Guarded([&] { return m_recordset->update().ok() && m_recordset->moveLast().ok(); },
                   false, true);
}

bool CDaoRecordAccess::DeleteCurrentRecord() {
    if (!IsRecordsetOpen() || !m_recordset->isUpdatable())
        return false;
    m_recordCount = -1;
    return Guarded(
        [&] {
            if (!m_recordset->deleteRecord())
                return false;
            // Deleting the last record leaves the recordset at its end already.
            return m_recordset->eof() || m_recordset->moveNext().ok();
        },
        false, true);
}

bool CDaoRecordAccess::DeleteAllRecords() {
    if (!IsRecordsetOpen() || !m_recordset->isUpdatable())
        return false;
    m_recordCount = -1;
    // MoveTo goes to the first record and refuses index 0 when there are none, so an empty
    // recordset gives false here.
    if (!MoveTo(0, true))
        return false;
    return Guarded(
        [&] {
            while (!m_recordset->eof()) {
                if (!m_recordset->deleteRecord())
                    return false;
                // Deleting the final record may already leave the recordset at its end, where
                // another move would fail.
                if (!m_recordset->eof() && !m_recordset->moveNext())
                    return false;
            }
            // MoveTo has counted the records before they were deleted, so that count no longer
            // holds.
            m_recordCount = -1;
            return true;
        },
        false, true);
}

// Doubles each single quote for use inside an SQL literal: O'Neil becomes O''Neil. Null gives an
// empty string. The result is built separately and assigned last, so the text may be the output's
// own content.
bool CDaoRecordAccess::EscapeSqlQuotes(CSafeString& into, const char* text) {
    return Guarded(
        [&] {
            std::string escaped;
            for (const char* p = text ? text : ""; *p; ++p) {
                escaped += *p;
                if (*p == '\'')
                    escaped += '\'';
            }
            return into.Assign(std::string_view(escaped));
        },
        false);
}

} // namespace ostra
