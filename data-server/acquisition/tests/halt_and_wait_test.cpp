// Halting and waiting for the scan to end: the end announced through the UI thread's queue (as
// the hardware's scan-end event arrives) is seen by a wait on that thread.
#include "fake_scan_controller.h"

#include <data-server/acquisition/ole_recording.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using platform::ComPtr;
using test_support::FakeRecordScanController;

TEST(HaltAndWait, OnTheUiThreadSeesTheScanEndDeliveredAsAMessage) {
    ASSERT_TRUE(platform::uiQueue().attachToCurrentThread());
    const ComPtr<COleRecording> recording = platform::makeCom<COleRecording>();
    const ComPtr<FakeRecordScanController> hardware = platform::makeCom<FakeRecordScanController>();
    recording->BindToScanController(
        CMavikScanControllerDriver(ComPtr<platform::IDispatch>(hardware)));
    hardware->scanning = true;
    platform::uiQueue().post([&] { hardware->scanning = false; });

    EXPECT_TRUE(recording->HaltAndWait(2000));
    EXPECT_FALSE(hardware->scanning);
}

TEST(HaltAndWait, ReportsAScanThatOutlastsTheWait) {
    const ComPtr<COleRecording> recording = platform::makeCom<COleRecording>();
    const ComPtr<FakeRecordScanController> hardware = platform::makeCom<FakeRecordScanController>();
    recording->BindToScanController(
        CMavikScanControllerDriver(ComPtr<platform::IDispatch>(hardware)));
    hardware->scanning = true;
    EXPECT_FALSE(recording->HaltAndWait(200));
}

} // namespace
} // namespace ostra
