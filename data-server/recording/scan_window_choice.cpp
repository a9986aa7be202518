// Choosing the window of a scan.
#include <data-server/recording/scan_window_choice.h>

#include <data-server/recording/recording_window_manager.h>

namespace ostra {

namespace {

namespace W = RecordingWindowType;

constexpr std::int32_t kLineScanTime = 3; // the first of the line-scan time windows
constexpr std::int32_t kLineScanXy = 21;

bool IsLineScanXyMode(std::string_view mode) {
    return mode == "ReadBack" || mode == "LineSelect";
}

} // namespace

bool IsContinuousScan(ScanKind kind) {
    return kind == ScanKind::Continuous || kind == ScanKind::Fast || kind == ScanKind::ReadBack;
}

std::int32_t NewScanDocumentWindowType(const ScanWindowInputs& scan) {
    switch (scan.kind) {
    case ScanKind::PlaneAndSelectLine:
        return W::kSelectLine;
    case ScanKind::VerticalPlaneAndSelectRange:
        return W::kSelectRange;
    case ScanKind::MeanOfRois:
        return W::kMeanOfRoi;
    case ScanKind::ReadBack:
        return kLineScanXy;
    case ScanKind::Single:
    case ScanKind::Continuous:
    case ScanKind::AutoBC:
    case ScanKind::Fast:
        break;
    }
    if (scan.scanMode == "Line")
        return scan.timeSeries ? kLineScanTime : kLineScanXy;
    if (IsLineScanXyMode(scan.scanMode))
        return kLineScanXy;
    return W::kXy;
}

bool EnsureScanWindow(IRecordingWindowManager& windows, const ScanWindowInputs& scan) {
    switch (scan.kind) {
    case ScanKind::PlaneAndSelectLine:
        return windows.EnsureSelectLineWindow();
    case ScanKind::VerticalPlaneAndSelectRange:
        return windows.EnsureSelectRangeWindow();
    case ScanKind::MeanOfRois:
        return windows.EnsureScanMeanOfRoiWindow();
    case ScanKind::ReadBack:
        return windows.EnsureLineScanXyWindow();
    case ScanKind::Single:
    case ScanKind::Continuous:
    case ScanKind::AutoBC:
    case ScanKind::Fast:
        break;
    }
    if (scan.scanMode == "Line")
        return scan.timeSeries ? windows.EnsureLineScanTimeWindow()
                               : windows.EnsureLineScanWindow();
    if (IsLineScanXyMode(scan.scanMode))
        return windows.EnsureLineScanXyWindow();
    const bool volume = scan.timeSeries || (scan.scanMode != "ZScan" && scan.planesPerVolume > 1);
    return windows.EnsureImageWindow(scan.acquiringChannels > 1, volume);
}

} // namespace ostra
