// The laser lines as the scan controller and the scan set-up see them.
#pragma once

#include <hardware-control/devices/laser_line/laser_lines.h>

#include <platform/automation/unknown.h>

#include <memory>

namespace mavik {

class ScanLaserLineState;
class ScanLaserLines;

// Views that keep the object alive while they live; null for no lines.
std::unique_ptr<ScanLaserLineState> MakeScanLaserLineState(platform::ComPtr<CLaserLines> lines);
std::unique_ptr<ScanLaserLines> MakeScanLaserLines(platform::ComPtr<CLaserLines> lines);

} // namespace mavik
