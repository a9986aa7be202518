// The fit object against SciPy's bounded least squares on the same curves, bounds and starts:
// one to three components with and without the triplet term, noise-free and with seeded noise;
// fixed parameters, bounds, data-driven starts, failures and the abort from another thread.
#include <platform/correlator/fcs_fit_engine.h>
#include <platform/correlator/fcs_fit_object.h>

#include <platform/testing/python_reference.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using testing::NpyArray;
using Values = std::array<double, kFcsParameterCount>;

// The bounds the data server hands over (times in ms).
constexpr Values kLower{0.001, 0.1, 0.0, 0.000001, 0.0, 0.001, 0.0, 0.001, 0.0, 0.001};
// Entry i goes with kLower[i] and parameter i: indices 0 to 3 are the global parameters, then a
// fraction and a time alternate for each component, the order in which FitWithUs hands them over.
constexpr Values kUpper{2000, 1000, 1.0, 0.1, 1.0, 10000, 1.0, 10000, 1.0, 10000};

// A noise of 0 also selects the check in the SciPy test: such fixtures are compared parameter by
// parameter, the others by their residual sum.
struct Fixture {
    std::string name;
    std::int32_t code;
    Values truth;
    std::array<bool, kFcsParameterCount> fixed{};
    double noise = 0.0;
};

// Evenly spaced in the logarithm over seven decades: i = 0 gives 1e-4, i = 199 gives 1e3, and each
// lag is about 1.084 times the one before.
std::vector<double> Lags() {
    std::vector<double> lags(200);
    for (std::size_t i = 0; i < lags.size(); ++i)
        lags[i] = 1e-4 * std::pow(10.0, 7.0 * static_cast<double>(i) / (lags.size() - 1));
    return lags;
}

// The truth must be a parameter set the model can evaluate at every lag, since the optional result
// is dereferenced unchecked. The same seed gives the same noise again.
std::vector<double> Curve(const Fixture& f, const std::vector<double>& lags, unsigned seed) {
    FcsFitModel model = *FcsFitModel::OfCode(f.code);
    model.values = f.truth;
    std::mt19937 random(seed);
    // std::normal_distribution needs a positive deviation, so a noise-free fixture gets 1.0 here;
    // nothing is drawn from it in that case.
    std::normal_distribution<double> noise(0.0, f.noise > 0 ? f.noise : 1.0);
    std::vector<double> y;
    for (const double tau : lags)
        y.push_back(*FcsModelValue(model, tau) + (f.noise > 0 ? noise(random) : 0.0));
    return y;
}

// The start: every free parameter a little off its truth.
Values Start(const Fixture& f) {
    // Even indices go up by 30 %, odd ones down by 25 %: N 2.5 starts at 3.25, S 6.0 at 4.5 and
    // tauD1 0.05 at 0.0375. A truth of 0 stays 0, and a fixed parameter keeps its truth.
    Values start = f.truth;
    for (std::size_t i = 0; i < kFcsParameterCount; ++i)
        if (!f.fixed[i])
            start[i] *= i % 2 == 0 ? 1.3 : 0.75;
    return start;
}

// The values and rss are filled in only when result is not negative; after a failure they stay 0
// and error holds the reason.
struct OurFit {
    HResult result;
    Values values{};
    double rss = 0.0;
    std::string error;
};

// The setup is checked with EXPECT because the fatal ASSERT forms of GoogleTest cannot be used in
// a function that returns a value. Callers must look at result before they use the values.
OurFit FitWithUs(const Fixture& f, const std::vector<double>& x, const std::vector<double>& y,
                 const Values& start) {
    // Declared before the fit object, so that the reference in fit is released before the engine
    // is destroyed.
    FcsFitEngine engine;
    ComPtr<FcsFitObject> fit;
    EXPECT_EQ(engine.GetFitObject(&fit), S_OK);
    EXPECT_EQ(fit->SetModel(f.code), S_OK);
    std::array<ComPtr<FcsFitParameter>, kFcsParameterCount> p;
    EXPECT_EQ(fit->GetGlobalParameters(&p[0], &p[1], &p[2], &p[3]), S_OK);
    // Component c owns slots 4 + 2c and 5 + 2c: component 0 has 4 and 5, component 2 has 8 and 9.
    // The results are read back below with the same indices.
    for (std::int32_t c = 0; c < 3; ++c)
        EXPECT_EQ(fit->GetComponentParameters(c, &p[4 + 2 * c], &p[5 + 2 * c]), S_OK);
    // All ten parameters are set, including those the model does not use. Mode 1 holds a
    // parameter, mode 0 leaves it free.
    for (std::size_t i = 0; i < kFcsParameterCount; ++i) {
        p[i]->SetLowerBound(kLower[i]);
        p[i]->SetUpperBound(kUpper[i]);
        p[i]->SetValue(start[i]);
        p[i]->SetMode(f.fixed[i] ? 1 : 0);
    }
    // SetData takes two value arrays of the same length, and the same curve serves as both. The
    // vectors belong to the caller and outlive the fit object.
    EXPECT_EQ(fit->SetData(x.data(), y.data(), y.data(), static_cast<std::int32_t>(x.size())),
              S_OK);
    OurFit ours;
    ours.result = fit->Fit();
    ours.error = fit->ErrorDescription();
    // An HResult is a failure when negative, so success codes other than S_OK also reach the
    // results.
    if (ours.result >= 0) {
        EXPECT_EQ(fit->GetGlobalResults(&ours.values[0], &ours.values[1], &ours.values[2],
                                        &ours.values[3]),
                  S_OK);
        for (std::int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(fit->GetComponentResults(c, &ours.values[4 + 2 * c], &ours.values[5 + 2 * c]),
                      S_OK);
        ours.rss = fit->ResidualSumOfSquares();
    }
    return ours;
}

// Indices not listed stay free. Each index must be below kFcsParameterCount, as the array access
// is not checked.
std::array<bool, kFcsParameterCount> Fixed(std::initializer_list<std::size_t> indices) {
    std::array<bool, kFcsParameterCount> fixed{};
    for (const std::size_t i : indices)
        fixed[i] = true;
    return fixed;
}

// A fraction per amplitude is fixed: N and the fractions cannot all be told apart.
std::vector<Fixture> Fixtures() {
    const Values one{2.5, 6.0, 0.0, 0.0, 1.0, 0.05, 0.0, 0.0, 0.0, 0.0};
    const Values oneTriplet{1.5, 5.0, 0.25, 0.003, 1.0, 0.08, 0.0, 0.0, 0.0, 0.0};
    const Values two{1.2, 5.0, 0.0, 0.0, 0.3, 0.02, 0.7, 0.8, 0.0, 0.0};
    const Values twoTriplet{1.2, 5.0, 0.2, 0.002, 0.3, 0.02, 0.7, 0.5, 0.0, 0.0};
    const Values three{0.8, 7.0, 0.0, 0.0, 0.2, 0.01, 0.3, 0.3, 0.5, 8.0};
    const Values threeTriplet{0.8, 7.0, 0.15, 0.001, 0.2, 0.02, 0.3, 0.4, 0.5, 10.0};
    const auto unused = [](std::initializer_list<std::size_t> more) { return Fixed(more); };
    // For one component the amplitude is F1 / N: N 2.5 with F1 1.0 gives 0.4, and so does N 1.25
    // with F1 0.5. Holding one fraction settles the scale.
    std::vector<Fixture> fixtures{
        {"one component", 1, one, unused({kFcsFraction1})},
        {"one component, triplet", 2, oneTriplet, unused({kFcsFraction1})},
        {"two components", 3, two, unused({kFcsFraction2})},
        {"two components, triplet", 4, twoTriplet, unused({kFcsFraction2})},
        {"three components", 5, three, unused({kFcsFraction3})},
        {"three components, triplet", 6, threeTriplet, unused({kFcsFraction3})},
    };
    // The count is taken before the loop because the loop appends to the same vector. Fixture i +
    // 6 becomes the noisy twin of fixture i; other tests rely on this order through front() and
    // index 5.
    const std::size_t clean = fixtures.size();
    for (std::size_t i = 0; i < clean; ++i) {
        Fixture noisy = fixtures[i];
        noisy.name += ", noisy";
        noisy.noise = 0.002;
        fixtures.push_back(noisy);
    }
    return fixtures;
}

TEST(FcsFitObject, FitsAsSciPysBoundedLeastSquaresDoes) {
    const std::vector<Fixture> fixtures = Fixtures();
    const std::vector<double> x = Lags();
    std::vector<double> xs, ys, codes, starts, lowers, uppers, frees;
    // The curves are kept so that both fits see the very same points, noise included.
    std::vector<std::vector<double>> curves;
    for (std::size_t k = 0; k < fixtures.size(); ++k) {
        const Fixture& f = fixtures[k];
        curves.push_back(Curve(f, x, 1000u + static_cast<unsigned>(k)));
        xs.insert(xs.end(), x.begin(), x.end());
        ys.insert(ys.end(), curves.back().begin(), curves.back().end());
        codes.push_back(f.code);
        const FcsFitModel model = *FcsFitModel::OfCode(f.code);
        const Values start = Start(f);
        for (std::size_t i = 0; i < kFcsParameterCount; ++i) {
            starts.push_back(start[i]);
            lowers.push_back(kLower[i]);
            uppers.push_back(kUpper[i]);
            // SciPy gets only the parameters that the model uses and the fixture leaves free; the
            // rest are marked 0.
            frees.push_back(model.Uses(i) && !f.fixed[i] ? 1.0 : 0.0);
        }
    }
    const std::size_t K = fixtures.size();
    const auto reference = testing::RunPythonReference(
        std::filesystem::path(KYR_TEST_SOURCE_DIR) /
            "platform/correlator/tests/reference/fcs_fit_least_squares.py",
        {{"x", NpyArray::Of<double>(xs, {K, x.size()})},
         {"y", NpyArray::Of<double>(ys, {K, x.size()})},
         {"code", NpyArray::Of<double>(codes, {K})},
         {"start", NpyArray::Of<double>(starts, {K, kFcsParameterCount})},
         {"lower", NpyArray::Of<double>(lowers, {K, kFcsParameterCount})},
         {"upper", NpyArray::Of<double>(uppers, {K, kFcsParameterCount})},
         {"free", NpyArray::Of<double>(frees, {K, kFcsParameterCount})}},
        {"p", "rss"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<double> theirs = reference.outputs.at("p").As<double>();
    const std::vector<double> theirRss = reference.outputs.at("rss").As<double>();
    // The output is one flat row of ten per fixture, so parameter 5 of fixture 2 is at 2 * 10 + 5
    // = 25.
    ASSERT_EQ(theirs.size(), K * kFcsParameterCount);

    for (std::size_t k = 0; k < K; ++k) {
        const Fixture& f = fixtures[k];
        SCOPED_TRACE(f.name);
        const Values start = Start(f);
        const OurFit ours = FitWithUs(f, x, curves[k], start);
        ASSERT_GE(ours.result, 0) << ours.error;
        const FcsFitModel model = *FcsFitModel::OfCode(f.code);
        for (std::size_t i = 0; i < kFcsParameterCount; ++i) {
            // An unused parameter may lie outside its bounds: the unused times are 0.0 while their
            // lower bound is 0.001.
            if (!model.Uses(i))
                continue;
            SCOPED_TRACE("parameter " + std::to_string(i));
            EXPECT_GE(ours.values[i], kLower[i]);
            EXPECT_LE(ours.values[i], kUpper[i]);
            if (f.fixed[i]) {
                EXPECT_EQ(ours.values[i], start[i]) << "a fixed parameter stays bit for bit";
            } else if (f.noise == 0.0) {
                const double scipy = theirs[k * kFcsParameterCount + i];
                EXPECT_NEAR(ours.values[i], f.truth[i], 1e-4 * std::fabs(f.truth[i]));
                EXPECT_NEAR(ours.values[i], scipy, 1e-4 * std::fabs(scipy));
            }
        }
        // Noise moves the best fit away from the truth, so only the residual sum counts, and
        // ending below SciPy's is fine. With 200 points and a deviation of 0.002 the sum is around
        // 0.0008, which leaves a margin of about 0.0000008.
        if (f.noise > 0.0) {
            EXPECT_LE(ours.rss, 1.001 * theirRss[k])
                << "ours " << ours.rss << ", SciPy's " << theirRss[k];
        }
    }
}

Fixture OneComponent() {
    return Fixtures().front();
}

TEST(FcsFitObject, StartsOfZeroOrOutsideTheBoundsComeFromTheData) {
    const Fixture f = OneComponent();
    const std::vector<double> x = Lags();
    const std::vector<double> y = Curve(f, x, 7);
    // The first two values lie below the lower bounds and 1e9 above the upper ones. NaN is listed
    // separately because it compares false with any bound, so a test for "below or above" does not
    // catch it.
    for (const double bad : {0.0, -5.0, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        Values start = Start(f);
        start[kFcsParticles] = bad;
        start[kFcsDiffusionTime1] = bad;
        const OurFit ours = FitWithUs(f, x, y, start);
        ASSERT_GE(ours.result, 0) << ours.error;
        EXPECT_NEAR(ours.values[kFcsParticles], f.truth[kFcsParticles], 1e-6);
        EXPECT_NEAR(ours.values[kFcsDiffusionTime1], f.truth[kFcsDiffusionTime1], 1e-7);
    }
    // A fixed value outside its bounds is clamped into them.
    Fixture held = f;
    // Start leaves a fixed parameter at its truth, so the value out of range has to be put in
    // afterwards. The 5000 becomes the upper bound of 1000, and the fit must still succeed with
    // the other parameters.
    held.fixed[kFcsStructure] = true;
    Values start = Start(held);
    start[kFcsStructure] = 5000.0;
    const OurFit clamped = FitWithUs(held, x, y, start);
    ASSERT_GE(clamped.result, 0) << clamped.error;
    EXPECT_EQ(clamped.values[kFcsStructure], kUpper[kFcsStructure]);
}

TEST(FcsFitObject, FailuresSayWhy) {
    const Fixture f = OneComponent();
    const std::vector<double> x = Lags();
    std::vector<double> y = Curve(f, x, 3);
    // Too few points that are numbers: only three of them remain.
    std::vector<double> holes = y;
    // One component with its fraction fixed has three free parameters: N, S and tauD1. Three
    // usable points for three parameters are already refused, and the NaN points do not count.
    for (std::size_t i = 3; i < holes.size(); ++i)
        holes[i] = std::numeric_limits<double>::quiet_NaN();
    const OurFit few = FitWithUs(f, x, holes, Start(f));
    EXPECT_LT(few.result, 0);
    EXPECT_EQ(few.error, "too few points for the free parameters");

    FcsFitEngine engine;
    ComPtr<FcsFitObject> fit;
    ASSERT_EQ(engine.GetFitObject(&fit), S_OK);
    EXPECT_LT(fit->SetModel(7), 0);
    EXPECT_EQ(fit->ErrorDescription(), "unknown model code 7");
    double a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(fit->GetGlobalResults(&a, &b, &c, &d), E_UNEXPECTED) << "nothing fitted yet";
    // Component 3 is out of range too, yet E_POINTER is expected: the null outputs take precedence
    // over the index. The same index with valid outputs gives E_INVALIDARG below.
    EXPECT_EQ(fit->GetComponentParameters(3, nullptr, nullptr), E_POINTER);
    ComPtr<FcsFitParameter> p1, p2;
    EXPECT_EQ(fit->GetComponentParameters(3, &p1, &p2), E_INVALIDARG);
    EXPECT_EQ(fit->SetData(nullptr, nullptr, nullptr, 5), E_INVALIDARG);
}

TEST(FcsFitObject, AnAbortFromAnotherThreadEndsTheFit) {
    const Fixture f = Fixtures()[5]; // three components with triplet
    // The many lags make each evaluation of the model costly, so that the fit is still busy when
    // the abort arrives.
    std::vector<double> x;
    for (int i = 0; i < 200000; ++i)
        x.push_back(1e-4 * std::pow(10.0, 7.0 * i / 199999.0));
    const std::vector<double> y = Curve(f, x, 11);
    FcsFitEngine engine;
    ComPtr<FcsFitObject> fit;
    ASSERT_EQ(engine.GetFitObject(&fit), S_OK);
    ASSERT_EQ(fit->SetModel(f.code), S_OK);
    ASSERT_EQ(fit->SetData(x.data(), y.data(), y.data(), static_cast<std::int32_t>(x.size())),
              S_OK);
    std::atomic<bool> started{false};
    // A plain variable is enough: the thread writes it before it ends, and it is read only after
    // join().
    HResult result = S_OK;
    std::thread fitter([&] {
        started = true;
        result = fit->Fit();
    });
    ASSERT_TRUE(testing::WaitUntil([&] { return started.load(); }));
    EXPECT_EQ(fit->Abort(), S_OK);
    fitter.join();
    EXPECT_EQ(result, E_ABORT);
    EXPECT_EQ(fit->ErrorDescription(), "the fit was aborted");
}

} // namespace
} // namespace platform
