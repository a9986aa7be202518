// The acquisition objects' rows in image databases: column reads and writes, and the load and
// save of a whole row derived from the object's schema (T::Fields()). Each read takes its
// default when the column is missing or unreadable and ANDs its success into one ok flag; each
// write ANDs its success into the writer's result. Numbers use their full range.
#pragma once

#include <data-server/acquisition/acquisition_fields.h>
#include <data-server/core/safe_string.h>
#include <data-server/database/dao_record_access.h>

#include <cassert>
#include <cstdint>
#include <limits>

namespace ostra {

// A null column is one the format does not have: the value becomes the default, without a read
// and without touching the ok flag.
class CColumnReader {
public:
    CColumnReader(CDaoRecordAccess& records, bool& ok) : m_records(records), m_ok(ok) {}

    void Long(std::int32_t& into, const char* column, std::int32_t fallback) {
        if (!column) {
            into = fallback;
            return;
        }
        note(m_records.GetLong(into, column, fallback, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
    }
    void Double(double& into, const char* column, double fallback) {
        if (!column) {
            into = fallback;
            return;
        }
        note(m_records.GetDouble(into, column, fallback, std::numeric_limits<double>::lowest(),
                                 std::numeric_limits<double>::max()));
    }
    // A yes/no column keeps its stored form (-1 for yes); a missing one gives 1 or 0.
    void Bool(std::int32_t& into, const char* column, bool fallback) {
        if (!column) {
            into = fallback ? 1 : 0;
            return;
        }
        note(m_records.GetBool(into, column, fallback ? 1 : 0));
    }
    void Text(CSafeString& into, const char* column, const char* fallback = "") {
        if (column)
            note(m_records.GetString(into, column, fallback));
        else if (*fallback)
            note(into.Assign(fallback));
        else
            into.Empty();
    }

private:
    void note(bool read) { m_ok = read && m_ok; }
    CDaoRecordAccess& m_records;
    bool& m_ok;
};

class CColumnWriter {
public:
    explicit CColumnWriter(CDaoRecordAccess& records) : m_records(records) {}

    void Long(std::int32_t value, const char* column) {
        note(m_records.SetLong(value, column, false));
    }
    void Double(double value, const char* column) {
        note(m_records.SetDouble(value, column, false));
    }
    void Bool(std::int32_t value, const char* column) {
        note(m_records.SetBool(value != 0, column, false));
    }
    void Text(const CSafeString& value, const char* column) {
        note(m_records.SetString(value.GetString(), column, false));
    }
    bool ok() const { return m_ok; }

private:
    void note(bool written) { m_ok = written && m_ok; }
    CDaoRecordAccess& m_records;
    bool m_ok = true;
};

// Starts a new row carrying the owner's key; false when either step fails.
inline bool BeginOwnedRow(CDaoRecordAccess* records, std::int32_t ownerKey,
                          const char* ownerColumn) {
    return records && records->AddNew() && records->SetLong(ownerKey, ownerColumn, false);
}

// Stores the record the caller filled after AddNew and reads its own key column back; the key
// is known once the record is stored. True when both worked.
inline bool StoreRecordAndReadKey(CDaoRecordAccess& records, std::int32_t& key,
                                  const char* keyColumn) {
    if (!records.UpdateAndMoveLast())
        return false;
    return records.GetLong(key, keyColumn, key, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
}

// ---- a whole row from the schema ----

// Rows of a schema that a load or save picks.
struct AllColumns {
    template <class F>
    constexpr bool operator()(const F&) const {
        return true;
    }
};
struct ColumnsInGroup {
    std::uint8_t bits;
    template <class F>
    constexpr bool operator()(const F& field) const {
        return (field.group & bits) != 0;
    }
};
struct ColumnsOutsideGroup {
    std::uint8_t bits;
    template <class F>
    constexpr bool operator()(const F& field) const {
        return (field.group & bits) == 0;
    }
};

// The column that format `version` reads for a row: its own, its former one, or none.
template <class T>
const char* ColumnToRead(const AcquisitionField<T>& field, std::uint32_t version) {
    const DatabaseColumn& column = field.column;
    if (version < column.since)
        return column.before;
    if (column.readUntil != 0 && version >= column.readUntil)
        return nullptr;
    return field.ColumnName();
}

// Reads the picked settings and keys of the current record into `object`.
template <class T, class Pick = AllColumns>
void ReadColumns(CColumnReader& read, T& object, std::uint32_t version, Pick pick = {}) {
    for (const AcquisitionField<T>& field : T::Fields()) {
        const DatabaseColumn& c = field.column;
        if (c.role == ColumnRole::None || !c.loaded || !pick(field))
            continue;
        const char* column = ColumnToRead(field, version);
        switch (field.kind) {
        case FieldKind::Long:
            read.Long(object.*field.whole, column, static_cast<std::int32_t>(c.number));
            break;
        case FieldKind::Bool:
            read.Bool(object.*field.whole, column, c.number != 0.0);
            break;
        case FieldKind::Double:
            read.Double(object.*field.real, column, c.number);
            if (column && c.fromStored)
                object.*field.real = c.fromStored(object.*field.real);
            break;
        case FieldKind::Text:
            read.Text(object.*field.text, column, c.text);
            break;
        }
    }
}

template <class T>
const AcquisitionField<T>* KeyRow(ColumnRole role) {
    for (const AcquisitionField<T>& field : T::Fields())
        if (field.column.role == role)
            return &field;
    return nullptr;
}

// LoadFromDatabase of a class whose row is its schema: the picked columns, then the owner's key.
// FALSE only without a recordset.
template <class T, class Pick = AllColumns>
bool LoadFromRow(T& object, bool& ok, CDaoRecordAccess* records, std::uint32_t version,
                 std::int32_t ownerKey, Pick pick = {}) {
    if (!records)
        return false;
    CColumnReader read(*records, ok);
    ReadColumns(read, object, version, pick);
    if (const AcquisitionField<T>* owner = KeyRow<T>(ColumnRole::OwnerKey); owner && owner->whole)
        object.*owner->whole = ownerKey;
    return true;
}

// Starts the object's new row carrying the owner's key (which the object takes too); false when
// the row cannot be started.
template <class T>
bool BeginRowOf(T& object, CDaoRecordAccess* records, std::int32_t ownerKey) {
    const AcquisitionField<T>* owner = KeyRow<T>(ColumnRole::OwnerKey);
    assert(owner && "every acquisition class keeps its rows under its owner's key");
    if (owner->whole)
        object.*owner->whole = ownerKey;
    return BeginOwnedRow(records, ownerKey, owner->column.name);
}

// Writes the settings into the started row, stores it and reads its own key back where the
// class has one; true when every step worked.
template <class T>
bool FinishRowOf(T& object, CDaoRecordAccess& records) {
    CColumnWriter write(records);
    for (const AcquisitionField<T>& field : T::Fields()) {
        if (field.column.role != ColumnRole::Setting)
            continue;
        const char* column = field.ColumnName();
        switch (field.kind) {
        case FieldKind::Long:
            write.Long(object.*field.whole, column);
            break;
        case FieldKind::Bool:
            write.Bool(object.*field.whole, column);
            break;
        case FieldKind::Double:
            write.Double(field.column.toStored ? field.column.toStored(object.*field.real)
                                               : object.*field.real,
                         column);
            break;
        case FieldKind::Text:
            write.Text(object.*field.text, column);
            break;
        }
    }
    if (const AcquisitionField<T>* own = KeyRow<T>(ColumnRole::OwnKey))
        return StoreRecordAndReadKey(records, object.*own->whole, own->column.name) && write.ok();
    return records.UpdateAndMoveLast() && write.ok();
}

// SaveToDatabase of a class whose row is its schema.
template <class T>
bool SaveAsRow(T& object, CDaoRecordAccess* records, std::int32_t ownerKey) {
    return BeginRowOf(object, records, ownerKey) && FinishRowOf(object, *records);
}

} // namespace ostra
