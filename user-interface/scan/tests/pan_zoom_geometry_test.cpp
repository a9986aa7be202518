// Tests of the pan/zoom display's geometry: the probe lines for each scan mode and rotation, the
// overview's raster, drags and offset steps, the zoom limits, and the field at zoom 1 unknown.
#include <user-interface/scan/pan_zoom_geometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kyr710 {
namespace {

// A frame of 1545 units on a field of 100 x 100 µm: 14.45 units per µm.
PanZoomInput Square(ProbeKind kind, double rotation) {
    // The field doesn't fill the frame: 100 of the 1545 units are margin, so 1445 units stand for
    // 100 µm. The offsets and the overview flag keep their defaults, and each test sets just what
    // it is about.
    PanZoomInput in;
    in.frameWidth = 1545;
    in.frameHeight = 1545;
    in.maxW = 100;
    in.maxH = 100;
    in.rotation = rotation;
    in.kind = kind;
    in.samplesPerLine = 256;
    in.linesPerFrame = 256;
    in.sampleSpacing = 0.2; // 51.2 µm wide
    in.lineSpacing = 0.2;
    return in;
}

struct Point {
    double x;
    double y;
};

TEST(PanZoomGeometry, AFieldAtRotationZeroIsAnAxisParallelSquareWithABlueTopEdge) {
    const PanZoomDisplay display = CalculatePanZoom(Square(ProbeKind::Field, 0));
    ASSERT_TRUE(display.valid);
    // Half the field: 25.6 µm x 14.45 units/µm = 369.92 -> 370 around the centre 772.5 -> 772.
    const Point corners[] = {{402, 402}, {1142, 402}, {1142, 1142}, {402, 1142}};
    for (std::size_t i = 0; i < 4; ++i) {
        const ProbeLine& line = display.lines[i];
        EXPECT_TRUE(line.visible);
        EXPECT_DOUBLE_EQ(line.x1, corners[i].x) << i;
        EXPECT_DOUBLE_EQ(line.y1, corners[i].y) << i;
        EXPECT_DOUBLE_EQ(line.x2, corners[(i + 1) % 4].x) << i;
        EXPECT_DOUBLE_EQ(line.y2, corners[(i + 1) % 4].y) << i;
        EXPECT_EQ(line.color, i == 0 ? kProbeBlue : kProbeRed) << i;
    }
}

TEST(PanZoomGeometry, RotationTurnsTheFieldSoThatAt90TheBlueEdgeIsTheLeftOne) {
    const PanZoomDisplay at90 = CalculatePanZoom(Square(ProbeKind::Field, 90));
    const ProbeLine& blue = at90.lines[0];
    EXPECT_EQ(blue.color, kProbeBlue);
    EXPECT_DOUBLE_EQ(blue.x1, 402);
    EXPECT_DOUBLE_EQ(blue.x2, 402);
    EXPECT_DOUBLE_EQ(blue.y1, 1142) << "from the bottom left";
    EXPECT_DOUBLE_EQ(blue.y2, 402) << "to the top left";

    // At 30 degrees the corners stand on a circle of the half diagonal around the centre, the
    // first turned counter-clockwise on the screen from the top left.
    const PanZoomDisplay at30 = CalculatePanZoom(Square(ProbeKind::Field, 30));
    // Half of 51.2 µm is 25.6 µm on each side, so the radius is about 36.2 µm or 523 units.
    // Corners are rounded to whole units, hence the tolerance of 1.5.
    const double r = std::hypot(25.6, 25.6) * (1445.0 / 100);
    for (const ProbeLine& line : at30.lines)
        EXPECT_NEAR(std::hypot(line.x1 - 772, line.y1 - 772), r, 1.5);
    // Screen y grows downwards, so it is subtracted from the centre to get the usual
    // counter-clockwise angle. The top left corner stands at 135 degrees before the turn and at
    // 165 after it.
    const double angle =
        std::atan2(772 - at30.lines[0].y1, at30.lines[0].x1 - 772) * 180 / std::numbers::pi;
    EXPECT_NEAR(angle, 135 + 30, 0.3);
}

TEST(PanZoomGeometry, ALineIsOneRedLineOfItsLengthThroughTheOffsetCentre) {
    PanZoomInput in = Square(ProbeKind::Line, 0);
    in.sample0X = 10;
    in.sample0Y = -5;
    const PanZoomDisplay display = CalculatePanZoom(in);
    const ProbeLine& line = display.lines[0];
    EXPECT_TRUE(line.visible);
    EXPECT_EQ(line.color, kProbeRed);
    const double scale = 1445.0 / 100;
    // 51.2 µm give 739.84 units, where a field's edge would come to 2 x 370 = 740. The middle lies
    // at 772.5 + 144.5 = 917 across and 772.5 - 72.25 = 700.25 down, so a negative Y offset moves
    // the line up.
    EXPECT_NEAR(line.x2 - line.x1, 0.2 * 256 * scale, 1e-9) << "SampleSpacing x n, unrounded";
    EXPECT_NEAR((line.x1 + line.x2) / 2, 772.5 + 10 * scale, 1e-9);
    EXPECT_NEAR(line.y1, 772.5 - 5 * scale, 1e-9);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_FALSE(display.lines[i].visible);
    EXPECT_EQ(display.offsetX, "Offset X: 10.00 \u00b5m");
    EXPECT_EQ(display.offsetY, "Offset Y: -5.00 \u00b5m");
}

TEST(PanZoomGeometry, APointDrawsNoLineButItsOffsetsInTheCLocale) {
    PanZoomInput in = Square(ProbeKind::None, 0);
    // A value above 999 is needed to show the comma between the thousands.
    in.sample0X = 1234.5;
    const PanZoomDisplay display = CalculatePanZoom(in);
    EXPECT_TRUE(display.valid);
    for (const ProbeLine& line : display.lines)
        EXPECT_FALSE(line.visible);
    EXPECT_EQ(display.offsetX, "Offset X: 1,234.50 \u00b5m");
    EXPECT_EQ(display.offsetY, "Offset Y: 0.00 \u00b5m");
}

TEST(PanZoomGeometry, TheOverviewDrawsItsOwnRasterOf512) {
    PanZoomInput in = Square(ProbeKind::Field, 0);
    // The pending overview replaces the 256 samples and lines of the input with 512 but keeps the
    // spacing, so the field comes out twice as wide. The line below is again unrounded, 1479.68
    // units against 1480.
    in.fastXYPending = true;
    const PanZoomDisplay display = CalculatePanZoom(in);
    // 512 x 0.2 / 2 = 51.2 µm half width: 739.84 -> 740 units.
    EXPECT_DOUBLE_EQ(display.lines[0].x2 - display.lines[0].x1, 2 * 740);
    in.kind = ProbeKind::Line;
    const PanZoomDisplay line = CalculatePanZoom(in);
    EXPECT_NEAR(line.lines[0].x2 - line.lines[0].x1, 512 * 0.2 * 14.45, 1e-9);
}

TEST(PanZoomGeometry, AnUnknownFieldAtZoomOneIsInvalidBeforeAnyDivision) {
    // One bad side is enough, and a negative one counts as unknown like zero. DragOffset has to
    // refuse the same fields, since it too works from the field's size.
    for (const auto& [w, h] : {std::pair{0.0, 100.0}, {100.0, 0.0}, {0.0, 0.0}, {-1.0, 5.0}}) {
        PanZoomInput in = Square(ProbeKind::Field, 0);
        in.maxW = w;
        in.maxH = h;
        const PanZoomDisplay display = CalculatePanZoom(in);
        EXPECT_FALSE(display.valid);
        EXPECT_EQ(display.offsetX, "Invalid Values");
        EXPECT_EQ(display.offsetY, "No Objectives ?");
        for (const ProbeLine& line : display.lines)
            EXPECT_FALSE(line.visible);
        EXPECT_FALSE(DragOffset(1545, 1545, w, h, 10, 10).has_value());
    }
}

TEST(PanZoomGeometry, DraggingAQuarterOfTheInnerFrameMovesAQuarterOfTheField) {
    // The drag is measured against the frame less its margin, 1445 units. Across, 361.25 units are
    // a quarter of 200 µm, so 50; down, -722.5 units are half of 100 µm, so -50. Unequal sides
    // show that each axis uses its own field size.
    const auto change = DragOffset(1545, 1545, 200, 100, (1545 - 100) / 4.0, -(1545 - 100) / 2.0);
    ASSERT_TRUE(change.has_value());
    EXPECT_DOUBLE_EQ(change->dx, 50);
    EXPECT_DOUBLE_EQ(change->dy, -50);
}

TEST(PanZoomGeometry, ZoomLimitsRotationLockHighZoomMarkAndOffsetStep) {
    EXPECT_EQ(ClampZoom(10), 8);
    EXPECT_EQ(ClampZoom(0.5), 0.7);
    EXPECT_EQ(ClampZoom(2), 2);
    // Both zooms have to be at least 1, within a small tolerance: 0.9 in one of them is enough to
    // lock the rotation.
    EXPECT_FALSE(RotationAllowed(0.7, 0.7));
    EXPECT_FALSE(RotationAllowed(1, 0.9));
    EXPECT_TRUE(RotationAllowed(1, 1));
    EXPECT_TRUE(RotationAllowed(0.999995, 1)) << "within the tolerance of 1";
    EXPECT_EQ(ZoomTextColor(5.62), kProbeRed);
    EXPECT_EQ(ZoomTextColor(5.61), kZoomTextBlack);
    // The step is a hundredth of the line's width: 0.2 x 512 = 102.4 µm gives 1.024 µm.
    EXPECT_DOUBLE_EQ(OffsetStep(0.2, 512), 1.024);
}

} // namespace
} // namespace kyr710
