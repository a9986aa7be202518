// The model curve and the residuals of a stored correlation curve against closed forms: which
// points form the fitted range, which parameter sets draw, and that a curve equal to its model
// leaves no residual.
#include <data-server/correlation/presentation/fcs_model_curves.h>

#include <data-server/correlation/model/fcs_data_container.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Holds one container with one curve and its fit parameters. The vectors lags and model take the
// output of ComputeFitCurve and are reused between calls, so a test also notices when a failed
// call leaves old points in them.
class FcsModelCurves : public ::testing::Test {
protected:
    // Gives the tests a parameter set that draws, from which they change single values. It can run
    // again on a new container, which ParameterSetsThatDoNotDraw needs.
    void SetUp() override {
        ASSERT_TRUE(m_container->AddDataSet(1, 1, 1, 1, 1));
        ASSERT_TRUE(m_container->AllocateBuffers(0, 64, 8, 8, 8));
        // One component, N = 2, F1 = 0.5, no triplet: a successful fit.
        Fit([](CFcsDataContainer& c) {
            c.SetFitNumberComponents(0, 0, 1);
            c.SetUseTriplet(0, 0, 0);
            c.SetFitNumberParticles(0, 0, 2.0);
            c.SetFitStructureParam(0, 0, 5.0);
            c.SetFitFraction1(0, 0, 0.5);
            c.SetFitDiffusionTime1(0, 0, 5e-5);
            // The second component is left at zero. With one component this does not matter, but a
            // case that raises the number of components to 2 relies on these zeros to make the fit
            // undrawable.
            c.SetFitFraction2(0, 0, 0.0);
            c.SetFitDiffusionTime2(0, 0, 0.0);
            c.SetFitState(0, 0, 1);
            c.SetSkipStart(0, 0, 0);
            c.SetSkipEnd(0, 0, 0);
        });
    }
    void TearDown() override { m_container->Release(); }

    void Fit(const std::function<void(CFcsDataContainer&)>& set) { set(*m_container); }
    // Replaces the curve that the tests compute from and checks that every point was taken. A
    // failed ASSERT leaves just this helper, so the calling test would carry on.
    void Store(const std::vector<double>& lags, const std::vector<double>& values) {
        ASSERT_EQ(m_container->SetCorrelationArray(0, 0, 0, 0, 0, lags.data(), values.data(),
                                                   static_cast<std::int32_t>(lags.size())),
                  static_cast<std::int32_t>(lags.size()));
    }
    // Lag i: 1e-6 x i.
    static double L(int i) { return 1e-6 * i; }
    // Lags 1e-6 .. 1e-6 x n.
    static std::vector<double> Lags(int n) {
        std::vector<double> lags;
        for (int i = 1; i <= n; ++i)
            lags.push_back(L(i));
        return lags;
    }
    // The closed form for the parameters of SetUp: 25 is the structure parameter 5 squared, 0.5 is
    // F1 and the last divisor is N = 2. At tau = 5e-5, d = 2 x sqrt(1.04) = 2.040 and the result
    // is 1 + 0.245 / 2 = 1.123.
    static double Model(double tau) {
        const double d = (1.0 + tau / 5e-5) * std::sqrt(1.0 + tau / (25.0 * 5e-5));
        return 1.0 + 0.5 / d / 2.0;
    }

    // Given up through Release in TearDown, not through delete.
    CFcsDataContainer* m_container = new CFcsDataContainer;
    std::vector<double> lags, model;
};

TEST_F(FcsModelCurves, TheModelAtTheLagsOfTheFittedRange) {
    const std::vector<double> stored = Lags(20);
    // The stored values are a constant 1.1, so the model can match the closed form only by coming
    // from the parameters and the lags.
    Store(stored, std::vector<double>(stored.size(), 1.1));
    ASSERT_TRUE(ComputeFitCurve(*m_container, FcsFitRecordKind::Fit, 0, 0, lags, model));
    ASSERT_EQ(lags, stored);
    for (std::size_t i = 0; i < lags.size(); ++i)
        EXPECT_NEAR(model[i], Model(lags[i]), 1e-14) << i;

    // F1 = 0.5, N = 2 and no triplet: G -> 1.25 at the shortest lags.
    Store({1e-15, 2e-15}, {1.0, 1.0});
    // At a lag of 1e-15 the ratio to the diffusion time is 2e-11, so d is 1 to well within the
    // tolerance and G = 1 + 0.5 / 2 = 1.25.
    ASSERT_TRUE(ComputeFitCurve(*m_container, FcsFitRecordKind::Fit, 0, 0, lags, model));
    EXPECT_NEAR(model.front(), 1.25, 1e-9);

    // S = 0: every diffusion term vanishes.
    m_container->SetFitStructureParam(0, 0, 0.0);
    // A structure parameter of 0 does not make the call fail: it still returns true, with a flat
    // curve of exactly 1.0.
    ASSERT_TRUE(ComputeFitCurve(*m_container, FcsFitRecordKind::Fit, 0, 0, lags, model));
    for (const double g : model)
        EXPECT_EQ(g, 1.0);
}

TEST_F(FcsModelCurves, WhichPointsFormTheFittedRange) {
    struct Case {
        const char* name;
        std::vector<double> stored;
        std::int32_t skipStart, skipEnd;
        std::vector<double> range; // empty: no curve
    };
    // In the first case the two zero lags go first and SkipStart 1 then removes L(1), which leaves
    // L(2) and L(3). Had the zeros counted towards SkipStart, L(1) would remain. In the third case
    // 2 + 2 skips use up all 4 points, and no curve is left.
    const std::vector<Case> cases{
        {"leading zero lags go before SkipStart counts",
         {0.0, 0.0, L(1), L(2), L(3)},
         1,
         0,
         {L(2), L(3)}},
        {"SkipStart and SkipEnd", Lags(6), 2, 1, {L(3), L(4), L(5)}},
        {"skips equal to the points", Lags(4), 2, 2, {}},
        {"one point less", Lags(4), 2, 1, {L(3)}},
        {"every lag zero", {0.0, 0.0, 0.0}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one container, so a shorter curve here replaces a longer one, as when 4
        // points follow 6. Points of the former curve must not show up in the range.
        Store(c.stored, std::vector<double>(c.stored.size(), 1.2));
        m_container->SetSkipStart(0, 0, c.skipStart);
        m_container->SetSkipEnd(0, 0, c.skipEnd);
        const bool drawn = ComputeFitCurve(*m_container, FcsFitRecordKind::Fit, 0, 0, lags, model);
        EXPECT_EQ(drawn, !c.range.empty());
        // On entry lags still holds the range of the case before. A case without a curve therefore
        // expects the call to empty it as well as to return false.
        EXPECT_EQ(lags, c.range);
        EXPECT_EQ(model.size(), c.range.size());
    }
}

TEST_F(FcsModelCurves, ParameterSetsThatDoNotDraw) {
    struct Case {
        const char* name;
        std::function<void(CFcsDataContainer&)> change;
        bool drawn;
    };
    // The cases work in pairs. tauD2 = 0 prevents drawing with two components but not with one,
    // and a triplet fraction of 1 prevents it while the triplet term is used but not when it is
    // off.
    const std::vector<Case> cases{
        {"a fit that failed", [](CFcsDataContainer& c) { c.SetFitState(0, 0, 2); }, false},
        {"one component ignores tauD2 and F2 of 0", [](CFcsDataContainer&) {}, true},
        {"two components with tauD2 0",
         [](CFcsDataContainer& c) { c.SetFitNumberComponents(0, 0, 2); }, false},
        {"N 0", [](CFcsDataContainer& c) { c.SetFitNumberParticles(0, 0, 0.0); }, false},
        {"a triplet fraction of exactly 1",
         [](CFcsDataContainer& c) {
             c.SetUseTriplet(0, 0, 1);
             c.SetFitTripletFraction(0, 0, 1.0);
             c.SetFitTripletLifetime(0, 0, 1e-6);
         },
         false},
        {"T 1 with the triplet term off",
         [](CFcsDataContainer& c) { c.SetFitTripletFraction(0, 0, 1.0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A change would carry over to the next case, so each one gets a new container. The old
        // one must be released before the pointer is overwritten. The container of the last case
        // is left to the TearDown that the test framework calls.
        TearDown();
        m_container = new CFcsDataContainer;
        SetUp();
        Store(Lags(10), std::vector<double>(10, 1.1));
        c.change(*m_container);
        EXPECT_EQ(ComputeFitCurve(*m_container, FcsFitRecordKind::Fit, 0, 0, lags, model), c.drawn);
        EXPECT_EQ(lags.empty(), !c.drawn) << "all or nothing";
    }
}

// The curve is stored as the exact model, so any residual beyond rounding comes from a wrong
// parameter, lag or range.
TEST_F(FcsModelCurves, ResidualsAndTheRecordTheyAreDrawnFrom) {
    const std::vector<double> stored = Lags(12);
    std::vector<double> values;
    for (const double tau : stored)
        values.push_back(Model(tau));
    Store(stored, values);
    m_container->SetSkipStart(0, 0, 1);
    m_container->SetSkipEnd(0, 0, 2);
    std::vector<double> residuals;
    ASSERT_TRUE(ComputeFitResiduals(*m_container, FcsFitRecordKind::Fit, 0, 0, lags, residuals));
    // 12 points less 1 at the start and 2 at the end leave 9, and the first lag is the second
    // stored one, 2e-6.
    ASSERT_EQ(residuals.size(), 9u);
    EXPECT_EQ(lags.front(), stored[1]);
    for (const double r : residuals)
        EXPECT_NEAR(r, 0.0, 1e-14);

    // The fit parameters view edits the design record alone: the report's curve stays.
    m_container->SetDesignFitNumberParticles(0, 0, 4.0);
    // The test sets just N in the design record, so it expects the other parameters to be there
    // already. At the first lag the curve stands 0.240 above 1 and the model with N = 4 stands
    // 0.120 above it, a difference of about 0.12.
    ASSERT_TRUE(ComputeFitResiduals(*m_container, FcsFitRecordKind::Design, 0, 0, lags, residuals));
    EXPECT_GT(residuals.front(), 0.01) << "a model of half the amplitude lies below the curve";
    // Computing from the fit record again shows that the design record's N of 4 has not reached
    // it.
    ASSERT_TRUE(ComputeFitResiduals(*m_container, FcsFitRecordKind::Fit, 0, 0, lags, residuals));
    EXPECT_NEAR(residuals.front(), 0.0, 1e-14);
}

TEST(FcsValueRange, WidensByEveryValue) {
    double minimum = 1e50, maximum = 1e-50;
    // An empty list leaves both limits untouched, even these starting values, where the minimum is
    // above the maximum.
    UpdateValueRange(minimum, maximum, {});
    EXPECT_EQ(minimum, 1e50);
    EXPECT_EQ(maximum, 1e-50);
    const std::vector<double> values{1.2, -0.3, 4.0, 0.5};
    UpdateValueRange(minimum, maximum, values);
    EXPECT_EQ(minimum, -0.3);
    EXPECT_EQ(maximum, 4.0);
    // Wherever the extremes lie, in the first lanes or in the tail after the last four.
    for (std::size_t n = 1; n <= 9; ++n)
        for (std::size_t at = 0; at < n; ++at) {
            // The filler 0.25 lies inside the starting range of 0.0 to 0.5, so it moves neither
            // limit and just the two extremes count.
            std::vector<double> wave(n, 0.25);
            wave[at] = -7.0;
            // The maximum goes to the mirrored place. In the middle of an odd length, such as n =
            // 5 and at = 2, both places are the same: the -7.0 stays, there is no 9.0, and hi
            // keeps its 0.5.
            wave[n - 1 - at] = at == n - 1 - at ? -7.0 : 9.0;
            double lo = 0.0, hi = 0.5;
            UpdateValueRange(lo, hi, wave);
            EXPECT_EQ(lo, -7.0) << n << " values, at " << at;
            EXPECT_EQ(hi, at == n - 1 - at ? 0.5 : 9.0) << n << " values, at " << at;
        }
    // A value that is not a number widens nothing.
    double lo = 1.0, hi = 2.0;
    // Both numbers lie within 1.0 to 2.0, so the limits must not move. A limit that had become NaN
    // would fail the comparison, since NaN equals nothing. NaN stands at the start, in the middle
    // and at the end.
    const std::vector<double> odd{std::nan(""), 1.5, std::nan(""), 1.8, std::nan("")};
    UpdateValueRange(lo, hi, odd);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 2.0);
}

} // namespace
} // namespace ostra
