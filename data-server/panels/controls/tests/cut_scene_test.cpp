// The cut plane's orientation picture at the bar's natural 130 x 120: where the two reds, the
// background and the axis letters land for level, tilted and missing planes.
#include <data-server/panels/controls/cut_scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ostra {
namespace {

constexpr int kWidth = 130;
constexpr int kHeight = 120;
constexpr std::uint32_t kFace = 0x00D4D0C8;

// A 40 x 40 x 20 volume, the plane through its centre.
CutScene Volume() {
    // The centre is the midpoint of each range: (1 + 41) / 2 = 21 in x and y, (1 + 21) / 2 = 11 in
    // z. Tests then move or tilt the plane from this level position.
    CutScene s;
    s.x0 = 1;
    s.x1 = 41;
    s.y0 = 1;
    s.y1 = 41;
    s.z0 = 1;
    s.z1 = 21;
    s.centreX = 21;
    s.centreY = 21;
    s.centreZ = 11;
    return s;
}

struct Counts {
    int plane = 0;
    int inside = 0;
    int face = 0;
};

// Colours must match exactly, so pixels of other colours, such as outlines and letters, enter none
// of the counts and the three need not add up to the canvas.
Counts Count(const CPolygonCanvas3D& canvas) {
    Counts c;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const std::uint32_t color = canvas.ColorAt(x, y);
            c.plane += color == CutSceneColor::kPlane ? 1 : 0;
            c.inside += color == CutSceneColor::kInside ? 1 : 0;
            c.face += color == kFace ? 1 : 0;
        }
    return c;
}

TEST(CutScene, LevelTiltedAndMissingPlanes) {
    struct Case {
        std::string name;
        double tilt;
        double rotation;
        double centreZ;
        bool someInside;
        bool muchOutside;
    };
    // kInside marks the part of the plane within the volume and kPlane the part outside it. A
    // centre at z = 32 lies above the top at 21, so a level plane there has no inside part.
    for (const Case& c : {
             // The square spans the whole x-y section: all of it is inside the volume.
             Case{"level through the centre", 0, 0, 11, true, false},
             Case{"tilt 30, rotation 20", 30, 20, 11, true, true},
             Case{"above the volume", 0, 0, 32, false, true},
         }) {
        SCOPED_TRACE(c.name);
        CutScene s = Volume();
        s.tilt = c.tilt;
        s.rotation = c.rotation;
        s.centreZ = c.centreZ;
        CPolygonCanvas3D canvas;
        ASSERT_TRUE(DrawCutScene(canvas, s, kWidth, kHeight, kFace));
        const Counts n = Count(canvas);
        // Comparing the two truth values tests both directions: the colour must be plentiful where
        // expected and nearly absent elsewhere. The threshold of 100 pixels lets a few stray ones
        // pass.
        EXPECT_EQ(n.inside > 100, c.someInside) << n.inside;
        EXPECT_EQ(n.plane > 100, c.muchOutside) << n.plane;
        // Two opposite corners must still show the background, so the drawing may not spill over
        // the whole canvas.
        EXPECT_EQ(canvas.ColorAt(0, 0), kFace);
        EXPECT_EQ(canvas.ColorAt(kWidth - 1, kHeight - 1), kFace);
    }
}

TEST(CutScene, LevelPlaneCoversTheMidSectionOfTheBox) {
    const CutScene s = Volume();
    CPolygonCanvas3D canvas;
    ASSERT_TRUE(DrawCutScene(canvas, s, kWidth, kHeight, kFace));
    // The red area's bounds are those of the section z = centre through the box.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // The corners go through the canvas's own camera, so the test needs no knowledge of the view.
    // This has to follow DrawCutScene, which sets that camera up. The section is a flat rectangle,
    // so its projected extremes lie at its corners.
    for (const CanvasPoint corner :
         {CanvasPoint{s.x0, s.y0, s.centreZ}, CanvasPoint{s.x1, s.y0, s.centreZ},
          CanvasPoint{s.x1, s.y1, s.centreZ}, CanvasPoint{s.x0, s.y1, s.centreZ}}) {
        const CanvasPoint p = canvas.Project(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The bounds start inverted, so the first red pixel sets all four; without any red they stay
    // outside the expected range and the checks fail.
    int redMinX = kWidth, redMaxX = -1, redMinY = kHeight, redMaxY = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (canvas.ColorAt(x, y) == CutSceneColor::kInside) {
                redMinX = std::min(redMinX, x);
                redMaxX = std::max(redMaxX, x);
                redMinY = std::min(redMinY, y);
                redMaxY = std::max(redMaxY, y);
            }
    // Projected corners are fractional while the found bounds are whole pixels, hence the
    // tolerance of 1.5.
    EXPECT_NEAR(redMinX, minX, 1.5);
    EXPECT_NEAR(redMaxX, maxX, 1.5);
    EXPECT_NEAR(redMinY, minY, 1.5);
    EXPECT_NEAR(redMaxY, maxY, 1.5);
}

TEST(CutScene, AxisLettersStandBesideTheirArrows) {
    const CutScene s = Volume();
    CPolygonCanvas3D canvas;
    ASSERT_TRUE(DrawCutScene(canvas, s, kWidth, kHeight, kFace));
    // The unit is 5 percent of the box's 40-wide side, so u = 2. The X is then looked for at x = 1
    // - 10 = -9, the Y at y = 41 + 18 = 59 and the Z at z = 1 - 14 = -13, all outside the box.
    const double u = 0.05 * 40;
    struct Case {
        std::string name;
        CanvasPoint centre; // a point each letter's strokes pass through
    };
    for (const Case& c : {
             Case{"X", {s.x0 - 5 * u, s.y0, s.z1}},
             Case{"Y", {s.x1, s.y1 + 9 * u, s.z1}},
             Case{"Z", {s.x1, s.y0, s.z0 - 7 * u}},
         }) {
        SCOPED_TRACE(c.name);
        const CanvasPoint p = canvas.Project(c.centre);
        const int px = int(std::lround(p.x));
        const int py = int(std::lround(p.y));
        // Keeps the 3 x 3 block read below on the canvas, and stops with the position if a letter
        // falls off the picture.
        ASSERT_TRUE(px >= 1 && px < kWidth - 1 && py >= 1 && py < kHeight - 1) << px << "," << py;
        int black = 0;
        // Searching the neighbours as well allows for a stroke that rounds to the pixel next to
        // the projected point; one outline pixel is enough.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                black += canvas.ColorAt(px + dx, py + dy) == CutSceneColor::kOutline ? 1 : 0;
        EXPECT_GT(black, 0);
    }
}

// A default scene has no extent, so the call must report failure and leave the canvas without a
// pixel buffer; callers can test either.
TEST(CutScene, EmptyVolumeDrawsNothing) {
    CPolygonCanvas3D canvas;
    EXPECT_FALSE(DrawCutScene(canvas, CutScene{}, kWidth, kHeight, kFace));
    EXPECT_FALSE(canvas.HasPixels());
}

} // namespace
} // namespace ostra
