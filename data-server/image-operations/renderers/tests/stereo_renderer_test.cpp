// Stereo pairs: each eye equal to the projection at its angle, split pairs side by side in every
// channel, the anaglyph's blue equal to its green, and the refusals.
#include <data-server/image-operations/renderers/stereo_renderer.h>
#include <data-server/image-operations/renderers/tests/renderer_test_images.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace ostra::testing {
namespace {

// Renders small synthetic stacks as stereo pairs and compares them, sample by sample, with single
// projections made by RenderProjectionView. Source fills the stack, Result sizes the destination
// through ComputeStereoGeometry, and Eye draws the reference for one channel at one angle. An Eye
// must be as wide as one eye of the stereo result, so the result's dimensions are read before the
// references are made. The last two tests cover the geometry by itself and the calls that must
// leave the result untouched.
class StereoRendererTest : public KernelImagesTest {
protected:
    static StereoParameters Pair(std::int32_t split) {
        StereoParameters p;
        p.BasicAngle = 0;
        p.RightLeftAngle = 4;
        p.DifferenceAngle = 10;
        p.NumberAngles = 1;
        p.Splitted = split;
        // Channels count from 0, so this is the second one, and a source needs at least two
        // channels unless a test changes it.
        p.StereoChannel = 1;
        p.SingleTimeIndex = 1;
        p.TimeIndex = 1;
        return p;
    }
    // Channel `channel` of a projection of `source` at `angle` into a result `width` wide.
    std::vector<std::uint8_t> Eye(CImageContainer& source, std::uint32_t channel, double angle,
                                  std::uint32_t width) {
        const ImageDimensions s = source.GetDimensions();
        // The width is the caller's and not the projection's own: the stereo row is sized for both
        // eyes, and a reference row of another length could not be compared column by column. All
        // the source's channels are projected, and one is read out at the end.
        CImageContainer& result = Image(std::vector<std::int32_t>(s.channels, k8), 1, 1, s.lines,
                                        width, [](auto...) { return 0; });
        ProjectionParameters p;
        p.TurningAxis = 'Y';
        p.FirstAngle = angle;
        p.NumberAngles = 1;
        p.SingleTimeIndex = 1;
        p.TimeIndex = 1;
        KernelProgressHold hold;
        EXPECT_EQ(RenderProjectionView(p, *hold.job, &source, &result, kCube, nullptr, 0, 0), 1);
        return ChannelValues<std::uint8_t>(result, channel);
    }
    CImageContainer& Source(std::uint32_t channels) {
        return Image(std::vector<std::int32_t>(channels, k8), 1, 6, 5, 11,
                     [](auto c, auto, auto z, auto y, auto x) {
                         // The remainder by 251 keeps the values within 8 bits. Channel, plane,
                         // line and sample have different factors, so a swapped axis or a wrong
                         // channel changes the picture.
                         return (c * 71 + z * 37 + y * 13 + x * 23) % 251;
                     });
    }
    CImageContainer& Result(const StereoParameters& p, CImageContainer& source) {
        ImageDimensions r;
        EXPECT_TRUE(ComputeStereoGeometry(r, p, source.GetDimensions(), kCube, false));
        // The container starts empty and takes its size from the computed geometry, so the
        // renderer is tested on the dimensions that geometry promises.
        CImageContainer& result = EmptyImage();
        EXPECT_TRUE(result.AllocateLike(r));
        return result;
    }
    // Equal sides make z / x = 1, so the depth of the section is simply its 6 planes.
    static constexpr VoxelSize kCube{1e-6, 1e-6, 1e-6};
};

TEST_F(StereoRendererTest, EyeAnglesOfAView) {
    const StereoParameters p = Pair(0);
    EXPECT_DOUBLE_EQ(LeftEyeAngle(p, 0), 2.0);
    EXPECT_DOUBLE_EQ(RightEyeAngle(p, 0), -2.0); // 358
    // View 3 is centred at 0 + 3 x 10 = 30 degrees, and half of the right/left angle of 4 is added
    // for the left eye.
    EXPECT_DOUBLE_EQ(LeftEyeAngle(p, 3), 32.0);
}

// Right/left 4 gives the eyes at 2 and 358 degrees; 40 at 20 and 340, far enough apart to differ.
TEST_F(StereoRendererTest, AnaglyphHoldsLeftInRedRightInGreenAndBlue) {
    CImageContainer& source = Source(2);
    for (const double rightLeft : {4.0, 40.0}) {
        StereoParameters p = Pair(0);
        p.RightLeftAngle = rightLeft;
        CImageContainer& result = Result(p, source);
        const ImageDimensions r = result.GetDimensions();
        ASSERT_EQ(r.channels, 3u);
        KernelProgressHold hold;
        ASSERT_EQ(RenderStereoView(p, *hold.job, &result, &source, kCube, nullptr, 0, 0), 1);
        const std::vector<std::uint8_t> red = ChannelValues<std::uint8_t>(result, 0);
        const std::vector<std::uint8_t> green = ChannelValues<std::uint8_t>(result, 1);
        EXPECT_EQ(red, Eye(source, 1, rightLeft / 2, r.samples)) << rightLeft;
        // The right eye lies at minus half the angle; the reference takes the same direction as
        // 358 or 340 degrees, so this also holds the two forms to equal pictures.
        EXPECT_EQ(green, Eye(source, 1, 360 - rightLeft / 2, r.samples)) << rightLeft;
        EXPECT_EQ(ChannelValues<std::uint8_t>(result, 2), green) << rightLeft;
        // At 2 degrees the last plane moves by only 5 x sin 2 = 0.17 columns against the first, so
        // the eyes may coincide. At 20 degrees it moves by 1.7, and equal eyes would mean that the
        // angle was lost.
        if (rightLeft > 10) {
            EXPECT_NE(red, green);
        }
    }
}

TEST_F(StereoRendererTest, SplitPairsHoldBothEyesInEveryChannel) {
    CImageContainer& source = Source(3);
    const StereoParameters p = Pair(1);
    CImageContainer& result = Result(p, source);
    const ImageDimensions r = result.GetDimensions();
    ASSERT_EQ(r.channels, 3u);
    // Both eyes need the same whole number of columns, and the comparison below divides the row at
    // its middle.
    ASSERT_EQ(r.samples % 2, 0u);
    const std::uint32_t half = r.samples / 2;
    KernelProgressHold hold;
    ASSERT_EQ(RenderStereoView(p, *hold.job, &result, &source, kCube, nullptr, 0, 0), 1);
    for (std::uint32_t c = 0; c < 3; ++c) {
        const std::vector<std::uint8_t> both = ChannelValues<std::uint8_t>(result, c);
        const std::vector<std::uint8_t> left = Eye(source, c, 2.0, half);
        const std::vector<std::uint8_t> right = Eye(source, c, 358.0, half);
        for (std::uint32_t y = 0; y < r.lines; ++y)
            for (std::uint32_t x = 0; x < half; ++x) {
                // The left eye fills columns 0 to half - 1 and the right eye the rest. A line of
                // the result is r.samples long but a line of a reference only half of that, hence
                // the two strides.
                ASSERT_EQ(both[y * r.samples + x], left[y * half + x]) << c << " " << y << " " << x;
                ASSERT_EQ(both[y * r.samples + half + x], right[y * half + x])
                    << c << " " << y << " " << x;
            }
    }
}

TEST_F(StereoRendererTest, GeometryOfAnaglyphAndSplitPair) {
    CImageContainer& source = Image({k8, k12}, 2, 6, 5, 11, [](auto...) { return 1; });
    StereoParameters p = Pair(0);
    p.NumberAngles = 0; // one view
    p.SingleTimeIndex = 0;
    ImageDimensions r;
    ASSERT_TRUE(ComputeStereoGeometry(r, p, source.GetDimensions(), kCube, false));
    EXPECT_EQ(r.channels, 3u);
    // An anaglyph takes the type of its stereo channel, here the 12-bit second one, for all three
    // colours.
    EXPECT_EQ(r.GetSampleType(2), k12);
    EXPECT_EQ(r.planes, 1u);
    EXPECT_EQ(r.stacks, 2u);
    EXPECT_EQ(r.lines, 5u);
    // The full right/left angle on each side: 4 degrees of an 11 x 6 section.
    const double a = 4.0 * M_PI / 180.0;
    // 10.97 + 0.42 = 11.39 is cut to 11 columns.
    EXPECT_EQ(r.samples, static_cast<std::uint32_t>(11 * std::cos(a) + 6 * std::sin(a)));
    const std::uint32_t anaglyph = r.samples;
    p.Splitted = 1;
    ASSERT_TRUE(ComputeStereoGeometry(r, p, source.GetDimensions(), kCube, true));
    // A split pair keeps the channels of the source and their types. The preview flag reduces the
    // two stacks to one although SingleTimeIndex is 0.
    EXPECT_EQ(r.channels, 2u);
    EXPECT_EQ(r.GetSampleType(0), k8);
    EXPECT_EQ(r.stacks, 1u);
    // The width is checked on a full calculation, as the anaglyph's was, and not on the preview
    // above.
    ASSERT_TRUE(ComputeStereoGeometry(r, p, source.GetDimensions(), kCube, false));
    EXPECT_EQ(r.samples, 2 * anaglyph);
    p.StereoChannel = 2;
    // Channel 2 of two is out of range, and a split pair is refused for it too although it shows
    // every channel.
    EXPECT_FALSE(ComputeStereoGeometry(r, p, source.GetDimensions(), kCube, false));
}

TEST_F(StereoRendererTest, RefusalsReport28730) {
    CImageContainer& source = Source(1);
    // The value 7 everywhere lets the end of the test show that no refused call wrote a sample.
    CImageContainer& single = Image({k8}, 1, 1, 5, 12, [](auto...) { return 7; });
    KernelProgressHold hold;
    StereoParameters p = Pair(0);
    p.StereoChannel = 0;
    // Channel 0 exists in the source, but the result has one channel where an anaglyph has three.
    EXPECT_EQ(RenderStereoView(p, *hold.job, &single, &source, kCube, nullptr, 0, 0), -2);
    StereoParameters channel = Pair(1);
    channel.StereoChannel = 1; // beyond the source's one channel
    EXPECT_EQ(RenderStereoView(channel, *hold.job, &single, &source, kCube, nullptr, 0, 0), -2);
    StereoParameters angle = Pair(1);
    angle.StereoChannel = 0;
    angle.RightLeftAngle = 400;
    EXPECT_EQ(RenderStereoView(angle, *hold.job, &single, &source, kCube, nullptr, 0, 0), -2);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    for (const std::string& t : texts)
        EXPECT_NE(t.find("Invalid parameter for stereo image calculation."), std::string::npos)
            << t;
    const std::vector<std::uint8_t> values = ChannelValues<std::uint8_t>(single, 0);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](auto v) { return v == 7; }));
}

} // namespace
} // namespace ostra::testing
