// Display modes, their window types and the rules that make a mode unavailable.
#include <data-server/recording/display_mode_rules.h>

#include <data-server/core/error_report.h>

#include <array>
#include <initializer_list>

namespace ostra {

namespace {

namespace M = DisplayMode;

// Window type by display mode; index 0 is no mode.
constexpr std::array<std::int32_t, M::kLast + 1> kWindowTypeOfMode = {
    0, 2, 9, 7, 8, 10, 11, 14, 15, 16, 17, 25, 22, 20, 21, 3, 4, 5, 6, 13, 19, 18, 12};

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

std::int32_t WindowTypeOfDisplayMode(std::int32_t mode) {
    return InRange(mode, 1, M::kLast) ? kWindowTypeOfMode[static_cast<std::size_t>(mode)] : 0;
}

std::int32_t DisplayModeOfWindowType(std::int32_t type) {
    // The line and range selection windows show the XY image.
    if (type == 23 || type == 24)
        return M::kXy;
    for (std::int32_t mode = 1; mode <= M::kLast; ++mode)
        if (kWindowTypeOfMode[static_cast<std::size_t>(mode)] == type)
            return mode;
    return M::kNone;
}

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
        if (mode != M::kScanMeanOfRoi)
            return Refusal::kScanMeanOfRois;
    } else if (InRange(mode, 13, 21)) {
        return Refusal::kNeedsLineScan;
    }
    if (s.modificationRunning && IsOneOf(mode, {3, 4, 6, 7, 8, 9, 10, 11, 12, 19, 20, 22}))
        return Refusal::kModificationRunning;
    if (s.preview && (InRange(mode, 3, 12) || IsOneOf(mode, {19, 20, 22})))
        return Refusal::kPreview;
    if (s.animation && (InRange(mode, 3, 11) || mode == 22))
        return Refusal::kAnimation;

    const bool oneChannel = s.channels <= 1;
    const bool oneTimePoint = s.timePoints <= 1;
    const bool onePlane = s.planes <= 1;
    switch (mode) {
    case M::kSplitXy:
    case M::kColocalisation:
        return oneChannel ? Refusal::kNeedsChannels : 0;
    case M::kOrthoSections:
    case M::kCut:
    case M::kTopography:
    case M::k3d:
        return s.zScan || s.zScanTimeSeries || s.timeSeries || onePlane ? Refusal::kNeedsStack : 0;
    case M::kGallery:
        return s.zScan || (oneTimePoint && onePlane) ? Refusal::kNeedsTimeSeriesOrStack : 0;
    case M::kPseudo3d:
    case M::kIntensityProfile:
        return s.zScan || s.zScanTimeSeries ? Refusal::kZScan : 0;
    case M::kMeanOfRoi:
        if (!(s.timeSeries || s.zScanTimeSeries || s.stackTimeSeries))
            return Refusal::kNeedsTimeSeries;
        return oneTimePoint ? Refusal::kNeedsTimeSeries : 0;
    case M::kXt:
    case M::kTx:
    case M::kMeanOfLine:
        return oneTimePoint ? Refusal::kNeedsTimeSeries : 0;
    case M::kLineSelect:
        return s.backgroundImage ? 0 : Refusal::kNeedsBackground;
    case M::kSplitXt:
    case M::kSplitTx:
        if (oneChannel)
            return Refusal::kNeedsChannels;
        return oneTimePoint ? Refusal::kNeedsTimeSeries : 0;
    default:
        break;
    }
    return InRange(mode, 1, M::kLast) ? 0 : Refusal::kInvalidMode;
}

bool CanSwitchToDisplayMode(const DisplayModeState& state, std::int32_t mode, bool probing) {
    const ErrorCodeWord refusal = DisplayModeRefusal(state, mode);
    if (refusal == 0)
        return true;
    ReportError(QuietIf(probing, refusal));
    return false;
}

} // namespace ostra
