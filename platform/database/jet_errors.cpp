// Texts of the database engine's error numbers.
#include <platform/database/jet_errors.h>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Ties the engine's error numbers to their general texts and builds the Error values for them.
// jetErrorText looks a number up in one constant table, and jetError falls back on that lookup
// when its caller gives no message of its own. jetErrorTable hands out the same table as a view.
// The entries stand in ascending order of their numbers, which the header promises, so a new
// number has to be added both to the enum and here, at its place in the order.
constexpr std::array kTable{
    JetErrorInfo{kJetOverflow, "Overflow."},
    JetErrorInfo{kJetOutOfMemory, "Out of memory."},
    JetErrorInfo{kJetTypeMismatch, "Type mismatch."},
    JetErrorInfo{kJetPermissionDenied, "Permission denied."},
    JetErrorInfo{kJetPathNotFound, "Path not found."},
    JetErrorInfo{kJetInvalidUseOfNull, "Invalid use of Null."},
    JetErrorInfo{kJetGeneric, "Database engine error."},
    JetErrorInfo{kJetTableLocked, "The table is opened exclusively by another user or process."},
    JetErrorInfo{kJetNoSuchIndex, "Not an index of this table."},
    JetErrorInfo{kJetUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit."},
    JetErrorInfo{kJetNoCurrentRecord, "No current record."},
    JetErrorInfo{kJetDuplicateKey,
                 "The changes were not made because they would create duplicate values in an "
                 "index or primary key."},
    JetErrorInfo{kJetFileNotFound, "Could not find file."},
    JetErrorInfo{kJetReadOnly, "Cannot update. Database or object is read-only."},
    JetErrorInfo{kJetIoError, "Disk or network error."},
    JetErrorInfo{kJetSyntaxError, "Syntax error in query expression."},
    JetErrorInfo{kJetNoSuchTable, "The input table or query could not be found."},
    JetErrorInfo{kJetInvalidBookmark, "Not a valid bookmark."},
    JetErrorInfo{kJetFieldTooSmall,
                 "The field is too small to accept the amount of data you attempted to add."},
    JetErrorInfo{kJetRecordDeleted, "Record is deleted."},
    JetErrorInfo{kJetRelatedRecordRequired,
                 "The record cannot be added or changed because a related record is required."},
    JetErrorInfo{kJetDatabaseExists, "Database already exists."},
    JetErrorInfo{kJetInvalidOperation, "Invalid operation."},
    JetErrorInfo{kJetQueryTimeout, "Query timeout expired."},
    JetErrorInfo{kJetCouldNotUpdateLocked, "Could not update; currently locked."},
    JetErrorInfo{kJetDatabaseLocked, "The database is locked by another user or process."},
    JetErrorInfo{kJetItemNotFound, "Item not found in this collection."},
    JetErrorInfo{kJetFieldRequired, "The field requires a value."},
    JetErrorInfo{kJetValidationRule, "A value is prohibited by a validation rule."},
    JetErrorInfo{kJetNotADatabase, "Unrecognized database format."},
    JetErrorInfo{kJetObjectClosed, "Object invalid or no longer set."},
    JetErrorInfo{kJetConversionError, "Data type conversion error."},
};

} // namespace

std::span<const JetErrorInfo> jetErrorTable() {
    // The span points at a constant with static storage, so it stays valid for the whole run and
    // nobody has to free it.
    return kTable;
}

std::string_view jetErrorText(int code) {
    // A linear search, so the lookup itself does not depend on the order of the table.
    auto it = std::find_if(kTable.begin(), kTable.end(),
                           [code](const JetErrorInfo& info) { return info.code == code; });
    return it == kTable.end() ? std::string_view() : it->text;
}

Error jetError(int code, std::string detail) {
    // With code 3021 and no detail the message becomes "No current record."; with a detail, that
    // text stands alone. A number the table lacks, given without a detail, leaves the message
    // empty.
    if (detail.empty())
        detail = std::string(jetErrorText(code));
    return Error{code, std::move(detail)};
}

} // namespace platform
