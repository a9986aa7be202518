// The scan modes of a recording record's ScanMode field and the special scan modes of its
// SpecialScanMode field, with the tests made on them. Only the low four bits of ScanMode name
// the mode; the other bits are carried along unchanged.
#pragma once

#include <cstdint>

namespace mavik {

enum class ScanMode : std::int32_t {
    None = 0, // names no scan of its own; counted like a stack, as are 10 to 15
    Point = 1,
    Line = 2,
    Plane = 3,
    Stack = 4,
    MeanOfRoi = 5,
    ReadBack = 6,       // the scanners' positions along the free-line path
    FreeLine = 7,       // a line along the free-line path
    FreeLineZScan = 8,  // a z scan along the free-line path
    ReadBackVector = 9, // the scanners' positions along a line, started by StartReadBack
};

enum class SpecialScanMode : std::int32_t {
    None = 0,
    FocusStep = 1, // the focus drive steps between the planes
    OnTheFly = 2,  // the focus drive moves while the plane is scanned
    ZScanner = 3,  // the fine z drive steps
};

constexpr ScanMode ScanModeOf(std::int32_t scanModeField) {
    return static_cast<ScanMode>(scanModeField & 0xF);
}

constexpr std::int32_t ScanModeField(ScanMode mode) {
    return static_cast<std::int32_t>(mode);
}

constexpr SpecialScanMode SpecialScanModeOf(std::int32_t specialScanModeField) {
    return static_cast<SpecialScanMode>(specialScanModeField);
}

// The read-back modes record where the scanners were instead of an image.
constexpr bool IsReadBack(ScanMode mode) {
    return mode == ScanMode::ReadBack || mode == ScanMode::ReadBackVector;
}

// These modes play a table of scanner positions (the free-line path).
constexpr bool IsFreeLine(ScanMode mode) {
    return mode == ScanMode::ReadBack || mode == ScanMode::FreeLine ||
           mode == ScanMode::FreeLineZScan;
}

// These modes scan single lines, the only ones a fast line series repeats.
constexpr bool IsLineScan(ScanMode mode) {
    return mode == ScanMode::Line || mode == ScanMode::FreeLine || mode == ScanMode::FreeLineZScan;
}

// These modes scan a plane without a special mode; with one, a single line through z.
constexpr bool IsPlaneUnlessSpecial(ScanMode mode) {
    return mode == ScanMode::Plane || mode == ScanMode::MeanOfRoi ||
           mode == ScanMode::FreeLineZScan;
}

// These modes move z with their special mode (focus steps, focus on the fly, fine z drive).
constexpr bool HasZSpecialModes(ScanMode mode) {
    return mode == ScanMode::Plane || mode == ScanMode::FreeLineZScan;
}

} // namespace mavik
