// The oblique section: orientation at tilt 0 and 90, reversal flags, the last plane, cuts that
// miss the volume, goldens against the formulas at two angles with both kernels, paged memory,
// the point mapping and refusals.
#include <data-server/display/render/oblique_section.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/section_row_kernels.h>
#include <data-server/display/render/tests/test_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ostra {
namespace {

using testing::Dimensions;
using testing::TestImage;

// Paints oblique cuts through small synthetic volumes and compares the pixels with values worked
// out from the voxel coordinates. The samples follow a linear function of position, so a pixel's
// value tells which voxel it came from, also between samples. A test sets the centre, angles,
// flags and interpolation on the fixture's format, runs the cut into the fixture's surface and
// reads the result back. Flags are assigned after the cut plane, so the expected formulas hold
// whatever that setter does to them. The last tests check the accumulator, the point mapping and
// the refusals.
struct SectionFormat : CDisplayFormat {
    // Nothing has to react to a change, as the tests start each painting themselves.
    void OnFormatChanged(bool) override {}
};

// The surface is larger than the 20 by 16 samples of a plane, so an upright cut leaves a border
// that must be black. Its centre pixel is (16, 12).
constexpr std::int32_t kW = 32;
constexpr std::int32_t kH = 24;

// Samples linear in x, y and z, so interpolation reproduces the function.
std::uint32_t Value(double x, double y, double z) {
    // The added 1 keeps voxel (0, 0, 0) apart from black. The largest value in use, at (19, 15,
    // 5), is 38 + 75 + 100 + 1 = 214, which fits in a byte.
    return static_cast<std::uint32_t>(2 * x + 5 * y + 20 * z + 1);
}

TestImage LinearImage(std::uint32_t planes, bool paged = false) {
    TestImage image(Dimensions({1}, 2, planes, 16, 20), paged);
    // Time 0 holds zeros only, so a cut that read the wrong time would come out black.
    image.Fill([](std::uint32_t, std::uint32_t x, std::uint32_t y, std::uint32_t z,
                  std::uint32_t t) { return t == 1 ? Value(x, y, z) : 0; });
    return image;
}

// One white channel: the primary path copies the sample, the general path (interpolation,
// paged memory) adds it through a plain ramp: every pixel shows its sample value.
struct Section {
    explicit Section(std::int32_t depth = 32) {
        EXPECT_TRUE(surface.Create(depth, 0, 0, kW, kH, kW, kH));
        // 0xEE is 238, above the largest sample value of 214, so a pixel the renderer skipped
        // can't pass for a painted or a black one.
        std::fill_n(surface.GetBits(), surface.GetStride() * kH, 0xEE);
        format.m_formatWord = 12;
        format.SetChannelValue(0, 0xFFFFFF);
        format.SetTimeIndex(1);
        format.m_reverseX = format.m_reverseY = format.m_reverseZ = 0;
    }
    void Centre(std::int32_t u, std::int32_t v, std::int32_t w) {
        format.SetCutCentreColumn(u);
        format.SetCutCentreLine(v);
        format.SetCutCentrePlane(w);
    }
    bool Run(const TestImage& image, DisplayScales scales = {}, bool probing = false) {
        return RenderObliqueSection(surface, format, image.Dimensions(), image.Table(), nullptr,
                                    nullptr, scales, probing);
    }
    // Blue byte of screen pixel (x, y), y counted up from the bottom row.
    std::int32_t At(std::int32_t x, std::int32_t y) const {
        // Memory starts with the top row, so y = 0 reads row 23. The blue byte is enough as long
        // as the channel is white.
        return surface
            .GetBits()[(kH - 1 - y) * surface.GetStride() + x * surface.GetBytesPerPixel()];
    }
    SectionFormat format;
    CDisplaySurface surface;
};

TEST(ObliqueSection, TiltZeroShowsThePlaneOfTheCentreUprightOrReversed) {
    const TestImage image = LinearImage(6);
    struct Case {
        bool reverseX, reverseY;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        Section s;
        s.Centre(10, 8, 3);
        s.format.m_reverseX = c.reverseX;
        s.format.m_reverseY = c.reverseY;
        ASSERT_TRUE(s.Run(image));
        for (std::int32_t y = 0; y < kH; ++y)
            for (std::int32_t x = 0; x < kW; ++x) {
                // Reversal mirrors the offset from the centre, not the volume, so pixel (16, 12)
                // shows voxel (10, 8, 3) in each case, with the value 121. Column 0 lies at x = 6
                // upright and at x = 26 reversed.
                const std::int32_t column = 10 + (c.reverseX ? -1 : 1) * (x - kW / 2);
                const std::int32_t line = 8 + (c.reverseY ? -1 : 1) * (y - kH / 2);
                const bool inside = column >= 0 && column < 20 && line >= 0 && line < 16;
                ASSERT_EQ(s.At(x, y),
                          inside ? static_cast<std::int32_t>(Value(column, line, 3)) : 0)
                    << x << "," << y << " flags " << c.reverseX << c.reverseY;
            }
    }
}

TEST(ObliqueSection, TiltNinetyChangesThePlaneFromRowToRowOnly) {
    const TestImage image = LinearImage(6);
    Section s;
    s.Centre(10, 8, 3);
    s.format.SetCutPlane(90.0, 0.0);
    s.format.m_reverseX = s.format.m_reverseY = s.format.m_reverseZ = 0;
    ASSERT_TRUE(s.Run(image));
    for (std::int32_t y = 0; y < kH; ++y)
        for (std::int32_t x = 0; x < kW; ++x) {
            const std::int32_t column = 10 + x - kW / 2;
            // One row up the screen is one plane down, while the line stays at 8. Plane 5 is at y
            // = 10 and plane 0 at y = 15; the rows beyond are black.
            const std::int32_t plane = 3 - (y - kH / 2);
            const bool inside = column >= 0 && column < 20 && plane >= 0 && plane < 6;
            ASSERT_EQ(s.At(x, y), inside ? static_cast<std::int32_t>(Value(column, 8, plane)) : 0)
                << x << "," << y;
        }
}

TEST(ObliqueSection, TheLastPlaneShowsAndSoDoesAOnePlaneImage) {
    for (std::uint32_t planes : {6u, 1u}) {
        const TestImage image = LinearImage(planes);
        for (bool interpolate : {false, true}) {
            Section s;
            // There is no plane after this one to blend with, yet interpolation must still show it
            // exactly: 161 for plane 5, and 61 for the single plane.
            s.Centre(10, 8, static_cast<std::int32_t>(planes) - 1);
            s.format.SetInterpolation(interpolate);
            ASSERT_TRUE(s.Run(image));
            EXPECT_EQ(s.At(kW / 2, kH / 2), static_cast<std::int32_t>(Value(10, 8, planes - 1)))
                << planes << " planes, interpolation " << interpolate;
        }
    }
}

TEST(ObliqueSection, ACutMissingTheVolumeClearsTheSurface) {
    const TestImage image = LinearImage(6);
    for (double tilt : {0.0, 90.0}) {
        Section s(24);
        // Plane 40 is far enough away for both tilts: at 90 degrees the top row, y = 23, still
        // only comes down to plane 29. A miss counts as success, and the zeros replace the 0xEE
        // fill.
        s.Centre(10, 8, 40);
        s.format.SetCutPlane(tilt, 0.0);
        ASSERT_TRUE(s.Run(image)) << tilt;
        EXPECT_TRUE(std::all_of(s.surface.GetBits(),
                                s.surface.GetBits() + s.surface.GetStride() * kH,
                                [](std::uint8_t b) { return b == 0; }))
            << tilt;
    }
}

// The voxel that screen (x, y) shows by the cut's formulas, written out here independently.
struct Voxel {
    double x, y, z;
};
// With tilt 30, rotation 20, centre (10, 8, 3) and a z scale of 2, screen point (16, 16) has dx =
// 0 and dy = 4. It lands at about x = 11.18, y = 11.26 and z = 3 - 0.5 * 4 / 2 = 2.
Voxel VoxelOf(double x, double y, double tilt, double rotation, double u, double v, double w,
              double scaleZ) {
    const double pi = std::acos(-1.0);
    const double r = rotation * pi / 180;
    const double t = tilt * pi / 180;
    const double dx = x - kW / 2;
    const double dy = y - kH / 2;
    // Rows x, y, z of the matrix without reversal (y runs up the screen); z divided by its scale.
    return {u + std::cos(r) * dx + std::sin(r) * std::cos(t) * dy,
            v + std::sin(r) * -dx + std::cos(r) * std::cos(t) * dy, w - std::sin(t) * dy / scaleZ};
}

TEST(ObliqueSection, GoldensFollowTheFormulasAtAnyAngle) {
    const TestImage image = LinearImage(6);
    struct Case {
        double tilt, rotation;
        bool interpolate;
    };
    const Case cases[] = {{30, 20, false}, {30, 20, true}, {90, 45, false}, {90, 45, true}};
    for (const Case& c : cases) {
        Section s;
        s.Centre(10, 8, 3);
        s.format.SetCutPlane(c.tilt, c.rotation);
        s.format.m_reverseX = s.format.m_reverseY = s.format.m_reverseZ = 0;
        s.format.SetInterpolation(c.interpolate);
        ASSERT_TRUE(s.Run(image, {1.0, 1.0, 2.0, 1.0}));
        // Interpolation needs a next column and line, so the cut turns black one sample earlier,
        // beyond x = 19 instead of 20.
        const double margin = c.interpolate ? 1.0 : 0.0;
        std::int32_t checked = 0;
        for (std::int32_t y = 0; y < kH; ++y)
            for (std::int32_t x = 0; x < kW; ++x) {
                const Voxel p = VoxelOf(x, y, c.tilt, c.rotation, 10, 8, 3, 2.0);
                // Close to a whole number, rounding decides which sample the floor picks: 11.99
                // gives 11 and 12.01 gives 12. Only the kernel without interpolation jumps like
                // this.
                const auto near = [](double a) { return std::abs(a - std::round(a)) < 0.02; };
                const bool outside = p.x < -0.02 || p.y < -0.02 || p.z < -0.02 ||
                                     p.x > 20 - margin + 0.02 || p.y > 16 - margin + 0.02 ||
                                     p.z > 5.02;
                // The bounds come to 18.98 columns and 14.98 lines in both modes. Pixels between
                // inside and outside are not compared.
                const bool inside = p.x > 0.02 && p.y > 0.02 && p.z > 0.02 &&
                                    p.x < 20 - margin - 1.02 + margin &&
                                    p.y < 16 - margin - 1.02 + margin && p.z < 4.98;
                if (outside) {
                    ASSERT_EQ(s.At(x, y), 0) << x << "," << y;
                    continue;
                }
                if (!inside || (!c.interpolate && (near(p.x) || near(p.y))))
                    continue; // on an edge of the box or of a sample: either side is right
                // Without interpolation only x and y are cut to whole samples; neighbouring planes
                // are still blended, so z keeps its fraction. The point (11.18, 11.26, 2) gives 22
                // + 55 + 40 + 1 = 118.
                const double expected =
                    c.interpolate ? 2 * p.x + 5 * p.y + 20 * p.z + 1
                                  : 2 * std::floor(p.x) + 5 * std::floor(p.y) + 20 * p.z + 1;
                // The tolerance of 1 allows for a fractional expectation being shown as a whole
                // byte.
                ASSERT_NEAR(s.At(x, y), expected, 1.0)
                    << x << "," << y << " tilt " << c.tilt << " interpolation " << c.interpolate;
                ++checked;
            }
        // Guards against a loop that skips nearly everything and so proves nothing. At tilt 90
        // with interpolation, 9 rows of 21 columns count, which is 189 pixels.
        EXPECT_GT(checked, 60) << c.tilt;
    }
}

TEST(ObliqueSection, PagedMemoryPaintsWhatPlainMemoryPaints) {
    const TestImage plain = LinearImage(6, false);
    const TestImage paged = LinearImage(6, true);
    for (bool interpolate : {false, true}) {
        Section a;
        Section b;
        for (Section* s : {&a, &b}) {
            s->Centre(10, 8, 3);
            s->format.SetCutPlane(30.0, 20.0);
            s->format.m_reverseX = s->format.m_reverseY = s->format.m_reverseZ = 0;
            s->format.SetInterpolation(interpolate);
            s->format.SetChannelValue(0, 0x0080FF); // the general mix in both memories
        }
        ASSERT_TRUE(a.Run(plain));
        ASSERT_TRUE(b.Run(paged));
        for (std::int32_t y = 0; y < kH; ++y)
            for (std::int32_t x = 0; x < kW; ++x)
                for (std::int32_t c = 0; c < 3; ++c) {
                    // The channel is not grey here, so all three colour bytes are compared instead
                    // of the blue one alone.
                    const std::size_t at =
                        static_cast<std::size_t>(y * a.surface.GetStride() + x * 4 + c);
                    ASSERT_EQ(a.surface.GetBits()[at], b.surface.GetBits()[at])
                        << x << "," << y << " interpolation " << interpolate;
                }
    }
}

TEST(ObliqueSection, AccumulatedSumsFromFullLevelOnShowFull) {
    // A level is 16 units and three sums make a pixel, so the fourth sum lands in byte 4. 4095 is
    // still level 255; 4096 would be 256 and wrap to 0 if it were merely cut to a byte, and 5000
    // would wrap to 56.
    const std::uint16_t sums[] = {16, 4095, 4096, 5000, 0, 65535};
    std::uint8_t pixels[8] = {};
    FinishSectionAccumulator(pixels, 4, sums, 2, nullptr);
    EXPECT_EQ(pixels[0], 1);
    EXPECT_EQ(pixels[1], 255);
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(pixels[4], 255); // 5000 is 312 levels, shown full
    EXPECT_EQ(pixels[5], 0);
    EXPECT_EQ(pixels[6], 255);
}

TEST(ObliqueSection, PointMappingClampsIntoTheVolume) {
    const ImageDimensions d = Dimensions({1}, 1, 6, 16, 20);
    std::int32_t column = 0, line = 0, plane = 0;
    EXPECT_TRUE(MapSectionPointToVoxel(column, line, plane, 16, 12, d, 1, 1, 1, kW, kH, 0, 0, 10, 8,
                                       5, false, false, false, false));
    EXPECT_EQ(column, 10);
    EXPECT_EQ(line, 8);
    EXPECT_EQ(plane, 5); // the last plane is a place a section can show
    EXPECT_FALSE(MapSectionPointToVoxel(column, line, plane, 31, 0, d, 1, 1, 1, kW, kH, 0, 0, 10, 8,
                                        3, true, false, false, false));
    EXPECT_EQ(column, 18); // interpolation needs the next sample
    EXPECT_EQ(line, 0);
}

TEST(ObliqueSection, RefusesFloatChannelsAndTimeIndicesOutside) {
    // The fake host has to exist before the first refusal, as it collects the message boxes.
    ostra::testing::RegisteredFakeHost app;
    TestImage floats(Dimensions({5}, 1, 2, 2, 2), false);
    Section s;
    // This image has a single time, so index 0 is valid and the refusal can only come from the
    // channel type.
    s.format.SetTimeIndex(0);
    EXPECT_FALSE(s.Run(floats));
    const TestImage image = LinearImage(6);
    // The linear image has times 0 and 1, so 2 is the first index outside.
    s.format.SetTimeIndex(2);
    EXPECT_FALSE(s.Run(image));
    ASSERT_EQ(app.host.boxes().size(), 2u);
    EXPECT_EQ(app.host.boxes()[1].text, "Invalid parameter on painting image.");
    // A refused call leaves the surface as it was: the fill survives both attempts.
    EXPECT_EQ(s.At(0, 0), 0xEE);
}

} // namespace
} // namespace ostra
