// The settings of an acquisition-parameter class as one table: each row names a field, the
// automation property that shows it (if any), and which of the three copy operations carry it.
// The copy operations and the property handlers are derived from the table.
//
// Property conventions: a get holds the tree lock; a put stores and then sends the object's
// record, holding the lock across the store, the send and the read-back. (Integer puts hold it
// too: the scan monitor thread reads the tree under the lock, and an unguarded store would race
// with it.) A boolean is shown as -1/0 and stored as 1 for any non-zero value.
#pragma once

#include <data-server/acquisition/acquisition_interfaces.h>
#include <data-server/acquisition/acquisition_object.h>
#include <data-server/core/safe_string.h>

#include <platform/automation/dispatch_map.h>

#include <array>
#include <cstdint>
#include <span>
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

template <class T>
struct AcquisitionField {
    const char* name;
    const platform::MemberInfo* property; // null: not an automation property
    FieldKind kind;
    std::int32_t T::*whole = nullptr; // Long and Bool
    double T::*real = nullptr;
    CSafeString T::*text = nullptr;
    std::uint8_t sets = 0;
};

template <class T>
constexpr AcquisitionField<T> LongField(const char* name, const platform::MemberInfo* row,
                                        std::int32_t T::*m, std::uint8_t sets) {
    return {name, row, FieldKind::Long, m, nullptr, nullptr, sets};
}
template <class T>
constexpr AcquisitionField<T> BoolField(const char* name, const platform::MemberInfo* row,
                                        std::int32_t T::*m, std::uint8_t sets) {
    return {name, row, FieldKind::Bool, m, nullptr, nullptr, sets};
}
template <class T>
constexpr AcquisitionField<T> DoubleField(const char* name, const platform::MemberInfo* row,
                                          double T::*m, std::uint8_t sets) {
    return {name, row, FieldKind::Double, nullptr, m, nullptr, sets};
}
template <class T>
constexpr AcquisitionField<T> TextField(const char* name, const platform::MemberInfo* row,
                                        CSafeString T::*m, std::uint8_t sets) {
    return {name, row, FieldKind::Text, nullptr, nullptr, m, sets};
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
                           std::span<platform::Variant> slots, platform::Variant*) {
            T& object = static_cast<T&>(self);
            const platform::Variant& value = slots.back().deref();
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

} // namespace ostra

namespace ostra {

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

namespace ostra {

// The member table and the three copy operations of a class whose settings are the table
// Derived::Fields() and whose automation members are Derived::dispatchMap().
template <class Derived, class Base = COleAndDatabaseCommandTarget>
class CFieldTableObject : public Base {
public:
    using Base::Base;

    COleAndDatabaseCommandTarget* CopyFrom(const COleAndDatabaseCommandTarget& other) override {
        (void)CopyFieldsFromLike(self(), other, kCopied);
        return this;
    }
    bool AssignFrom(const COleAndDatabaseCommandTarget& other) override {
        return CopyFieldsFromLike(self(), other, kAssigned);
    }
    bool AdoptSettingsFrom(const COleAndDatabaseCommandTarget& other) override {
        return CopyFieldsFromLike(self(), other, kAdopted);
    }

protected:
    const platform::DispatchMap& MemberTable() const override { return Derived::dispatchMap(); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

} // namespace ostra
