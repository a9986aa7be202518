// The pinhole light model: the fraction of the spot inside the disc against SciPy's
// noncentral chi-squared distribution, and the sample value the model gives a line.
#include <hardware-control/dsp/pinhole_light_model.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mavik {
namespace {

using platform::testing::NpyArray;

TEST(PinholeLightModel, TheFractionInsideTheDiscIsThatOfSciPysNoncentralChiSquared) {
    // Offsets, disc radii and spot radii (µm) of centred, off-centre, far-off, defocused and
    // nearly closed cases.
    std::vector<double> a, r, w;
    for (const double offset : {0.0, 3.0, 20.0, 45.0, 120.0, 400.0})
        for (const double radius : {5.0, 42.9, 214.0, 500.0})
            for (const double spot : {2.0, 44.8, 100.0, 566.0}) {
                a.push_back(offset);
                r.push_back(radius);
                w.push_back(spot);
            }
    const auto result = platform::testing::RunPythonReference(
        std::filesystem::path(KYR_TEST_SOURCE_DIR) /
            "hardware-control/dsp/tests/reference/pinhole_disc.py",
        {{"a", NpyArray::Of<double>(a, {a.size()})},
         {"r", NpyArray::Of<double>(r, {r.size()})},
         {"w", NpyArray::Of<double>(w, {w.size()})}},
        {"t"});
    ASSERT_TRUE(result.ok) << result.error;
    const std::vector<double> expected = result.outputs.at("t").As<double>();
    ASSERT_EQ(expected.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("a " + std::to_string(a[i]) + " R " + std::to_string(r[i]) + " w " +
                     std::to_string(w[i]));
        EXPECT_NEAR(GaussianDiscFraction(a[i], r[i], w[i]), expected[i], 2e-6);
    }
}

TEST(PinholeLightModel, AFocusedCentredSpotPassesEightyFourPercentAtOneAiryUnit) {
    const double airy = 1.22 * 0.633 * 111.11111111111113;
    EXPECT_NEAR(GaussianDiscFraction(0.0, airy / 2.0, FocusedSpotRadius(airy)), 0.84, 1e-12);

    PinholeLightParameters p;
    p.brightness = 200.0;
    PinholeLightState state;
    state.airyDiameter = airy;
    state.diameter = airy;
    state.x = p.centreX;
    state.y = p.centreY;
    EXPECT_NEAR(PinholeTransmission(p, state), 0.84, 1e-12);
    EXPECT_EQ(PinholeLineSample(p, state), 168); // 200 x 0.84
    // Defocus by one Rayleigh length doubles the spot's area: less passes.
    state.focus = p.focus + p.rayleighLength;
    EXPECT_NEAR(PinholeTransmission(p, state), 1.0 - std::pow(0.16, 0.5), 1e-12);
    // Saturation, a laser that is off, a gain of no number.
    state.focus = p.focus;
    state.gain = 10.0;
    EXPECT_EQ(PinholeLineSample(p, state), 255);
    state.laserOn = false;
    EXPECT_EQ(PinholeLineSample(p, state), 0);
    state.laserOn = true;
    state.gain = std::nan("");
    EXPECT_EQ(PinholeLineSample(p, state), 0);
}

TEST(PinholeLightModel, MovingThePinholeOffTheSpotLosesLightInBothAxesAlike) {
    PinholeLightParameters p;
    PinholeLightState state;
    state.diameter = state.airyDiameter;
    state.x = p.centreX + 5;
    state.y = p.centreY;
    const double offX = PinholeTransmission(p, state);
    state.x = p.centreX;
    state.y = p.centreY - 5;
    EXPECT_DOUBLE_EQ(PinholeTransmission(p, state), offX);
    EXPECT_LT(offX, 0.84);
    EXPECT_GT(offX, 0.5);
}

} // namespace
} // namespace mavik
