// The shared recordset opened on a neighbour table.
#include <hardware-control/devices/objective/table_rows.h>

#include <platform/automation/variant.h>
#include <platform/database/database.h>

namespace mavik {

ScopedTableRows::ScopedTableRows(std::string_view table) : CKyrObject("CKyrObject") {
    SetTableName(std::string(table));
    m_count = OpenTable();
}

ScopedTableRows::~ScopedTableRows() {
    CloseRecordset();
}

// On true the matching row stays current, which is what the callers' reads and writes rely on. An
// empty table, a failed open with no rows counted or a failed move gives false.
template <class Matches>
bool ScopedTableRows::findFirst(Matches matches) {
    if (m_count <= 0 || !MoveToRecord(0))
        return false;
    for (std::int32_t row = 0; row < m_count; ++row) {
        if (matches())
            return true;
        if (!MoveNextRecord())
            return false;
    }
    return false;
}

bool ScopedTableRows::FindText(std::string_view column, std::string_view value) {
    return findFirst([&] {
        std::string text;
        ReadStringField(text, column);
        return text == value;
    });
}

bool ScopedTableRows::FindLong(std::string_view column, std::int32_t value) {
    return findFirst([&] {
        platform::Variant field;
        ReadField(field, column);
        // A field that does not convert to a whole number is no match, instead of passing for 0.
        auto number = field.toI4();
        return number && *number == value;
    });
}

bool ScopedTableRows::WriteAtomically(const std::function<bool()>& writes) {
    platform::Database* database = GetDatabase();
    if (!database || !database->execute("SAVEPOINT table_rows_write"))
        return false;
    // ROLLBACK TO undoes the writes but leaves the savepoint open, so the RELEASE after it is
    // needed to remove it. The same path serves a refused write and a failed store.
    if (writes() && database->execute("RELEASE table_rows_write"))
        return true;
    (void)database->execute("ROLLBACK TO table_rows_write");
    (void)database->execute("RELEASE table_rows_write");
    return false;
}

} // namespace mavik
