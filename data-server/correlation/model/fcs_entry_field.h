// FcsEntryField: one field of a correlation method's entry record, written once: its key in the
// entry's block of the structured property format (with the text form's decimals, scale and
// unit), its column in the entry's database table and the correlation controller's property
// that receives it. The copies, the blocks, the database rows, the controller sends and the
// automation members of the entries all walk these tables.
#pragma once

#include <data-server/core/safe_string.h>

#include <platform/automation/member_info.h>

#include <cstdint>

namespace ostra {

enum class FcsFieldKind : std::uint8_t {
    Text, // CSafeString
    Real, // double
    Long, // 32-bit integer
    Bool, // 32-bit BOOL held as 1 or 0; -1 or 0 in automation and to the controller
};

template <class Entry>
struct FcsEntryField {
    FcsFieldKind kind = FcsFieldKind::Text;
    const char* key = "";
    // Null when the entry is not stored in a table of its own here.
    const char* column = nullptr;
    CSafeString Entry::*text = nullptr;
    double Entry::*real = nullptr;
    std::int32_t Entry::*integer = nullptr; // Long and Bool
    // The text form of a Real: value x scale with `digits` decimals, then the unit.
    std::int32_t digits = 0;
    double scale = 1.0;
    const char* unit = nullptr;
    // The controller property (indexed like the entry) that takes the value; null: none.
    const platform::MemberInfo* controller = nullptr;
    // A change through automation renews the owning method's time stamp.
    bool stampsMethod = true;
};

template <class Entry>
constexpr FcsEntryField<Entry>
TextField(const char* key, const char* column, CSafeString Entry::*member,
          const platform::MemberInfo* controller = nullptr, bool stampsMethod = true) {
    FcsEntryField<Entry> field;
    field.kind = FcsFieldKind::Text;
    field.key = key;
    field.column = column;
    field.text = member;
    field.controller = controller;
    field.stampsMethod = stampsMethod;
    return field;
}

template <class Entry>
constexpr FcsEntryField<Entry> RealField(const char* key, const char* column, double Entry::*member,
                                         std::int32_t digits, double scale, const char* unit,
                                         const platform::MemberInfo* controller = nullptr,
                                         bool stampsMethod = true) {
    FcsEntryField<Entry> field;
    field.kind = FcsFieldKind::Real;
    field.key = key;
    field.column = column;
    field.real = member;
    field.digits = digits;
    field.scale = scale;
    field.unit = unit;
    field.controller = controller;
    field.stampsMethod = stampsMethod;
    return field;
}

template <class Entry>
constexpr FcsEntryField<Entry> IntegerField(FcsFieldKind kind, const char* key, const char* column,
                                            std::int32_t Entry::*member,
                                            const platform::MemberInfo* controller = nullptr) {
    FcsEntryField<Entry> field;
    field.kind = kind;
    field.key = key;
    field.column = column;
    field.integer = member;
    field.controller = controller;
    return field;
}

} // namespace ostra
