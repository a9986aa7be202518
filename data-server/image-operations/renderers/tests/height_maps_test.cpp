// The height maps: the peak method's cases worked out by hand and against NumPy's argmax with
// the parabolic step, the phase method against NumPy's least-squares fit, the checks and a line
// loop cut short.
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/renderers/height_maps.h>
#include <data-server/image-operations/renderers/phase_sums.h>
#include <data-server/image-operations/renderers/tests/renderer_test_images.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace ostra::testing {
namespace {

using platform::testing::NpyArray;
using platform::testing::PythonReference;
using platform::testing::RunPythonReference;

// Checks the peak and phase height methods on small stacks whose results are known by hand or from
// a Python reference. The fixture builds two 8-bit result images for a source, and its `Peak`
// helper turns lists of plane values into a one-line stack and returns both results. Heights are
// visiting positions scaled so that the last position becomes 255, which most of the hand-worked
// numbers rest on. The phase sums are also tested by themselves, on each runnable vector target in
// turn. The last test covers refused input and a loop that fails midway.
constexpr const char* kHeightScript =
    KYR_TEST_SOURCE_DIR "/data-server/image-operations/renderers/tests/reference/height_maps.py";

const VoxelSize kVoxel{1e-6, 1e-6, 1e-6};

class HeightMapsTest : public KernelImagesTest {
protected:
    // The two 8-bit result images of a source's size.
    std::pair<CImageContainer*, CImageContainer*> Results(CImageContainer& source) {
        const ImageDimensions d = source.GetDimensions();
        const auto zero = [](auto...) { return 0; };
        return {&Image({k8}, 1, 1, d.lines, d.samples, zero),
                &Image({k8}, 1, 1, d.lines, d.samples, zero)};
    }
    // The peak method's heights and maxima of `column`, one pixel per entry of the columns.
    std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>
    Peak(const std::vector<std::vector<std::uint32_t>>& columns, const PeakHeightOptions& o,
         std::int32_t type = k8) {
        // The plane count comes from the first column, so all columns of a call must have the same
        // length.
        const auto planes = static_cast<std::uint32_t>(columns[0].size());
        CImageContainer& source =
            Image({type}, 1, planes, 1, static_cast<std::uint32_t>(columns.size()),
                  [&](auto, auto, auto z, auto, auto x) { return columns[x][z]; });
        auto [height, second] = Results(source);
        // The peak method also runs without a job, as the null pointer here shows.
        EXPECT_EQ(ComputePeakHeights(nullptr, height, second, &source, kVoxel, 0, 0, o), 1);
        return {ChannelValues<std::uint8_t>(*height, 0), ChannelValues<std::uint8_t>(*second, 0)};
    }
};

// Columns listed by plane; order 0 visits the last plane first.
TEST_F(HeightMapsTest, PeakMethodCasesWorkedOutByHand) {
    PeakHeightOptions maximum;
    std::vector<std::uint32_t> plateau(11, 10);
    for (const std::uint32_t z : {5u, 6u, 7u}) // visiting positions 5 .. 3
        plateau[z] = 90;
    // With two planes the scale is 255 / (2 - 1), so position 1 gives 255.
    EXPECT_EQ(Peak({{200, 10}}, maximum).first[0], 255); // plane 0 is visited second: P - 1
    const auto [heights, maxima] =
        Peak({plateau, {30, 60, 100, 60, 30, 0, 0, 0, 0, 0, 0}}, maximum);
    // Eleven planes give the scale 255 / 10 = 25.5. A plateau counts with the middle of its first
    // and last position, here 4, which gives 102.
    EXPECT_EQ(heights[0], 102); // (3 + 5) x 25.5 / 2
    // Plane 2 is visiting position 8, between equal neighbours: no refinement.
    EXPECT_EQ(heights[1], static_cast<std::uint8_t>(8 * 25.5));
    EXPECT_EQ(maxima, (std::vector<std::uint8_t>{90, 100}));

    PeakHeightOptions low;
    low.lower = 0.5; // maxima of at most 127 are not measured
    const auto [unmeasured, kept] = Peak({{100, 10, 20}, {10, 200, 20}}, low);
    // The limit is 0.5 x 255 cut to 127, and this column's maximum is 100. Its height becomes 0,
    // but the second image still receives the maximum.
    EXPECT_EQ(unmeasured[0], 0);
    EXPECT_EQ(kept[0], 100);
    // Position 1 between 20 and 10: the parabola's step (10 - 20) / ((400 - 30) x 2).
    EXPECT_EQ(unmeasured[1], static_cast<std::uint8_t>((1 + (10.0 - 20.0) / 740.0) * 127.5));

    PeakHeightOptions mass;
    mass.centreOfMass = true;
    const auto [centre, _] = Peak({std::vector<std::uint32_t>(7, 40)}, mass);
    // Equal samples weigh all 7 positions alike, so the centre is position 3 and the height 3 x
    // 42.5 = 127.5, cut to 127.
    EXPECT_EQ(centre[0], static_cast<std::uint8_t>((7 - 1) / 2.0 * (255.0 / 6)));

    // 12 bits, lower threshold 0.1: (int)(0.1001 x 4095) = 409, so 409 is not measured, 410 is.
    PeakHeightOptions tenth;
    tenth.lower = 0.1;
    const auto [twelve, twelveMaxima] = Peak({{409, 0}, {410, 0}}, tenth, k12);
    EXPECT_EQ(twelve, (std::vector<std::uint8_t>{0, 255}));
    // The maxima lose their low four bits to fit 8-bit samples, so 409 and 410 both become 25; the
    // heights alone tell the two columns apart.
    EXPECT_EQ(twelveMaxima, (std::vector<std::uint8_t>{409 >> 4, 410 >> 4}));

    // Order 1 visits the first plane first and mirrors the lines.
    PeakHeightOptions forward;
    forward.order = 1;
    const auto [mirrored, mirroredMaxima] = Peak({{200, 10}, {10, 200}}, forward);
    // The first column peaks at position 0 and the second at position 1. Unmirrored heights would
    // be 0 and 255; the lines are written in reverse. The maxima are equal and do not show the
    // order.
    EXPECT_EQ(mirrored, (std::vector<std::uint8_t>{255, 0}));
    EXPECT_EQ(mirroredMaxima, (std::vector<std::uint8_t>{200, 200}));
}

TEST_F(HeightMapsTest, BothMethodsEqualNumPyOnRandomStacks) {
    constexpr std::uint32_t kPlanes = 12, kLines = 6, kSamples = 11;
    constexpr double kPeriod = 5.5; // planes
    std::mt19937 random(31);
    std::uniform_int_distribution<std::int32_t> value(1, 255);
    std::uniform_real_distribution<double> coefficient(-60.0, 60.0);
    std::vector<std::uint16_t> peaks(kPlanes * kLines * kSamples);
    for (std::uint16_t& v : peaks)
        v = static_cast<std::uint16_t>(value(random));
    // Modulated stacks for the phase method, c0 + c1 cos + c2 sin rounded to whole samples.
    std::vector<std::uint16_t> waves(peaks.size());
    for (std::uint32_t i = 0; i < kLines * kSamples; ++i) {
        const double c1 = coefficient(random), c2 = coefficient(random);
        for (std::uint32_t z = 0; z < kPlanes; ++z) {
            const double p = 2.0 * std::numbers::pi * z / kPeriod;
            // Both coefficients lie within 60, so the wave swings by at most 60 x sqrt(2), about
            // 85, around 128 and stays inside the 8-bit range.
            waves[z * kLines * kSamples + i] = static_cast<std::uint16_t>(
                std::lround(128.0 + c1 * std::cos(p) + c2 * std::sin(p)));
        }
    }
    const std::vector<double> period{kPeriod};
    // The script delivers both outputs on each run, and the caller picks one. If it fails, an
    // empty vector comes back, so the comparison fails instead of the lookup throwing.
    const auto run = [&](const std::vector<std::uint16_t>& values, const char* output) {
        const PythonReference reference = RunPythonReference(
            kHeightScript,
            {{"stack", NpyArray::Of<std::uint16_t>(values, {kPlanes, kLines, kSamples})},
             {"period", NpyArray::Of<double>(period, {1})}},
            {"peak", "phase"});
        EXPECT_TRUE(reference.ok) << reference.error;
        return reference.ok ? reference.outputs.at(output).As<std::uint8_t>()
                            : std::vector<std::uint8_t>{};
    };
    const auto image = [&](const std::vector<std::uint16_t>& values) -> CImageContainer& {
        return Image({k8}, 1, kPlanes, kLines, kSamples, [&](auto, auto, auto z, auto y, auto x) {
            return values[(std::size_t(z) * kLines + y) * kSamples + x];
        });
    };
    CImageContainer& peakSource = image(peaks);
    auto [height, second] = Results(peakSource);
    ASSERT_EQ(ComputePeakHeights(nullptr, height, second, &peakSource, kVoxel, 0, 0, {}), 1);
    EXPECT_EQ(ChannelValues<std::uint8_t>(*height, 0), run(peaks, "peak"));

    CImageContainer& waveSource = image(waves);
    auto [phase, phaseAgain] = Results(waveSource);
    KernelProgressHold hold;
    // The period is passed as a length: 5.5 planes of 2e-6 are 1.1e-5. A plane distance other than
    // 1e-6 shows that the method divides by the voxel's depth.
    ASSERT_EQ(ComputePhaseHeights(hold.job, phase, phaseAgain, &waveSource, {1e-6, 1e-6, 2e-6}, 0,
                                  0, kPeriod * 2e-6, 0.05),
              1);
    const std::vector<std::uint8_t> expected = run(waves, "phase");
    const std::vector<std::uint8_t> got = ChannelValues<std::uint8_t>(*phase, 0);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const int apart = std::abs(int(got[i]) - int(expected[i]));
        // Phase heights wrap around, so 255 and 0 are neighbours: apart is 255, and 256 - 255 = 1
        // is within the tolerance of one step.
        EXPECT_LE(std::min(apart, 256 - apart), 1) << "pixel " << i;
    }
    // The phase method writes the same heights into both result images.
    EXPECT_EQ(ChannelValues<std::uint8_t>(*phaseAgain, 0), got);

    // A constant stack has no modulation.
    CImageContainer& flat = Image({k8}, 1, kPlanes, 2, 3, [](auto...) { return 77; });
    auto [flatHeight, flatSecond] = Results(flat);
    ASSERT_EQ(
        ComputePhaseHeights(nullptr, flatHeight, flatSecond, &flat, kVoxel, 0, 0, 5.5e-6, 0.01), 1);
    const std::vector<std::uint8_t> zeros = ChannelValues<std::uint8_t>(*flatHeight, 0);
    EXPECT_TRUE(std::all_of(zeros.begin(), zeros.end(), [](auto v) { return v == 0; }));
}

// The vector sums equal the plain loop's exactly on every target, odd lengths and 12-bit masks
// included.
TEST(PhaseSums, VectorSumsEqualThePlainOnesOnEveryTarget) {
    const std::vector<std::int64_t> targets = RunnableTargetsOf(CompiledPhaseSumTargets());
    ASSERT_FALSE(targets.empty());
    std::mt19937 random(5);
    std::uniform_int_distribution<int> word(0, 0xFFFF);
    for (const std::int64_t target : targets) {
        ForceKernelTarget(target);
        // Confirms that the forced target is the one in use; otherwise the loop could test the
        // same code several times under different names.
        ASSERT_EQ(DispatchedPhaseSumTarget(), target) << KernelTargetName(target);
        // Length 0 must touch nothing, 3 is shorter than common vector widths, and 37 leaves a
        // remainder after whole vectors.
        for (const std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{37}}) {
            std::vector<std::uint16_t> words(n);
            std::vector<std::uint8_t> bytes(n);
            for (std::size_t i = 0; i < n; ++i) {
                words[i] = static_cast<std::uint16_t>(word(random));
                bytes[i] = static_cast<std::uint8_t>(words[i]);
            }
            const float c = 0.37F, s = -0.81F;
            // One buffer holds three runs of n floats: the plain, the cosine and the sine sums.
            // Starting at 1.25 shows that the function adds to what is there instead of
            // overwriting it.
            std::vector<float> sums(3 * n, 1.25F), expected = sums;
            for (std::size_t i = 0; i < n; ++i) {
                // The words are random over 16 bits, so the function has to ignore the top four
                // bits itself: 0xF123 counts as 0x0123 = 291.
                const auto v = static_cast<float>(words[i] & 0x0FFF);
                expected[i] += v;
                expected[n + i] += v * c;
                expected[2 * n + i] += v * s;
            }
            AddPhaseSums(words.data(), n, c, s, sums.data(), sums.data() + n, sums.data() + 2 * n);
            // Floats are compared for exact equality, so the vector code must round the product
            // and the sum as the plain loop does.
            ASSERT_EQ(sums, expected) << KernelTargetName(target) << " n " << n;
            std::vector<float> byteSums(3 * n, 0.0F), byteExpected = byteSums;
            for (std::size_t i = 0; i < n; ++i) {
                const auto v = static_cast<float>(bytes[i]);
                byteExpected[i] += v;
                byteExpected[n + i] += v * c;
                byteExpected[2 * n + i] += v * s;
            }
            AddPhaseSums(bytes.data(), n, c, s, byteSums.data(), byteSums.data() + n,
                         byteSums.data() + 2 * n);
            ASSERT_EQ(byteSums, byteExpected) << KernelTargetName(target) << " n " << n;
        }
    }
    // The forced target lives outside this test, so it is set to 0 once the loop has gone through
    // the targets.
    ForceKernelTarget(0);
}

TEST_F(HeightMapsTest, RefusedImagesAndACutShortLoop) {
    CImageContainer& source = Image({k8}, 1, 4, 3, 5, [](auto...) { return 9; });
    CImageContainer& single = Image({k8}, 1, 1, 3, 5, [](auto...) { return 9; });
    CImageContainer& twelve = Image({k12}, 1, 1, 3, 5, [](auto...) { return 0; });
    CImageContainer& narrow = Image({k8}, 1, 1, 3, 4, [](auto...) { return 0; });
    auto [height, second] = Results(source);
    const struct {
        const char* what;
        CImageContainer* source;
        CImageContainer* height;
        std::uint32_t channel;
    } cases[] = {{"one plane", &single, height, 0},
                 {"a 12-bit height image", &source, &twelve, 0},
                 {"a narrower height image", &source, &narrow, 0},
                 {"a channel beyond the source's", &source, height, 1},
                 {"no height image", &source, nullptr, 0}};
    // Each case goes through both methods with otherwise valid arguments, so the refusal comes
    // from the image or channel named in `what`.
    for (const auto& c : cases) {
        EXPECT_EQ(ComputePeakHeights(nullptr, c.height, second, c.source, kVoxel, 0, c.channel, {}),
                  -2)
            << c.what;
        EXPECT_EQ(ComputePhaseHeights(nullptr, c.height, second, c.source, kVoxel, 0, c.channel,
                                      1e-5, 0.1),
                  -2)
            << c.what;
    }
    EXPECT_EQ(ComputePeakHeights(nullptr, height, second, &source, {2.0, 1e-6, 1e-6}, 0, 0, {}),
              -2);
    // Comparisons with NaN are false, so a range check has to be phrased to reject it; this call
    // and the threshold below cover both methods.
    EXPECT_EQ(ComputePhaseHeights(nullptr, height, second, &source, kVoxel, 0, 0, NAN, 0.1), -2);
    PeakHeightOptions unknown;
    unknown.lower = NAN;
    EXPECT_EQ(ComputePeakHeights(nullptr, height, second, &source, kVoxel, 0, 0, unknown), -2);
    std::vector<std::string> texts = Texts();
    // Five cases with two calls each and the three single calls above make 13 reports, one per
    // refusal.
    ASSERT_EQ(texts.size(), 2 * std::size(cases) + 3);
    for (const std::string& t : texts)
        EXPECT_NE(t.find("Invalid parameter for depth coding."), std::string::npos) << t;

    // The images match the source's 3 lines, so the failure after 1 line comes from the loop and
    // the answer is 0 instead of -2.
    FailingAfterLines* job = FailingAfterLines::Make(1);
    EXPECT_EQ(ComputePeakHeights(job, height, second, &source, kVoxel, 0, 0, {}), 0);
    (void)job->Release();
    texts = Texts();
    // The earlier texts are still in the list, so a single new report raises the count to 14 and
    // stands last.
    ASSERT_EQ(texts.size(), 2 * std::size(cases) + 4);
    EXPECT_NE(texts.back().find("low on memory"), std::string::npos) << texts.back();
}

} // namespace
} // namespace ostra::testing
