// Routing a scan's progress by window type.
#include <data-server/recording/scan_progress_routing.h>

namespace ostra {

ScanProgressRoute ScanProgressRouteFor(std::int32_t type) {
    switch (type) {
    case 7:  // orthogonal sections
    case 8:  // sections
    case 11: // 2.5-D
    case 12: // 3-D
    case 15: // profile
    case 22: // print preview
        return ScanProgressRoute::SwitchToXy;
    case 13: // intensity profile
    case 16: // colocalisation
    case 19: // mean of line
        return ScanProgressRoute::Ignore;
    default:
        return type >= 2 && type <= 25 ? ScanProgressRoute::ToView : ScanProgressRoute::Ignore;
    }
}

bool RepaintsOnRedraw(std::int32_t type) {
    return type >= 2 && type <= 24 && type != 13 && type != 19;
}

} // namespace ostra
