// The stage's display frame and the arrow moves in it.
#include <automation/macro-host/dialogs/stage_display_frame.h>

#include <cmath>
#include <utility>

namespace kyr7vba {

namespace {
// Drifts of the reading below this (µm) do not add up over quick clicks.
constexpr double kTargetTolerance = 1.0;

bool IsXArrow(StageArrow arrow) {
    return arrow == StageArrow::Left || arrow == StageArrow::Right;
}
} // namespace

StageDisplayFrame StageFrameForStand(bool isTall, bool isSidePort) {
    if (!isTall)
        return {1, -1, false};
    return {-1, 1, isSidePort};
}

StagePoint HardwareToDisplay(const StageDisplayFrame& frame, StagePoint hardware) {
    if (frame.swapXY)
        std::swap(hardware.x, hardware.y);
    // + 0.0 makes a reversed 0 read as 0, not -0.
    return {hardware.x * frame.directionX + 0.0, hardware.y * frame.directionY + 0.0};
}

StagePoint DisplayToHardware(const StageDisplayFrame& frame, StagePoint display) {
    StagePoint hardware{display.x * frame.directionX + 0.0, display.y * frame.directionY + 0.0};
    if (frame.swapXY)
        std::swap(hardware.x, hardware.y);
    return hardware;
}

std::optional<StagePoint> MoveBy(const StageDisplayFrame& frame, StageArrow arrow, double step,
                                 StagePoint reading, StageLastTarget& lastTarget) {
    if (!std::isfinite(step) || step <= 0)
        return std::nullopt;
    const bool xArrow = IsXArrow(arrow);
    StagePoint from = reading;
    if (xArrow && std::fabs(reading.x - lastTarget.x) < kTargetTolerance)
        from.x = lastTarget.x;
    if (!xArrow && std::fabs(reading.y - lastTarget.y) < kTargetTolerance)
        from.y = lastTarget.y;
    StagePoint display = HardwareToDisplay(frame, from);
    switch (arrow) {
    case StageArrow::Up:
        display.y += step;
        break;
    case StageArrow::Down:
        display.y -= step;
        break;
    case StageArrow::Left:
        display.x += step;
        break;
    case StageArrow::Right:
        display.x -= step;
        break;
    }
    const StagePoint target = DisplayToHardware(frame, display);
    (xArrow ? lastTarget.x : lastTarget.y) = xArrow ? target.x : target.y;
    return target;
}

} // namespace kyr7vba
