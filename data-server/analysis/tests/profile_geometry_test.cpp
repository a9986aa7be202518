// The profile line's geometry: the default line, the ratio between rows and planes of vertical
// sections (also for voxel sizes that are not finite), the markers on straight lines and on the
// samples of paths, the profile along a line through a small recording, and the profile drawn
// into the image (its band, its clipping, its frame).
#include <data-server/analysis/profile_extract.h>
#include <data-server/analysis/profile_in_image.h>
#include <data-server/analysis/profile_line.h>

#include <data-server/recording/image_container.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ostra {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

ProfileImage Plain(std::int32_t w, std::int32_t h, double v = 1e-6) {
    ProfileImage image;
    image.samples = w;
    image.lines = h;
    image.planes = 1;
    image.vx = image.vy = v;
    image.vz = 1e-6;
    return image;
}

ProfileImage Section(std::int32_t w, std::int32_t planes, double vx, double vz) {
    ProfileImage image = Plain(w, 1, vx);
    image.planes = planes;
    image.vz = vz;
    image.verticalSection = true;
    return image;
}

TEST(ProfileLineGeometry, DefaultLineRunsThroughTheMiddleRow) {
    struct Case {
        const char* what;
        ProfileImage image;
        double row;
    };
    const Case cases[] = {
        {"200 x 100", Plain(200, 100), 50},
        {"odd height", Plain(64, 33), 16},
        // 20 planes of 0.5 um shown as rows of 0.1 um: 100 rows high.
        {"vertical section", Section(64, 20, 1e-7, 5e-7), 50},
        {"vertical section with vx 0", Section(64, 20, 0, 5e-7), 10},
    };
    for (const Case& c : cases) {
        const ProfileLine line = DefaultProfileLine(c.image);
        EXPECT_EQ(line.kind, ProfileKind::kOpenArrow) << c.what;
        ASSERT_EQ(line.knots.size(), 2u) << c.what;
        EXPECT_EQ(line.knots[0], (ProfileKnot{0, c.row})) << c.what;
        EXPECT_EQ(line.knots[1], (ProfileKnot{double(c.image.samples), c.row})) << c.what;
    }
}

TEST(ProfileLineGeometry, RatioOfVerticalSectionsFallsBackToOneWhenUnusable) {
    struct Case {
        const char* what;
        ProfileImage image;
        double r;
    };
    const Case cases[] = {
        {"plain image", Plain(8, 8), 1.0},
        {"section", Section(8, 4, 1e-7, 5e-7), 0.2},
        {"vz too small", Section(8, 4, 1e-7, 1e-11), 1.0},
        {"ratio below 1e-20", Section(8, 4, 1e-31, 1e-9), 1.0},
        {"vx not a number", Section(8, 4, kNaN, 5e-7), 1.0},
        {"vz infinite", Section(8, 4, 1e-7, kInf), 1.0},
        {"vx infinite", Section(8, 4, kInf, 5e-7), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(VerticalSectionRatio(c.image), c.r) << c.what;
    EXPECT_TRUE(IsVerticalSection(true, 64, 1, 1));
    EXPECT_TRUE(IsVerticalSection(false, 1, 5, 3));
    EXPECT_FALSE(IsVerticalSection(false, 1, 5, 1)) << "one time point";
    EXPECT_FALSE(IsVerticalSection(false, 2, 5, 3));
}

TEST(ProfileLineGeometry, StraightMarkersLieTheirDistanceAlongTheLine) {
    // 100 um along x (1 um voxels) and a diagonal of 3-4-5 with 2 um voxels.
    const ProfileImage image = Plain(200, 200);
    EXPECT_EQ(StraightMarkerPoint({0, 10}, {100, 10}, image, 25e-6), (MarkerPoint{25, 10}));
    EXPECT_EQ(StraightMarkerPoint({100, 10}, {0, 10}, image, 25e-6), (MarkerPoint{75, 10}));
    EXPECT_EQ(StraightMarkerPoint({0, 0}, {30, 40}, Plain(200, 200, 2e-6), 50e-6),
              (MarkerPoint{15, 20}));
    // Rows of a vertical section are x pixels: a vertical line of 100 rows is 100 vx long.
    EXPECT_EQ(StraightMarkerPoint({5, 0}, {5, 100}, Section(10, 20, 1e-6, 5e-6), 25e-6),
              (MarkerPoint{5, 25}));
    EXPECT_EQ(StraightMarkerPoint({0, 0}, {10, 0}, Plain(20, 20, 1e-12), 1e-6), kMarkerNowhere)
        << "no physical length";

    EXPECT_FALSE(StraightMarkerPoint({3, 3}, {3.0005, 3.0009}, image, 0)) << "degenerate";
    EXPECT_TRUE(StraightMarkerPoint({3, 3}, {3.0005, 3.002}, image, 0));
    ProfileImage broken = image;
    broken.vy = kNaN;
    EXPECT_FALSE(StraightMarkerPoint({0, 10}, {100, 10}, broken, 25e-6));
    broken = image;
    broken.vz = kInf;
    EXPECT_FALSE(StraightMarkerPoint({0, 10}, {100, 10}, broken, 25e-6));
    EXPECT_FALSE(StraightMarkerPoint({0, 10}, {100, 10}, image, kNaN));
}

TEST(ProfileLineGeometry, PathMarkersTakeTheSampleAtTheirDistance) {
    const std::vector<double> xs{0, 1, 2, 3, 4}, ys{10, 11, 12, 13, 14}, zs{0, 1, 2, 3, 4};
    const ProfileImage image = Plain(20, 20);
    const PathSamples samples{xs, ys, zs, 1e-6};
    EXPECT_EQ(PathMarkerPoint(samples, image, 2.5e-6), (MarkerPoint{2, 12}));
    EXPECT_EQ(PathMarkerPoint(samples, image, 1.0), (MarkerPoint{4, 14})) << "beyond the end";
    EXPECT_EQ(PathMarkerPoint(samples, image, -1.0), (MarkerPoint{0, 10}));
    // In a vertical section the plane becomes a row again: v / r with r = 0.5.
    EXPECT_EQ(PathMarkerPoint(samples, Section(20, 10, 1e-6, 2e-6), 3e-6), (MarkerPoint{3, 6}));
    // A step below 1e-20 counts as 1.0: distance 3 is sample 3.
    EXPECT_EQ(PathMarkerPoint({xs, ys, zs, 0.0}, image, 3.0), (MarkerPoint{3, 13}));
    EXPECT_FALSE(PathMarkerPoint({{}, {}, {}, 1e-6}, image, 0));
    const std::vector<double> bad{0, kNaN};
    EXPECT_FALSE(PathMarkerPoint({bad, bad, bad, 1e-6}, image, 1e-6));
}

// A recording whose value at (x, line, plane) is x + 10 line + 50 plane.
class ProfileAlongLine : public ::testing::Test {
protected:
    void SetUp() override {
        m_image = new CImageContainer;
        const std::vector<std::int32_t> types{SampleType::k8Bit};
        ASSERT_TRUE(m_image->Allocate(1, 1, 4, 3, 16, types, AllocationKind::kCommitted, nullptr));
        m_image->SetVoxelSize(1e-6, 1e-6, 2e-6);
        for (std::int32_t z = 0; z < 4; ++z)
            for (std::int32_t y = 0; y < 3; ++y) {
                std::vector<std::uint8_t> row(16);
                for (std::int32_t x = 0; x < 16; ++x)
                    row[std::size_t(x)] = static_cast<std::uint8_t>(x + 10 * y + 50 * z);
                ASSERT_TRUE(m_image->WriteLine(0, 0, z, y, 16, SampleType::k8Bit, row.data()));
            }
    }
    void TearDown() override { m_image->Release(); }
    CImageContainer* m_image = nullptr;
};

TEST_F(ProfileAlongLine, StraightLinesReadTheirPlaneOrTheStretchedRows) {
    ProfileImage image = Plain(16, 3);
    image.planes = 4;
    image.plane = 2;
    const std::optional<ChannelProfile> plain =
        ExtractChannelProfile(m_image, 0, {ProfileKind::kOpenArrow, {{5, 1}, {5.5, 1}}}, image);
    ASSERT_TRUE(plain);
    ASSERT_GE(plain->values.size(), 1000u) << "oversampled";
    EXPECT_EQ(plain->values.front(), 5 + 10 + 100);
    EXPECT_EQ(plain->values.back(), 5 + 10 + 100);

    // As a vertical section: 4 planes of 2 um shown as 8 rows of 1 um; row 6 is plane 3.
    image = Section(16, 4, 1e-6, 2e-6);
    image.lines = 3;
    const std::optional<ChannelProfile> section =
        ExtractChannelProfile(m_image, 0, {ProfileKind::kLine, {{2, 0}, {2, 6.9}}}, image);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->values.front(), 2);
    EXPECT_EQ(section->values.back(), 2 + 150);
    EXPECT_GT(section->step, 0);

    EXPECT_FALSE(ExtractChannelProfile(m_image, 0, {ProfileKind::kOpenArrow, {{1, 1}}}, image));
    EXPECT_FALSE(ExtractChannelProfile(m_image, 0, {9, {{1, 1}, {2, 2}}}, image)) << "a circle";
    EXPECT_FALSE(ExtractChannelProfile(m_image, 3, {ProfileKind::kLine, {{1, 0}, {2, 0}}}, image))
        << "no such channel";
}

TEST_F(ProfileAlongLine, PolylinesAndCurvesWalkAllTheirKnots) {
    ProfileImage image = Plain(16, 3);
    image.planes = 4;
    const ProfileLine polyline{ProfileKind::kPolyline, {{0.5, 0.5}, {10.5, 0.5}, {10.5, 2.5}}};
    const std::optional<ChannelProfile> profile =
        ExtractChannelProfile(m_image, 0, polyline, image);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->values.front(), 0);
    EXPECT_EQ(profile->values.back(), 10 + 20);
    const std::optional<PathSamplePositions> at =
        ExtractPathSamplePositions(m_image, polyline, image);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->xs.size(), profile->values.size());
    EXPECT_NEAR(at->xs.back(), 10.5, 1e-9);
    EXPECT_NEAR(at->ys.back(), 2.5, 1e-9);

    const ProfileLine curve{ProfileKind::kCurve, {{0.5, 0.5}, {8.5, 2.5}, {15.5, 0.5}}};
    const std::optional<ChannelProfile> smooth = ExtractChannelProfile(m_image, 0, curve, image);
    ASSERT_TRUE(smooth);
    EXPECT_EQ(smooth->values.front(), 0);
    EXPECT_EQ(smooth->values.back(), 15);
    EXPECT_FALSE(
        ExtractPathSamplePositions(m_image, {ProfileKind::kOpenArrow, {{0, 0}, {5, 0}}}, image))
        << "straight lines need no sample positions";
}

// ---- the diagram in the image ----

InImageDiagramInput Band(ProfileKnot k0, ProfileKnot k1, std::vector<std::int32_t>& values) {
    InImageDiagramInput in;
    in.image = Plain(200, 100);
    in.k0 = k0;
    in.k1 = k1;
    in.channels = {{values, 0x00FF00}};
    in.frameColour = 0x123456;
    return in;
}

TEST(ProfileInImage, TheBandRunsBelowTheCentreAlongTheLine) {
    std::vector<std::int32_t> values(201, 0);
    values[100] = 256;
    const InImageDiagram d = ComputeInImageDiagram(Band({0, 50}, {200, 50}, values));
    EXPECT_EQ(d.amplitude, 50);
    ASSERT_EQ(d.curves.size(), 1u);
    const std::vector<ProfileKnot>& curve = d.curves[0].points;
    EXPECT_EQ(d.curves[0].colour, 0x00FF00u);
    ASSERT_EQ(curve.size(), 200u) << "the last sample is not drawn";
    // A / 2 below the centre row 50; a full-scale value reaches the band's top.
    EXPECT_DOUBLE_EQ(curve[0].x, 0);
    EXPECT_DOUBLE_EQ(curve[0].y, 75);
    EXPECT_DOUBLE_EQ(curve[100].x, 100);
    EXPECT_DOUBLE_EQ(curve[100].y, 25);
    ASSERT_EQ(d.frame.size(), 5u);
    EXPECT_EQ(d.frameColour, 0x123456u);
    const std::vector<ProfileKnot> frame{{0, 75}, {200, 75}, {200, 25}, {0, 25}, {0, 75}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(d.frame[i].x, frame[i].x, 1e-9) << i;
        EXPECT_NEAR(d.frame[i].y, frame[i].y, 1e-9) << i;
    }
}

TEST(ProfileInImage, ClippingLeavesOnlyThePartInsideTheImage) {
    std::vector<std::int32_t> values(101, 128);
    // Wholly outside: nothing at all.
    InImageDiagram d = ComputeInImageDiagram(Band({-50, -10}, {-10, -60}, values));
    EXPECT_TRUE(d.curves.empty());
    EXPECT_TRUE(d.frame.empty());
    // Half outside to the left: the baseline starts at the image edge and covers 200 pixels.
    d = ComputeInImageDiagram(Band({-200, 50}, {200, 50}, values));
    ASSERT_EQ(d.frame.size(), 5u);
    EXPECT_NEAR(d.frame[0].x, 0, 1e-9);
    EXPECT_NEAR(d.frame[1].x, 200, 1e-9);
    // Running right to left, the normal still points up the screen.
    d = ComputeInImageDiagram(Band({200, 50}, {0, 50}, values));
    ASSERT_EQ(d.frame.size(), 5u);
    EXPECT_NEAR(d.frame[0].y, 75, 1e-9);
    EXPECT_NEAR(d.frame[2].y, 25, 1e-9);
    // A line that touches the image in one point has no extent there.
    EXPECT_TRUE(ComputeInImageDiagram(Band({-10, -10}, {0, 0}, values)).frame.empty());
    InImageDiagramInput broken = Band({0, 50}, {200, 50}, values);
    broken.image.vx = kNaN;
    EXPECT_TRUE(ComputeInImageDiagram(broken).frame.empty()) << "no marks";
}

TEST(ProfileInImage, VerticalSectionsScaleByRatioAndAspect) {
    // 200 x 40 planes of vz = 5 vx: 200 rows displayed; the aspect bar doubles them to 400.
    std::vector<std::int32_t> values(11, 0);
    InImageDiagramInput in = Band({0, 100}, {200, 100}, values);
    in.image = Section(200, 40, 1e-7, 5e-7);
    EXPECT_EQ(ComputeInImageDiagram(in).amplitude, 100);
    in.aspect = 2.0;
    const InImageDiagram d = ComputeInImageDiagram(in);
    EXPECT_EQ(d.amplitude, 100) << "min(W, Hd) / 2 with W = 200";
    // Display centre at row 200 (of 400), baseline 50 below, back in knot units (/ a).
    ASSERT_EQ(d.frame.size(), 5u);
    EXPECT_NEAR(d.frame[0].y, 125, 1e-9);
}

} // namespace
} // namespace ostra
