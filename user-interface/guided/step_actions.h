// What several guided steps do alike: whether the applied method scans lines and the icons of
// its scan type, the objective in the beam path, the stage dialog through the global application
// object and a new image window. User-interface thread only; a failed call raises as the calls of
// late_call.h do.
#pragma once

#include <user-interface/guided/method_steps.h>
#include <user-interface/shell/shell_state.h>

#include <string>

namespace kyr710 {

class ScanFkt;
struct AppliedMethod;
struct GuideState;

// The method's scan mode is the line or the z-scan mode's name.
bool MethodIsLineLike(ScanFkt& scan, const AppliedMethod& method);
// The icons (no words) of the applied method's scan type, with the stack and time icons its step
// list asks for.
ScanTypeView StepScanType(ScanFkt& scan, const GuideState& guide);
// The name of the objective at the revolver's position.
std::string ObjectiveInBeamPath(const ShellState& state);
// The stage dialog shown or hidden (IKyr7.ShowStageControlDialog with -1 or 0).
void ShowStageDialog(const ShellState& state, bool show);
// "New Image": a window with the current parameters.
void OpenNewImageWindow(const ShellState& state);

} // namespace kyr710
