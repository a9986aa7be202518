// The opacity curve's geometry: its polyline, which part a press takes hold of, and the drags.
#include <data-server/image-operations/dialogs/opacity_curve.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

using Curve = COpacityCurve;
using Point = Curve::Point;

// Builds a block in a transparent mode; fields not named here keep their defaults.
TransparencyParameters Curved(double threshold, double ramp, double level) {
    TransparencyParameters p;
    p.Treshold = threshold;
    p.Ramp = ramp;
    p.MaximumLevel = level;
    p.Transparent = 1;
    return p;
}

TEST(OpacityCurve, ThePolylineRunsAlongZeroUpTheRampAndOnToTheRightEdgeOnlyWhileTheRampEndsInside) {
    struct Case {
        TransparencyParameters p;
        std::vector<Point> points;
    };
    // Points are for a button of 100 by 50. Across, a fraction is multiplied by 100: threshold 0.1
    // is at 10, and the ramp ends at 0.1 + 0.5, so at 60. Down, level 0 is at 49 and level 1 at 0,
    // so 0.5 gives 24.5.
    const Case cases[] = {
        {Curved(0.1, 0.5, 0.5), {{0, 49}, {10, 49}, {60, 24.5}, {100, 24.5}}},
        {Curved(0.6, 0.5, 1.0), {{0, 49}, {60, 49}, {110, 0}}}, // the ramp ends beyond the edge
        {Curved(0.0, 0.0, 0.0), {{0, 49}, {0, 49}, {0, 49}, {100, 49}}},
    };
    for (const Case& c : cases) {
        const std::vector<Point> points = Curve::Polyline(c.p, 100, 50);
        // The count itself is a result: a ramp ending at 110 leaves out the fourth point at the
        // right edge.
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_DOUBLE_EQ(points[i].x, c.points[i].x) << i;
            EXPECT_DOUBLE_EQ(points[i].y, c.points[i].y) << i;
        }
    }
}

TEST(OpacityCurve, APressDragsTheLevelNearItsSegmentOrNearTheRightEdgeElseTheThreshold) {
    const Curve::Area area = Curve::MouseArea(100, 50); // 1 .. 99 x 1 .. 49
    struct Case {
        const char* what;
        TransparencyParameters p;
        int x, y;
        Curve::Drag drag;
    };
    // In this area threshold 0.1 lies near x 11, the ramp's end near x 60 and level 0.5 at y 25.
    // In the last case x 90 is 9 from the right edge but 40 from the threshold point at x 50.
    const Case cases[] = {
        {"on the level segment", Curved(0.1, 0.5, 0.5), 80, 26, Curve::Drag::Level},
        {"on the ramp's upper end", Curved(0.1, 0.5, 0.5), 58, 28, Curve::Drag::Level},
        {"on the zero segment", Curved(0.1, 0.5, 0.5), 5, 48, Curve::Drag::Threshold},
        {"at the threshold point", Curved(0.1, 0.5, 0.5), 11, 47, Curve::Drag::Threshold},
        // Nearer the zero segment than the level point, but nearer the right edge than the
        // threshold point.
        {"low at the right", Curved(0.5, 0.5, 1.0), 90, 48, Curve::Drag::Level},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Curve::ChooseDrag(c.p, area, c.x, c.y), c.drag) << c.what;
}

TEST(OpacityCurve, DraggingTheLevelLeftOfTheThresholdMovesTheThresholdAndLeavesNoRamp) {
    const Curve::Area area = Curve::MouseArea(100, 50);
    TransparencyParameters p = Curved(0.5, 0.2, 0.3);
    // Across, (25 - 1) / 98 is about 0.245, left of the threshold 0.5. Down, y counts from the
    // bottom: (49 - 25) / 48 = 0.5.
    Curve::DragLevel(p, area, 25, 25);
    EXPECT_DOUBLE_EQ(p.MaximumLevel, 24.0 / 48);
    EXPECT_DOUBLE_EQ(p.Ramp, 0);
    EXPECT_DOUBLE_EQ(p.Treshold, 24.0 / 98);

    Curve::DragLevel(p, area, 74, 1); // right of the threshold: a ramp up to the top
    EXPECT_DOUBLE_EQ(p.Treshold, 24.0 / 98);
    // The ramp is stored as a length from the threshold, not as the position of its end.
    EXPECT_DOUBLE_EQ(p.Ramp, 73.0 / 98 - 24.0 / 98);
    EXPECT_DOUBLE_EQ(p.MaximumLevel, 1);

    // A threshold drag needs x alone: (50 - 1) / 98 = 0.5.
    Curve::DragThreshold(p, area, 50);
    EXPECT_DOUBLE_EQ(p.Treshold, 0.5);
}

TEST(OpacityCurve, EveryValueStaysBetweenZeroAndOneWhereverTheMouseGoes) {
    const Curve::Area area = Curve::MouseArea(100, 50);
    // Far outside, just outside, on the edges and inside, for both directions.
    const int places[] = {-100000, -5, 0, 1, 50, 99, 100, 100000};
    for (int x : places) {
        for (int y : places) {
            for (bool level : {false, true}) {
                // Built anew each time, so an earlier drag cannot hide a bad result.
                TransparencyParameters p = Curved(0.3, 0.4, 0.6);
                if (level)
                    Curve::DragLevel(p, area, x, y);
                else
                    Curve::DragThreshold(p, area, x);
                for (double v : {p.Treshold, p.Ramp, p.MaximumLevel}) {
                    EXPECT_GE(v, 0) << x << ", " << y;
                    EXPECT_LE(v, 1) << x << ", " << y;
                }
            }
        }
    }
    // A button squeezed to nothing divides by no zero.
    TransparencyParameters p = Curved(0.3, 0.4, 0.6);
    Curve::DragLevel(p, Curve::MouseArea(1, 1), 5, 5);
    // These comparisons also fail for a NaN, which is what 0 / 0 would give.
    EXPECT_GE(p.MaximumLevel, 0);
    EXPECT_LE(p.Treshold + p.Ramp, 2);
}

} // namespace
} // namespace ostra
