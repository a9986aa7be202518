// The pan/zoom display's geometry: zoom limits, offset steps, drags and the probe lines.
#include <user-interface/scan/pan_zoom_geometry.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kyr710 {
namespace {

constexpr double kPanZoomMargin = 100; // 50 frame units on each side
constexpr double kFastXYRaster = 512;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// NaN and infinity count as unknown, as do zero and negative extents, so the scale divisions below
// get a positive, finite divisor.
bool Known(double extent) {
    return std::isfinite(extent) && extent > 0;
}

std::string OffsetText(const char* axis, double offset) {
    return std::string("Offset ") + axis + ": " + platform::vb::Format(offset, "Standard") +
           " \u00b5m";
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
double Round(double value) {
    return platform::vb::bankersRound(value);
}

} // namespace

double ClampZoom(double zoom) {
    return std::clamp(zoom, kZoomMin, kZoomMax);
}

// The small tolerance lets a zoom of 1 that arithmetic left just below it, such as 0.999995, still
// allow rotation.
bool RotationAllowed(double zoomX, double zoomY) {
    return !(zoomX < 0.99999 || zoomY < 0.99999);
}

ColorRef ZoomTextColor(double zoom) {
    return zoom > kHighZoom ? kProbeRed : kZoomTextBlack;
}

// With a spacing of 0.5 µm and 512 samples the step is 2.56 µm. The floating-point spacing comes
// first, so the division by 100 drops no fraction.
double OffsetStep(double sampleSpacing, std::int32_t samplesPerLine) {
    return sampleSpacing * samplesPerLine / 100;
}

std::optional<OffsetChange> DragOffset(double frameWidth, double frameHeight, double maxW,
                                       double maxH, double dx, double dy) {
    if (!Known(maxW) || !Known(maxH))
        return std::nullopt;
    const double sx = (frameWidth - kPanZoomMargin) / maxW;
    const double sy = (frameHeight - kPanZoomMargin) / maxH;
    // A frame exactly as wide or high as the margin leaves no drawing area; its scale of 0 must
    // not become a divisor.
    if (sx == 0 || sy == 0)
        return std::nullopt;
    // A frame 1100 units wide and a field of 500 µm give 2 units per µm, so a drag of 30 units is
    // an offset of 15 µm.
    return OffsetChange{dx / sx, dy / sy};
}

// Sets the texts alone: `valid` stays false and the lines stay hidden through the defaults of the
// structs.
PanZoomDisplay InvalidPanZoom() {
    PanZoomDisplay display;
    display.offsetX = kInvalidValues;
    display.offsetY = kNoObjectives;
    return display;
}

PanZoomDisplay CalculatePanZoom(const PanZoomInput& in) {
    if (!Known(in.maxW) || !Known(in.maxH))
        return InvalidPanZoom();
    PanZoomDisplay display;
    display.valid = true;
    display.offsetX = OffsetText("X", in.sample0X);
    display.offsetY = OffsetText("Y", in.sample0Y);
    const double sx = (in.frameWidth - kPanZoomMargin) / in.maxW;
    const double sy = (in.frameHeight - kPanZoomMargin) / in.maxH;
    // The offset is in µm, so it is scaled before it moves the probe's centre away from the middle
    // of the frame.
    const double cx = in.frameWidth / 2 + in.sample0X * sx;
    const double cy = in.frameHeight / 2 + in.sample0Y * sy;
    // With y growing downwards, the negated angle turns the probe counter-clockwise on the screen
    // for a positive rotation.
    const double phi = -in.rotation;

    switch (in.kind) {
    case ProbeKind::None:
        break;
    case ProbeKind::Line: {
        const double n = in.fastXYPending ? kFastXYRaster : in.samplesPerLine;
        const double length = in.sampleSpacing * n;
        const double c = std::cos(Radians(phi)) * length / 2;
        const double s = std::sin(Radians(phi)) * length / 2;
        // The line is turned in µm and scaled per axis afterwards, so different scales in x and y
        // still place its ends correctly. Its ends are not rounded, unlike the field's corners.
        display.lines[0] = {true, cx - c * sx, cy - s * sy, cx + c * sx, cy + s * sy, kProbeRed};
        break;
    }
    case ProbeKind::Field: {
        const double n = in.fastXYPending ? kFastXYRaster : in.samplesPerLine;
        const double m = in.fastXYPending ? kFastXYRaster : in.linesPerFrame;
        const double hw = in.sampleSpacing * n / 2;
        const double hh = in.lineSpacing * m / 2;
        // Half the diagonal and its angle describe a corner in polar form: half sides of 3 and 4
        // µm give a radius of 5 µm and an angle of about 53.13 degrees.
        const double r = std::hypot(hw, hh);
        const double a = std::atan2(hh, hw) * 180 / std::numbers::pi;
        const double rcx = Round(cx);
        const double rcy = Round(cy);
        // Two corner offsets are enough, A for one diagonal and B for the other, because opposite
        // corners mirror each other in the centre. Centre and offsets are rounded separately,
        // which keeps that symmetry exact in whole units.
        const double dxA = Round(std::cos(Radians(phi + a)) * r * sx);
        const double dyA = Round(std::sin(Radians(phi + a)) * r * sy);
        const double dxB = Round(std::cos(Radians(a - phi)) * r * sx);
        const double dyB = Round(std::sin(Radians(a - phi)) * r * sy);
        // At rotation 0 the order is top left, top right, bottom right, bottom left, which makes
        // edge 0 the top one.
        const double px[] = {rcx - dxA, rcx + dxB, rcx + dxA, rcx - dxB};
        const double py[] = {rcy - dyA, rcy - dyB, rcy + dyA, rcy + dyB};
        for (std::size_t i = 0; i < 4; ++i) {
            // The modulo closes the outline: the last edge runs from the fourth corner back to the
            // first.
            const std::size_t next = (i + 1) % 4;
            display.lines[i] = {true,     px[i],    py[i],
                                px[next], py[next], i == 0 ? kProbeBlue : kProbeRed};
        }
        break;
    }
    }
    return display;
}

} // namespace kyr710
