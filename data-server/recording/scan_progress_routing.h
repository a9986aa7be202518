// What a running scan's progress does to the window a recording document shows.
#pragma once

#include <cstdint>

namespace ostra {

enum class ScanProgressRoute {
    SwitchToXy, // the window cannot follow a scan: the XY window takes over
    Ignore,     // the window shows figures that a scan does not update line by line
    ToView,     // the current view draws the lines that arrived
};

ScanProgressRoute ScanProgressRouteFor(std::int32_t currentWindowType);

// Whether RedrawActiveWindow repaints a window of this type.
bool RepaintsOnRedraw(std::int32_t windowType);

} // namespace ostra
