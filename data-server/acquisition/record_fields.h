// An acquisition object's scan set-up record, filled from its fields and taken back into them by
// the rows of its schema (T::Fields()) that the record carries. Rows in one of the `kept` groups
// are left out both ways: the record keeps what it came with, the object what it has.
#pragma once

#include <data-server/acquisition/acquisition_fields.h>
#include <data-server/acquisition/scan_record_carriage.h>

#include <cstdint>
#include <string>
#include <variant>

namespace ostra {

template <class T, class R = typename T::Record>
void FillRecordFields(const T& object, R& record, std::uint8_t kept = 0) {
    using mavik::wire::FieldMeaning;
    for (const AcquisitionField<T>& field : T::Fields()) {
        if (field.record == InRecord::No || (field.group & kept) != 0)
            continue;
        const auto& slot = mavik::wire::RecordLayout<R>::kFields[field.recordField];
        switch (field.kind) {
        case FieldKind::Long:
        case FieldKind::Bool:
            record.*std::get<std::int32_t R::*>(slot.member) = object.*field.whole;
            break;
        case FieldKind::Double:
            record.*std::get<double R::*>(slot.member) = object.*field.real;
            break;
        case FieldKind::Text:
            if (slot.meaning == FieldMeaning::Trigger)
                record.*std::get<std::int32_t R::*>(slot.member) =
                    TriggerNumber(object.*field.text);
            else
                record.*std::get<std::string R::*>(slot.member) = ToRecordText(object.*field.text);
            break;
        }
    }
}

// The fields the read-back takes over; false when a text could not be stored (the other fields
// are taken all the same).
template <class T, class R = typename T::Record>
bool TakeRecordFields(T& object, const R& record, std::uint8_t kept = 0) {
    bool stored = true;
    for (const AcquisitionField<T>& field : T::Fields()) {
        if (field.record != InRecord::ReadBack || (field.group & kept) != 0)
            continue;
        const auto& slot = mavik::wire::RecordLayout<R>::kFields[field.recordField];
        switch (field.kind) {
        case FieldKind::Long:
        case FieldKind::Bool:
            object.*field.whole = record.*std::get<std::int32_t R::*>(slot.member);
            break;
        case FieldKind::Double:
            object.*field.real = record.*std::get<double R::*>(slot.member);
            break;
        case FieldKind::Text:
            stored = StoreRecordText(object.*field.text,
                                     record.*std::get<std::string R::*>(slot.member)) &&
                     stored;
            break;
        }
    }
    return stored;
}

} // namespace ostra
