// The canvas's camera, depth order, clipping and degenerate input, on small canvases looking
// straight down the z axis (all angles 0: the camera stands above the target on +z).
#include <data-server/panels/controls/polygon_canvas_3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ostra {
namespace {

// Drives the canvas through Create, the fill and line calls and the static clipper, then judges
// the picture by counting the pixels of a colour or probing single ones. Many drawing tests share
// one 64 x 48 view and ask Project where a world point lands, so the expected positions follow the
// camera. Fill and outline get different colours where a test has to tell them apart. A fill that
// leaves nothing to draw returns 0, while a line call returns 1 even if its only segment is
// dropped.
constexpr std::uint32_t kGrey = 0x00C0C0C0;

// 64 x 48, target at the origin, depth range -10 ... 10 around it.
CPolygonCanvas3D StraightDown() {
    CPolygonCanvas3D canvas;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns the canvas.
    EXPECT_EQ(canvas.Create(64, 48, -10.0, 10.0, {0, 0, 0}, 2.0, 0, 0, 0, 30.0, kGrey), 1);
    return canvas;
}

// The corners run round the square from (-half, -half), so 0 and 2 are opposite and the side from
// 3 back to 0 closes it. The area and outline tests rely on this order.
std::array<CanvasPoint, 4> Square(double half, double z) {
    return {{{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}}};
}

// Reads every pixel, so a grey count of width x height means that no pixel holds another colour.
int CountColor(const CPolygonCanvas3D& canvas, std::uint32_t color) {
    int count = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            count += canvas.ColorAt(x, y) == color ? 1 : 0;
    return count;
}

TEST(PolygonCanvas3D, CreateRejectsBadCameras) {
    struct Case {
        std::string name;
        double fov;
        double size;
        double nearZ;
        double farZ;
        int width;
    };
    // Each row spoils one argument and leaves the others valid, so a refusal can be traced to it.
    // NaN needs its own row because it fails every ordered comparison: a check that only rejects
    // values below one limit or above another would let it through.
    for (const Case& c : {
             Case{"field of view 0", 0.0, 1.0, -1.0, 1.0, 10},
             Case{"field of view 181", 181.0, 1.0, -1.0, 1.0, 10},
             Case{"field of view NaN", std::nan(""), 1.0, -1.0, 1.0, 10},
             Case{"size 0", 30.0, 0.0, -1.0, 1.0, 10},
             Case{"empty depth range", 30.0, 1.0, 1.0, 1.0, 10},
             Case{"no pixels", 30.0, 1.0, -1.0, 1.0, 0},
         }) {
        SCOPED_TRACE(c.name);
        CPolygonCanvas3D canvas;
        EXPECT_EQ(
            canvas.Create(c.width, 8, c.nearZ, c.farZ, {0, 0, 0}, c.size, 0, 0, 0, c.fov, kGrey),
            0);
        // After a refused Create there is no pixel buffer, so the drawing calls have to notice
        // this themselves and return 0.
        EXPECT_FALSE(canvas.HasPixels());
        const auto square = Square(1.0, 0.0);
        EXPECT_EQ(canvas.FillPolygon(square, 1, 1), 0);
        EXPECT_EQ(canvas.DrawPolyline(square, 1), 0);
    }
}

TEST(PolygonCanvas3D, CreateRejectsACameraThatIsNotFinite) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Case {
        std::string name;
        CanvasPoint target;
        double alpha, beta, gamma, nearZ, size;
    };
    // In the last row every argument is finite. A 30-degree view has to stand back by at least
    // about 1.87 times the size it shows, and 1.87e308 is past the largest double, near 1.8e308.
    // Checking the arguments alone would miss this; the derived distance has to be checked too.
    for (const Case& c : {
             Case{"target NaN", {0, nan, 0}, 0, 0, 0, -1, 1},
             Case{"target infinite", {inf, 0, 0}, 0, 0, 0, -1, 1},
             Case{"alpha NaN", {0, 0, 0}, nan, 0, 0, -1, 1},
             Case{"beta infinite", {0, 0, 0}, 0, inf, 0, -1, 1},
             Case{"gamma NaN", {0, 0, 0}, 0, 0, nan, -1, 1},
             Case{"near infinitely far", {0, 0, 0}, 0, 0, 0, -inf, 1},
             Case{"a distance beyond any double", {0, 0, 0}, 0, 0, 0, -1, 1e308},
         }) {
        SCOPED_TRACE(c.name);
        CPolygonCanvas3D canvas;
        EXPECT_EQ(canvas.Create(16, 8, c.nearZ, 1.0, c.target, c.size, c.alpha, c.beta, c.gamma,
                                30.0, kGrey),
                  0);
        EXPECT_FALSE(canvas.HasPixels());
    }
}

TEST(PolygonCanvas3D, PointsThatAreNotFiniteLieOutside) {
    const double nan = std::nan("");
    // A line to a point that is no number draws nothing.
    CPolygonCanvas3D lines = StraightDown();
    // The result is still 1: the call is accepted and only the segment with the unusable end is
    // left out.
    ASSERT_EQ(lines.DrawPolyline(std::array<CanvasPoint, 2>{{{nan, 0, 0}, {0.5, 0, 0}}}, 0xFF), 1);
    ASSERT_EQ(
        lines.DrawPolygonOutline(std::array<CanvasPoint, 2>{{{0, 0, 0}, {0, HUGE_VAL, 0}}}, 0xFF),
        1);
    EXPECT_EQ(CountColor(lines, kGrey), 64 * 48);

    // A square with one corner that is no number fills as the triangle of the other three.
    auto square = Square(0.5, 0.0);
    CPolygonCanvas3D triangle = StraightDown();
    ASSERT_EQ(triangle.FillPolygon(std::span(square).first(3), 0x0000FF, 0x00FF00), 1);
    square[3].x = nan;
    CPolygonCanvas3D broken = StraightDown();
    ASSERT_EQ(broken.FillPolygon(square, 0x0000FF, 0x00FF00, nullptr), 1);
    // Without this line, two canvases with nothing drawn would pass the equal counts below.
    EXPECT_GT(CountColor(broken, 0x0000FF), 0);
    EXPECT_EQ(CountColor(broken, 0x0000FF), CountColor(triangle, 0x0000FF));
    EXPECT_EQ(CountColor(broken, 0x00FF00), CountColor(triangle, 0x00FF00));
    // The other three corners lie 0.5 from the axes, well inside this box, so the point that goes
    // missing can only be the one with the NaN.
    const auto clipped = CPolygonCanvas3D::ClipPolygon(square, -1, 1, -1, 1, -1, 1);
    EXPECT_EQ(clipped.size(), 3u);
}

TEST(PolygonCanvas3D, CreateFillsTheBackgroundAndClearsDepth) {
    CPolygonCanvas3D canvas;
    ASSERT_EQ(canvas.Create(5, 3, -1, 1, {0, 0, 0}, 1, 0, 0, 0, 40, 0x00123456), 1);
    EXPECT_EQ(canvas.PixelRowStride(), 16); // 15 bytes rounded up to whole words
    EXPECT_EQ(CountColor(canvas, 0x00123456), 15);
    // Stored blue, green, red.
    EXPECT_EQ(canvas.Pixels()[0], 0x12);
    // Colours carry red in their low byte, so 0x00123456 has red 0x56, third in memory, and blue
    // 0x12, first.
    EXPECT_EQ(canvas.Pixels()[2], 0x56);
    // This is the last pixel of the 5 x 3 canvas. Depth grows towards the camera, so 0 is the far
    // end of the range.
    EXPECT_EQ(canvas.DepthAt(4, 2), 0U);
}

TEST(PolygonCanvas3D, CameraMapsTargetToCentreAndDepthRangeToFullWords) {
    // A turned camera (z-x-z angles) and an odd canvas: the target still lands on the integer
    // centre, the depth range ends on 0 and on the largest depth along the viewing axis.
    CPolygonCanvas3D canvas;
    const CanvasPoint target{3, -2, 5};
    ASSERT_EQ(canvas.Create(131, 120, -4, 6, target, 2.0, 25, 55, 10, 15, kGrey), 1);
    const CanvasPoint centre = canvas.Project(target);
    // The centre is a whole-number division: 131 / 2 gives 65, not 65.5.
    EXPECT_NEAR(centre.x, 65.0, 1e-9);
    EXPECT_NEAR(centre.y, 60.0, 1e-9);
    // The viewing axis: from the target towards the camera.
    const CanvasPoint c = canvas.CameraPosition();
    // Dividing by this distance makes the direction a unit vector, so along(s) moves s world units
    // towards the camera and can be fed the near and far limits given to Create.
    const double d =
        std::sqrt((c.x - target.x) * (c.x - target.x) + (c.y - target.y) * (c.y - target.y) +
                  (c.z - target.z) * (c.z - target.z));
    const auto along = [&](double s) {
        return CanvasPoint{target.x + s * (c.x - target.x) / d, target.y + s * (c.y - target.y) / d,
                           target.z + s * (c.z - target.z) / d};
    };
    EXPECT_NEAR(canvas.Project(along(-4)).z, 0.0, 1.0);
    // The largest depth is 2^31 - 1, so the tolerance of 1.0 allows an error of one depth step and
    // no more.
    EXPECT_NEAR(canvas.Project(along(6)).z, 2147483647.0, 1.0);
    EXPECT_GT(canvas.Project(along(1)).z, canvas.Project(along(0)).z); // nearer: larger
    // The kept inverse undoes the forward matrix.
    const auto& m = canvas.ForwardMatrix();
    const auto& inv = canvas.InverseMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += m[i][k] * inv[k][j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-9) << i << "," << j;
        }
}

TEST(PolygonCanvas3D, NearerPolygonWinsWhateverTheOrder) {
    constexpr std::uint32_t kNear = 0x0000FF;
    constexpr std::uint32_t kFar = 0xFF0000;
    // Both orders are needed: a canvas that simply let the later polygon win would still pass with
    // the far square drawn first.
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near drawn first" : "far drawn first");
        CPolygonCanvas3D canvas = StraightDown();
        const auto nearSquare = Square(0.3, 1.0);
        const auto farSquare = Square(0.6, -1.0);
        if (nearFirst) {
            ASSERT_EQ(canvas.FillPolygon(nearSquare, kNear, kNear), 1);
            ASSERT_EQ(canvas.FillPolygon(farSquare, kFar, kFar), 1);
        } else {
            ASSERT_EQ(canvas.FillPolygon(farSquare, kFar, kFar), 1);
            ASSERT_EQ(canvas.FillPolygon(nearSquare, kNear, kNear), 1);
        }
        EXPECT_EQ(canvas.ColorAt(32, 24), kNear);
        // In perspective the near square grows and the far one shrinks, so the probe is projected
        // at the far square's own depth. Its x of 0.5 lies within that square's half side of 0.6
        // and lands outside the near square's picture.
        const CanvasPoint farOnly = canvas.Project({0.5, 0.0, -1.0});
        EXPECT_EQ(canvas.ColorAt(int(std::lround(farOnly.x)), 24), kFar);
        EXPECT_EQ(canvas.ColorAt(1, 1), kGrey);
        // No edge mark is left behind.
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                ASSERT_EQ(canvas.DepthAt(x, y) & CPolygonCanvas3D::kEdgeFlag, 0U);
    }
}

TEST(PolygonCanvas3D, FilledSquareCoversItsProjectedArea) {
    CPolygonCanvas3D canvas = StraightDown();
    const auto square = Square(0.5, 0.0);
    ASSERT_EQ(canvas.FillPolygon(square, 0x0000FF, 0x00FF00), 1);
    const CanvasPoint a = canvas.Project(square[0]);
    const CanvasPoint b = canvas.Project(square[2]);
    // The + 1 counts both end pixels: corners at columns 10 and 20 span 11 pixels.
    const double side = std::abs(b.x - a.x) + 1;
    const int filled = CountColor(canvas, 0x0000FF) + CountColor(canvas, 0x00FF00);
    // Moving each of the four sides by half a pixel changes the area by about 4 x side / 2, which
    // is this tolerance.
    EXPECT_NEAR(filled, side * side, 2 * side);
    EXPECT_GT(CountColor(canvas, 0x0000FF), 0);
    // Each corner pixel belongs to two sides, so a square 11 pixels wide has an outline of 4 x 10
    // = 40 pixels, not 44.
    EXPECT_NEAR(CountColor(canvas, 0x00FF00), 4 * (side - 1), 4);
}

TEST(PolygonCanvas3D, NothingDrawnForDegenerateOrHiddenPolygons) {
    struct Case {
        std::string name;
        std::vector<CanvasPoint> points;
    };
    // The rows fail for different reasons: too few points, no area, clipped away sideways, and
    // clipped away in depth, where z = -20 lies past the far limit of -10. Each has to return 0
    // and leave the picture alone.
    for (const Case& c : {
             Case{"two points", {{0, 0, 0}, {1, 0, 0}}},
             Case{"edge-on: all on one line", {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}}},
             Case{"outside the canvas", {{50, 50, 0}, {51, 50, 0}, {51, 51, 0}}},
             Case{"beyond the depth range", {{-1, -1, -20}, {1, -1, -20}, {1, 1, -20}}},
         }) {
        SCOPED_TRACE(c.name);
        CPolygonCanvas3D canvas = StraightDown();
        EXPECT_EQ(canvas.FillPolygon(c.points, 0x0000FF, 0x0000FF), 0);
        EXPECT_EQ(CountColor(canvas, kGrey), 64 * 48);
    }
    // Plane points on one line make the plane degenerate even for a good outline.
    CPolygonCanvas3D canvas = StraightDown();
    const std::array<CanvasPoint, 3> line{{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}};
    // The same square fills when no plane points are passed, so the 0 comes from the line alone.
    EXPECT_EQ(canvas.FillPolygon(Square(0.5, 0.0), 0x0000FF, 0x0000FF, &line), 0);
    EXPECT_EQ(CountColor(canvas, kGrey), 64 * 48);
}

TEST(PolygonCanvas3D, PolylinesDrawSegmentsOutlinesCloseThem) {
    CPolygonCanvas3D canvas = StraightDown();
    const auto square = Square(0.5, 0.0);
    ASSERT_EQ(canvas.DrawPolyline(square, 0x0000FF), 1);
    const CanvasPoint a = canvas.Project(square[0]);
    const CanvasPoint d = canvas.Project(square[3]);
    // Corners 0 and 3 bound the left side, so the pixel half way between them shows whether the
    // shape was closed.
    const int midX = int(std::lround(a.x));
    const int midY = int(std::lround((a.y + d.y) / 2));
    EXPECT_NE(canvas.ColorAt(midX, midY), 0x0000FFU); // the closing side is missing
    ASSERT_EQ(canvas.DrawPolygonOutline(square, 0x00FF00), 1);
    EXPECT_EQ(canvas.ColorAt(midX, midY), 0x00FF00U);
    // A line partly off the canvas is clipped, not wrapped or written outside.
    ASSERT_EQ(canvas.DrawPolyline(std::array<CanvasPoint, 2>{{{-50, 0, 0}, {50, 0, 0}}}, 0xFF), 1);
    EXPECT_EQ(canvas.ColorAt(0, 24), 0xFFU);
    EXPECT_EQ(canvas.ColorAt(63, 24), 0xFFU);
    EXPECT_EQ(canvas.ColorAt(0, 23), kGrey);
}

TEST(PolygonCanvasClip, OutcodeCases) {
    const std::array<CanvasPoint, 4> diamond{{{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}}};
    struct Case {
        std::string name;
        double xmax;
        double ymax;
        std::size_t count;
    };
    // Cutting at x = 8 replaces the corner (10, 5) by the crossings (8, 3) and (8, 7), which makes
    // 5 points; cutting at y = 8 as well does the same to (5, 10) and makes 6.
    for (const Case& c : {
             Case{"all inside: a copy", 10, 10, 4},
             Case{"a corner cut", 8, 10, 5},
             Case{"two corners cut", 8, 8, 6},
             Case{"all beyond one plane", -1, 10, 0},
         }) {
        SCOPED_TRACE(c.name);
        const auto out = CPolygonCanvas3D::ClipPolygon(diamond, 0, c.xmax, 0, c.ymax, -1, 1);
        ASSERT_EQ(out.size(), c.count);
        for (const CanvasPoint& p : out) {
            EXPECT_LE(p.x, c.xmax);
            EXPECT_LE(p.y, c.ymax);
        }
    }
    // The point (5, 0, 0) is inside this box; the result is empty because a single point is no
    // polygon.
    EXPECT_TRUE(
        CPolygonCanvas3D::ClipPolygon(std::span(diamond).first(1), 0, 9, 0, 9, 0, 9).empty());
}

TEST(PolygonCanvasClip, ConcaveCombCutByEveryPlaneKeepsAllItsPoints) {
    // A comb whose teeth leave the box on all four sides and in depth: each tooth adds crossing
    // points, more than four per input point in total would overrun a fixed block.
    std::vector<CanvasPoint> comb;
    constexpr int kTeeth = 12;
    // Even points are tips at radius 20, outside the box, with z alternating between 20 and -20;
    // odd points are feet at radius 0.5, inside it.
    for (int i = 0; i < kTeeth; ++i) {
        const double angle = 2 * 3.14159265358979 * i / kTeeth;
        const double angle2 = angle + 3.14159265358979 / kTeeth;
        comb.push_back({20 * std::cos(angle), 20 * std::sin(angle), i % 2 == 0 ? 20.0 : -20.0});
        comb.push_back({0.5 * std::cos(angle2), 0.5 * std::sin(angle2), 0});
    }
    const auto out = CPolygonCanvas3D::ClipPolygon(comb, -5, 5, -5, 5, -3, 3);
    // Of the 24 points the 12 feet survive, and each of the 24 sides crosses the box's surface
    // once, so a full result has at least 12 + 24 = 36 points.
    ASSERT_GT(out.size(), comb.size());
    for (const CanvasPoint& p : out) {
        // Crossing points are interpolated, so rounding may put them slightly past the plane.
        EXPECT_GE(p.x, -5 - 1e-9);
        EXPECT_LE(p.x, 5 + 1e-9);
        EXPECT_GE(p.y, -5 - 1e-9);
        EXPECT_LE(p.y, 5 + 1e-9);
        EXPECT_GE(p.z, -3 - 1e-9);
        EXPECT_LE(p.z, 3 + 1e-9);
    }
}

} // namespace
} // namespace ostra
