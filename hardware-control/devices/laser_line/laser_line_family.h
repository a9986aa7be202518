// The laser lines' place in the boot order and in the current root.
#pragma once

#include <hardware-control/devices/laser_line/laser_lines.h>

#include <platform/automation/unknown.h>
#include <platform/base/result.h>

namespace mavik {

class CBootOrder;

// The laser lines of the current root; null without a root or before the boot made them.
platform::ComPtr<CLaserLines> FindRootLaserLines();

// Registers the laser lines in the boot order: made after every collection, they ask the root's
// scan controller and correlation controller (through ILaserLineUser) whether a wavelength is in
// use.
platform::Status RegisterLaserLines(CBootOrder& order);

} // namespace mavik
