// What the stage asks of the two drives it works with: the fine z drive, whose usable window
// depends on the stage's x position, and the focus drive, whose z goes with the marks and which
// is lowered while the limit search sweeps the stage. Each is found by (table, name) when the
// stage needs it; the drives implement these.
#pragma once

#include <cstdint>

namespace mavik {

// The item "ZDR" of "Mavik ZDR". Lengths in millimetres.
class IStageFineZ {
public:
    virtual ~IStageFineZ() = default;
    // The usable window of the drive along stage x, relative to where it was nulled.
    virtual bool GetZdrBorders(double& lower, double& upper) = 0;
    // The stage x at which the drive is nulled.
    virtual void SetStageNull(double x) = 0;
    // The stage x relative to the null; false when it lies outside the window (the drive then
    // keeps the calibration clamped to the window).
    virtual bool SetCalibrateFromStage(double x) = 0;
};

// The item "Focus" of "Mavik Focus". Positions in micrometres, in the focus drive's raw frame
// unless said otherwise.
class IStageFocus {
public:
    virtual ~IStageFocus() = default;
    // The offset between the drive's user and raw frame (user = raw + offset).
    virtual double GetUserOffset() = 0;
    // The commanded position without the fine z part, without asking the drive.
    virtual double ReadPositionWithoutFineZ() = 0;
    virtual bool MoveToPosCorr(double z) = 0;
    // The drive's answer to the work position query: 4 while it stands in the load position.
    virtual bool GetFocWorkPos(std::int32_t& answer) = 0;
    // true: back to the work position; false: down to the load position.
    virtual bool WorkPosition(bool work) = 0;
};

} // namespace mavik
