// CAngleWheel: the geometry of the wheel that shows the projection angles as spokes and lets the
// user turn and spread them with the mouse. Angles are degrees: 0 points straight down, 90 to the
// right. A right drag on any spoke turns the whole wheel (the spacing stays); a left drag moves
// the first spoke (the last one stays) or the last spoke (the first one stays).
//
// States: no drag -> PressRight (SpinDragIndex = hit spoke) or PressLeft (SpreadDragIndex = 0 or
// the last spoke) -> Move changes the angles -> Release ends either drag.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CAngleWheel {
public:
    // What the wheel shows: spoke i lies at i x Difference + First.
    struct Angles {
        double First = 0;
        double Difference = 0;
        std::int32_t Number = 1;
    };
    // A pen colour as red, green and blue.
    struct Colour {
        std::uint8_t red = 0, green = 0, blue = 0;
        bool operator==(const Colour&) const = default;
    };
    static constexpr Colour kBlack{0, 0, 0};
    static constexpr Colour kStereoRed{127, 0, 0};
    static constexpr Colour kStereoGreen{0, 127, 0};
    struct Spoke {
        double angle = 0; // degrees
        Colour colour;
        double endX = 0, endY = 0; // from the centre (w / 2, h / 2)
    };
    // Where a point lies, seen from the wheel's centre.
    struct Polar {
        double angle = 0; // degrees, the drawing's convention
        double distance = 0;
    };
    static constexpr double kRadiusFraction = 0.45;
    // Nearer the centre than this a point has no angle worth following.
    static constexpr double kMinimumDistance = 2;

    static double Radius(int w, int h);
    // The spokes of a projection series on a w x h button, black.
    static std::vector<Spoke> ProjectionSpokes(const Angles& a, int w, int h);
    // Two spokes per stereo pair: the red one at the pair's angle + rightLeft / 2, the green one
    // at the pair's angle - rightLeft / 2.
    static std::vector<Spoke> StereoSpokes(const Angles& a, double rightLeft, int w, int h);
    static Polar PointAt(int w, int h, double x, double y);
    // v reduced to 0 .. 360.
    static double Wrap(double v);
    // The spoke under `p`: -1 too near the centre or beyond the rim; 0 when the spokes lie on one
    // another; else the spoke whose angle differs least from the point's (the first on a tie).
    static std::int32_t HitSpoke(const Angles& a, const Polar& p, int w, int h);

    // A press of the left or the right button; true when a drag starts (the mouse is captured).
    bool PressLeft(const Angles& a, const Polar& p, int w, int h);
    bool PressRight(const Angles& a, const Polar& p, int w, int h);
    // The mouse moved while a drag runs: true when the angles changed.
    bool Move(Angles& a, const Polar& p) const;
    // Either button released: true when a drag ended.
    bool Release();
    bool IsDragging() const { return SpinDragIndex >= 0 || SpreadDragIndex >= 0; }

    std::int32_t SpinDragIndex = -1;
    std::int32_t SpreadDragIndex = -1;
};

} // namespace ostra
