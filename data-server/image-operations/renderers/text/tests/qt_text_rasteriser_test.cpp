// The Qt text: extents of the face at 1.6 f by 0.8 f, one-bit masks inside them on any thread,
// and the depth-coded image's labels drawn with it white only inside their extents.
#include <data-server/image-operations/renderers/depth_coding_renderer.h>
#include <data-server/image-operations/renderers/scale_bar.h>
#include <data-server/image-operations/renderers/tests/renderer_test_images.h>
#include <data-server/image-operations/renderers/text/qt_text_rasteriser.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace ostra::testing {
namespace {

TEST(QtTextRasteriser, ExtentsFollowTheFontSizeAndMasksStayInside) {
    CQtTextRasteriser text;
    for (const std::int32_t f : {8, 24}) {
        TextExtent digits;
        ASSERT_TRUE(text.Measure("0123456789", f, digits));
        // For f = 8 the height must lie in 12 to 24, for f = 24 in 38 to 76.
        EXPECT_GE(digits.height, static_cast<int>(1.6 * f));
        EXPECT_LE(digits.height, 2 * static_cast<int>(1.6 * f));
        // Ten glyphs of a mean width near 0.8 f.
        EXPECT_GT(digits.width, 10 * 0.8 * f * 0.6) << f;
        // For f = 8 the nominal width is 64, and the test accepts widths between 38.4 and 89.6,
        // since digits need not have the face's mean width.
        EXPECT_LT(digits.width, 10 * 0.8 * f * 1.4) << f;
        TextMask mask;
        // The two escaped bytes are the UTF-8 form of the micro sign, so this also covers text
        // beyond ASCII.
        ASSERT_TRUE(text.Render("12.50 \xC2\xB5m", f, mask));
        TextExtent label;
        ASSERT_TRUE(text.Measure("12.50 \xC2\xB5m", f, label));
        EXPECT_EQ(mask.extent.width, label.width);
        EXPECT_EQ(mask.extent.height, label.height);
        ASSERT_EQ(mask.covered.size(), std::size_t(label.width) * label.height);
        const auto covered = std::count(mask.covered.begin(), mask.covered.end(), 1);
        EXPECT_GT(covered, 10);
        // Glyphs cover less than half of their box, so a mask with ink and background swapped
        // would fail here.
        EXPECT_LT(covered, std::int64_t(mask.covered.size()) / 2);
        // The same mask from a worker thread.
        TextMask other;
        bool drawn = false;
        std::thread worker([&] { drawn = text.Render("12.50 \xC2\xB5m", f, other); });
        worker.join();
        EXPECT_TRUE(drawn);
        EXPECT_EQ(other.covered, mask.covered);
    }
    TextExtent none;
    // A font size of 0 is refused before any font is made.
    EXPECT_FALSE(text.Measure("0", 0, none));
}

class QtDepthCodingTest : public KernelImagesTest {};

TEST_F(QtDepthCodingTest, LabelPixelsAreWhiteOnlyInsideTheirExtents) {
    constexpr std::uint32_t kLines = 4, kSamples = 300;
    const VoxelSize voxel{1e-6, 1e-6, 5e-6}; // 3 planes: 10 micrometres
    CImageContainer& source =
        Image({k8}, 1, 3, kLines, kSamples,
              [](auto, auto, auto z, auto, auto x) { return (x + z * 40) % 256; });
    DepthCodingParameters p;
    p.ScaleBar = 1;
    CTextRasteriser& text = SharedTextRasteriser();
    ImageDimensions r;
    // The geometry comes first: it sets the size in r, which the result is allocated with before
    // the renderer draws into it.
    ASSERT_TRUE(ComputeDepthCodingGeometry(r, p, source.GetDimensions(), voxel, false, text));
    CImageContainer& result = EmptyImage();
    ASSERT_TRUE(result.AllocateLike(r));
    KernelProgressHold hold;
    ASSERT_EQ(RenderDepthCoding(p, *hold.job, &result, &source, nullptr, voxel, 0, text), 1);

    // The layout is computed again here from the result's size, the source's line count and the 10
    // micrometre depth, to predict where ticks and labels fall. The font size of 8 must match the
    // one the boxes below are measured with.
    const ScaleBarFrame frame{std::int32_t(r.samples), std::int32_t(r.lines), kLines, 10.0, 8, 10};
    ScaleBarLayout layout;
    ASSERT_TRUE(ComputeScaleBarLayout(frame, text, layout));
    ASSERT_TRUE(layout.step.accepted);
    struct Box {
        std::int32_t left, top, right;
    };
    std::vector<Box> boxes;
    std::vector<std::int32_t> ticks;
    // Records where a label may be drawn and returns its width. A centred label moves left by half
    // its width, rounded down: 21 wide at column 100 covers columns 90 to 110, with right = 111
    // exclusive. A failed measurement is only an EXPECT, as ASSERT cannot be used in a lambda that
    // returns a value.
    const auto box = [&](const std::string& s, std::int32_t left, bool centred) {
        TextExtent e;
        EXPECT_TRUE(text.Measure(s, 8, e));
        if (centred)
            left -= e.width / 2;
        boxes.push_back({left, std::int32_t(r.lines) - e.height, left + e.width});
        return e.width;
    };
    for (std::int32_t i = 0; i < layout.step.ticks; ++i) {
        // The tick position is truncated to a whole column, and both the tick and its label use
        // that column.
        const auto column = static_cast<std::int32_t>(layout.x0 + i * layout.spacing);
        ticks.push_back(column);
        (void)box(ScaleLabel(i * layout.step.step, layout.step.decimals), column, true);
    }
    TextExtent unit;
    // The unit is not centred: it ends 5 pixels before the right edge.
    ASSERT_TRUE(text.Measure(kScaleUnit, 8, unit));
    (void)box(kScaleUnit, std::int32_t(r.samples) - unit.width - 5, false);

    const std::vector<std::uint8_t> plane = ChannelValues<std::uint8_t>(result, 1);
    std::int64_t white = 0;
    for (std::int32_t y = layout.bottom; y < std::int32_t(r.lines); ++y)
        for (std::int32_t x = 0; x < std::int32_t(r.samples); ++x) {
            const std::uint8_t v = plane[std::size_t(y) * r.samples + x];
            if (v == 0)
                continue;
            ++white;
            // A tick is one column wide and reaches at most 6 rows down from layout.bottom.
            const bool tick =
                y < layout.bottom + 6 && std::find(ticks.begin(), ticks.end(), x) != ticks.end();
            // No lower bound is checked because each box reaches down to the image's last row.
            const bool label = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                return x >= b.left && x < b.right && y >= b.top;
            });
            // Without smoothing there are no grey edge pixels, so whatever is not 0 must be full
            // white.
            EXPECT_EQ(v, 255);
            EXPECT_TRUE(tick || label) << "white at " << x << ", " << y;
        }
    // A strip left all black would pass the loop without a single check, so some white is
    // required.
    EXPECT_GT(white, 50);
}

} // namespace
} // namespace ostra::testing
