// The one configuration-database recordset that all hardware objects of the process share.
#include <hardware-control/core/shared_recordset_p.h>

#include <platform/database/database.h>
#include <platform/database/jet_errors.h>
#include <platform/database/recordset.h>

namespace mavik::internal::shared_recordset {

namespace {

// Holds the process-wide recordset on which all functions below work, created empty at first use.
// Because there is only one, an Open by one caller ends the recordset of the previous caller, and
// a move changes the current record for everybody. An empty optional means that nothing is open.
// To change data, call Open, then AddNew or Edit, then Write for each column, then Update or
// CancelUpdate.
std::optional<platform::Recordset>& recordset() {
    static std::optional<platform::Recordset> shared;
    return shared;
}

// The common answer of the functions that need an open recordset, so that callers get an error
// status instead of an access to an empty optional.
platform::Status notOpen() {
    return platform::jetError(platform::kJetObjectClosed, "No recordset is open.");
}

platform::Value toValue(const FieldValue& value) {
    switch (value.kind) {
    case FieldValue::Kind::Null:
        return platform::Value();
    case FieldValue::Kind::YesNo:
        return platform::Value::yesNo(value.integer != 0);
    case FieldValue::Kind::Long:
        // The value must fit into 32 bits; the cast keeps no more.
        return platform::Value(static_cast<std::int32_t>(value.integer));
    case FieldValue::Kind::Double:
        return platform::Value(value.real);
    case FieldValue::Kind::Date:
        // Dates travel as a number in `real`, like doubles; only `kind` tells the two apart.
        return platform::Value::date(value.real);
    case FieldValue::Kind::Text:
        return platform::Value(value.text);
    case FieldValue::Kind::Binary:
        return platform::Value(value.bytes);
    }
    // Reached only when `kind` holds none of the listed values; the column is then written as
    // Null.
    return platform::Value();
}

FieldValue fromValue(const platform::Value& value) {
    FieldValue out;
    switch (value.type()) {
    case platform::ValueType::Null:
        // `out` stays as default constructed.
        break;
    case platform::ValueType::YesNo:
        out.kind = FieldValue::Kind::YesNo;
        // Any non-zero value becomes -1, so a stored 1 reads as -1. Compare with 0, not with 1;
        // toValue turns -1 back into yes.
        out.integer = value.rawInteger() != 0 ? -1 : 0;
        break;
    case platform::ValueType::Long:
        out.kind = FieldValue::Kind::Long;
        out.integer = value.rawInteger();
        break;
    case platform::ValueType::Double:
        out.kind = FieldValue::Kind::Double;
        out.real = value.rawReal();
        break;
    case platform::ValueType::Date:
        out.kind = FieldValue::Kind::Date;
        out.real = value.rawReal();
        break;
    case platform::ValueType::Text:
        out.kind = FieldValue::Kind::Text;
        out.text = value.rawText();
        break;
    case platform::ValueType::Binary:
        out.kind = FieldValue::Kind::Binary;
        out.bytes = value.rawBinary();
        break;
    }
    return out;
}

} // namespace

platform::Status Open(platform::Database& database, std::string_view sql,
                      const std::string* textParam) {
    // The old recordset goes first, so after a failed open nothing is open and the earlier records
    // are not reachable any more.
    Close();
    std::vector<platform::Value> params;
    // The text goes in as a query parameter, not as part of the SQL, so quotes in it need no
    // escaping. A null pointer means no parameter; an empty string still counts as one.
    if (textParam)
        params.emplace_back(*textParam);
    auto opened = database.openRecordset(sql, platform::RecordsetType::Dynaset, params);
    if (!opened)
        return opened.error();
    recordset().emplace(std::move(*opened));
    return {};
}

void Close() {
    auto& rs = recordset();
    // Closing with nothing open does nothing, which lets Open call this every time.
    if (rs)
        rs->close();
    rs.reset();
}

bool IsOpen() {
    return recordset().has_value();
}

bool HasCurrentRecord() {
    auto& rs = recordset();
    // An empty recordset is at both ends at once, so this is false for it, as it is when nothing
    // is open.
    return rs && !rs->bof() && !rs->eof();
}

std::int64_t RecordCount() {
    auto& rs = recordset();
    // 0 stands for no records as well as for nothing open; IsOpen tells them apart.
    return rs ? rs->recordCount() : 0;
}

bool IsUpdatable() {
    auto& rs = recordset();
    return rs && rs->isUpdatable();
}

EditMode CurrentEditMode() {
    auto& rs = recordset();
    if (!rs)
        return EditMode::None;
    // Translates the platform's enumeration into the module's own, so callers need not know the
    // platform type.
    switch (rs->editMode()) {
    case platform::EditMode::None:
        return EditMode::None;
    case platform::EditMode::Edit:
        return EditMode::Edit;
    case platform::EditMode::AddNew:
        return EditMode::AddNew;
    }
    return EditMode::None;
}

platform::Status MoveFirst() {
    auto& rs = recordset();
    return rs ? rs->moveFirst() : notOpen();
}

platform::Status MoveNext() {
    auto& rs = recordset();
    return rs ? rs->moveNext() : notOpen();
}

platform::Status Move(std::int64_t rows) {
    auto& rs = recordset();
    return rs ? rs->move(rows) : notOpen();
}

platform::Status AddNew() {
    auto& rs = recordset();
    return rs ? rs->addNew() : notOpen();
}

platform::Status Edit() {
    auto& rs = recordset();
    return rs ? rs->edit() : notOpen();
}

platform::Status Update() {
    auto& rs = recordset();
    return rs ? rs->update() : notOpen();
}

void CancelUpdate() {
    // Has no status to return: with nothing open there is no edit to drop and the call does
    // nothing.
    if (auto& rs = recordset())
        rs->cancelUpdate();
}

platform::Status DeleteRecord() {
    auto& rs = recordset();
    return rs ? rs->deleteRecord() : notOpen();
}

platform::Status MoveToLastModified() {
    auto& rs = recordset();
    if (!rs)
        return notOpen();
    // The bookmark marks the record last added or changed; going to it makes that record current,
    // for instance to read it back after AddNew and Update.
    auto last = rs->lastModified();
    if (!last)
        return last.error();
    return rs->setBookmark(*last);
}

platform::Expected<FieldValue> Read(std::string_view column) {
    auto& rs = recordset();
    if (!rs)
        return notOpen().error();
    auto value = rs->value(column);
    // A failed read, such as one of an unknown column, is passed on as an error and stays distinct
    // from a Null value, which is a successful read.
    if (!value)
        return value.error();
    return fromValue(*value);
}

platform::Status Write(std::string_view column, const FieldValue& value) {
    auto& rs = recordset();
    // The value is converted only when a recordset is open.
    return rs ? rs->setValue(column, toValue(value)) : notOpen();
}

} // namespace mavik::internal::shared_recordset
