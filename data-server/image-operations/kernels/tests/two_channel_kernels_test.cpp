// The ratio and arithmetic kernels: stored values at the formulas' edges, every formula and path
// against NumPy on every vector target, the preview's planes, a stop after the current line, a
// line that cannot be had, paged images, and refused operands.
#include <data-server/image-operations/kernels/arithmetic_kernels.h>
#include <data-server/image-operations/kernels/ratio_kernels.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/tests/kernel_test_images.h>
#include <data-server/image-operations/kernels/tests/two_channel_test_cases.h>

#include <data-server/display/render/tests/test_image.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace ostra {
namespace {

using testing::Coefficients;
using testing::k12;
using testing::k8;
using testing::kF;
using testing::TwoChannelKind;

using platform::testing::NpyArray;
using platform::testing::RunPythonReference;

// Runs the ratio and arithmetic kernels through RunTwoChannelKernel, which takes a formula, its
// coefficients c1 to c6, a job, a preview flag and three pairs of image and channel: destination,
// first source A, second source B. Results are read back as doubles and compared without
// tolerance, either with values worked out by hand or with those of this NumPy script, which
// computes the expected samples in one run. Destinations start with a fill that differs from the
// expected result, so unwritten samples show. The forced vector target outlives a kernel call, so
// the fixture resets it after each test.
constexpr const char* kFormulasScript = KYR_TEST_SOURCE_DIR
    "/data-server/image-operations/kernels/tests/reference/two_channel_formulas.py";

class TwoChannelKernels : public testing::KernelImagesTest {
protected:
    // The NumPy test leaves its last target forced, also when an assertion ends it early. Without
    // the reset, later tests would run on that target alone.
    void TearDown() override {
        ForceKernelTarget(0);
        KernelImagesTest::TearDown();
    }

    // Every sample of channel c as a double.
    static std::vector<double> Values(CImageContainer& image, std::uint32_t c) {
        // 8-bit, 12-bit (held in 16) and float samples all convert to double exactly, so comparing
        // the doubles compares what is stored.
        const std::int32_t type = image.GetDimensions().GetSampleType(c);
        if (type == k8) {
            const auto v = ChannelValues<std::uint8_t>(image, c);
            return {v.begin(), v.end()};
        }
        if (type == k12) {
            const auto v = ChannelValues<std::uint16_t>(image, c);
            return {v.begin(), v.end()};
        }
        // Any type other than k8 and k12 is read as float.
        const auto v = ChannelValues<float>(image, c);
        return {v.begin(), v.end()};
    }

    // One channel of `type` holding `value` everywhere.
    CImageContainer& Filled(std::int32_t type, double value, std::uint32_t stacks = 1,
                            std::uint32_t planes = 1, std::uint32_t lines = 2,
                            std::uint32_t samples = 37,
                            std::int32_t kind = AllocationKind::kCommitted) {
        // The default line of 37 samples is not a multiple of any vector width above 1, so a
        // kernel that works in vectors also has a rest to handle at the line's end.
        return Image(
            {type}, stacks, planes, lines, samples, [=](auto...) { return value; }, kind);
    }
};

TEST_F(TwoChannelKernels, StoredValuesAtTheFormulasEdges) {
    using K = TwoChannelKind;
    // One formula on constant images: A of type aType, B of type bType, written into type `into`,
    // where every sample must come out as `stored`.
    struct Case {
        const char* what;
        K kind;
        Coefficients c;
        std::int32_t into;
        std::int32_t aType;
        double a;
        std::int32_t bType;
        double b;
        double stored;
    };
    // With A = 200 and B = 100 this gives 128 + 85.3 = 213.3, stored as 213. For 0 / 0 the result
    // is 0, not the offset of 128.
    const Coefficients ratio3{1, 0, 1, 0, 256, 128};
    // c3 divides the sum: (255 + 254) / 2 = 254.5, stored as 254.
    const Coefficients add{1, 1, 2, 0, 0, 0};
    // The offset of 128 is added before clipping: 10 - 200 + 128 = -62 becomes 0, and 200 - 10 +
    // 128 = 318 becomes 255 in 8 bits but stays 318 in 12.
    const Coefficients subtract{1, 1, 1, 128, 0, 0};
    // c2 = 1 is added to B, which keeps the divisor off 0: 64 x 4 / (0 + 1) = 256, clipped to 255.
    const Coefficients divide{0, 1, 64, 0, 0, 0};
    // With A = B = 0 only c4 is left, which shows the store rule alone: integers lose their
    // fraction and are clipped to 0..255 or 0..4095, floats are kept unclipped.
    const auto offset = [](double c4) { return Coefficients{1, 1, 1, c4, 0, 0}; };
    // A power of two only shifts the exponent, so its product with the bound and the quotient of
    // the two carry no rounding. The quotient then lies exactly on the bound, not just beside it.
    const double kTiny = std::ldexp(1.0, -33);
    const double kOnBound = kTiny * kQuotientBound;
    // A divisor of 0 is handled per formula. Ratio 1 and add with c3 = 0 go to the top of the
    // range for a positive numerator; at 0, ratio 1 stores c4 and add stores 0. Multiply keeps c3
    // at least 0.00001 away from 0 with its sign, so 6 / -0.000001 becomes 6 / -0.00001 = -600000.
    // Divide takes 1e-10 for a zero divisor: 2 / 1e-10 is beyond the bound and stores 255, while 0
    // / 1e-10 leaves c4 = 9.7, stored as 9.
    const Case cases[] = {
        {"ratio 3 defaults: 128 + 256 x 100 / 300", K::kRatio3, ratio3, k8, k8, 200, k8, 100, 213},
        {"ratio 3 of 0 / 0", K::kRatio3, ratio3, k8, k8, 0, k8, 0, 0},
        {"ratio 3 of 0 / 0 into float", K::kRatio3, ratio3, kF, kF, 0, kF, 0, 0},
        {"ratio 2, B + c2 = 0", K::kRatio2, {1, 0, 1, 128, 0, 0}, k8, k8, 5, k8, 0, 255},
        {"ratio 2, B + c2 = 0, 12-bit", K::kRatio2, {1, 0, 1, 128, 0, 0}, k12, k8, 5, k8, 0, 4095},
        {"ratio 2 beyond the bound skips c3",
         K::kRatio2,
         {1, 0, -1, 128, 0, 0},
         k8,
         k8,
         5,
         k8,
         0,
         255},
        // d = -+2^-33 and n = d x 1e10, both exact: on the bound, which takes the formula,
        // 0.5 + 1e-8 x 1e10.
        {"ratio 2 on the bound, d below 0",
         K::kRatio2,
         {-kOnBound, -kTiny, 1e-8, 0.5, 0, 0},
         kF,
         kF,
         0,
         kF,
         0,
         100.5},
        {"ratio 2 on the bound, d above 0",
         K::kRatio2,
         {kOnBound, kTiny, 1e-8, 0.5, 0, 0},
         kF,
         kF,
         0,
         kF,
         0,
         100.5},
        {"ratio 1, c3 = 0, A > B", K::kRatio1, {1, 1, 0, 77.9, 0, 0}, k8, k8, 6, k8, 5, 255},
        {"ratio 1, c3 = 0, B > A", K::kRatio1, {1, 1, 0, 77.9, 0, 0}, k12, k8, 5, k8, 6, 0},
        {"ratio 1, c3 = 0, A = B", K::kRatio1, {1, 1, 0, 77.9, 0, 0}, k8, k8, 9, k8, 9, 77},
        {"255.5", K::kRatio1, offset(255.5), k8, k8, 0, k8, 0, 255},
        {"255.6", K::kRatio1, offset(255.6), k8, k8, 0, k8, 0, 255},
        {"0.49", K::kRatio1, offset(0.49), k8, k8, 0, k8, 0, 0},
        {"-3", K::kRatio1, offset(-3), k12, k8, 0, k8, 0, 0},
        {"4095.5", K::kRatio1, offset(4095.5), k12, k8, 0, k8, 0, 4095},
        {"float as it is", K::kRatio1, offset(255.6), kF, kF, 0, kF, 0, double(255.6f)},
        {"8-bit 200 over 12-bit 200, raw",
         K::kRatio2,
         {0, 0, 1, 0, 0, 0},
         k8,
         k8,
         200,
         k12,
         200,
         1},
        {"ratio 3 beyond the bound about c6",
         K::kRatio3,
         {0, 1, 0, 0, 0, 50},
         k8,
         k8,
         0,
         k8,
         0,
         50},
        {"add defaults: 254.5", K::kAdd, add, k8, k8, 255, k8, 254, 254},
        {"subtract defaults: -62", K::kSubtract, subtract, k8, k8, 10, k8, 200, 0},
        {"subtract defaults: 318", K::kSubtract, subtract, k8, k8, 200, k8, 10, 255},
        {"subtract defaults: 318, 12-bit", K::kSubtract, subtract, k12, k8, 200, k8, 10, 318},
        {"add, c3 = 0, A only", K::kAdd, {1, 1, 0, 0, 0, 0}, k8, k8, 1, k8, 0, 255},
        {"add, c3 = 0, B only", K::kAdd, {1, 1, 0, 0, 0, 0}, k12, k12, 0, k12, 3, 4095},
        {"add, c3 = 0, neither", K::kAdd, {1, 1, 0, 0, 0, 0}, k8, k8, 0, k8, 0, 0},
        {"multiply, c3 = 0", K::kMultiply, {0, 0, 0, 0, 0, 0}, kF, kF, 2, kF, 3, 600000},
        {"multiply, c3 = 0.00001",
         K::kMultiply,
         {0, 0, 0.00001, 0, 0, 0},
         kF,
         kF,
         2,
         kF,
         3,
         600000},
        {"multiply, c3 = -1e-6", K::kMultiply, {0, 0, -1e-6, 0, 0, 0}, kF, kF, 2, kF, 3, -600000},
        {"divide defaults: 64 x 4", K::kDivide, divide, k8, k8, 4, k8, 0, 255},
        {"divide defaults: 0 / 1", K::kDivide, divide, k8, k8, 0, k8, 0, 0},
        {"divide by 1e-10, beyond the bound",
         K::kDivide,
         {0, 0, 64, 9.7, 0, 0},
         k8,
         k8,
         2,
         k8,
         0,
         255},
        {"divide 0 by 1e-10", K::kDivide, {0, 0, 64, 9.7, 0, 0}, k8, k8, 0, k8, 0, 9},
        {"12-bit from 8-bit sources", K::kAdd, {1, 1, 0.1, 0, 0, 0}, k12, k8, 255, k8, 255, 4095},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects 7, so a sample the kernel skips fails the comparison.
        auto& destination = Filled(c.into, 7);
        auto& first = Filled(c.aType, c.a);
        auto& second = Filled(c.bType, c.b);
        const ImageOperand d = OperandOf(destination);
        const ImageOperand a = OperandOf(first);
        const ImageOperand b = OperandOf(second);
        testing::KernelProgressHold progress;
        ASSERT_EQ(RunTwoChannelKernel(c.kind, c.c, *progress.job, false, {d, 0, a, 0, b, 0}),
                  KernelResult::kDone);
        // Covers both lines in full, so vector part and line end must agree.
        EXPECT_EQ(Values(destination, 0), std::vector<double>(2 * 37, c.stored));
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(TwoChannelKernels, EveryFormulaAndPathMatchesNumPyOnEveryTarget) {
    constexpr std::uint32_t kLines = 64;
    // 67 is prime, so lines end in a partial vector at any width above 1.
    constexpr std::uint32_t kSamples = 67;
    constexpr std::size_t kPlane = std::size_t(kLines) * kSamples;
    // Fixed seeds, here and for the samples below, repeat the same data in each run, so a reported
    // path, set and sample can be found again.
    const std::vector<testing::CoefficientSet> sets = testing::CoefficientSets(2024);
    std::vector<double> a;
    std::vector<double> b;
    std::vector<std::int32_t> destinationTypes;
    std::vector<std::int32_t> formulas;
    std::vector<double> coefficients;
    for (const testing::CoefficientSet& set : sets) {
        formulas.push_back(static_cast<std::int32_t>(set.kind));
        // Six numbers per set, laid end to end; the script gets them as rows of 6.
        coefficients.insert(coefficients.end(), set.c.begin(), set.c.end());
    }
    std::mt19937 random(67);
    // One plane of A and one of B per path, a path being a combination of destination, first and
    // second sample types. The planes draw from one generator in turn, so a change in the order
    // changes the data of later paths.
    for (std::int32_t p = 0; p < kTwoChannelPathCount; ++p) {
        const TwoChannelPathTypes types = TypesOfTwoChannelPath(static_cast<TwoChannelPath>(p));
        destinationTypes.push_back(types.destination);
        std::vector<double> pa = testing::RandomSamples(types.first, kPlane, random);
        const std::vector<double> pb = testing::RandomSamples(types.second, kPlane, random);
        // Where B is 0, A is 0 and 2 as well.
        pa[3] = 0;
        // Samples 3 and 10 give 0 over 0 and 2 over 0 only as long as B is 0 at these places.
        pa[10] = 2;
        a.insert(a.end(), pa.begin(), pa.end());
        b.insert(b.end(), pb.begin(), pb.end());
    }
    const std::size_t paths = kTwoChannelPathCount;
    // A single Python run serves all paths and sets, and its result holds for every target. It
    // comes back as one flat array ordered by path, then set, then sample.
    const auto reference =
        RunPythonReference(kFormulasScript,
                           {{"a", NpyArray::Of<double>(a, {paths, kPlane})},
                            {"b", NpyArray::Of<double>(b, {paths, kPlane})},
                            {"destination", NpyArray::Of<std::int32_t>(destinationTypes, {paths})},
                            {"formula", NpyArray::Of<std::int32_t>(formulas, {sets.size()})},
                            {"coefficients", NpyArray::Of<double>(coefficients, {sets.size(), 6})}},
                           {"stored"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<double> stored = reference.outputs.at("stored").As<double>();
    // The loop below reaches into this array by plain pointer, so a wrong size has to end the test
    // here.
    ASSERT_EQ(stored.size(), paths * sets.size() * kPlane);

    const std::vector<std::int64_t> targets = RunnableTwoChannelTargets();
    // With no target the loops below would compare nothing and still pass.
    ASSERT_FALSE(targets.empty());
    for (std::size_t p = 0; p < paths; ++p) {
        const TwoChannelPathTypes types = TypesOfTwoChannelPath(static_cast<TwoChannelPath>(p));
        const auto at = [&](const std::vector<double>& values) {
            return [&values, p](auto, auto, auto, auto y, auto x) {
                return values[p * kPlane + y * kSamples + x];
            };
        };
        auto& first = Image({types.first}, 1, 1, kLines, kSamples, at(a));
        auto& second = Image({types.second}, 1, 1, kLines, kSamples, at(b));
        // One destination serves all targets and sets of the path, so before a run it holds the
        // result of the run before.
        auto& destination = Filled(types.destination, 0, 1, 1, kLines, kSamples);
        const ImageOperand d = OperandOf(destination);
        const ImageOperand fa = OperandOf(first);
        const ImageOperand fb = OperandOf(second);
        for (const std::int64_t target : targets) {
            // Stays in force until the next call, so it covers all sets of the inner loop.
            ForceKernelTarget(target);
            for (std::size_t k = 0; k < sets.size(); ++k) {
                testing::KernelProgressHold progress;
                ASSERT_EQ(RunTwoChannelKernel(sets[k].kind, sets[k].c, *progress.job, false,
                                              {d, 0, fa, 0, fb, 0}),
                          KernelResult::kDone);
                const std::vector<double> got = Values(destination, 0);
                // Planes follow each other set by set within a path: with 10 sets, path 1 and set
                // 2 would start at plane 12.
                const double* expected = stored.data() + (p * sets.size() + k) * kPlane;
                // Exact equality, so a vector path may not round differently from NumPy. The first
                // difference ends the test instead of printing thousands.
                for (std::size_t i = 0; i < kPlane; ++i)
                    ASSERT_EQ(got[i], expected[i])
                        << KernelTargetName(target) << " path " << p << " set " << k << " (formula "
                        << formulas[k] << ") sample " << i << ": A " << a[p * kPlane + i] << ", B "
                        << b[p * kPlane + i];
            }
        }
    }
}

TEST_F(TwoChannelKernels, AnIntegerPreviewTakesOnePlaneWithinTheSources) {
    // Sources of 2 stacks and 3 planes whose samples name their place; a destination of one plane.
    const auto place = [](auto, auto t, auto z, auto y, auto x) {
        return 100 * t + 10 * z + y + x;
    };
    // The largest value is 100 + 20 + 1 + 4 = 125, so neither A nor A + 1 is clipped in 8 bits.
    auto& first = Image({k8}, 2, 3, 2, 5, place);
    auto& second = Image({k12}, 2, 3, 2, 5, [](auto...) { return 1; });
    // `wanted` is the place asked for, `stack` and `plane` the one the preview must show.
    struct Case {
        PreviewPlace wanted;
        std::uint32_t stack;
        std::uint32_t plane;
    };
    // Stack and plane are brought into range each on its own: plane 7 becomes 2, the last; stack 9
    // becomes 1; values below 0 become 0.
    const Case cases[] = {{{1, 1}, 1, 1}, {{0, 7}, 0, 2}, {{9, 2}, 1, 2}, {{-1, -4}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wanted.stack << ", " << c.wanted.plane);
        // In an integer preview the destination may have fewer stacks and planes than the sources.
        auto& preview = Filled(k8, 0, 1, 1, 2, 5);
        const ImageOperand d = OperandOf(preview);
        const ImageOperand a = OperandOf(first);
        const ImageOperand b = OperandOf(second);
        testing::KernelProgressHold progress;
        // Add with c3 = 1: A + B.
        ASSERT_EQ(RunTwoChannelKernel(TwoChannelKind::kAdd, {1, 1, 1, 0, 0, 0}, *progress.job, true,
                                      {d, 0, a, 0, b, 0}, c.wanted),
                  KernelResult::kDone);
        // In the order of Values, line by line. For {9, 2} the first sample is 100 + 20 + 1 = 121.
        std::vector<double> expected;
        for (std::uint32_t y = 0; y < 2; ++y)
            for (std::uint32_t x = 0; x < 5; ++x)
                expected.push_back(100 * c.stack + 10 * c.plane + y + x + 1);
        EXPECT_EQ(Values(preview, 0), expected);
    }
}

TEST_F(TwoChannelKernels, AFloatPreviewFillsEveryStackAndPlane) {
    const auto place = [](auto, auto t, auto z, auto y, auto x) {
        return 100 * t + 10 * z + y + x;
    };
    auto& first = Image({kF}, 2, 3, 2, 5, place);
    auto& second = Image({kF}, 2, 3, 2, 5, [](auto...) { return 0.5; });
    // Unlike the integer preview, this one has the sources' 2 stacks and 3 planes. The fill of -1
    // is below the smallest result, 0 - 0.5.
    auto& preview = Filled(kF, -1, 2, 3, 2, 5);
    const ImageOperand d = OperandOf(preview);
    const ImageOperand a = OperandOf(first);
    const ImageOperand b = OperandOf(second);
    testing::KernelProgressHold progress;
    // The place {0, 0} does not narrow a float preview: all six planes are expected, not just the
    // first.
    ASSERT_EQ(RunTwoChannelKernel(TwoChannelKind::kSubtract, {1, 1, 1, 0, 0, 0}, *progress.job,
                                  true, {d, 0, a, 0, b, 0}, {0, 0}),
              KernelResult::kDone);
    std::vector<double> expected;
    for (std::uint32_t t = 0; t < 2; ++t)
        for (std::uint32_t z = 0; z < 3; ++z)
            for (std::uint32_t y = 0; y < 2; ++y)
                for (std::uint32_t x = 0; x < 5; ++x)
                    expected.push_back(100 * t + 10 * z + y + x - 0.5);
    EXPECT_EQ(Values(preview, 0), expected);
}

TEST_F(TwoChannelKernels, AStopEndsAfterTheCurrentLineAndKeepsIt) {
    // One formula of the ratio kernel and one of the arithmetic kernel, as both must stop in the
    // same way.
    for (const TwoChannelKind kind : {TwoChannelKind::kRatio3, TwoChannelKind::kDivide}) {
        auto& first = Filled(k8, 200, 1, 2, 4, 9);
        auto& second = Filled(k8, 100, 1, 2, 4, 9);
        auto& destination = Filled(k8, 7, 1, 2, 4, 9);
        const ImageOperand d = OperandOf(destination);
        const ImageOperand a = OperandOf(first);
        const ImageOperand b = OperandOf(second);
        // A stop asked for before the kernel starts: the first line is written, nothing after it,
        // and the progress does not count it.
        testing::KernelProgressHold progress;
        ASSERT_TRUE(progress.job->Create());
        ASSERT_TRUE(progress.job->RequestStop());
        // With a step of 1 a counted line would show in the progress, which the check for 0.0 at
        // the end relies on.
        progress.job->SetStep(1.0);
        EXPECT_EQ(RunTwoChannelKernel(kind, testing::DefaultCoefficients(kind), *progress.job,
                                      false, {d, 0, a, 0, b, 0}),
                  KernelResult::kStopped);
        const std::vector<double> written = Values(destination, 0);
        // Ratio 3 gives 213 as in the edge cases; divide gives 64 x 200 / 101 = 126.7, stored as
        // 126.
        const double firstLine = kind == TwoChannelKind::kRatio3 ? 213 : 126; // 64 x 200 / 101
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_EQ(written[i], i < 9 ? firstLine : 7) << i;
        EXPECT_EQ(progress.job->GetProgress(), 0.0);
    }
}

TEST_F(TwoChannelKernels, ALineThatCannotBeHadEndsTheKernelAndKeepsTheLinesBefore) {
    // A paged destination of 32 lines of 4096 samples: two windows, the second refused.
    using RenderImage = ostra::testing::TestImage;
    const ImageDimensions shape = ostra::testing::Dimensions({k8}, 1, 1, 32, 4096);
    struct Case {
        TwoChannelKind kind;
        const char* report; // null: none
    };
    const Case cases[] = {
        {TwoChannelKind::kAdd, "Invalid parameter for arithmetical calculation."},
        {TwoChannelKind::kRatio1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RenderImage destination(shape, true);
        // TestImage takes places as channel, sample, line, plane, stack, so 16 is the line. Only
        // the destination is paged; the sources lie in memory and cannot be the cause of the
        // failure.
        destination.RefuseWindowAt(destination.Offset(0, 0, 16, 0, 0));
        RenderImage first(shape, false);
        RenderImage second(shape, false);
        first.Fill([](auto...) { return 5; });
        second.Fill([](auto...) { return 3; });
        const ImageOperand d{shape, destination.Table(), nullptr};
        const ImageOperand a{shape, first.Table(), nullptr};
        const ImageOperand b{shape, second.Table(), nullptr};
        // Texts() keeps growing over the cases, so reports are counted from here.
        const std::size_t shown = Texts().size();
        testing::KernelProgressHold progress;
        // A - B + 100 = 102.
        EXPECT_EQ(RunTwoChannelKernel(c.kind, {1, 1, 1, 100, 0, 0}, *progress.job, false,
                                      {d, 0, a, 0, b, 0}),
                  KernelResult::kInvalid);
        // Both formulas share the coefficients: add gives 5 + 3 + 100 = 108, ratio 1 gives 5 - 3 +
        // 100 = 102.
        const std::uint32_t expected = c.kind == TwoChannelKind::kAdd ? 108 : 102;
        // The first and the last line before the refused window, at their last sample: finished
        // lines stay written although the kernel returns kInvalid.
        for (const std::uint32_t y : {0u, 15u})
            EXPECT_EQ(destination.Get(0, 4095, y, 0, 0), expected) << y;
        EXPECT_EQ(destination.Get(0, 0, 16, 0, 0), 0u);
        // The two kernels differ here: the arithmetic one reports the failure once, the ratio one
        // ends with the result code alone.
        if (c.report == nullptr) {
            EXPECT_EQ(Texts().size(), shown);
        } else {
            ASSERT_EQ(Texts().size(), shown + 1);
            EXPECT_EQ(Texts().back(), c.report);
        }
    }
}

TEST_F(TwoChannelKernels, PagedAndMemoryImagesGiveTheSameBytes) {
    // Taken modulo 256 so that the values fit the 8-bit channel as well as the 12-bit one.
    const auto value = [](auto c, auto t, auto z, auto y, auto x) {
        return (37 * c + 11 * t + 7 * z + 5 * y + 3 * x) % 256;
    };
    // Runs both kernels on images of one kind of memory and returns the bytes of both destination
    // channels.
    const auto run = [&](std::int32_t kind) {
        auto& sources = Image({k8, k12}, 2, 3, 5, 70, value, kind);
        auto& into = Image(
            {k12, k8}, 2, 3, 5, 70, [](auto...) { return 0; }, kind);
        const ImageOperand d = OperandOf(into);
        // One image serves as both sources. Ratio 3 puts channel 0 over 1 into the 12-bit channel,
        // divide puts channel 1 over 0 into the 8-bit one, so the sources' types change places
        // too.
        const ImageOperand s = OperandOf(sources);
        testing::KernelProgressHold progress;
        EXPECT_EQ(RunTwoChannelKernel(TwoChannelKind::kRatio3,
                                      testing::DefaultCoefficients(TwoChannelKind::kRatio3),
                                      *progress.job, false, {d, 0, s, 0, s, 1}),
                  KernelResult::kDone);
        EXPECT_EQ(RunTwoChannelKernel(TwoChannelKind::kDivide,
                                      testing::DefaultCoefficients(TwoChannelKind::kDivide),
                                      *progress.job, false, {d, 1, s, 1, s, 0}),
                  KernelResult::kDone);
        std::vector<std::byte> all = ChannelBytes(into, 0);
        const std::vector<std::byte> second = ChannelBytes(into, 1);
        all.insert(all.end(), second.begin(), second.end());
        return all;
    };
    // Only the equality of the two is checked here; the values themselves are covered by the tests
    // above.
    EXPECT_EQ(run(AllocationKind::kPaged), run(AllocationKind::kCommitted));
}

TEST_F(TwoChannelKernels, RefusedOperandsAreReportedAndNothingIsWritten) {
    struct Refused {
        const char* what;
        TwoChannelKind kind;
        // From 0 on, RatioKernel is called directly with this number, since a TwoChannelKind
        // cannot name a ratio that does not exist.
        std::int32_t ratioType; // for the ratio; -1 keeps the kind's
        std::vector<std::int32_t> secondTypes;
        std::uint32_t secondPlanes;
        std::int32_t secondChannel;
        bool preview;
        const char* report;
    };
    const char* ratio = "Invalid parameter for ratio calculation.";
    const char* arithmetic = "Invalid parameter for arithmetical calculation.";
    // The first source and the destination are 8-bit with 2 planes in all cases, so each row
    // departs in one point: planes, sample type, channel or ratio number. The second row shows
    // that a preview does not excuse a second source with other planes.
    const Refused cases[] = {
        {"second of other planes", TwoChannelKind::kRatio2, -1, {k8}, 3, 0, false, ratio},
        {"second of other planes, preview", TwoChannelKind::kAdd, -1, {k8}, 3, 0, true, arithmetic},
        {"float beside integers", TwoChannelKind::kMultiply, -1, {kF}, 2, 0, false, arithmetic},
        {"no such second channel", TwoChannelKind::kSubtract, -1, {k8}, 2, 1, false, arithmetic},
        {"negative channel", TwoChannelKind::kRatio3, -1, {k8}, 2, -1, false, ratio},
        {"no fourth ratio type", TwoChannelKind::kRatio1, 3, {k8}, 2, 0, false, ratio},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        auto& first = Filled(k8, 9, 1, 2, 4, 6);
        auto& second = Image(c.secondTypes, 1, c.secondPlanes, 4, 6, [](auto...) { return 3; });
        auto& destination = Filled(k8, 1, 1, 2, 4, 6);
        const ImageOperand d = OperandOf(destination);
        const ImageOperand a = OperandOf(first);
        const ImageOperand b = OperandOf(second);
        const TwoChannelOperands operands{d, 0, a, 0, b, c.secondChannel};
        testing::KernelProgressHold progress;
        const std::size_t shown = Texts().size();
        const Coefficients k = testing::DefaultCoefficients(c.kind);
        // The ratio number goes in unchecked by the test; 3 is refused because the types count
        // from 0 to 2.
        const std::int32_t result =
            c.ratioType >= 0 ? RatioKernel({c.ratioType, k, {}}, *progress.job, c.preview, operands)
                             : RunTwoChannelKernel(c.kind, k, *progress.job, c.preview, operands);
        EXPECT_EQ(result, KernelResult::kInvalid);
        // All 48 samples keep their 1, so operands are checked before the first line is written.
        EXPECT_EQ(Values(destination, 0), std::vector<double>(2 * 4 * 6, 1));
        // Exactly one report per refusal, with the text of the kernel that was called.
        ASSERT_EQ(Texts().size(), shown + 1);
        EXPECT_EQ(Texts().back(), c.report);
    }
}

} // namespace
} // namespace ostra
