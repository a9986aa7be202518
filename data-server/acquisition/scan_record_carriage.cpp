// The data server's record carriage routines and the field encodings of the scan set-up records.
#include <data-server/acquisition/scan_record_carriage.h>
#include <hardware-control/interface/scan_mode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <strings.h>

namespace ostra {

namespace {

namespace wire = mavik::wire;

bool equalsNoCase(std::string_view a, std::string_view b) {
    // The lengths are compared first, so a name does not match its own prefix ("Plane" against
    // "Planes") and strncasecmp stays within both views, which need not end in a null character.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

bool ScanRecordToVariant(platform::Variant* out, const std::byte* bytes, std::size_t length) {
    // The null test also turns away an empty vector whose data() is null, whatever the length.
    if (!out || !bytes)
        return false;
    return wire::recordToVariant(*out, std::span<const std::byte>(bytes, length));
}

bool ScanRecordVariantClear(platform::Variant* variant) {
    if (!variant)
        return false;
    variant->clear();
    return true;
}

std::optional<std::vector<std::byte>> VariantToByteBuffer(platform::Variant* variant, bool free) {
    if (!variant)
        return std::nullopt;
    const wire::RecordVariantBytes carried = wire::recordVariantBytes(*variant);
    if (carried.fault == wire::RecordVariantFault::LowerBoundNotZero)
        return std::nullopt;
    if (!carried) {
        variant->clear();
        return std::nullopt;
    }
    // An empty array has no storage at all: copy element-wise, never memcpy from null.
    std::vector<std::byte> copy(carried.bytes.size());
    std::transform(carried.bytes.begin(), carried.bytes.end(), copy.begin(),
                   [](std::uint8_t b) { return static_cast<std::byte>(b); });
    // The array is cleared only after the copy is complete, so its bytes are still there while
    // they are read.
    if (free)
        ScanRecordVariantClear(variant);
    return copy;
}

bool ScanRecordFromVariant(platform::Variant* variant, std::byte* destination, std::size_t length) {
    if (!destination)
        return false;
    // A null VARIANT is caught inside this call. The array is freed before its length is checked,
    // so one of 6 bytes for a `length` of 8 is lost to the caller although the result is false;
    // the destination is then left unwritten.
    const auto bytes = VariantToByteBuffer(variant, true);
    if (!bytes || bytes->size() < length)
        return false;
    std::copy_n(bytes->begin(), length, destination);
    return true;
}

std::string ToRecordText(const CSafeString& text) {
    return wire::utf8ToRecordText(text.View());
}

bool StoreRecordText(CSafeString& into, const std::string& recordText) {
    // Assign's result is passed on, so a text that could not be stored shows up as false.
    return into.Assign(std::string_view(wire::recordTextToUtf8(recordText)));
}

std::int32_t TriggerNumber(const char* text) {
    if (!text)
        return 0;
    static constexpr std::array<const char*, 4> kTriggers{"Trigger1", "Trigger2", "Trigger3",
                                                          "Trigger4"};
    // The position in the table gives the number: "trigger3" matches at i = 2 and returns 3.
    for (std::size_t i = 0; i < kTriggers.size(); ++i)
        if (equalsNoCase(text, kTriggers[i]))
            return static_cast<std::int32_t>(i + 1);
    return 0;
}

ScanModeCode ScanModeNumber(std::string_view scanMode) {
    using mavik::ScanMode;
    struct Row {
        const char* text;
        ScanMode mode;
        ScanMode noodleMode; // the mode of the same scan along the free-line path
    };
    // "Plane", "ZScan" and "LineSelect" share one mode number, so the number alone does not lead
    // back to the text. Code that must tell them apart, such as the region frame, tests the text.
    static constexpr std::array<Row, 8> kModes{{{"Point", ScanMode::Point, ScanMode::None},
                                                {"Line", ScanMode::Line, ScanMode::FreeLine},
                                                {"Plane", ScanMode::Plane, ScanMode::None},
                                                {"ZScan", ScanMode::Plane, ScanMode::FreeLineZScan},
                                                {"LineSelect", ScanMode::Plane, ScanMode::None},
                                                {"Stack", ScanMode::Stack, ScanMode::None},
                                                {"MeanOfRoi", ScanMode::MeanOfRoi, ScanMode::None},
                                                {"ReadBack", ScanMode::ReadBack, ScanMode::None}}};
    for (const Row& row : kModes)
        if (equalsNoCase(scanMode, row.text))
            return {mavik::ScanModeField(row.mode), mavik::ScanModeField(row.noodleMode)};
    // An unknown text gives 0 for both numbers, and IsScanModeName relies on that to reject it.
    return {};
}

bool IsScanModeName(std::string_view scanMode) {
    // "TV" has no row in the mode table and so no number, which is why it is tested separately.
    return ScanModeNumber(scanMode).number != 0 || equalsNoCase(scanMode, "TV");
}

std::int32_t SpecialScanModeNumber(std::string_view specialScanMode, std::string_view scanMode) {
    using mavik::SpecialScanMode;
    struct Row {
        const char* text;
        SpecialScanMode mode;
    };
    static constexpr std::array<Row, 3> kSpecialModes{{{"FocusStep", SpecialScanMode::FocusStep},
                                                       {"OnTheFly", SpecialScanMode::OnTheFly},
                                                       {"ZScanner", SpecialScanMode::ZScanner}}};
    // None stays in place when the text matches no row, and the z scan rule below looks for
    // exactly that. A special mode named explicitly therefore wins: "OnTheFly" with "ZScan" stays
    // 2.
    SpecialScanMode mode = SpecialScanMode::None;
    for (const Row& row : kSpecialModes)
        if (equalsNoCase(specialScanMode, row.text))
            mode = row.mode;
    // A z scan without a special mode of its own steps the focus drive.
    if (mode == SpecialScanMode::None && equalsNoCase(scanMode, "ZScan"))
        mode = SpecialScanMode::FocusStep;
    return static_cast<std::int32_t>(mode);
}

double SanitisedSpacing(double spacing) {
    // Not-a-number needs its own test, because both comparisons are false for it and it would pass
    // through unchanged. The limits themselves are accepted: 0 and 100000 are returned as they
    // are, while -0.5 becomes -1.
    return std::isnan(spacing) || spacing < 0.0 || spacing > 100000.0 ? -1.0 : spacing;
}

} // namespace ostra
