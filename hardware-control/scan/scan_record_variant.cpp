// VARIANT byte arrays of the scan set-up records.
#include <hardware-control/scan/scan_record_variant.h>

#include <platform/automation/safe_array.h>
#include <platform/base/codepage.h>

#include <algorithm>

namespace mavik {

// Copies set-up records between VARIANT byte arrays and plain memory, and converts their texts
// between code page 1252 and UTF-8. The typed templates ReadScanRecord and WriteScanRecord go
// through the two byte functions; the text conversions stand apart, so a record keeps its 8-bit
// texts until a caller converts them.
bool VariantToRecord(const platform::Variant& record, std::span<std::byte> buffer) {
    constexpr auto kByteArray =
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(platform::VarType::Array) |
                                   static_cast<std::uint16_t>(platform::VarType::UI1));
    if (record.isByRef() || record.vt() != kByteArray)
        return false;
    const platform::SafeArray* array = record.array();
    if (array == nullptr || array->dimensions() != 1 || array->lowerBound(0) != 0)
        return false;
    const auto bytes = array->data<std::uint8_t>();
    // A longer array is accepted and its tail ignored: of 300 bytes a 200-byte buffer gets the
    // first 200, while 199 bytes are refused before anything is written.
    if (bytes.size() < buffer.size())
        return false;
    std::copy_n(reinterpret_cast<const std::byte*>(bytes.data()), buffer.size(), buffer.data());
    return true;
}

bool RecordToVariant(platform::Variant& out, std::span<const std::byte> bytes) {
    out.clear();
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size());
    out = platform::Variant(platform::SafeArray::fromBytes(raw));
    return true;
}

std::string RecordTextToUtf8(const std::string& recordText) {
    return platform::cp1252ToUtf8(recordText);
}

std::string Utf8ToRecordText(const std::string& text) {
    return platform::utf8ToCp1252(text);
}

} // namespace mavik
