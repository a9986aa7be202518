// The settings of an acquisition-parameter class as one table, its schema: each row names a
// field of the object and says everywhere else it appears: the automation property that shows
// it, which of the three copy operations carry it, the field of the scan set-up record that
// carries it to the scan controller, and its column in image databases with the column's
// default and the first format that has it. Derived from the table: the copy operations and
// property handlers (here), the record's fill and read-back (record_fields.h) and the database
// row's load and save (database_columns.h). A row finds its record field by the property's name
// in the record's layout, so the record and the object cannot drift apart unnoticed: a name the
// record lacks, or a field of another type, does not compile.
//
// Property conventions: a get holds the tree lock; a put stores and then sends the object's
// record, holding the lock across the store, the send and the read-back. (Integer puts hold it
// too: the scan monitor thread reads the tree under the lock, and an unguarded store would race
// with it.) A boolean is shown as -1/0 and stored as 1 for any non-zero value.
#pragma once

#include <data-server/acquisition/acquisition_object.h>
#include <data-server/core/safe_string.h>
#include <data-server/interface/acquisition_interfaces.h>

#include <hardware-control/interface/scan_setup_records.h>

#include <platform/automation/dispatch_map.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ostra {

enum class FieldKind : std::uint8_t { Long, Double, Bool, Text };

// Which copy operations carry a field.
enum FieldSet : std::uint8_t {
    kCopied = 1,   // CopyFrom: a duplicate (texts shared)
    kAssigned = 2, // AssignFrom: a collection assignment (texts assigned)
    kAdopted = 4,  // AdoptSettingsFrom: what a scan carries into a document's copy
};
inline constexpr std::uint8_t kAllSets = kCopied | kAssigned | kAdopted;

// How the object's scan set-up record carries a field. A text that the record holds as a
// trigger number is sent as that number and never read back.
enum class InRecord : std::uint8_t {
    No,
    Sent,     // written into every record sent; the read-back leaves the object's value
    ReadBack, // written, and taken over from the read-back
};

// What a field's column is to the class's rows in image databases.
enum class ColumnRole : std::uint8_t {
    None,     // the field has no column
    Setting,  // read when a row is loaded, written when one is saved
    OwnKey,   // the row's own key: read when loaded, read back once a saved row is stored
    OwnerKey, // the owner's key: set to the key the owner passes, written first into a new row
};

struct DatabaseColumn {
    ColumnRole role = ColumnRole::None;
    const char* name = nullptr; // null: the property's name
    double number = 0.0;        // default of a number or yes/no column (yes: non-zero)
    const char* text = "";      // default of a text column
    // Formats older than `since` lack the column: the field takes the default, or the value of
    // the column `before` where those formats kept the field under another name.
    std::uint32_t since = 0;
    const char* before = nullptr;
    std::uint32_t readUntil = 0; // non-zero: from this format on, the column is written only
    bool loaded = true;          // false: an owner key that loading does not read
    // A double stored in another unit: stored value -> the object's value, and back.
    double (*fromStored)(double) = nullptr;
    double (*toStored)(double) = nullptr;
};

template <class T>
struct AcquisitionField {
    const platform::MemberInfo* property = nullptr; // null: a database key, nothing else
    FieldKind kind = FieldKind::Long;
    std::int32_t T::*whole = nullptr; // Long and Bool
    double T::*real = nullptr;
    CSafeString T::*text = nullptr;
    std::uint8_t sets = 0;
    std::uint8_t group = 0; // bits the class gives rows that a Part treats specially
    InRecord record = InRecord::No;
    std::uint8_t recordField = 0; // position in the layout of T::Record
    DatabaseColumn column{};

    constexpr const char* ColumnName() const { return column.name ? column.name : property->name; }

    // ---- building a row: Field(...).Sent().Stored(default).Since(version) ----

    constexpr AcquisitionField Sent() const { return Carried(InRecord::Sent); }
    constexpr AcquisitionField ReadBack() const {
        if (!T::kReadsBack)
            throw "the class reads no record back";
        return Carried(InRecord::ReadBack);
    }
    // A setting column named as the property, with its default (zero or empty without one).
    constexpr AcquisitionField Stored(double fallback = 0.0) const {
        return StoredAs(nullptr, fallback);
    }
    constexpr AcquisitionField Stored(const char* fallback) const {
        return StoredAs(nullptr, fallback);
    }
    constexpr AcquisitionField StoredAs(const char* name, double fallback = 0.0) const {
        AcquisitionField row = *this;
        row.column.role = ColumnRole::Setting;
        row.column.name = name;
        row.column.number = fallback;
        return row;
    }
    constexpr AcquisitionField StoredAs(const char* name, const char* fallback) const {
        AcquisitionField row = StoredAs(name);
        row.column.text = fallback;
        return row;
    }
    constexpr AcquisitionField Since(std::uint32_t version, const char* before = nullptr) const {
        AcquisitionField row = *this;
        row.column.since = version;
        row.column.before = before;
        return row;
    }
    constexpr AcquisitionField ReadUntil(std::uint32_t version) const {
        AcquisitionField row = *this;
        row.column.readUntil = version;
        return row;
    }
    constexpr AcquisitionField Converted(double (*fromStored)(double),
                                         double (*toStored)(double)) const {
        AcquisitionField row = *this;
        row.column.fromStored = fromStored;
        row.column.toStored = toStored;
        return row;
    }
    constexpr AcquisitionField NotLoaded() const {
        AcquisitionField row = *this;
        row.column.loaded = false;
        return row;
    }
    constexpr AcquisitionField InGroup(std::uint8_t bits) const {
        AcquisitionField row = *this;
        row.group = bits;
        return row;
    }

private:
    // (A key row has no property: reading its name is no constant expression, so a key the
    // record is said to carry does not compile either.)
    constexpr AcquisitionField Carried(InRecord how) const {
        using R = typename T::Record;
        using mavik::wire::FieldMeaning;
        const std::size_t at = mavik::wire::recordFieldIndex<R>(property->name);
        const auto& slot = mavik::wire::RecordLayout<R>::kFields[at];
        const bool isLong = std::holds_alternative<std::int32_t R::*>(slot.member);
        bool fits = false;
        switch (kind) {
        case FieldKind::Long:
            fits = isLong && slot.meaning != FieldMeaning::Flag;
            break;
        case FieldKind::Bool:
            fits = isLong && slot.meaning == FieldMeaning::Flag;
            break;
        case FieldKind::Double:
            fits = std::holds_alternative<double R::*>(slot.member);
            break;
        case FieldKind::Text:
            fits = std::holds_alternative<std::string R::*>(slot.member) ||
                   (isLong && slot.meaning == FieldMeaning::Trigger && how == InRecord::Sent);
            break;
        }
        if (!fits)
            throw "the record field does not hold the object's field";
        AcquisitionField row = *this;
        row.record = how;
        row.recordField = static_cast<std::uint8_t>(at);
        return row;
    }
};

template <class T>
constexpr AcquisitionField<T> LongField(const platform::MemberInfo& row, std::int32_t T::*m,
                                        std::uint8_t sets) {
    return {&row, FieldKind::Long, m, nullptr, nullptr, sets};
}
template <class T>
constexpr AcquisitionField<T> BoolField(const platform::MemberInfo& row, std::int32_t T::*m,
                                        std::uint8_t sets) {
    return {&row, FieldKind::Bool, m, nullptr, nullptr, sets};
}
template <class T>
constexpr AcquisitionField<T> DoubleField(const platform::MemberInfo& row, double T::*m,
                                          std::uint8_t sets) {
    return {&row, FieldKind::Double, nullptr, m, nullptr, sets};
}
template <class T>
constexpr AcquisitionField<T> TextField(const platform::MemberInfo& row, CSafeString T::*m,
                                        std::uint8_t sets) {
    return {&row, FieldKind::Text, nullptr, nullptr, m, sets};
}

// The row's own key column, read into `key` when a row is loaded (`fallback` when missing) and
// once a saved row is stored.
template <class T>
constexpr AcquisitionField<T> OwnKeyField(std::int32_t T::*key, const char* column,
                                          double fallback = 0.0) {
    AcquisitionField<T> row{nullptr, FieldKind::Long, key};
    row.column = {ColumnRole::OwnKey, column, fallback};
    return row;
}
// The owner's key column; `key` (where the class keeps it) takes the key the owner passes.
template <class T>
constexpr AcquisitionField<T> OwnerKeyField(std::int32_t T::*key, const char* column) {
    AcquisitionField<T> row{nullptr, FieldKind::Long, key};
    row.column = {ColumnRole::OwnerKey, column};
    return row;
}
template <class T>
constexpr AcquisitionField<T> OwnerKeyField(const char* column) {
    return OwnerKeyField<T>(nullptr, column).NotLoaded();
}

// Copies the fields of `set` from `from` into `to`. Texts are shared for kCopied and assigned
// otherwise; false when a text cannot be assigned (the fields before it are copied).
template <class T>
bool CopyFieldSet(T& to, const T& from, std::span<const AcquisitionField<T>> fields, FieldSet set) {
    for (const AcquisitionField<T>& field : fields) {
        if (!(field.sets & set))
            continue;
        switch (field.kind) {
        case FieldKind::Long:
        case FieldKind::Bool:
            to.*field.whole = from.*field.whole;
            break;
        case FieldKind::Double:
            to.*field.real = from.*field.real;
            break;
        case FieldKind::Text:
            if (set == kCopied) {
                if (!(to.*field.text).AssignShared(from.*field.text))
                    return false;
            } else if (!(to.*field.text).Assign(std::string_view((from.*field.text).View()))) {
                return false;
            }
            break;
        }
    }
    return true;
}

// The handlers of every field that is a property. T derives from COleAndDatabaseCommandTarget.
template <class T>
std::vector<platform::DispatchEntry> PropertyEntries(std::span<const AcquisitionField<T>> fields) {
    std::vector<platform::DispatchEntry> entries;
    for (const AcquisitionField<T>& field : fields) {
        if (!field.property)
            continue;
        auto get = [field](platform::IDispatch& self, const platform::MemberInfo&,
                           std::span<platform::Variant>, platform::Variant* result) {
            T& object = static_cast<T&>(self);
            CTreeLock lock(object.GetTreeLockTarget());
            switch (field.kind) {
            case FieldKind::Long:
                *result = platform::Variant(object.*field.whole);
                break;
            case FieldKind::Bool:
                *result =
                    platform::Variant(static_cast<std::int16_t>(object.*field.whole ? -1 : 0));
                break;
            case FieldKind::Double:
                *result = platform::Variant(object.*field.real);
                break;
            case FieldKind::Text:
                *result = platform::Variant(std::string((object.*field.text).View()));
                break;
            }
            return platform::Status::success();
        };
        auto put = [field](platform::IDispatch& self, const platform::MemberInfo&,
                           std::span<platform::Variant> arguments, platform::Variant*) {
            T& object = static_cast<T&>(self);
            const platform::Variant& value = arguments.back().deref();
            CTreeLock lock(object.GetTreeLockTarget());
            switch (field.kind) {
            case FieldKind::Long: {
                auto number = value.toI4();
                if (!number)
                    return number.status();
                object.*field.whole = *number;
                break;
            }
            case FieldKind::Bool: {
                auto flag = value.toI4();
                if (!flag)
                    return flag.status();
                object.*field.whole = *flag != 0 ? 1 : 0;
                break;
            }
            case FieldKind::Double: {
                auto number = value.toR8();
                if (!number)
                    return number.status();
                object.*field.real = *number;
                break;
            }
            case FieldKind::Text: {
                auto text = value.toString();
                if (!text)
                    return text.status();
                if (!(object.*field.text).Assign(std::string_view(*text)))
                    return platform::Status::failure(platform::E_OUTOFMEMORY,
                                                     "System is low on memory.");
                break;
            }
            }
            (void)object.SendToHardware();
            return platform::Status::success();
        };
        entries.emplace_back(*field.property, get, put);
    }
    return entries;
}

// The copy operations of a class whose settings are the table T::Fields(): objects of another
// class (or the object itself) copy nothing.
template <class T>
bool CopyFieldsFromLike(T& to, const COleAndDatabaseCommandTarget& from, FieldSet set) {
    const T* other = dynamic_cast<const T*>(&from);
    if (!other)
        return false;
    if (other == &to)
        return true;
    return CopyFieldSet<T>(to, *other, T::Fields(), set);
}

} // namespace ostra
