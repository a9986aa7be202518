// How the scan set-up records travel through IScanController's Set and Get members, in both
// directions and for both servers: a VARIANT that holds, by value, a one-dimensional array of
// unsigned bytes with lower bound 0. A record is the first RecordLayout<R>::kSize bytes of the
// array; a longer array is accepted, a shorter one refused. Record texts are Windows-1252 bytes;
// the programs keep UTF-8 in memory.
#pragma once

#include <hardware-control/interface/scan_setup_records.h>

#include <platform/automation/safe_array.h>
#include <platform/automation/variant.h>
#include <platform/base/codepage.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace mavik::wire {

// Why a VARIANT does not carry a record, in the order the checks run.
enum class RecordVariantFault : std::uint8_t {
    None,
    ByReference,
    NotAByteArray, // any type but VT_ARRAY|VT_UI1
    NotOneDimensional,
    LowerBoundNotZero,
    TooShort,
};

struct RecordVariantBytes {
    RecordVariantFault fault = RecordVariantFault::None;
    std::span<const std::uint8_t> bytes; // the whole array; valid while the VARIANT holds it
    explicit operator bool() const { return fault == RecordVariantFault::None; }
};

inline constexpr std::uint16_t kRecordVariantType =
    static_cast<std::uint16_t>(platform::VarType::Array) |
    static_cast<std::uint16_t>(platform::VarType::UI1);

// The bytes `variant` carries when it holds a record of at least `minimum` bytes; the VARIANT
// is never changed.
[[nodiscard]] inline RecordVariantBytes recordVariantBytes(const platform::Variant& variant,
                                                           std::size_t minimum = 0) {
    using F = RecordVariantFault;
    if (variant.isByRef())
        return {F::ByReference, {}};
    if (variant.vt() != kRecordVariantType)
        return {F::NotAByteArray, {}};
    const platform::SafeArray* array = variant.array();
    if (array == nullptr || array->dimensions() != 1)
        return {F::NotOneDimensional, {}};
    if (array->lowerBound(0) != 0)
        return {F::LowerBoundNotZero, {}};
    const std::span<const std::uint8_t> bytes = array->data<std::uint8_t>();
    if (bytes.size() < minimum)
        return {F::TooShort, {}};
    return {F::None, bytes};
}

// The first record.size() bytes of the VARIANT's array into `record`; false, with `record`
// untouched, when the VARIANT carries no record that long.
[[nodiscard]] inline bool variantToRecord(const platform::Variant& variant,
                                          std::span<std::byte> record) {
    const RecordVariantBytes carried = recordVariantBytes(variant, record.size());
    if (!carried)
        return false;
    std::transform(carried.bytes.begin(), carried.bytes.begin() + record.size(), record.begin(),
                   [](std::uint8_t b) { return static_cast<std::byte>(b); });
    return true;
}

// `out` becomes a new array of the bytes; true when it holds it.
inline bool recordToVariant(platform::Variant& out, std::span<const std::byte> bytes) {
    out.clear();
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size());
    out = platform::Variant(platform::SafeArray::fromBytes(raw));
    return out.vt() == kRecordVariantType;
}

// A typed record from a VARIANT; texts stay Windows-1252 as sent.
template <class R>
[[nodiscard]] bool readRecordVariant(const platform::Variant& variant, R& record) {
    std::vector<std::byte> bytes(RecordLayout<R>::kSize);
    if (!variantToRecord(variant, bytes))
        return false;
    return readRecord(std::span<const std::byte>(bytes), record);
}

template <class R>
platform::Variant writeRecordVariant(const R& record) {
    platform::Variant out;
    (void)recordToVariant(out, writeRecord(record));
    return out;
}

inline std::string recordTextToUtf8(std::string_view recordText) {
    return platform::cp1252ToUtf8(recordText);
}

inline std::string utf8ToRecordText(std::string_view text) {
    return platform::utf8ToCp1252(text);
}

// The record with every text field converted by `convert`, found from the record's layout.
template <class R, class Convert>
R convertRecordTexts(R record, Convert convert) {
    for (const RecordField<R>& field : RecordLayout<R>::kFields)
        if (auto text = std::get_if<std::string R::*>(&field.member))
            record.*(*text) = convert(record.*(*text));
    return record;
}

// A record as received, with its texts in UTF-8 (the form the programs keep).
template <class R>
R recordTextsToUtf8(R record) {
    return convertRecordTexts(std::move(record), recordTextToUtf8);
}

// A record with UTF-8 texts, ready to be sent (texts in Windows-1252).
template <class R>
R recordTextsToWire(R record) {
    return convertRecordTexts(std::move(record), utf8ToRecordText);
}

} // namespace mavik::wire
