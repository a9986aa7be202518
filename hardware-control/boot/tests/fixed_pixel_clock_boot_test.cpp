// A grab at a fixed pixel clock on the booted offline instrument holds every integrator and
// amplifier of the configuration still and gives the amplifiers back as they were.
#include <hardware-control/boot/tests/offline_scan_boot.h>
#include <hardware-control/dsp/dsp.h>
#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/core/kyr.h>
#include <hardware-control/devices/amplifier/amplifier_coll.h>
#include <hardware-control/devices/integrator/integrators_coll.h>

#include <gtest/gtest.h>

#include <string>

namespace mavik {
namespace {

using FixedPixelClockBootTest = test_support::OfflineScanBootTest;

TEST_F(FixedPixelClockBootTest, AFixedClockGrabHoldsEveryIntegratorAndAmplifierOfTheInstrument) {
    auto* dsp = dynamic_cast<CDsp*>(root->FindObject(CDspColl::kTable, "Dsp1"));
    ASSERT_NE(dsp, nullptr);
    // The model instrument has four of each.
    constexpr int kChannels = 4;
    auto amplifier = [&](int k) {
        return dynamic_cast<CAmplifierColl*>(
            root->FindObject(CAmplifierColl::kTable, "Amplifier" + std::to_string(k)));
    };
    auto integrator = [&](int k) {
        return dynamic_cast<CIntegratorsColl*>(
            root->FindObject(CIntegratorsColl::kTable, "Integrator" + std::to_string(k)));
    };
    auto correctionOf = [](int k) { return 0.5 + 0.125 * k; };
    for (int k = 1; k <= kChannels; ++k) {
        ASSERT_NE(amplifier(k), nullptr) << k;
        ASSERT_NE(integrator(k), nullptr) << k;
        (void)amplifier(k)->WriteGainCorrection(correctionOf(k));
        ASSERT_EQ(amplifier(k)->ReadGainCorrection(), correctionOf(k)) << k;
    }

    (void)dsp->SetFixedPixelClockScan(100000.0, 5);
    CGrabBuffers store;
    const bool held = dsp->BeginHardwareGrab(store);
    ASSERT_TRUE(held);
    for (int k = 1; k <= kChannels; ++k) {
        EXPECT_EQ(amplifier(k)->ReadGainCorrection(), 1.0) << k;
        std::int32_t mode = 0;
        ASSERT_TRUE(integrator(k)->ReadMode(mode));
        EXPECT_EQ(mode, 5) << k;
    }
    dsp->EndHardwareGrab(store, held);
    for (int k = 1; k <= kChannels; ++k)
        EXPECT_EQ(amplifier(k)->ReadGainCorrection(), correctionOf(k)) << k;
    EXPECT_FALSE(dsp->IsFixedPixelClock());
}

} // namespace
} // namespace mavik
