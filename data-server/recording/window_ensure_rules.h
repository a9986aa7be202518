// Which window a scan leaves a reused document in: each ensure operation keeps the current
// window when it fits the scan and otherwise names the window to switch to.
#pragma once

#include <cstdint>

namespace ostra {

enum class EnsuredWindow {
    LineScanTime, // a line scan over time: the XT family, the line-scan diagram or its XY
    LineScan,     // a line scan: the line-scan diagram or its XY
    LineScanXy,   // a read-back or line-select scan
    Image,        // a plane or stack scan
    SelectLine,
    SelectRange,
    ScanMeanOfRoi,
    LineScanOnly, // the line-scan diagram alone
};

// The window type the document shows after the ensure operation `which`: `current` when it
// fits, else the type to switch to. For images, the split window fits when several channels
// acquire and the gallery when the scan has several planes or time points.
std::int32_t EnsuredWindowType(EnsuredWindow which, std::int32_t current,
                               bool severalChannels = false, bool volume = false);

} // namespace ostra
