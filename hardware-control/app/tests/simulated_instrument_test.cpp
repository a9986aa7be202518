// The simulated instrument booted in this process: its light source follows each device the
// moment the device changes, with no event loop running, so a line made right after a move (a put
// that returned, a drive no longer busy) shows the move.
#include <hardware-control/app/simulated_instrument.h>
#include <hardware-control/app/simulated_light_parameters.h>

#include <hardware-control/testing/sandbox.h>
#include <hardware-control/testing/simulated_instrument_setup.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/correlation/fcs_root_services.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>
#include <hardware-control/interface/photo_detector_interface.h>
#include <hardware-control/interface/pinhole_interface.h>
#include <hardware-control/scan/scanning_families.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <thread>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

constexpr std::int64_t kDeadlineMs = 30000;
// One channel of 64 one-byte samples a line: channel 0 is PH1's light.
constexpr HardwareGrabGeometry kLineScan{64, 64, 64, 0.002};

ComPtr<IDispatch> DispatchOf(platform::Expected<Variant> value) {
    return value ? value->toDispatch().valueOr(ComPtr<IDispatch>()) : ComPtr<IDispatch>();
}

// Waits, without the event loop, until `done` holds or the deadline passes.
template <class Done>
bool WaitFor(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class SimulatedInstrumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path database =
            test_support::ConfigureSimulatedInstrument(m_sandbox);
        ASSERT_FALSE(database.empty());
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(RegisterLinkFamily(m_order, m_instrument.MakeLinkEnvironment()).ok());
        ASSERT_TRUE(RegisterDeviceFamilies(m_order).ok());
        ASSERT_TRUE(RegisterScanningFamilies(m_order).ok());
        ASSERT_TRUE(RegisterCorrelationController(m_order).ok());
        KyrOptions options;
        options.errorHandler.logFile = m_sandbox.root() / "Error.log";
        options.errorHandler.interactive = false;
        options.bootOrder = &m_order;
        options.programFolder = m_sandbox.home();
        m_root = ComPtr<CKyr>(new CKyr(true, options));
        ASSERT_TRUE(m_root->Boot(1, database.string()));
        ASSERT_EQ(m_root->GetBootedMode(), eBootedHardware);
        m_hardware = ComPtr<IDispatch>(m_root.get());
        m_parameters = ReadSimulatedLightParameters(*m_root->GetDatabase()).at("PH1");
    }
    void TearDown() override {
        m_instrument.Source()->OnHardwareGrab(nullptr);
        m_hardware.reset();
        m_root.reset();
    }

    template <const platform::MemberInfo& Collection>
    ComPtr<IDispatch> Item(const Variant& which) {
        return DispatchOf(platform::callByName(
            DispatchOf(platform::callMethod(m_hardware, Collection.id)), "pItem", which));
    }
    PinholeLightState Light() const { return m_instrument.Source()->GetState(0); }

    // The first line the board makes from now on, as its first sample.
    std::uint8_t NextLine() {
        SimulatedLightSource& source = *m_instrument.Source();
        std::deque<std::byte> pixels;
        std::int32_t unitSize = 0;
        source.Produce(pixels, unitSize); // what was due before
        pixels.clear();
        EXPECT_TRUE(WaitFor([&] {
            source.Produce(pixels, unitSize);
            return !pixels.empty();
        }));
        return pixels.empty() ? 0 : static_cast<std::uint8_t>(pixels.front());
    }

    test_support::Sandbox m_sandbox;
    CSimulatedInstrument m_instrument;
    CBootOrder m_order;
    ComPtr<CKyr> m_root;
    ComPtr<IDispatch> m_hardware;
    PinholeLightParameters m_parameters;
};

TEST_F(SimulatedInstrumentTest, TheLightFollowsEveryDeviceTheMomentItChanges) {
    const ComPtr<IDispatch> pinhole = Item<IHardware::pPinholes>(Variant("PH1"));
    const ComPtr<IDispatch> detector = Item<IHardware::pPhotoDetectors>(Variant("Pmt1"));
    const ComPtr<IDispatch> focus = Item<IHardware::pFocus>(Variant(std::int32_t{0}));
    const ComPtr<IDispatch> lines =
        DispatchOf(platform::callMethod(m_hardware, IHardware::pLaserLines.id));
    ASSERT_TRUE(pinhole && detector && focus && lines);

    // The boot's whole read: the servos' defaults, the detector's gain.
    EXPECT_EQ(Light().x, platform::call<IPinhole::lXPosition>(pinhole).valueOr(-1));
    EXPECT_EQ(Light().y, platform::call<IPinhole::lYPosition>(pinhole).valueOr(-1));
    EXPECT_DOUBLE_EQ(Light().diameter, platform::call<IPinhole::dDiameter>(pinhole).valueOr(-1));
    EXPECT_DOUBLE_EQ(Light().gain, platform::call<IPhotoDetector::dGain>(detector).valueOr(-1));

    // No line on, no light; the adjustment's line on, light.
    for (const std::int32_t nm : {633, 543, 514, 488})
        ASSERT_TRUE(platform::put<ILaserLines::bChannelOn>(lines, nm, std::int16_t{0}).ok());
    EXPECT_FALSE(Light().laserOn);
    m_instrument.Source()->OnHardwareGrab(&kLineScan);
    EXPECT_EQ(NextLine(), 0);
    ASSERT_TRUE(
        platform::put<ILaserLines::bChannelOn>(lines, std::int32_t{488}, std::int16_t{1}).ok());
    EXPECT_TRUE(Light().laserOn);
    const double at488 = Light().airyDiameter;
    ASSERT_TRUE(
        platform::put<ILaserLines::bChannelOn>(lines, std::int32_t{633}, std::int16_t{1}).ok());
    EXPECT_NEAR(Light().airyDiameter / at488, 633.0 / 488.0, 1e-9) << "one Airy unit at 633 nm";

    // Each put has returned (and a dummy pinhole is never busy): the light holds it already.
    ASSERT_TRUE(platform::put<IPhotoDetector::dGain>(detector, 0.25).ok());
    EXPECT_DOUBLE_EQ(Light().gain, platform::call<IPhotoDetector::dGain>(detector).valueOr(-1));
    EXPECT_GT(Light().gain, 0.0);
    ASSERT_TRUE(platform::put<IPinhole::dDiameter>(pinhole, 100.0).ok());
    EXPECT_NEAR(Light().diameter, 100.0, 4.0);
    ASSERT_TRUE(platform::put<IPinhole::lXPosition>(pinhole, std::int32_t{131}).ok());
    ASSERT_TRUE(platform::put<IPinhole::lYPosition>(pinhole, std::int32_t{117}).ok());
    EXPECT_EQ(Light().x, 131);
    EXPECT_EQ(Light().y, 117);
    const std::uint8_t centred = NextLine();
    EXPECT_EQ(centred, PinholeLineSample(m_parameters, Light()));

    // The next line shows a move the moment its put returned.
    ASSERT_TRUE(platform::put<IPinhole::lXPosition>(pinhole, std::int32_t{156}).ok());
    EXPECT_EQ(platform::call<IPinhole::bIsBusy>(pinhole).valueOr(-1), 0);
    EXPECT_EQ(Light().x, 156);
    const std::uint8_t off = NextLine();
    EXPECT_EQ(off, PinholeLineSample(m_parameters, Light()));
    EXPECT_LT(off, centred) << "the spot left the pinhole's centre";

    // The focus moves on its worker: once it is no longer busy, the light stands there.
    ASSERT_TRUE(platform::put<IFocus::dPosition>(focus, 7.5).ok());
    ASSERT_TRUE(WaitFor([&] { return platform::call<IFocus::bIsBusy>(focus).valueOr(1) == 0; }));
    EXPECT_DOUBLE_EQ(Light().focus, platform::call<IFocus::dPosition>(focus).valueOr(-1));
    EXPECT_NEAR(Light().focus, 7.5, 0.5);
    EXPECT_EQ(NextLine(), PinholeLineSample(m_parameters, Light()));
    // A new zero of the position the clients see moves no light.
    ASSERT_TRUE(platform::call<IFocus::Zero>(focus).ok());
    EXPECT_NEAR(platform::call<IFocus::dPosition>(focus).valueOr(-1), 0.0, 0.5);
    EXPECT_NEAR(Light().focus, 7.5, 0.5);
    ASSERT_TRUE(platform::put<IFocus::dPosition>(focus, 2.5).ok());
    ASSERT_TRUE(WaitFor([&] { return platform::call<IFocus::bIsBusy>(focus).valueOr(1) == 0; }));
    EXPECT_NEAR(Light().focus, 10.0, 0.5);
}

// The focus faults a test sets for the drive, each taking effect at once: a drive that stays busy
// still moves; a stuck one takes the move and stays, and the light with it.
TEST_F(SimulatedInstrumentTest, TheFocusDriveHangsOrSticksWhileATestSaysSo) {
    using test_support::SimulatedFocus;
    const ComPtr<IDispatch> focus = Item<IHardware::pFocus>(Variant(std::int32_t{0}));
    ASSERT_TRUE(focus);
    const auto idle = [&] { return platform::call<IFocus::bIsBusy>(focus).valueOr(1) == 0; };
    const auto position = [&] { return platform::call<IFocus::dPosition>(focus).valueOr(-1.0); };
    ASSERT_TRUE(idle());

    ASSERT_TRUE(test_support::SetSimulatedFocus(SimulatedFocus::Busy));
    EXPECT_FALSE(idle());
    ASSERT_TRUE(platform::put<IFocus::dPosition>(focus, 30.0).ok());
    EXPECT_TRUE(WaitFor([&] { return std::abs(position() - 30.0) < 0.5; }));
    EXPECT_FALSE(idle());

    ASSERT_TRUE(test_support::SetSimulatedFocus(SimulatedFocus::Stuck));
    ASSERT_TRUE(WaitFor(idle));
    ASSERT_TRUE(platform::put<IFocus::dPosition>(focus, 80.0).ok());
    ASSERT_TRUE(WaitFor(idle));
    EXPECT_NEAR(position(), 30.0, 0.5);
    EXPECT_NEAR(Light().focus, 30.0, 0.5);

    ASSERT_TRUE(test_support::SetSimulatedFocus(SimulatedFocus::Answers));
    ASSERT_TRUE(platform::put<IFocus::dPosition>(focus, 80.0).ok());
    ASSERT_TRUE(WaitFor(idle));
    EXPECT_NEAR(position(), 80.0, 0.5);
    EXPECT_NEAR(Light().focus, 80.0, 0.5);
}

} // namespace
} // namespace mavik
