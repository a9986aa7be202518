// The shared render functions: display and axis scales, clip, primary channels, half size,
// image limits and grey.
#include <data-server/display/render/render_parameters.h>

#include <data-server/display/display_format.h>
#include <data-server/recording/image_dimensions.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Calls the shared render helpers directly and compares their results with fixed numbers, without
// any image container, surface or error box. Most tests walk a table of cases. The scale and
// channel tables build a fresh format for each row, while the clip and half-size tests change one
// format step by step, so the order of their statements matters. Format words are written straight
// into the format to pick kind, plane mode and stretch.
struct ParameterFormat : CDisplayFormat {
    void OnFormatChanged(bool) override {}
};

TEST(RenderParameters, DisplayScalesFollowVoxelSizesAndAspect) {
    struct Case {
        double x, y, z, aspect;
        DisplayScales expected;
    };
    // The expected x, y and z equal the voxel size over the smallest of the three, times the
    // aspect: 2e-6 / 1e-6 x 1.0 = 2. Time has no voxel size, so t is the aspect alone.
    const Case cases[] = {
        {1e-6, 1e-6, 2e-6, 1.0, {1.0, 1.0, 2.0, 1.0}},
        {2e-6, 1e-6, 1e-6, 1.0, {2.0, 1.0, 1.0, 1.0}},
        {1e-6, 2e-6, 1e-6, 1.0, {1.0, 2.0, 1.0, 1.0}},
        {1e-6, 1e-6, 1e-6, 3.0, {3.0, 3.0, 3.0, 3.0}},
        {1e-6, 1e-6, 1e-20, 3.0, {1.0, 1.0, 1.0, 1.0}}, // unusable: aspect ignored too
    };
    for (const Case& c : cases) {
        ParameterFormat format;
        format.m_aspectX = format.m_aspectY = format.m_aspectZ = format.m_aspectT = c.aspect;
        DisplayScales s;
        BuildDisplayScales(s, c.x, c.y, c.z, format);
        EXPECT_DOUBLE_EQ(s.x, c.expected.x) << c.x << " " << c.y << " " << c.z;
        EXPECT_DOUBLE_EQ(s.y, c.expected.y) << c.x << " " << c.y << " " << c.z;
        EXPECT_DOUBLE_EQ(s.z, c.expected.z) << c.x << " " << c.y << " " << c.z;
        EXPECT_DOUBLE_EQ(s.t, c.expected.t) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(RenderParameters, AxisScalesPickThePlaneModesAxesAndCapZoomAtOne) {
    const DisplayScales scales{2.0, 3.0, 5.0, 7.0};
    double h = 0;
    double v = 0;
    // Zoom 2.5 counts as 1, so the z and y scales come back unchanged as 5 and 3.
    ASSERT_TRUE(GetAxisScales(h, v, 2.5, 7, scales)); // (z, y)
    EXPECT_DOUBLE_EQ(h, 5.0);
    EXPECT_DOUBLE_EQ(v, 3.0);
    // Zoom below one does apply: t gives 7 x 0.5 = 3.5 and x gives 2 x 0.5 = 1. Only the low bits,
    // 9, choose the axes.
    ASSERT_TRUE(GetAxisScales(h, v, 0.5, 0x2009, scales)); // (t, x), stretch bits ignored
    EXPECT_DOUBLE_EQ(h, 3.5);
    EXPECT_DOUBLE_EQ(v, 1.0);
    // Mode 12 is the section, which has no pair of image axes to scale.
    EXPECT_FALSE(GetAxisScales(h, v, 1.0, 12, scales));
}

TEST(RenderParameters, ClipRegionIsCutToTheDisplayedAxes) {
    ImageDimensions d{1, 4, 6, 8, 10, {1}};
    ParameterFormat format;
    // The pairs are start and end for x, y, z and t. In (z, x) the z pair 1 to 3 becomes left and
    // right, and the x pair -3 to 20 is cut to 0 and 10, the sample count, so the end is
    // exclusive.
    format.SetClipRegion(-3, 20, 2, 5, 1, 3, 0, 1);
    format.m_formatWord = 6; // (z, x)
    ClipRect r;
    ASSERT_TRUE(ClipToFormatRegion(r, d, format));
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 10);
    // x starts at 12 but the line ends at 10, so nothing is left and the call reports false.
    format.SetClipRegion(12, 20, 0, 8, 0, 6, 0, 4); // beyond the last sample
    format.m_formatWord = 0;
    EXPECT_FALSE(ClipToFormatRegion(r, d, format));
    format.m_formatWord = 12;
    EXPECT_FALSE(ClipToFormatRegion(r, d, format));
}

TEST(RenderParameters, PrimaryChannelsNeedEachComponentOnce) {
    struct Case {
        std::vector<std::int32_t> colours;
        std::int32_t kind;
        bool found;
        std::int32_t r, g, b;
    };
    // One channel may serve several components, as white does for all three, and a black channel
    // is passed over. A half component such as 0x80 does not count, and in the seventh row green
    // appears twice. Kind 0x50 is refused even with perfect primaries.
    const Case cases[] = {
        {{0x0000FF, 0x00FF00, 0xFF0000}, 0x00, true, 0, 1, 2},
        {{0xFFFFFF}, 0x00, true, 0, 0, 0},
        {{0, 0x00FFFF, 0xFF0000}, 0x00, true, 1, 1, 2},
        {{0xFF00FF, 0x00FF00}, 0x40, true, 0, 1, 0},
        {{0x0000FF, 0x0000FF}, 0x00, false, 0, 0, 0},
        {{0x008080}, 0x00, false, 0, 0, 0},
        {{0x00FFFF, 0x00FF00}, 0x00, false, 0, 0, 0},
        {{0x0000FF, 0x00FF00, 0xFF0000}, 0x50, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ParameterFormat format;
        format.m_formatWord = c.kind;
        for (std::size_t i = 0; i < c.colours.size(); ++i)
            format.SetChannelValue(static_cast<std::int32_t>(i), c.colours[i]);
        std::int32_t r = 0;
        std::int32_t g = 0;
        std::int32_t b = 0;
        const auto count = static_cast<std::int32_t>(c.colours.size());
        ASSERT_EQ(FindPrimaryColorChannels(r, g, b, format, count), c.found) << c.colours[0];
        // The channel outputs are compared only after success; the test demands nothing of them
        // after a failure.
        if (c.found) {
            EXPECT_EQ(r, c.r);
            EXPECT_EQ(g, c.g);
            EXPECT_EQ(b, c.b);
        }
    }
}

TEST(RenderParameters, HalfSizeNeedsNegativeZoomWithoutFit) {
    ParameterFormat format;
    format.SetZoomExponent(-1);
    EXPECT_TRUE(IsHalfSizeRendering(format));
    // The exponent is still -1 here, so the stretched kind 0x50 alone turns half size off.
    format.m_formatWord = 0x1050; // colocalisation, stretched
    EXPECT_FALSE(IsHalfSizeRendering(format));
    format.m_formatWord = 0x1000; // image window, stretched
    EXPECT_TRUE(IsHalfSizeRendering(format));
    // Fit wins over the negative exponent that allowed half size one line earlier.
    format.SetFitFlag(1);
    EXPECT_FALSE(IsHalfSizeRendering(format));
}

TEST(RenderParameters, ImageDimensionLimits) {
    struct Case {
        ImageDimensions d;
        bool valid;
        bool validWithFloat;
    };
    // The first row sits exactly on the limits: 8 channels, 131072 stacks and 8192 for the other
    // lengths. One more is refused, and so is a length of zero. Type 5 passes only when float is
    // allowed, and a single bad type, as in {1, 0}, spoils the whole image.
    const Case cases[] = {
        {{8, 131072, 8192, 8192, 8192, std::vector<std::int32_t>(8, 2)}, true, true},
        {{9, 1, 1, 1, 1, std::vector<std::int32_t>(9, 1)}, false, false},
        {{1, 131073, 1, 1, 1, {1}}, false, false},
        {{1, 1, 1, 8193, 1, {1}}, false, false},
        {{1, 1, 1, 1, 0, {1}}, false, false},
        {{1, 1, 1, 1, 1, {5}}, false, true},
        {{1, 1, 1, 1, 1, {3}}, false, false},
        {{2, 1, 1, 1, 1, {1, 0}}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidImageDimensions(&c.d, false), c.valid) << c.d.channels;
        EXPECT_EQ(IsValidImageDimensions(&c.d, true), c.validWithFloat) << c.d.channels;
    }
    EXPECT_FALSE(IsValidImageDimensions(nullptr, true));
}

// The grey is the sum of the three components over the divisor, capped at 255. 0x0080FF gives (255
// + 128) / 2 = 191 = 0xBF; capping first would give 127. A divisor of 0 leaves the sum undivided:
// 1 + 2 + 3 = 6.
TEST(RenderParameters, GreyOfColourDividesThenClamps) {
    EXPECT_EQ(GreyOfColor(0x0000FF, 2), 0x7F7F7Fu);
    EXPECT_EQ(GreyOfColor(0xFFFFFF, 2), 0xFFFFFFu);
    EXPECT_EQ(GreyOfColor(0x0080FF, 2), 0xBFBFBFu);
    EXPECT_EQ(GreyOfColor(0x010203, 0), 0x060606u);
}

} // namespace
} // namespace ostra
