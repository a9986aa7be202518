// Display modes, their window types and the rules that make a mode unavailable.
#include <data-server/recording/display_mode_rules.h>

#include <data-server/core/error_report.h>
#include <data-server/interface/recording_document_interface.h>

#include <initializer_list>

namespace ostra {

namespace {

// Decides whether a document can show a display mode and, if not, which error explains it.
// SetScanTypeFlags turns the scan and data type into flags, DisplayModeRefusal checks these with
// the rest of the state, and CanSwitchToDisplayMode reports the result. A refusal of 0 means
// allowed. The first matching rule wins, so the order of the checks decides which message the user
// gets.
constexpr ErrorCodeWord kInternalProgramError = ErrorCode::kInternal | 0x802D;

namespace Refusal {
constexpr ErrorCodeWord kLineScan = ErrorCode::kUserInput | 0x8030;
constexpr ErrorCodeWord kScanMeanOfRois = ErrorCode::kUserInput | 0x8031;
constexpr ErrorCodeWord kNeedsLineScan = ErrorCode::kUserInput | 0x8032;
constexpr ErrorCodeWord kModificationRunning = ErrorCode::kUserInput | 0x8033;
constexpr ErrorCodeWord kPreview = ErrorCode::kUserInput | 0x8034;
constexpr ErrorCodeWord kAnimation = ErrorCode::kUserInput | 0x8035;
constexpr ErrorCodeWord kNeedsStack = ErrorCode::kUserInput | 0x8036;
constexpr ErrorCodeWord kNeedsTimeSeries = ErrorCode::kUserInput | 0x8037;
constexpr ErrorCodeWord kNeedsTimeSeriesOrStack = ErrorCode::kUserInput | 0x8038;
constexpr ErrorCodeWord kNeedsChannels = ErrorCode::kUserInput | 0x8039;
constexpr ErrorCodeWord kZScan = ErrorCode::kUserInput | 0x803A;
constexpr ErrorCodeWord kNeedsBackground = ErrorCode::kUserInput | 0x803B;
constexpr ErrorCodeWord kInvalidMode = ErrorCode::kUserInput | 0x803C;
} // namespace Refusal

bool IsOneOf(std::int32_t mode, std::initializer_list<std::int32_t> modes) {
    for (std::int32_t m : modes)
        if (m == mode)
            return true;
    return false;
}

bool InRange(std::int32_t mode, std::int32_t first, std::int32_t last) {
    return mode >= first && mode <= last;
}

} // namespace

// At most one scan flag is set, as no scan type occurs twice: type 4 sets zScanTimeSeries but
// neither zScan nor timeSeries. Each flag is assigned anew, so a reused state keeps nothing of its
// former type; the remaining fields are left to the caller.
void SetScanTypeFlags(DisplayModeState& state, std::int32_t scanType, std::int32_t dataType) {
    state.lineScan = scanType == 2 || scanType == 7;
    state.scanMeanOfRois = scanType == 6;
    state.zScan = scanType == 1 || scanType == 8;
    state.zScanTimeSeries = scanType == 4 || scanType == 9;
    state.timeSeries = scanType == 3;
    state.stackTimeSeries = scanType == 5;
    state.animation = dataType == 2;
}

ErrorCodeWord DisplayModeRefusal(const DisplayModeState& s, std::int32_t mode) {
    if (!s.hasDocument)
        return kInternalProgramError;
    if (s.lineScan) {
        if (IsOneOf(mode, {1, 2, 3, 4, 5, 6, 8, 9, 11, 22}))
            return Refusal::kLineScan;
    } else if (s.scanMeanOfRois) {
        if (mode != eDisplayModeScanMeanOfRoi)
            return Refusal::kScanMeanOfRois;
    } else if (InRange(mode, 13, 21)) {
        // Reached only when neither scan flag above is set. Mode 15 is refused here for a stack,
        // while a line scan goes on to the later checks.
        return Refusal::kNeedsLineScan;
    }
    // Narrower than the preview rule below: mode 5 passes here but not during a preview. When both
    // states apply, mode 3 gets this refusal.
    if (s.modificationRunning && IsOneOf(mode, {3, 4, 6, 7, 8, 9, 10, 11, 12, 19, 20, 22}))
        return Refusal::kModificationRunning;
    if (s.preview && (InRange(mode, 3, 12) || IsOneOf(mode, {19, 20, 22})))
        return Refusal::kPreview;
    if (s.animation && (InRange(mode, 3, 11) || mode == 22))
        return Refusal::kAnimation;

    // Counts of 0 are treated like 1, so an unfilled count does not enable a mode.
    const bool oneChannel = s.channels <= 1;
    const bool oneTimePoint = s.timePoints <= 1;
    const bool onePlane = s.planes <= 1;
    switch (mode) {
    case eDisplayModeSplitXY:
    case eDisplayModeColocalisation:
        return oneChannel ? Refusal::kNeedsChannels : 0;
    case eDisplayModeOrthoSections:
    case eDisplayModeCut:
    case eDisplayModeTopography:
    case eDisplayMode3d:
        return s.zScan || s.zScanTimeSeries || s.timeSeries || onePlane ? Refusal::kNeedsStack : 0;
    case eDisplayModeGallery:
        // One dimension is enough for a gallery: 1 time point with 12 planes passes, 1 with 1 does
        // not.
        return s.zScan || (oneTimePoint && onePlane) ? Refusal::kNeedsTimeSeriesOrStack : 0;
    case eDisplayModePseudo3d:
    case eDisplayModeIntensityProfile:
        return s.zScan || s.zScanTimeSeries ? Refusal::kZScan : 0;
    case eDisplayModeMeanOfRoi:
        // The scan type must fit as well as the count; a time series with a single time point is
        // still refused below.
        if (!(s.timeSeries || s.zScanTimeSeries || s.stackTimeSeries))
            return Refusal::kNeedsTimeSeries;
        return oneTimePoint ? Refusal::kNeedsTimeSeries : 0;
    case eDisplayModeXT:
    case eDisplayModeTX:
    case eDisplayModeMeanOfLine:
        return oneTimePoint ? Refusal::kNeedsTimeSeries : 0;
    case eDisplayModeLineSelect:
        return s.backgroundImage ? 0 : Refusal::kNeedsBackground;
    case eDisplayModeSplitXT:
    case eDisplayModeSplitTX:
        if (oneChannel)
            return Refusal::kNeedsChannels;
        return oneTimePoint ? Refusal::kNeedsTimeSeries : 0;
    default:
        break;
    }
    // Modes without a rule of their own arrive here. Those from 1 up to eDisplayMode3d are
    // allowed; 0, negative or larger numbers are invalid.
    return InRange(mode, 1, eDisplayMode3d) ? 0 : Refusal::kInvalidMode;
}

// Probing affects only how a refusal is reported, not the answer.
bool CanSwitchToDisplayMode(const DisplayModeState& state, std::int32_t mode, bool probing) {
    const ErrorCodeWord refusal = DisplayModeRefusal(state, mode);
    if (refusal == 0)
        return true;
    ReportError(QuietIf(probing, refusal));
    return false;
}

} // namespace ostra
