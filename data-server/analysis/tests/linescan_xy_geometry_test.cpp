// The line-scan xy window's line geometry on a 512 x 512 image of 0.2 µm voxels whose origin is
// (10 µm, -5 µm): the centre, angle and length of lines, the turn of the scan rotation, the
// line a line scan taken along a drawn line gives back, the free path's stage positions and back,
// values from recorded files that are not finite, and which progress reports bring a newer line.
#include <data-server/analysis/linescan_xy_geometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

namespace ostra {
namespace {

constexpr double kMicrometre = 1e-6;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The image centre, pixel (256, 256), lies on the stage origin given here, and the field is 512 *
// 0.2 µm = 102.4 µm wide. The rotation is in degrees.
LinescanImageGeometry XyImage(double rotation = 0.0) {
    return {512,     512, 0.2 * kMicrometre, 0.2 * kMicrometre, 10 * kMicrometre, -5 * kMicrometre,
            rotation};
}

// The line scan a scan along `line` records: its field centred on the line, turned by its angle,
// `samples` samples covering its length.
LinescanImageGeometry ScanAlong(const LinescanImageGeometry& shown, const StraightScanLine& line,
                                std::int32_t samples) {
    const std::optional<ScanLineGeometry> g = ComputeScanLineGeometry(shown, line);
    EXPECT_TRUE(g);
    // The voxel size is the line's length divided by the samples, so samples times voxel size
    // gives the length back for any sample count: 102.4 µm in 1000 samples makes 0.1024 µm each.
    return {samples, 1, g->length / samples, g->length / samples, g->centreX, g->centreY, g->angle};
}

// The row's midpoint is the image centre, so turning the image about the origin leaves the centre
// in place and changes just the angle. Line coordinates run from edge to edge, 0 to 512, which
// makes the length the full image width and not 511 pixels.
TEST(LinescanXyGeometry, TheMiddleRowHasTheOriginAsCentreTheRotationAsAngleAndTheImageWidth) {
    for (const double r : {0.0, 30.0, -75.0}) {
        SCOPED_TRACE(r);
        const std::optional<ScanLineGeometry> g =
            ComputeScanLineGeometry(XyImage(r), {{0, 256}, {512, 256}});
        ASSERT_TRUE(g);
        EXPECT_NEAR(g->centreX, 10 * kMicrometre, 1e-15);
        EXPECT_NEAR(g->centreY, -5 * kMicrometre, 1e-15);
        EXPECT_NEAR(g->angle, r, 1e-12);
        EXPECT_NEAR(g->length, 102.4 * kMicrometre, 1e-15);
    }
    EXPECT_EQ(DefaultScanLine(512, 512), (StraightScanLine{{0, 256}, {512, 256}}));
    // 101 / 2 is cut to 50, so the default line of an image with an odd height sits half a pixel
    // above its true middle.
    EXPECT_EQ(DefaultScanLine(300, 101), (StraightScanLine{{0, 50}, {300, 50}}))
        << "H / 2 in whole numbers";
}

// Pixel y grows downwards, so the sign of the y difference is turned round before the angle is
// taken. From (100, 300) to (400, 200) the line climbs 100 over 300, which is about +18.4 degrees,
// or 48.4 with a rotation of 30.
TEST(LinescanXyGeometry, ALineDrawnUpwardsToTheRightHasAPositiveAngleBeforeTheRotation) {
    struct Case {
        StraightScanLine line;
        double degrees; // before the rotation
    };
    const Case cases[] = {
        {{{100, 300}, {400, 200}}, std::atan2(100.0, 300.0) * 180 / std::numbers::pi},
        {{{100, 200}, {400, 300}}, -std::atan2(100.0, 300.0) * 180 / std::numbers::pi},
        {{{256, 400}, {256, 100}}, 90.0},
        {{{400, 256}, {100, 256}}, 180.0},
    };
    for (const Case& c : cases) {
        for (const double r : {0.0, 30.0}) {
            const std::optional<ScanLineGeometry> g = ComputeScanLineGeometry(XyImage(r), c.line);
            ASSERT_TRUE(g);
            // The sum is not wrapped into a half turn either way: the line running left has 180
            // degrees, and 210 with the rotation of 30.
            EXPECT_NEAR(g->angle, c.degrees + r, 1e-9) << c.line.p1.x << " r " << r;
        }
    }
}

TEST(LinescanXyGeometry, TheRotationTurnsTheCentreOffsetAboutTheOrigin) {
    // The centre's offset from the image centre in metres, as a complex number (y down): the
    // stage offset is that number turned by -r.
    const StraightScanLine lines[] = {
        {{266, 256}, {266, 256 + 40}}, {{200, 300}, {352, 320}}, {{0, 0}, {100, 20}}};
    const double r = 30.0;
    for (const StraightScanLine& line : lines) {
        // For the first line the midpoint is (266, 276), which is 10 and 20 pixels from the
        // centre, or 2 µm and 4 µm. Turned by -30 degrees this becomes about 3.73 µm and 2.46 µm.
        const double dx = 0.2 * kMicrometre * ((line.p0.x + line.p1.x) - 512) / 2;
        const double dy = 0.2 * kMicrometre * ((line.p0.y + line.p1.y) - 512) / 2;
        const std::complex<double> turned =
            std::complex<double>(dx, dy) * std::polar(1.0, -r * std::numbers::pi / 180);
        const std::optional<ScanLineGeometry> g = ComputeScanLineGeometry(XyImage(r), line);
        ASSERT_TRUE(g);
        EXPECT_NEAR(g->centreX - 10 * kMicrometre, turned.real(), 1e-15);
        EXPECT_NEAR(g->centreY + 5 * kMicrometre, turned.imag(), 1e-15);
    }
}

// The recorded angle includes the rotation of the shown image, so restoring has to take it out
// again. Start and end must come back in their own places, and the third line, which runs to the
// left, would show them swapped.
TEST(LinescanXyGeometry, ALineScanTakenAlongADrawnLineGivesItsKnotsBack) {
    const StraightScanLine lines[] = {{{0, 256}, {512, 256}},
                                      {{100, 300}, {400, 200}},
                                      {{400, 80}, {30, 470}},
                                      {{256, 10}, {256, 500}}};
    for (const double r : {0.0, 30.0}) {
        const LinescanImageGeometry shown = XyImage(r);
        for (const StraightScanLine& drawn : lines) {
            // The sample count changes the voxel size of the recorded line but not its length, so
            // both counts must give the same knots.
            for (const std::int32_t samples : {512, 1000}) {
                const std::optional<StraightScanLine> back =
                    RestoreScanLine(ScanAlong(shown, drawn, samples), shown);
                ASSERT_TRUE(back);
                EXPECT_NEAR(back->p0.x, drawn.p0.x, 1e-9);
                EXPECT_NEAR(back->p0.y, drawn.p0.y, 1e-9);
                EXPECT_NEAR(back->p1.x, drawn.p1.x, 1e-9);
                EXPECT_NEAR(back->p1.y, drawn.p1.y, 1e-9);
            }
        }
    }
}

// The positions are stored as x, y pairs in one flat list, so knot i sits at 2 * i and 2 * i + 1.
TEST(LinescanXyGeometry, AFreePathGoesToTheStageAndBackToItsKnots) {
    const std::vector<OverlayPoint> knots = {
        {0, 0}, {511.5, 3}, {256, 256}, {17.25, 480}, {300, 100}};
    for (const double r : {0.0, 30.0, 200.0}) {
        const LinescanImageGeometry image = XyImage(r);
        const std::vector<double> positions = SplinePathPositions(image, knots);
        ASSERT_EQ(positions.size(), 2 * knots.size());
        // The image centre is the origin; every knot keeps its distance from it in metres.
        for (std::size_t i = 0; i < knots.size(); ++i) {
            // A rotation keeps distances, so this check holds for every angle without repeating
            // the turn. Knot (0, 0) is 51.2 µm away along both axes, about 72.4 µm in all, and
            // knot (256, 256) falls on the origin itself.
            const double px = (knots[i].x - 256) * 0.2 * kMicrometre;
            const double py = (knots[i].y - 256) * 0.2 * kMicrometre;
            EXPECT_NEAR(std::hypot(positions[2 * i] - 10 * kMicrometre,
                                   positions[2 * i + 1] + 5 * kMicrometre),
                        std::hypot(px, py), 1e-15);
        }
        const std::vector<OverlayPoint> back = PathPixels(image, positions);
        ASSERT_EQ(back.size(), knots.size());
        for (std::size_t i = 0; i < knots.size(); ++i) {
            EXPECT_NEAR(back[i].x, knots[i].x, 1e-9) << i;
            EXPECT_NEAR(back[i].y, knots[i].y, 1e-9) << i;
        }
    }
}

TEST(LinescanXyGeometry, ValuesThatAreNotFiniteCountAsMissing) {
    const StraightScanLine line{{100, 300}, {400, 200}};
    struct Case {
        const char* what;
        LinescanImageGeometry image;
    };
    std::vector<Case> images;
    // Changes one field of an otherwise usable image, so a refusal can be traced to that field
    // alone.
    const auto with = [](auto change) {
        LinescanImageGeometry g = XyImage();
        change(g);
        return g;
    };
    // NaN compares false with every number, so a check such as v <= 0 would not catch it, and
    // infinity passes that check as well.
    images.push_back({"voxel x", with([](auto& g) { g.vx = kNaN; })});
    images.push_back({"voxel y", with([](auto& g) { g.vy = kInf; })});
    // This voxel size is finite and positive but still counts as missing.
    images.push_back({"tiny voxel", with([](auto& g) { g.vx = 1e-21; })});
    images.push_back({"origin x", with([](auto& g) { g.ox = kNaN; })});
    images.push_back({"origin y", with([](auto& g) { g.oy = -kInf; })});
    images.push_back({"rotation", with([](auto& g) { g.rotation = kNaN; })});
    images.push_back({"no lines", with([](auto& g) { g.lines = 0; })});
    const std::vector<OverlayPoint> knots = {{1, 2}, {3, 4}};
    for (const Case& c : images) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(HasUsableLineGeometry(c.image));
        EXPECT_FALSE(ComputeScanLineGeometry(c.image, line));
        EXPECT_TRUE(SplinePathPositions(c.image, knots).empty());
        EXPECT_TRUE(PathPixels(c.image, std::vector<double>{1e-6, 1e-6, 2e-6, 2e-6}).empty());
        // Restoring needs both geometries, so the bad image is tried once as the recorded line and
        // once as the shown image.
        EXPECT_FALSE(RestoreScanLine(c.image, XyImage()));
        EXPECT_FALSE(RestoreScanLine(XyImage(), c.image));
    }
    // Here the image is usable and a line end is not, and one bad coordinate is enough to give no
    // geometry.
    EXPECT_FALSE(ComputeScanLineGeometry(XyImage(), {{kNaN, 300}, {400, 200}}));
    EXPECT_FALSE(ComputeScanLineGeometry(XyImage(), {{100, 300}, {400, kInf}}));
}

TEST(LinescanXyGeometry, PathPointsThatAreNotFiniteAreLeftOutAndTwoAreNeeded) {
    const LinescanImageGeometry image = XyImage();
    // The knot with the NaN is dropped whole, leaving two knots and therefore four numbers.
    EXPECT_EQ(
        SplinePathPositions(image, std::vector<OverlayPoint>{{0, 0}, {kNaN, 1}, {5, 5}}).size(),
        4U);
    EXPECT_TRUE(SplinePathPositions(image, std::vector<OverlayPoint>{{0, 0}, {kNaN, 1}}).empty());
    // Of the four x, y pairs, the second and the fourth have one bad half each and are dropped as
    // pairs; dropping just the bad number would shift every later x and y. The third lies 1 µm
    // right of the origin, 1 / 0.2 = 5 pixels, hence 256 + 5 = 261.
    const std::vector<double> recorded = {10e-6, -5e-6, kNaN, 1e-6, 11e-6, -5e-6, 12e-6, kInf};
    const std::vector<OverlayPoint> pixels = PathPixels(image, recorded);
    ASSERT_EQ(pixels.size(), 2U);
    EXPECT_NEAR(pixels[0].x, 256, 1e-9);
    EXPECT_NEAR(pixels[1].x, 261, 1e-9);
    // One whole pair is left, which is too few for a path, so the result is empty and not a single
    // point.
    EXPECT_TRUE(PathPixels(image, std::vector<double>{10e-6, -5e-6, kNaN, 0}).empty());
}

TEST(LinescanXyGeometry, AReportBringsANewerLineWhenEitherCountGrowsUnsigned) {
    struct Case {
        LinescanXyCounters drawn, reported;
        bool newer;
    };
    // The two large cases cross the signed limit: read as signed, 0x80000000 would be negative and
    // look older than 0x7FFFFFFF. A higher pass count makes a report newer even when its time
    // points start again, as from {0, 9} to {1, 2}.
    const Case cases[] = {
        {{0, 0}, {0, 1}, true},
        {{0, 5}, {0, 5}, false},
        {{0, 5}, {0, 4}, false},
        {{0, 9}, {1, 2}, true}, // the next pass
        {{0, 0x7FFFFFFFU}, {0, 0x80000000U}, true},
        {{0x7FFFFFFFU, 0}, {0x80000000U, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BringsNewerLine(c.drawn, c.reported), c.newer)
            << c.drawn.passes << "/" << c.drawn.timePoints << " -> " << c.reported.passes << "/"
            << c.reported.timePoints;
    // The index is timePoints - 1. It stays at 0 when no line has been counted, and at the largest
    // signed 32-bit value when the unsigned count does not fit.
    EXPECT_EQ(NewestLineIndex({0, 0}), 0);
    EXPECT_EQ(NewestLineIndex({3, 1}), 0);
    EXPECT_EQ(NewestLineIndex({0, 40}), 39);
    EXPECT_EQ(NewestLineIndex({0, 0xFFFFFFFFU}), std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace ostra
