// The checks before a scan: each missing precondition is refused with its own message, and a
// recording that scans already is refused without one.
#include <data-server/acquisition/data_channel.h>
#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/tests/fake_scan_controller.h>
#include <data-server/acquisition/track.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/recording/scan_recording_check.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

using platform::ComPtr;
using test_support::FakeRecordScanController;

// The channel keeps the values it was created with. The "ready" row below passes with such a
// channel, so a new channel counts as enabled without further set-up.
void AddTrackWithChannel(COleRecording& recording, std::int32_t order) {
    auto track = platform::comCast<COleTrack>(recording.GetTracks()->AddNewUnbound());
    track->m_multiplexOrder = order;
    (void)track->GetDataChannelsCollection()->AddNewUnbound();
}

TEST(CheckRecordingForScan, RefusesWhatCannotScanWithItsReason) {
    struct Case {
        const char* name;
        bool recording, bound, scanning, channel;
        bool expected;
        const char* message; // empty: none
    };
    // After the null recording, each refused row has one thing wrong and the rest in order: "not
    // bound" has its channel, "scanning" is bound and has a channel, "no channel" is bound and
    // idle. A refusal can therefore be put down to that one condition.
    const Case cases[] = {
        {"no recording", false, false, false, false, false, "No scan parameter infomation."},
        {"not bound", true, false, false, true, false, "No connection to hardware !"},
        {"scanning", true, true, true, true, false, ""},
        {"no channel", true, true, false, false, false, "No detection channel enabled !"},
        {"ready", true, true, false, true, true, ""},
    };
    for (const Case& c : cases) {
        // A host per row keeps boxes() down to the messages of that row, which the count of one
        // below relies on.
        testing::RegisteredFakeHost app;
        const ComPtr<COleRecording> recording = platform::makeCom<COleRecording>();
        const ComPtr<FakeRecordScanController> hardware =
            platform::makeCom<FakeRecordScanController>();
        if (c.bound)
            recording->BindToScanController(
                CMavikScanControllerDriver(ComPtr<platform::IDispatch>(hardware)));
        // The driver was given this same fake object, so setting the flag after binding still
        // reaches a bound recording.
        hardware->scanning = c.scanning;
        if (c.channel)
            AddTrackWithChannel(*recording, 1);

        // The recording exists in every row; the first row only passes null in its place.
        EXPECT_EQ(CheckRecordingForScan(c.recording ? recording.get() : nullptr), c.expected)
            << c.name;
        const auto boxes = app.host.boxes();
        if (*c.message == '\0') {
            EXPECT_TRUE(boxes.empty()) << c.name;
        } else {
            // The assertion ends the test on a wrong count, because boxes[0] is read next and an
            // empty list has no such element.
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_NE(boxes[0].text.find(c.message), std::string::npos) << boxes[0].text;
        }
    }
}

} // namespace
} // namespace ostra
