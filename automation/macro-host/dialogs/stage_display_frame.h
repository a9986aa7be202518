// The display frame of the xy stage: the signs and the exchange of the stage axes by which the
// stage and focus dialog and its tile scan page show hardware coordinates to a person standing at
// the stand, and the arrow moves in that frame.
//
// Hardware to display exchanges x and y first (when swapXY), then applies the signs; display to
// hardware applies the signs first, then exchanges.
#pragma once

#include <optional>

namespace kyr7vba {

struct StagePoint {
    double x = 0;
    double y = 0;
};

struct StageDisplayFrame {
    int directionX = 1;
    int directionY = -1;
    bool swapXY = false;
};

// Inverted stand ("Tall"): x reversed, with the side port also exchanged; upright: y reversed.
StageDisplayFrame StageFrameForStand(bool isTall, bool isSidePort);

StagePoint HardwareToDisplay(const StageDisplayFrame& frame, StagePoint hardware);
StagePoint DisplayToHardware(const StageDisplayFrame& frame, StagePoint display);

// The four arrows of the stage page: up and down add or take one step on the display y axis,
// left and right add or take one on the display x axis.
enum class StageArrow { Up, Down, Left, Right };

// The hardware target of the last commanded move along each hardware axis.
struct StageLastTarget {
    double x = 0;
    double y = 0;
};

// One arrow move from `reading` (hardware): where the stage is sent, with `lastTarget` updated
// for the hardware axis the arrow keeps (x for left and right, y for up and down). A reading
// within 1 µm of the kept target starts from the target, so two quick clicks move two steps.
// Nothing (and `lastTarget` unchanged) for a step that is not a positive finite number.
std::optional<StagePoint> MoveBy(const StageDisplayFrame& frame, StageArrow arrow, double step,
                                 StagePoint reading, StageLastTarget& lastTarget);

} // namespace kyr7vba
