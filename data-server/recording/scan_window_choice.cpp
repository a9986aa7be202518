// Choosing the window of a scan.
#include <data-server/recording/scan_window_choice.h>

#include <data-server/recording/recording_window_manager.h>

namespace ostra {

namespace {

namespace W = RecordingWindowType;

// Reduces a scan's kind and mode to one window choice, then turns that choice into a window type
// for a new document or an ensure call for a reused one. Both paths share the same mapping, so a
// change to it affects new and reused documents alike. Only the image choice of a reused document
// looks further, at the channel and plane counts.
constexpr std::int32_t kLineScanTime = 3; // the first of the line-scan time windows
constexpr std::int32_t kLineScanXy = 21;

// The windows a scan may be shown in; each names one window type and one ensure operation.
enum class ScanWindow {
    SelectLine,
    SelectRange,
    MeanOfRoi,
    LineScanXy,
    LineScanTime,
    LineScan,
    Image
};

// The select, mean-of-regions and read-back kinds decide alone; the other kinds leave it to the
// mode, which is compared with case. A continuous scan in mode "Line" gives LineScanTime with a
// time series and LineScan without.
ScanWindow WindowOf(const ScanWindowInputs& scan) {
    switch (scan.kind) {
    case ScanKind::PlaneAndSelectLine:
        return ScanWindow::SelectLine;
    case ScanKind::VerticalPlaneAndSelectRange:
        return ScanWindow::SelectRange;
    case ScanKind::MeanOfRois:
        return ScanWindow::MeanOfRoi;
    case ScanKind::ReadBack:
        return ScanWindow::LineScanXy;
    case ScanKind::Single:
    case ScanKind::Continuous:
    case ScanKind::AutoBC:
    case ScanKind::Fast:
        break;
    }
    if (scan.scanMode == "Line")
        return scan.timeSeries ? ScanWindow::LineScanTime : ScanWindow::LineScan;
    if (scan.scanMode == "ReadBack" || scan.scanMode == "LineSelect")
        return ScanWindow::LineScanXy;
    return ScanWindow::Image;
}

} // namespace

bool IsContinuousScan(ScanKind kind) {
    return kind == ScanKind::Continuous || kind == ScanKind::Fast || kind == ScanKind::ReadBack;
}

std::int32_t NewScanDocumentWindowType(const ScanWindowInputs& scan) {
    switch (WindowOf(scan)) {
    case ScanWindow::SelectLine:
        return W::kSelectLine;
    case ScanWindow::SelectRange:
        return W::kSelectRange;
    case ScanWindow::MeanOfRoi:
        return W::kMeanOfRoi;
    case ScanWindow::LineScanTime:
        return kLineScanTime;
    // Both choices give a new document type 21, while EnsureScanWindow sends them to different
    // operations.
    case ScanWindow::LineScanXy:
    case ScanWindow::LineScan:
        return kLineScanXy;
    case ScanWindow::Image:
        return W::kXy;
    }
    return W::kXy;
}

bool EnsureScanWindow(IRecordingWindowManager& windows, const ScanWindowInputs& scan) {
    switch (WindowOf(scan)) {
    case ScanWindow::SelectLine:
        return windows.EnsureSelectLineWindow();
    case ScanWindow::SelectRange:
        return windows.EnsureSelectRangeWindow();
    case ScanWindow::MeanOfRoi:
        return windows.EnsureScanMeanOfRoiWindow();
    case ScanWindow::LineScanXy:
        return windows.EnsureLineScanXyWindow();
    case ScanWindow::LineScanTime:
        return windows.EnsureLineScanTimeWindow();
    case ScanWindow::LineScan:
        return windows.EnsureLineScanWindow();
    case ScanWindow::Image:
        break;
    }
    // Ten planes in mode "Stack" make a volume; in "ZScan" they do so only with a time series.
    const bool volume = scan.timeSeries || (scan.scanMode != "ZScan" && scan.planesPerVolume > 1);
    return windows.EnsureImageWindow(scan.acquiringChannels > 1, volume);
}

} // namespace ostra
