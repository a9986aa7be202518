// The depth-coding renderer: its codes and tables, a NumPy reference of maximum mode, the
// transparent mode's order, the checks, the scale bar's step, layout and pixels, and a line loop
// cut short.
#include <data-server/image-operations/renderers/depth_coding_renderer.h>
#include <data-server/image-operations/renderers/depth_coding_tables.h>
#include <data-server/image-operations/renderers/scale_bar.h>
#include <data-server/image-operations/renderers/tests/fixed_width_text.h>
#include <data-server/image-operations/renderers/tests/renderer_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <new>
#include <random>

namespace ostra::testing {
namespace {

using platform::testing::NpyArray;
using platform::testing::PythonReference;
using platform::testing::RunPythonReference;

// Checks the depth-coding renderer from its lookup tables up to whole images. The table and
// scale-step tests call plain functions and need no image. The rendering tests mostly go through
// the fixture's `Code`, which computes the result's geometry, allocates it and renders, and then
// compare channel values with a Python reference or with numbers worked out from the tables. The
// refusal and memory tests call the renderer directly with prepared results, because they check
// its answer and the reported texts: 1 is success, -2 refused parameters and 0 a loop that failed
// on the way.
constexpr const char* kDepthScript =
    KYR_TEST_SOURCE_DIR "/data-server/image-operations/renderers/tests/reference/depth_coding.py";

TEST(DepthCodingTables, CodesRampsAndContrast) {
    // Codes start at 1 for 8 bits and at 16 for 12 bits, so the first plane differs from table
    // index 0. The upper end is 255 or 4080 = 255 x 16.
    EXPECT_EQ(DepthCode(0, 2, false), 1);
    EXPECT_EQ(DepthCode(1, 2, false), 255);
    for (const std::int32_t planes : {2, 3, 7, 64, 1000}) {
        EXPECT_EQ(DepthCode(0, planes, true), 16) << planes;
        EXPECT_LE(DepthCode(planes - 1, planes, true), 4080) << planes;
        // The last plane may fall one short of the full code, since the step between planes is in
        // general not a whole number; with two planes, 255 is required exactly.
        EXPECT_GE(DepthCode(planes - 1, planes, true), 4079) << planes;
        EXPECT_GE(DepthCode(planes - 1, planes, false), 254) << planes;
    }
    // Ramp entries worked out from u + k (w - u) / (b - a), truncated toward zero.
    const struct {
        DepthColour colour;
        bool twelveBit;
        std::size_t index;
        std::uint16_t value;
    } entries[] = {
        {DepthColour::kRed, false, 0, 0},       {DepthColour::kRed, false, 127, 0},
        {DepthColour::kRed, false, 160, 127},   {DepthColour::kRed, false, 255, 255},
        {DepthColour::kGreen, false, 32, 125},  {DepthColour::kGreen, false, 100, 255},
        {DepthColour::kGreen, false, 200, 223}, {DepthColour::kGreen, false, 255, 0},
        {DepthColour::kBlue, false, 1, 255},    {DepthColour::kBlue, false, 96, 128},
        {DepthColour::kBlue, false, 200, 0},    {DepthColour::kRed, true, 2560, 2047},
        {DepthColour::kGreen, true, 4095, 0},   {DepthColour::kBlue, true, 1536, 2048},
        {DepthColour::kBlue, true, 0, 0},
    };
    // Truncation acts on the quotient before it is added to the start value, so rising and falling
    // ramps differ at their middle. Red at 160 is 127.5 cut to 127, while blue at 96 is 255 - 127
    // = 128. The 12-bit entries 2560 and 1536 are the same places times 16 and give 2047 and 4095
    // - 2047 = 2048.
    for (const auto& e : entries)
        EXPECT_EQ(DepthColourTable(e.colour, e.twelveBit).at(e.index), e.value)
            << int(e.colour) << " " << e.twelveBit << " at " << e.index;
    // Contrast 1 with brightness 0 changes nothing, and an empty table stands for that, so callers
    // must test for empty before indexing.
    EXPECT_TRUE(DepthContrastTable(1.0, 0.0, false).empty());
    EXPECT_TRUE(DepthContrastTable(1.0, 0.0, true).empty());
    const std::vector<std::uint16_t> contrast = DepthContrastTable(0.5, 0.2, false);
    ASSERT_EQ(contrast.size(), 256u);
    // Brightness 0.2 x 255 gives the offset 51 and contrast 0.5 x 255 the factor 127. Entry 100 is
    // thus 51 + (12700 >> 8) = 51 + 49 = 100.
    EXPECT_EQ(contrast[100], 51 + ((127 * 100) >> 8));
    // Unclamped, this would be 127 + (765 x 200 >> 8) = 724.
    EXPECT_EQ(DepthContrastTable(3.0, 0.5, false)[200], 255); // clamped
    // The 12-bit table shifts by 12 instead of 8: 2047 x 4000 >> 12 = 1999.
    EXPECT_EQ(DepthContrastTable(0.5, 0.0, true)[4000], (2047 * 4000) >> 12);
}

TEST(ScaleBar, StepsWorkedOutByHand) {
    EXPECT_EQ(ScaleBarFontSize(64), 8);
    EXPECT_EQ(ScaleBarHeight(64), 10);
    EXPECT_EQ(ScaleBarFontSize(1024), 24);
    EXPECT_EQ(ScaleBarHeight(1024), 36);
    // Labels "%*.*f µm" of 6-pixel glyphs: the first wanted count of 10 .. 3 whose labels
    // together are narrower than the width.
    const struct {
        double range;
        std::int32_t width;
        bool scale, accepted;
        double step;
        std::int32_t decimals, ticks;
    } cases[] = {
        {0.0, 500, false, false, 0.0, 2, 2},   {0.35, 500, true, true, 0.05, 2, 8},
        {0.35, 400, true, true, 0.1, 1, 4},    {9.5, 1000, true, true, 1.0, 0, 10},
        {9.5, 300, true, true, 2.0, 0, 5},     {37.0, 1000, true, true, 5.0, 0, 8},
        {120.0, 1000, true, true, 20.0, 0, 7}, {120.0, 100, true, false, 120.0, 2, 2},
    };
    // In the accepted cases the tick count is the number of whole steps in the range plus one for
    // zero: 9.5 with step 2 has ticks at 0, 2, 4, 6 and 8, which makes 5. The range 120 on 100
    // pixels accepts no step and falls back to the whole range as step, with two ticks.
    for (const auto& c : cases) {
        FixedWidthText text;
        ScaleStep s;
        // The call returns true even where no scale is drawn or no step fits; those outcomes are
        // told by `scale` and `accepted`.
        ASSERT_TRUE(FindScaleStep(c.range, c.width, 8, text, s));
        EXPECT_EQ(s.scale, c.scale) << c.range << " on " << c.width;
        // With a range of 0 there is no scale, so the remaining fields are not compared.
        if (!c.scale)
            continue;
        EXPECT_EQ(s.accepted, c.accepted) << c.range << " on " << c.width;
        EXPECT_NEAR(s.step, c.step, 1e-12) << c.range << " on " << c.width;
        EXPECT_EQ(s.decimals, c.decimals) << c.range << " on " << c.width;
        EXPECT_EQ(s.ticks, c.ticks) << c.range << " on " << c.width;
    }
}

// Gives the tests one set of base parameters and one path from a source to a rendered result. The
// geometry and the renderer receive the same text object, so both measure labels with the same
// glyph size.
class DepthCodingTest : public KernelImagesTest {
protected:
    // Leaves the transparency settings at their defaults, which selects maximum mode; the
    // transparent test starts from the same values and switches `Transparent` on.
    static DepthCodingParameters Maximum() {
        DepthCodingParameters p;
        p.SingleTimeIndex = 1;
        p.TimeIndex = 1;
        return p;
    }
    // The result of `p`, allocated from the geometry and rendered; `done` the renderer's answer.
    CImageContainer& Code(CImageContainer& source, const DepthCodingParameters& p,
                          const VoxelSize& voxel, std::int32_t expected = 1) {
        ImageDimensions r;
        // The geometry must come first, because the renderer writes into an image that already has
        // the right size and refuses one that is too small.
        EXPECT_TRUE(ComputeDepthCodingGeometry(r, p, source.GetDimensions(), voxel, false, m_text));
        CImageContainer& result = EmptyImage();
        EXPECT_TRUE(result.AllocateLike(r));
        KernelProgressHold hold;
        EXPECT_EQ(RenderDepthCoding(p, *hold.job, &result, &source, nullptr, voxel, 0, m_text),
                  expected);
        return result;
    }
    FixedWidthText m_text;
};

TEST_F(DepthCodingTest, MaximumModeEqualsNumPy) {
    constexpr std::uint32_t kPlanes = 7, kLines = 5, kSamples = 9;
    const VoxelSize voxel{1e-6, 1e-6, 1e-6};
    const struct {
        std::int32_t type;
        std::int32_t most;
        std::int32_t rear;
        double threshold;
    } cases[] = {{k8, 255, 0, 0.0},
                 {k8, 255, 1, 0.5},
                 {k12, 4095, 0, 0.3},
                 {k12, 4095, 1, 0.0},
                 {k8, 40, 0, 0.0}}; // the last: many equal maxima
    for (const auto& c : cases) {
        // A fixed seed per case makes a failure repeatable. The upper limit of 40 in the last case
        // forces ties among 7 planes, where the result depends on which of the equal planes wins.
        std::mt19937 random(static_cast<unsigned>(c.most + c.rear));
        std::uniform_int_distribution<std::int32_t> value(0, c.most);
        std::vector<std::uint16_t> values(kPlanes * kLines * kSamples);
        for (std::uint16_t& v : values)
            v = static_cast<std::uint16_t>(value(random));
        CImageContainer& source =
            Image({c.type}, 1, kPlanes, kLines, kSamples, [&](auto, auto, auto z, auto y, auto x) {
                // The index follows the {planes, lines, samples} shape passed to NumPy, so the
                // image and the reference array hold the same stack.
                return values[(std::size_t(z) * kLines + y) * kSamples + x];
            });
        DepthCodingParameters p = Maximum();
        p.RearView = c.rear;
        p.Threshold = c.threshold;
        const bool twelve = c.type == k12;
        // The reference receives the threshold as a whole sample value, truncated: 0.5 x 255 gives
        // 127 and 0.3 x 4095 gives 1228.
        const std::int32_t t = static_cast<std::int32_t>(c.threshold * (twelve ? 4095 : 255));
        const std::vector<std::int32_t> flags{twelve ? 1 : 0, c.rear, t};
        const PythonReference reference = RunPythonReference(
            kDepthScript,
            {{"stack", NpyArray::Of<std::uint16_t>(values, {kPlanes, kLines, kSamples})},
             {"flags", NpyArray::Of<std::int32_t>(flags, {3})}},
            {"c0", "c1", "c2"});
        ASSERT_TRUE(reference.ok) << reference.error;
        CImageContainer& result = Code(source, p, voxel);
        ASSERT_EQ(result.GetDimensions().channels, 3u);
        for (std::uint32_t k = 0; k < 3; ++k) {
            const std::vector<std::uint16_t> expected =
                reference.outputs.at("c" + std::to_string(k)).As<std::uint16_t>();
            std::vector<std::uint16_t> got;
            // Values of 8-bit channels are widened to 16 bits, so one comparison serves both
            // sample types.
            if (twelve) {
                got = ChannelValues<std::uint16_t>(result, k);
            } else {
                const std::vector<std::uint8_t> bytes = ChannelValues<std::uint8_t>(result, k);
                got.assign(bytes.begin(), bytes.end());
            }
            EXPECT_EQ(got, expected) << "channel " << k << " type " << c.type << " rear " << c.rear
                                     << " threshold " << c.threshold;
        }
    }
}

// Two planes: maximum mode visits the second plane first (code 1, blue), the first last (code
// 255, red); transparency visits the first plane first.
TEST_F(DepthCodingTest, VisitingOrderOfBothModes) {
    CImageContainer& source = Image({k8}, 1, 2, 1, 2, [](auto, auto, auto z, auto, auto x) {
        return (x == 0) == (z == 0) ? 200 : 10; // pixel 0 brightest in plane 0, pixel 1 in 1
    });
    const VoxelSize voxel{1e-6, 1e-6, 1e-6};
    CImageContainer& maximum = Code(source, Maximum(), voxel);
    const auto pixel = [](CImageContainer& image, std::size_t x) {
        std::vector<std::int32_t> rgb;
        for (std::uint32_t k = 0; k < 3; ++k)
            rgb.push_back(ChannelValues<std::uint8_t>(image, k).at(x));
        return rgb;
    };
    // A pixel is its brightness times the colour table entry, shifted back by the bit depth: 200 x
    // 255 >> 8 = 199. Pixel 0 has its maximum in the first plane, visited last, and is therefore
    // pure red.
    EXPECT_EQ(pixel(maximum, 0), (std::vector<std::int32_t>{200 * 255 >> 8, 0, 0}));
    EXPECT_EQ(pixel(maximum, 1), (std::vector<std::int32_t>{0, 0, 200 * 255 >> 8}));

    DepthCodingParameters transparent = Maximum();
    transparent.Transparency.Transparent = 1;
    transparent.Transparency.KeepMaximum = 1;
    // The threshold and the sample 10 are chosen together: 0.1 x 255 = 25.5 lies above 10 and far
    // below 200, so the expected pixel holds the colour of the bright plane alone.
    transparent.Transparency.Treshold = 0.1;
    transparent.Transparency.Ramp = 0.1;
    transparent.Transparency.MaximumLevel = 1.0;
    CImageContainer& blended = Code(source, transparent, voxel);
    // The same pixel that was red in maximum mode turns blue, because its bright plane is now
    // visited first and gets code 1.
    EXPECT_EQ(pixel(blended, 0), (std::vector<std::int32_t>{0, 0, 200 * 255 >> 8}));
}

TEST_F(DepthCodingTest, RefusedStacksReport28720) {
    const VoxelSize voxel{1e-6, 1e-6, 1e-6};
    CImageContainer& single = Image({k8}, 1, 1, 3, 4, [](auto...) { return 5; });
    CImageContainer& stack = Image({k8}, 1, 3, 3, 4, [](auto...) { return 5; });
    // The results are filled with 7, so that a later look at the samples shows whether a refused
    // call wrote anything.
    CImageContainer& result = Image({k8, k8, k8}, 1, 1, 3, 4, [](auto...) { return 7; });
    CImageContainer& small = Image({k8, k8, k8}, 1, 1, 2, 4, [](auto...) { return 7; });
    CImageContainer& two = Image({k8, k8}, 1, 1, 3, 4, [](auto...) { return 7; });
    DepthCodingParameters contrast = Maximum();
    contrast.Contrast = 11;
    DepthCodingParameters channel = Maximum();
    // Channels count from 0, so 1 is already beyond a source with one channel.
    channel.CodedChannel = 1;
    const struct {
        const char* what;
        CImageContainer* source;
        CImageContainer* result;
        DepthCodingParameters p;
    } cases[] = {
        {"a single plane", &single, &result, Maximum()},
        {"a result smaller than the image", &stack, &small, Maximum()},
        {"two result channels", &stack, &two, Maximum()},
        {"contrast 11", &stack, &result, contrast},
        {"coded channel beyond the source's", &stack, &result, channel},
        {"no source", nullptr, &result, Maximum()},
    };
    KernelProgressHold hold;
    for (const auto& c : cases)
        EXPECT_EQ(RenderDepthCoding(c.p, *hold.job, c.result, c.source, nullptr, voxel, 0, m_text),
                  -2)
            << c.what;
    const std::vector<std::string> texts = Texts();
    // One text per refused call: neither a silent refusal nor a double report passes.
    ASSERT_EQ(texts.size(), std::size(cases));
    for (const std::string& t : texts)
        EXPECT_NE(t.find("Invalid parameter for depth coding."), std::string::npos) << t;
    const std::vector<std::uint8_t> values = ChannelValues<std::uint8_t>(result, 0);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](auto v) { return v == 7; }));
}

// Under a source 64 samples wide the labels make the result wider: no step fits, "0" and the
// range stand at both ends. Under 300 samples a step of 2 fits with six ticks. In both the bar's
// inner rows run through the colour table between white ends, white elsewhere lies only on the
// bar, its ticks and inside the labels' extents, and the image lines stay black beyond the
// source's width.
TEST_F(DepthCodingTest, ScaleBarBelowTheImage) {
    constexpr std::uint32_t kLines = 6;
    // The range spans the distance between the outer planes: (3 - 1) x 5 = 10 micrometres.
    const VoxelSize voxel{1e-6, 1e-6, 5e-6}; // 3 planes: 10 micrometres
    const struct {
        std::uint32_t samples;
        std::uint32_t width;
        bool accepted;
        std::int32_t x0, x1;
    } cases[] = {{64, 74, false, 0, 73}, {300, 300, true, 8, 272}};
    for (const auto& c : cases) {
        CImageContainer& source = Image({k8}, 1, 3, kLines, c.samples,
                                        [](auto, auto, auto z, auto, auto) { return 60 + z; });
        DepthCodingParameters p = Maximum();
        p.ScaleBar = 1;
        CImageContainer& result = Code(source, p, voxel);
        const ImageDimensions r = result.GetDimensions();
        ASSERT_EQ(r.samples, c.width);
        // Below the 6 image lines come the label height of 10 and twice the bar height of 10,
        // which makes 36 lines.
        ASSERT_EQ(r.lines, kLines + FixedWidthText::kHeight + 2 * 10);
        // The layout is computed again from the result's own size, so the pixel checks below use
        // the same positions as the drawing. The last two values are the font size and the bar
        // height.
        ScaleBarFrame frame{std::int32_t(r.samples), std::int32_t(r.lines), kLines, 10.0, 8, 10};
        ScaleBarLayout layout;
        FixedWidthText measure;
        ASSERT_TRUE(ComputeScaleBarLayout(frame, measure, layout));
        EXPECT_EQ(layout.step.accepted, c.accepted);
        EXPECT_EQ(layout.x0, c.x0);
        EXPECT_EQ(layout.x1, c.x1);
        EXPECT_EQ(layout.top, 9);
        EXPECT_EQ(layout.bottom, 19);
        // The label boxes and tick columns the bar may whiten.
        struct Box {
            std::int32_t left, right;
        };
        std::vector<Box> labels;
        std::vector<std::int32_t> ticks;
        const auto width = [](const std::string& s) {
            return FixedWidthText::CodePoints(s) * FixedWidthText::kWidth;
        };
        if (c.accepted) {
            for (std::int32_t i = 0; i < layout.step.ticks; ++i) {
                // Tick positions are fractional and truncated to a column; each label is then
                // centred on that column, so a 6-pixel "0" covers column - 3 up to but not
                // including column + 3.
                const auto column = static_cast<std::int32_t>(layout.x0 + i * layout.spacing);
                ticks.push_back(column);
                const std::int32_t w = width(ScaleLabel(i * layout.step.step, 0));
                labels.push_back({column - w / 2, column - w / 2 + w});
            }
            const std::int32_t unit = width(kScaleUnit);
            // The unit stands once, ending 5 pixels before the right edge, as the accepted labels
            // are bare numbers.
            labels.push_back({std::int32_t(c.width) - unit - 5, std::int32_t(c.width) - 5});
        } else {
            // Without an accepted step there are just two marks, at the ends of the bar. The "0"
            // starts at the left edge, and the range with its unit ends at the right edge.
            ticks = {0, std::int32_t(c.width) - 2};
            labels.push_back({0, 6});
            const std::int32_t all = width(ScaleLabel(10.0, 2) + kScaleUnit);
            labels.push_back({std::int32_t(c.width) - all, std::int32_t(c.width)});
        }
        for (std::uint32_t k = 0; k < 3; ++k) {
            const std::vector<std::uint16_t> colour =
                DepthColourTable(static_cast<DepthColour>(k), false);
            const std::vector<std::uint8_t> plane = ChannelValues<std::uint8_t>(result, k);
            const auto at = [&](std::int32_t x, std::int32_t y) {
                return plane[std::size_t(y) * r.samples + x];
            };
            for (std::int32_t y = 0; y < std::int32_t(kLines); ++y)
                for (std::int32_t x = std::int32_t(c.samples); x < std::int32_t(r.samples); ++x)
                    ASSERT_EQ(at(x, y), 0) << "image line " << y << " column " << x;
            // Skips the first and last row of the bar and checks the rows between them, here 10 to
            // 17.
            for (std::int32_t y = layout.top + 1; y < layout.bottom - 1; ++y) {
                EXPECT_EQ(at(layout.x0, y), 255);
                EXPECT_EQ(at(layout.x1 - 1, y), 255);
                // Maps the inner columns onto the 256 table entries. On the wide bar the divisor
                // is 272 - 8 - 1 = 263, and the last inner column gives 262 x 256 / 263 = 255, so
                // the index stays inside the table.
                for (std::int32_t x = layout.x0 + 1; x < layout.x1 - 1; ++x)
                    ASSERT_EQ(at(x, y), colour[std::size_t((x - layout.x0) * 256) /
                                               std::size_t(layout.x1 - layout.x0 - 1)])
                        << "channel " << k << " bar line " << y << " column " << x;
            }
            std::int32_t labelPixels = 0;
            for (std::int32_t y = layout.bottom; y < std::int32_t(r.lines); ++y)
                for (std::int32_t x = 0; x < std::int32_t(r.samples); ++x) {
                    if (at(x, y) == 0)
                        continue;
                    ASSERT_EQ(at(x, y), 255);
                    // Ticks reach 6 rows below the bar, rows 19 to 24, and labels fill the last 10
                    // rows, 26 to 35. The two areas do not overlap, so a white pixel belongs to
                    // one of them at most.
                    const bool tick = y < layout.bottom + 6 &&
                                      std::find(ticks.begin(), ticks.end(), x) != ticks.end();
                    const bool label = y >= std::int32_t(r.lines) - FixedWidthText::kHeight &&
                                       std::any_of(labels.begin(), labels.end(), [&](const Box& b) {
                                           return x >= b.left && x < b.right;
                                       });
                    EXPECT_TRUE(tick || label) << "white at " << x << ", " << y;
                    labelPixels += label ? 1 : 0;
                }
            // The loop above would also accept an area without any text, so this requires that
            // label pixels were drawn in each channel.
            EXPECT_GT(labelPixels, 0);
        }
    }
}

TEST_F(DepthCodingTest, MemoryRunningOutInTheLineLoopFailsTheStackWithOneReport) {
    CImageContainer& source = Image({k8}, 1, 3, 5, 4, [](auto...) { return 50; });
    CImageContainer& result = Image({k8, k8, k8}, 1, 1, 5, 4, [](auto...) { return 0; });
    // The image has 5 lines, so a failure after 2 falls inside the line loop, past the parameter
    // checks.
    FailingAfterLines* job = FailingAfterLines::Make(2);
    const std::int32_t done = RenderDepthCoding(Maximum(), *job, &result, &source, nullptr,
                                                {1e-6, 1e-6, 1e-6}, 0, m_text);
    (void)job->Release();
    // The answer is 0 and not -2, which separates a failure during the work from refused
    // parameters.
    EXPECT_EQ(done, 0);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("low on memory"), std::string::npos) << texts[0];
}

} // namespace
} // namespace ostra::testing
