// A client that changes and deletes tracks while the grab thread switches the tracks of a
// frame-multiplexed scan: the grab thread never reads a record half taken nor a deleted track.
// Run under the thread sanitizer (the tsan preset) to see it.
#include "scan_controller_fixture.h"

#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/scan_record_carriage.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace mavik {
namespace {

using scan_test::kLines;
using scan_test::kSamples;
using scan_test::ScanControllerTest;

constexpr std::int32_t kStacks = 60;

class ScanMultiplexRaceTest : public ScanControllerTest {
protected:
    // The second track as the data server sends it: a frame-switched track with channel Ch2.
    void sendSecondTrack(double pixelTime) {
        wire::ScanDetectionChannelRecord detection;
        detection.Name = "Ch2";
        detection.Acquire = 1;
        call<IScanController::DetectionChannelAdd>(1);
        call<IScanController::DetectionChannelSet>(1, 0, wire::writeRecordVariant(detection));
        wire::ScanTrackRecord track;
        track.Acquire = 1;
        track.MultiplexOrder = 2;
        track.MultiplexType = 1;
        track.SampleObservationTime = pixelTime;
        track.TimeBetweenStacks = 0.0;
        call<IScanController::TrackSet>(1, wire::writeRecordVariant(track));
    }
};

TEST_F(ScanMultiplexRaceTest, TracksChangedAndDeletedDuringAFrameMultiplexedScanAreReadSafely) {
    // A time series without intervals, so that the controller starts every stack itself.
    addTrack(1, {"Ch1"}).values.TimeBetweenStacks = 0.0;
    addTrack(2, {"Ch2"}, {}, 1).values.TimeBetweenStacks = 0.0;
    controller->Recording().values.TimeSeries = 1;
    controller->Recording().values.StacksPerRecord = kStacks;
    bindBuffers(2, kLines, kStacks);
    ASSERT_TRUE(controller->StartScan(3, false, false));
    devicesOwner->sleepHook = [this] { (void)controller->TimeSeries().ScanThreadPass(); };
    controller->OnScanStart();
    devicesOwner->sleepHook = nullptr;

    // The grab thread: a frame of one track at a time, the controller switching after each.
    std::atomic<bool> grabbing{true};
    std::atomic<std::int32_t> rounds{0};
    std::thread grab([&] {
        while (rounds.load() == 0) // the client is under way
            std::this_thread::yield();
        std::vector<std::byte> line(static_cast<std::size_t>(kSamples), std::byte{0x11});
        for (std::int32_t frame = 0; frame < 2 * kStacks; ++frame) {
            for (std::int32_t l = 0; l < kLines; ++l)
                if (controller->GrabStore().GrabData(1, kSamples, line.data(), nullptr) == -1)
                    ADD_FAILURE() << "the store refused frame " << frame;
            controller->OnPlaneDone();
            if (controller->GrabStore().AtVolumeStart())
                controller->OnStackDone();
        }
        grabbing = false;
    });

    // The client: the second track changes, goes and comes back while the frames run.
    double pixelTime = 1e-4;
    do {
        pixelTime = pixelTime == 1e-4 ? 2e-4 : 1e-4;
        sendSecondTrack(pixelTime);
        call<IScanController::TrackDelete>(1);
        call<IScanController::TrackAdd>();
        ++rounds;
    } while (grabbing.load());
    grab.join();
    sendSecondTrack(1e-4);
    EXPECT_EQ(controller->Recording().ActiveTracks().size(), 2u);
    EXPECT_FALSE(controller->OnGrabEnd(true));
}

} // namespace
} // namespace mavik
