// Scan set-up records in and out of VARIANT byte arrays, as the scan controller's Set and Get
// members pass them.
#pragma once

#include <hardware-control/interface/scan_setup_records.h>

#include <platform/automation/variant.h>

#include <cstddef>
#include <span>
#include <string>

namespace mavik {

// True, with the first n bytes, only for a VARIANT that holds a one-dimensional unsigned-byte
// array (not by reference) with lower bound 0 and at least n bytes; the buffer is untouched
// otherwise.
bool VariantToRecord(const platform::Variant& record, std::span<std::byte> buffer);
// A new unsigned-byte array, lower bound 0, of the bytes; an empty VARIANT on failure.
bool RecordToVariant(platform::Variant& out, std::span<const std::byte> bytes);

// A typed record from a VARIANT; texts stay 8-bit (Windows-1252) as sent.
template <class R>
bool ReadScanRecord(const platform::Variant& variant, R& record) {
    std::vector<std::byte> bytes(wire::RecordLayout<R>::kSize);
    if (!VariantToRecord(variant, bytes))
        return false;
    return wire::readRecord(std::span<const std::byte>(bytes), record);
}

template <class R>
platform::Variant WriteScanRecord(const R& record) {
    platform::Variant out;
    (void)RecordToVariant(out, wire::writeRecord(record));
    return out;
}

// Texts of records are Windows-1252 bytes; the set-up objects keep UTF-8.
std::string RecordTextToUtf8(const std::string& recordText);
std::string Utf8ToRecordText(const std::string& text);

} // namespace mavik
