// How the data server's acquisition objects hand their scan set-up records to the scan
// controller and take them back. The layouts and the carriage in VARIANT byte arrays are the
// hardware control program's (hardware-control/interface/scan_setup_records.h and
// scan_record_carriage.h); this file gives the data server's four carriage routines, which add
// its pointer conventions and free the arrays they read, and the encodings the objects use for
// their fields (record texts, trigger numbers, scan-mode numbers).
#pragma once

#include <data-server/core/safe_string.h>

#include <hardware-control/interface/scan_record_carriage.h>

#include <platform/automation/variant.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

// A new byte array of `length` bytes in `out`; false for a null VARIANT or null bytes.
bool ScanRecordToVariant(platform::Variant* out, const std::byte* bytes, std::size_t length);
// Frees a byte array the VARIANT holds and leaves it empty; false only for a null VARIANT.
bool ScanRecordVariantClear(platform::Variant* variant);
// The bytes of a one-dimensional byte array with lower bound 0 (length = upper bound + 1);
// nothing otherwise. An array with another lower bound is left untouched; any other failure
// clears the VARIANT. With `free` the array is cleared once copied.
std::optional<std::vector<std::byte>> VariantToByteBuffer(platform::Variant* variant, bool free);
// The first `length` bytes of the VARIANT's array into `destination` (the array is freed);
// false for no destination, a VARIANT that is no such array, or an array shorter than
// `length`. A longer array is accepted.
bool ScanRecordFromVariant(platform::Variant* variant, std::byte* destination, std::size_t length);

template <class R>
bool PackScanRecord(const R& record, platform::Variant& out) {
    const std::vector<std::byte> bytes = mavik::wire::writeRecord(record);
    return ScanRecordToVariant(&out, bytes.data(), bytes.size());
}

template <class R>
bool UnpackScanRecord(platform::Variant& in, R& record) {
    std::vector<std::byte> bytes(mavik::wire::RecordLayout<R>::kSize);
    if (!ScanRecordFromVariant(&in, bytes.data(), bytes.size()))
        return false;
    return mavik::wire::readRecord(std::span<const std::byte>(bytes), record);
}

// A text as a record carries it: Windows-1252, one byte per character, so that the record's
// 49-byte cut always falls between characters.
std::string ToRecordText(const CSafeString& text);
// A record's text taken back into an object's text (UTF-8); false when it cannot be stored.
bool StoreRecordText(CSafeString& into, const std::string& recordText);

// "Trigger1" .. "Trigger4" (any case) -> 1 .. 4; anything else 0.
std::int32_t TriggerNumber(const char* text);

// The recording record's scan-mode number for the ScanMode text (any case), and the noodle
// mode that goes with it (7 for "Line", 8 for "ZScan", else 0).
struct ScanModeCode {
    std::int32_t number = 0;
    std::int32_t noodleMode = 0;
};
ScanModeCode ScanModeNumber(std::string_view scanMode);
// Whether a client may set this ScanMode: one of the scan modes above, or "TV" (the camera).
bool IsScanModeName(std::string_view scanMode);
// "FocusStep" 1, "OnTheFly" 2, "ZScanner" 3, else 0; a ScanMode of "ZScan" turns 0 into 1.
std::int32_t SpecialScanModeNumber(std::string_view specialScanMode, std::string_view scanMode);
// A spacing the hardware reports: below 0, above 100000 or not a number becomes -1.
double SanitisedSpacing(double spacing);

} // namespace ostra
