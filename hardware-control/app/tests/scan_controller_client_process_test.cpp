// The scan controller as a client in another process sees it: the time series' events reach
// the client's sink with their codes, and deleting a track's illumination channels or every
// track switches the laser lines off on the offline instrument.
#include "client_event_sink.h"
#include "event_probe.h"

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/laser_lines_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_record_carriage.h>
#include <hardware-control/interface/scan_setup_records.h>
#include <hardware-control/testing/dispatch_calls.h>
#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>
#include <platform/testing/wait_until.h>

#include <algorithm>
#include <utility>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

using platform::testing::kWaitDeadlineMs;
// Event codes of the client sink.
constexpr std::int32_t kTimeIntervalChanged = 12;
// The event's value is the trigger input counted from one, so processor kind 2 arrives as code 14
// with value 3.
constexpr std::int32_t kUserTrigger = 14;
// Processor event kinds: trigger inputs 1-4 are kinds 0-3.
constexpr std::int32_t kProcessorIntervalChanged = 10;
// The same number is written into the illumination record and passed to bChannelOn, so lineOn asks
// about the line that addTrackWithLine set up.
constexpr std::int32_t kNm = 488;

class ScanControllerClientTest : public test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        // createObject finds a server through its ProgID, so the registration has to come before
        // the document here and before the event probe in the first test.
        ASSERT_TRUE(registerServer(MAVIK_EVENT_PROBE));
        auto doc = platform::createObject(kMavikDocumentProgId);
        ASSERT_TRUE(doc.ok());
        m_document = *doc;
        m_sink = platform::makeCom<app_test::ClientSink>();
        // The sink is handed over before the boot, so m_sink may already hold device events when a
        // test body starts. That is why received searches for a match instead of looking at the
        // last call.
        ASSERT_EQ(platform::call<IMavik::bOleSetEventHandler>(m_document, ComPtr<IDispatch>(m_sink))
                      .valueOr(-1),
                  1);
        ASSERT_EQ(platform::call<IMavik::bBootAll>(m_document, 2).valueOr(-1), 1);
        m_hardware = platform::call<IMavik::pHardwareObjects>(m_document).valueOr(nullptr);
        m_controller = platform::call<IHardware::pScanController>(m_hardware).valueOr(nullptr);
        ASSERT_TRUE(m_controller);
    }
    void TearDown() override {
        // The references go before the base fixture tears down, because the server ends after its
        // last release. Left to the destructor, they would still be held during the base TearDown.
        m_controller.reset();
        m_hardware.reset();
        m_document.reset();
        ServerProcessFixture::TearDown();
    }

    template <const platform::MemberInfo& M, class... A>
    Variant call(A&&... args) {
        return test_support::CallMember<M>(m_controller, std::forward<A>(args)...);
    }
    // Runs the UI queue until a matching call is recorded or the deadline passes, which gives
    // false. Recorded calls are not cleared, so an event that came in earlier satisfies the wait
    // at once.
    bool received(std::int32_t code, std::int32_t value) {
        return platform::uiQueue().runUntil(
            [&] {
                return std::any_of(
                    m_sink->calls.begin(), m_sink->calls.end(), [&](const app_test::SinkCall& c) {
                        return c.code == code && c.value == value && c.name == "ScanController";
                    });
            },
            kWaitDeadlineMs);
    }
    // An acquired track with channel Ch1 and the 488 nm line at half power.
    void addTrackWithLine() {
        const std::int32_t track = call<IScanController::TrackAdd>().toI4().valueOr(-1);
        wire::ScanTrackRecord t;
        t.Acquire = 1;
        // TrackAdd answers a position counted from zero while the order counts from one: the first
        // track is 0 and gets order 1.
        t.MultiplexOrder = track + 1;
        call<IScanController::TrackSet>(track, wire::writeRecordVariant(t));
        wire::ScanDetectionChannelRecord detection;
        detection.Name = "Ch1";
        detection.Acquire = 1;
        call<IScanController::DetectionChannelAdd>(track);
        // Index 0 is right because the track was just added and has one detection channel; the
        // same holds for the illumination channel below.
        call<IScanController::DetectionChannelSet>(track, 0, wire::writeRecordVariant(detection));
        wire::ScanIlluminationChannelRecord light;
        light.Wavelength = kNm;
        light.Power = 50.0;
        light.Acquire = 1;
        call<IScanController::IlluminationChannelAdd>(track);
        call<IScanController::IlluminationChannelSet>(track, 0, wire::writeRecordVariant(light));
    }
    // Asks the laser lines of the hardware tree and not the scan controller, so the tests see the
    // effect on the instrument. A failed call reads as off but also records a failure, so
    // EXPECT_FALSE(lineOn()) cannot pass on a broken call.
    bool lineOn() {
        ComPtr<IDispatch> lines =
            platform::call<IHardware::pLaserLines>(m_hardware).valueOr(nullptr);
        EXPECT_TRUE(lines);
        auto on = platform::callByName(lines, ILaserLines::bChannelOn.name, Variant(kNm));
        EXPECT_TRUE(on.ok());
        return on && on->toI4().valueOr(0) != 0;
    }

    ComPtr<IDispatch> m_document;
    ComPtr<IDispatch> m_hardware;
    ComPtr<IDispatch> m_controller;
    platform::ComPtr<app_test::ClientSink> m_sink;
};

TEST_F(ScanControllerClientTest, TheIntervalChangeAndAUserTriggerReachTheClientWithTheirCodes) {
    call<IScanController::TimerAdd>();
    call<IScanController::TimerSet>(
        0, wire::writeRecordVariant(wire::ScanTimerRecord{2, 0, 3.0, -1.0, 0}));
    // Inputs count from zero here: 2 asks for trigger input 3, matching the processor kind fired
    // below.
    call<IScanController::EnableTriggerInEvent>(2, std::int16_t{1});
    auto probe = platform::createObject(app_test::kEventProbeProgId);
    ASSERT_TRUE(probe.ok());

    // The processor changed the interval on input 2, the timer at position 1.
    ASSERT_EQ(platform::call<app_test::IEventProbe::bProcessorEvent>(
                  *probe, kProcessorIntervalChanged, std::int32_t{1}, 3.0)
                  .valueOr(0),
              1);
    EXPECT_TRUE(received(kTimeIntervalChanged, 1));
    // Trigger input 3, whose event the client asked for.
    ASSERT_EQ(platform::call<app_test::IEventProbe::bProcessorEvent>(*probe, std::int32_t{2},
                                                                     std::int32_t{0}, 0.0)
                  .valueOr(0),
              1);
    EXPECT_TRUE(received(kUserTrigger, 3));
}

TEST_F(ScanControllerClientTest, DeletingTheIlluminationChannelsOrEveryTrackSwitchesTheLineOff) {
    addTrackWithLine();
    ASSERT_TRUE(lineOn());
    EXPECT_EQ(call<IScanController::IlluminationChannelsDeleteAll>(0).toI4().valueOr(0), 1);
    EXPECT_FALSE(lineOn()) << "the track's line";

    // The first half leaves its track behind without illumination channels. Clearing it makes the
    // next track number 0 again.
    call<IScanController::TracksDeleteAll>();
    addTrackWithLine();
    // The line must be seen on again; otherwise the final check could pass on the state left by
    // the first half.
    ASSERT_TRUE(lineOn());
    EXPECT_EQ(call<IScanController::TracksDeleteAll>().toI4().valueOr(0), 1);
    EXPECT_FALSE(lineOn()) << "every track's lines";
}

} // namespace
} // namespace mavik
