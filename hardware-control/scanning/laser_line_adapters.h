// The root's laser lines as the scan controller, the scan set-up and the correlation controller
// see them, and the laser lines' boot slot with the questions they ask of those controllers.
#pragma once

#include <hardware-control/devices/laser_line/laser_lines.h>

#include <platform/automation/unknown.h>
#include <platform/base/result.h>

#include <memory>

namespace mavik {

class CBootOrder;
class IFcsLaserLines;
class ScanLaserLineState;
class ScanLaserLines;

// The laser lines of the current root; null without a root or before the boot made them.
platform::ComPtr<CLaserLines> FindRootLaserLines();

// Views that keep the object alive while they live.
std::unique_ptr<ScanLaserLineState> MakeScanLaserLineState(platform::ComPtr<CLaserLines> lines);
std::unique_ptr<ScanLaserLines> MakeScanLaserLines(platform::ComPtr<CLaserLines> lines);
std::shared_ptr<IFcsLaserLines> MakeFcsLaserLines(platform::ComPtr<CLaserLines> lines);

// How the laser lines ask the correlation controller whether it acquires a wavelength; set
// by the program that has one (the correlation controller's registration). Null: never.
using CorrelationLineQuestion = bool (*)(std::int32_t nm);
void SetCorrelationLineQuestion(CorrelationLineQuestion question);

// Registers the laser lines in the boot order: made after every collection, asking the root's
// scan controller and correlation controller whether a wavelength is in use.
platform::Status RegisterLaserLines(CBootOrder& order);

} // namespace mavik
