// The data server in this process over a real mavik booted in mode 1 on the simulated
// instrument, whose board's pinhole light model makes the line scans.
#pragma once

#include <pinhole/library/tests/tolven_session_fixture.h>

#include <hardware-control/testing/simulated_instrument_setup.h>

namespace tolven::test_support {

// The model's optimum of PH1 and PH2 ("Simulated X0", "Simulated Y0" of the simulated database).
constexpr std::int32_t kOptimumX1 = 131, kOptimumY1 = 117;
constexpr std::int32_t kOptimumX2 = 119, kOptimumY2 = 134;

class TolvenSimulatedSessionTest : public TolvenSessionTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(mavik::test_support::ConfigureSimulatedInstrument(m_sandbox).empty());
        TolvenSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        // The fixture connects the offline instrument; the hardware boot replaces it.
        m_root->DisconnectHardware();
        ASSERT_TRUE(m_root->ConnectHardware(false));
        ASSERT_EQ(pinhole::CMavikDriver(m_mavik).Call<mavik::IMavik::lBootMode>(), 1);
    }

    // A track of two channels and the lasers on, as an adjustment finds them.
    void SetUpAdjustment() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
        ASSERT_NO_FATAL_FAILURE(SwitchLasersOn());
    }

    platform::CDispatchDriver<pinhole::PinholeFace> Pinhole(int channel = 1) {
        return Device<pinhole::PinholeFace, mavik::IHardware::pPinholes>("PH" +
                                                                         std::to_string(channel));
    }
    std::int32_t PinholeX(int channel = 1) {
        return Pinhole(channel).Call<mavik::IPinhole::lXPosition>();
    }
    std::int32_t PinholeY(int channel = 1) {
        return Pinhole(channel).Call<mavik::IPinhole::lYPosition>();
    }
};

} // namespace tolven::test_support
