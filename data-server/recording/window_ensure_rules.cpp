// The windows each scan keeps or switches to.
#include <data-server/recording/window_ensure_rules.h>

namespace ostra {

namespace {

// Maps a requested kind of window and the type now shown to the type to show next, without keeping
// any state. Requests that accept several types go through KeepOr, which returns the current type
// if it fits; the others name one fixed type.
constexpr std::int32_t kXy = 2;
constexpr std::int32_t kXt = 3;
constexpr std::int32_t kSplitTx = 6;
constexpr std::int32_t kSplit = 9;
constexpr std::int32_t kGallery = 10;
constexpr std::int32_t kScanMeanOfRoi = 18;
constexpr std::int32_t kWindowEnsureRulesLineScan = 20;
constexpr std::int32_t kEnsuredLineScanXy = 21;
constexpr std::int32_t kSelectLine = 23;
constexpr std::int32_t kSelectRange = 24;

std::int32_t KeepOr(bool fits, std::int32_t current, std::int32_t otherwise) {
    return fits ? current : otherwise;
}

} // namespace

std::int32_t EnsuredWindowType(EnsuredWindow which, std::int32_t current, bool severalChannels,
                               bool volume) {
    switch (which) {
    case EnsuredWindow::LineScanTime:
        // The range test relies on types 3 to 6 being consecutive: a current 5 stays 5, while 2
        // becomes 3.
        return KeepOr((current >= kXt && current <= kSplitTx) ||
                          current == kWindowEnsureRulesLineScan || current == kEnsuredLineScanXy,
                      current, kXt);
    case EnsuredWindow::LineScan:
        return KeepOr(current == kWindowEnsureRulesLineScan || current == kEnsuredLineScanXy,
                      current, kEnsuredLineScanXy);
    case EnsuredWindow::LineScanXy:
        return kEnsuredLineScanXy;
    case EnsuredWindow::Image:
        // Split and gallery fit only with their flag: a current 9 stays with several channels and
        // becomes 2 without.
        return KeepOr(current == kXy || (severalChannels && current == kSplit) ||
                          (volume && current == kGallery),
                      current, kXy);
    case EnsuredWindow::SelectLine:
        return kSelectLine;
    case EnsuredWindow::SelectRange:
        return kSelectRange;
    case EnsuredWindow::ScanMeanOfRoi:
        return kScanMeanOfRoi;
    case EnsuredWindow::LineScanOnly:
        return kWindowEnsureRulesLineScan;
    }
    // Reached only for a value outside the enumerators, which leaves the type unchanged.
    return current;
}

} // namespace ostra
