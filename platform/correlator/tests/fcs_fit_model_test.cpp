// The diffusion model against its closed forms, its derivatives against central differences, and
// the checks that decide whether a parameter set can be drawn.
#include <platform/correlator/fcs_fit_model.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

FcsFitModel Model(std::int32_t code, std::vector<double> values) {
    FcsFitModel model = *FcsFitModel::OfCode(code);
    for (std::size_t i = 0; i < values.size(); ++i)
        model.values[i] = values[i];
    return model;
}

TEST(FcsFitModel, ClosedForms) {
    // S = 0 makes every diffusion term vanish.
    const FcsFitModel flat = Model(5, {1.0, 0.0, 0.0, 0.0, 0.3, 0.01, 0.3, 0.1, 0.4, 1.0});
    for (const double tau : {1e-6, 1e-3, 1.0, 1e3})
        EXPECT_EQ(FcsModelValue(flat, tau), 1.0) << tau;
    // One component scaled by F1: 1 + F1 / N at the shortest lags.
    const FcsFitModel half = Model(1, {2.0, 5.0, 0.0, 0.0, 0.5, 0.05});
    EXPECT_NEAR(*FcsModelValue(half, 1e-12), 1.25, 1e-10);
    // At tau = tauD with S large the term is 1/2 (lateral diffusion only).
    const FcsFitModel lateral = Model(1, {1.0, 1e6, 0.0, 0.0, 1.0, 0.2});
    EXPECT_NEAR(*FcsModelValue(lateral, 0.2), 1.5, 1e-9);
    // The triplet term at tau -> 0 multiplies by 1 / (1 - T).
    const FcsFitModel triplet = Model(2, {1.0, 5.0, 0.2, 0.001, 1.0, 0.05});
    EXPECT_NEAR(*FcsModelValue(triplet, 1e-12), 1.0 + 1.0 / 0.8, 1e-9);
    // One component ignores the times and fractions of the others, even when they are 0.
    EXPECT_TRUE(Model(1, {1.0, 5.0, 0.0, 0.0, 1.0, 0.05, 0.0, 0.0}).IsDrawable());
}

TEST(FcsFitModel, TheGradientMatchesCentralDifferences) {
    const std::vector<FcsFitModel> models{
        Model(1, {2.5, 6.0, 0.0, 0.0, 1.0, 0.05}),
        Model(4, {1.2, 5.0, 0.2, 0.002, 0.3, 0.02, 0.7, 0.5}),
        Model(6, {0.8, 7.0, 0.15, 0.001, 0.2, 0.01, 0.3, 0.2, 0.5, 5.0}),
    };
    for (const FcsFitModel& model : models) {
        for (const double tau : {1e-4, 3e-3, 0.04, 0.7, 20.0}) {
            std::array<double, kFcsParameterCount> gradient{};
            ASSERT_TRUE(FcsModelValueAndGradient(model, tau, gradient));
            for (std::size_t i = 0; i < kFcsParameterCount; ++i) {
                SCOPED_TRACE("code " + std::to_string(model.Code()) + " tau " +
                             std::to_string(tau) + " parameter " + std::to_string(i));
                if (!model.Uses(i)) {
                    EXPECT_EQ(gradient[i], 0.0);
                    continue;
                }
                const double h = 1e-6 * std::fabs(model.values[i]);
                FcsFitModel up = model, down = model;
                up.values[i] += h;
                down.values[i] -= h;
                const double numeric =
                    (*FcsModelValue(up, tau) - *FcsModelValue(down, tau)) / (2 * h);
                // The difference quotient's own rounding: G is near 1, h tiny.
                const double rounding = 1e-14 / h;
                EXPECT_NEAR(gradient[i], numeric, 1e-6 * std::fabs(numeric) + rounding);
            }
        }
    }
}

TEST(FcsFitModel, TheCurveOfAllLagsEqualsTheModelAtEachAndFailsWhole) {
    std::vector<double> lags;
    for (int i = 0; i < 50; ++i)
        lags.push_back(1e-4 * std::pow(10.0, i / 7.0));
    for (std::int32_t code = 1; code <= 6; ++code) {
        const FcsFitModel model =
            Model(code, {0.8, 7.0, 0.15, 0.001, 0.2, 0.02, 0.3, 0.4, 0.5, 10.0});
        std::vector<double> curve(lags.size());
        ASSERT_TRUE(FcsModelCurve(model, lags, curve)) << code;
        for (std::size_t i = 0; i < lags.size(); ++i)
            EXPECT_DOUBLE_EQ(curve[i], *FcsModelValue(model, lags[i])) << code << " " << i;
    }
    // A negative diffusion time takes 1 + tau / (S^2 tauD) below the limit at the longer lags.
    const FcsFitModel broken = Model(1, {1.0, 5.0, 0.0, 0.0, 1.0, -0.05});
    std::vector<double> curve(lags.size());
    EXPECT_FALSE(FcsModelCurve(broken, lags, curve));
    EXPECT_FALSE(FcsModelValue(broken, lags.back()));
    EXPECT_TRUE(FcsModelValue(broken, lags.front())) << "the shortest lag alone is fine";
}

TEST(FcsFitModel, WhatCannotBeDrawn) {
    const struct {
        const char* name;
        FcsFitModel model;
        bool drawable;
    } cases[] = {
        {"one component", Model(1, {1.0, 5.0, 0.0, 0.0, 1.0, 0.05}), true},
        {"tauD1 0", Model(1, {1.0, 5.0, 0.0, 0.0, 1.0, 0.0}), false},
        {"tauD2 0 with two components", Model(3, {1.0, 5.0, 0.0, 0.0, 0.5, 0.05, 0.5, 0.0}), false},
        {"N 0", Model(1, {0.0, 5.0, 0.0, 0.0, 1.0, 0.05}), false},
        {"T exactly 1", Model(2, {1.0, 5.0, 1.0, 0.001, 1.0, 0.05}), false},
        {"T above 1", Model(2, {1.0, 5.0, 1.5, 0.001, 1.0, 0.05}), false},
        {"tauT 0", Model(2, {1.0, 5.0, 0.2, 0.0, 1.0, 0.05}), false},
        {"T 1 without the triplet term", Model(1, {1.0, 5.0, 1.0, 0.0, 1.0, 0.05}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.model.IsDrawable(), c.drawable) << c.name;
    EXPECT_FALSE(FcsFitModel::OfCode(0));
    EXPECT_FALSE(FcsFitModel::OfCode(7));
    EXPECT_EQ(FcsFitModel::OfCode(6)->components, 3);
    EXPECT_TRUE(FcsFitModel::OfCode(6)->triplet);
    EXPECT_FALSE(FcsFitModel::OfCode(5)->triplet);
}

} // namespace
} // namespace platform
