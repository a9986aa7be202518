// Section geometry: the transform and its inverse, clipping to the volume box, scan conversion.
#include <data-server/display/render/section_geometry.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

TEST(SectionGeometry, TransformMapsTheScreenCentreToTheCentreVoxelAndBack) {
    SectionTransform t;
    BuildSectionTransform(t, false, false, false, 50, 40, 7, 8, 9, 30, 20, 1, 1, 2);
    const SectionPoint centre = t.ToVoxel({50, 40, 0});
    EXPECT_NEAR(centre.x, 7, 1e-9);
    EXPECT_NEAR(centre.y, 8, 1e-9);
    EXPECT_NEAR(centre.z, 9, 1e-9);
    const SectionPoint back = t.ToScreen(t.ToVoxel({13, 71, 0}));
    EXPECT_NEAR(back.x, 13, 1e-9);
    EXPECT_NEAR(back.y, 71, 1e-9);
    EXPECT_NEAR(back.z, 0, 1e-9);
    // One row up at tilt 30 climbs cos 30 lines and sin 30 / 2 planes (z scale 2), rotated 20
    // degrees in x-y.
    const SectionPoint up = t.ToVoxel({50, 41, 0});
    EXPECT_NEAR(up.z - 9, -0.25, 1e-9);
    EXPECT_NEAR(std::hypot(up.x - 7, up.y - 8), std::cos(std::acos(-1.0) / 6), 1e-9);
}

TEST(SectionGeometry, PolygonsAreClippedToTheBox) {
    const VolumeBox box{0, 10, 0, 10, 0, 0};
    struct Case {
        const char* what;
        std::vector<SectionPoint> polygon;
        std::size_t points;
    };
    const Case cases[] = {
        {"inside", {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}, 4},
        {"corner cut", {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}}, 4},
        {"across", {{-5, 2, 0}, {15, 2, 0}, {15, 4, 0}, {-5, 4, 0}}, 4},
        {"outside", {{11, 1, 0}, {19, 1, 0}, {19, 9, 0}}, 0},
        // Cut down to the line where it crosses z = 0: each end once as a corner, once as a
        // crossing.
        {"tilted through the plane z = 0", {{1, 1, -1}, {9, 1, -1}, {9, 9, 1}, {1, 9, 1}}, 4},
    };
    for (const Case& c : cases) {
        std::vector<SectionPoint> polygon = c.polygon;
        ASSERT_TRUE(ClipPolygonToBox(polygon, box, true)) << c.what;
        EXPECT_EQ(polygon.size(), c.points) << c.what;
        for (const SectionPoint& p : polygon) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.y >= 0 && p.y <= 10 && p.z == 0) << c.what;
        }
    }
}

TEST(SectionGeometry, ClippingFewerThanTwoPointsIsReported) {
    ostra::testing::RegisteredFakeHost app;
    std::vector<SectionPoint> one{{1, 1, 1}};
    EXPECT_FALSE(ClipPolygonToBox(one, {0, 2, 0, 2, 0, 2}, false));
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, "Invalid parameter for cliping of a polygon.");
}

TEST(SectionGeometry, ScanConversionGivesEveryRowItsPixels) {
    RowSpans spans;
    ScanConvertPolygon(spans, {{2, 1.5, 0}, {10, 1.5, 0}, {6, 9.5, 0}});
    EXPECT_EQ(spans.firstRow, 2);
    EXPECT_EQ(spans.lastRow, 9);
    ASSERT_EQ(spans.left.size(), 8u);
    // Row 2: edges at 2.25 and 9.75; row 9: 5.75 and 6.25.
    EXPECT_EQ(spans.left[0], 2);
    EXPECT_EQ(spans.right[0], 9);
    EXPECT_EQ(spans.left[7], 6);
    EXPECT_EQ(spans.right[7], 5); // narrower than a pixel centre apart
}

} // namespace
} // namespace ostra
