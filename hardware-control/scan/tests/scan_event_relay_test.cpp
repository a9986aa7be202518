// The signal processor's events reach the time series on the scan controller's own thread, under
// the set-up lock: the transfer thread that hands them on never waits for a client that holds
// that lock, and a client changing timers and tracks meanwhile is never read half done. Run
// under the thread sanitizer (the tsan preset) to see the second.
#include "scan_controller_fixture.h"

#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_record_carriage.h>

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace mavik {
namespace {

using platform::testing::WaitUntil;
using scan_test::ScanControllerTest;

using scan_test::kIntervalChanged;
using scan_test::kUserTrigger;
// Processor event kinds: trigger input 2, and a new interval from trigger input 1.
constexpr DspEvent kInput2{1, 0, -1, 0.0f};
constexpr DspEvent kIntervalFromInput1{10, 0, 0, 2.5f};

using ScanEventRelayTest = ScanControllerTest;

// A client's record member holds the set-up lock while it waits for a processor answer, which
// only the transfer thread can fetch.
TEST_F(ScanEventRelayTest, TheTransferThreadHandsAnEventOnWhileAClientHoldsTheSetUp) {
    ASSERT_TRUE(processor().eventHook);
    controller->TimeSeries().EnableTriggerInEvent(1, true);
    std::unique_lock setup(controller->Recording().SetupMutex());
    std::atomic<bool> handedOn{false};
    std::thread transfer([&] {
        processor().eventHook(kInput2);
        handedOn = true;
    });
    const bool wentOn = WaitUntil([&] { return handedOn.load(); });
    EXPECT_TRUE(wentOn) << "the transfer thread waited for the set-up";
    EXPECT_EQ(devices().EventCount(kUserTrigger, 2), 0) << "handled without the set-up lock";
    setup.unlock();
    transfer.join();
    EXPECT_TRUE(WaitUntil([&] { return devices().EventCount(kUserTrigger, 2) == 1; }));
}

TEST_F(ScanEventRelayTest, EventsReadTimersAndTracksThatAClientAddsAndDeletesMeanwhile) {
    addTrack(1, {"Ch1"});
    constexpr int kEvents = 2000; // fewer than the relay keeps waiting
    std::atomic<int> posted{0};
    std::thread transfer([&] {
        for (; posted.load() < kEvents; ++posted) {
            processor().eventHook(kIntervalFromInput1);
            std::this_thread::yield();
        }
    });
    wire::ScanTimerRecord timer;
    timer.TriggerIn = 1;
    timer.TimeInterval = 2.5;
    while (posted.load() < kEvents) {
        const std::int32_t added = call<IScanController::TimerAdd>().toI4().valueOr(-1);
        ASSERT_GE(added, 0);
        call<IScanController::TimerSet>(added, wire::writeRecordVariant(timer));
        const std::int32_t track = call<IScanController::TrackAdd>().toI4().valueOr(-1);
        ASSERT_GE(track, 0);
        call<IScanController::TrackDelete>(track);
        call<IScanController::TimerDelete>(added);
    }
    transfer.join();
    // Every event came through, each after the timer of input 1 was there or gone.
    EXPECT_TRUE(WaitUntil([&] {
        return devices().EventCount(kIntervalChanged, 0) +
                   devices().EventCount(kIntervalChanged, 1) ==
               kEvents;
    }));
}

} // namespace
} // namespace mavik
