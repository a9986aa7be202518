// The display modes of a recording document: which window type shows each mode, which mode a
// window type shows, and whether the document's data allow a mode at all.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>

namespace ostra {

// enumDisplayMode of the document's automation interface (0 = none).
namespace DisplayMode {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kXy = 1;
inline constexpr std::int32_t kSplitXy = 2;
inline constexpr std::int32_t kOrthoSections = 3;
inline constexpr std::int32_t kCut = 4;
inline constexpr std::int32_t kGallery = 5;
inline constexpr std::int32_t kPseudo3d = 6;
inline constexpr std::int32_t kHistogram = 7;
inline constexpr std::int32_t kProfile = 8;
inline constexpr std::int32_t kColocalisation = 9;
inline constexpr std::int32_t kMeanOfRoi = 10;
inline constexpr std::int32_t kTopography = 11;
inline constexpr std::int32_t kPrintPreview = 12;
inline constexpr std::int32_t kLinescan = 13;
inline constexpr std::int32_t kLineSelect = 14;
inline constexpr std::int32_t kXt = 15;
inline constexpr std::int32_t kTx = 16;
inline constexpr std::int32_t kSplitXt = 17;
inline constexpr std::int32_t kSplitTx = 18;
inline constexpr std::int32_t kIntensityProfile = 19;
inline constexpr std::int32_t kMeanOfLine = 20;
inline constexpr std::int32_t kScanMeanOfRoi = 21;
inline constexpr std::int32_t k3d = 22;
inline constexpr std::int32_t kLast = k3d;
} // namespace DisplayMode

// The window type that shows `mode`; 0 for a value outside 1-22.
std::int32_t WindowTypeOfDisplayMode(std::int32_t mode);
// The display mode that the window of `type` shows (the line and range selections count as
// XY); 0 for a type no mode names.
std::int32_t DisplayModeOfWindowType(std::int32_t type);

// What decides whether a document may be shown in a display mode.
struct DisplayModeState {
    bool hasDocument = true;
    bool lineScan = false;            // scan type 2 or 7
    bool scanMeanOfRois = false;      // scan type 6
    bool zScan = false;               // scan type 1 or 8
    bool zScanTimeSeries = false;     // scan type 4 or 9
    bool timeSeries = false;          // scan type 3
    bool stackTimeSeries = false;     // scan type 5
    bool animation = false;           // data type 2
    bool preview = false;             // a preview image
    bool modificationRunning = false; // an operation (a scan, say) writes into the document
    bool backgroundImage = false;     // a secondary container exists
    std::int32_t channels = 1;
    std::int32_t timePoints = 1;
    std::int32_t planes = 1;
};

// The flags above for a primary container's scan type and data type.
void SetScanTypeFlags(DisplayModeState& state, std::int32_t scanType, std::int32_t dataType);

// Why `mode` is not available for `state`: the error code of the first rule that refuses it
// (without the quiet flag), or 0 when the mode is available.
ErrorCodeWord DisplayModeRefusal(const DisplayModeState& state, std::int32_t mode);

// Reports the refusal, quietly when probing, and returns whether the mode is available.
bool CanSwitchToDisplayMode(const DisplayModeState& state, std::int32_t mode, bool probing);

} // namespace ostra
