// The track object on a fake data-server recording: every property's server member, line and
// unbound answer, the 0-based multiplex order, bleach count and multiplex type rules, sampling
// shared by every track, the channel limits tested before a track or channel is switched on,
// children found by channel number, and the ratio dialog.
#include <automation/object-model/data-server-objects/ostra_data_channel.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/data-server-objects/tests/growing_recording.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeChannelSpec;
using test_support::FakeRecording;
using test_support::FakeServerObject;
using test_support::FakeTrackSpec;
using test_support::Long;
using test_support::Maker;
using test_support::MemberCase;
using test_support::Short;
using test_support::Shown;
using test_support::TestRoot;
using test_support::Text;
namespace ids = test_support::fake_ids;

// IOstraTrack DISPIDs.
constexpr DispId kSamplingNumber = 6;
constexpr DispId kMultiplexType = 7;
constexpr DispId kAcquire = 13;
constexpr DispId kBleachCount = 20;
constexpr DispId kDetectionChannelRemove = 27;
constexpr DispId kSwitchDetectionChannel = 30;
constexpr DispId kDataChannelObjectByChannel = 42;
constexpr DispId kRatioDlg = 51;
// IOleTrack SamplingNumber 6, MultiplexType 7, BleachCount 21; IOleDataChannel ColorRef 3,
// BitsPerSample 5.
constexpr DispId kServerSamplingNumber = 6;
constexpr DispId kServerMultiplexType = 7;
// BleachCount is member 20 on the track object but 21 on the server, so the ids of one side can't
// stand in for those of the other.
constexpr DispId kServerBleachCount = 21;
constexpr DispId kDataColorRef = 3;
constexpr DispId kDataBitsPerSample = 5;

// Each row gives the member id, the server's id, the value the server holds, what a read returns
// for it, the value put, what the server then stores, the recorded line and the unbound answer. In
// the MultiplexOrder row a server value of 2 reads as 1, and putting 0 stores 1. A flag put as
// true is stored as the short -1. Ids agree up to 15; members 16 to 20 sit one higher on the
// server, and member 21 is the server's 16.
std::vector<MemberCase> TrackCases() {
    const Maker make = test_support::MakeObject<OstraTrack>;
    const char* t = "OstraTrack";
    return {
        {t, make, 1, 1, Text("Track1"), Text("Track1"), Text("Track2"), Text("Track2"),
         "Track.Name = \"Track2\"", Text("")},
        {t, make, 2, 2, Variant(1.0), Variant(1.0), Variant(2.0), Variant(2.0),
         "Track.TimeBetweenStacks = 2.000000", Variant(0.0)},
        {t, make, 3, 3, Variant(1e-6), Variant(1e-6), Variant(2e-6), Variant(2e-6),
         "Track.SampleObservationTime = 0.000002", Variant(0.0)},
        {t, make, 4, 4, Long(1), Long(1), Long(2), Long(2), "Track.SamplingMode = 2", Long(0)},
        {t, make, 5, 5, Long(1), Long(1), Long(2), Long(2), "Track.SamplingMethod = 2", Long(0)},
        {t, make, 6, 6, Long(1), Long(1), Long(4), Long(4), "Track.SamplingNumber = 4", Long(0)},
        {t, make, 7, 7, Long(0), Long(0), Long(1), Long(1), "Track.MultiplexType = 1", Long(0)},
        // 0-based here, from 1 on the server.
        {t, make, 8, 8, Long(2), Long(1), Long(0), Long(1), "Track.MultiplexOrder = 0", Long(0)},
        {t, make, 9, 9, Text("C1"), Text("C1"), Text("C2"), Text("C2"),
         "Track.Collimator1 = \"C2\"", Text("")},
        {t, make, 10, 10, Long(1), Long(1), Long(5), Long(5), "Track.Collimator1Position = 5",
         Long(0)},
        {t, make, 11, 11, Text("C1"), Text("C1"), Text("C2"), Text("C2"),
         "Track.Collimator2 = \"C2\"", Text("")},
        {t, make, 12, 12, Long(1), Long(1), Long(5), Long(5), "Track.Collimator2Position = 5",
         Long(0)},
        {t, make, 13, 13, Short(0), Variant(false), Variant(true), Short(-1),
         "Track.Acquire = TRUE", Variant(false)},
        {t, make, 14, 14, Short(0), Variant(false), Variant(true), Short(-1),
         "Track.IsBleachTrack = TRUE", Variant(false)},
        {t, make, 15, 15, Short(0), Variant(false), Variant(true), Short(-1),
         "Track.IsBleachAfterScanNumber = TRUE", Variant(false)},
        {t, make, 16, 17, Long(1), Long(1), Long(3), Long(3), "Track.BleachScanNumber = 3",
         Long(0)},
        {t, make, 17, 18, Text("None"), Text("None"), Text("In1"), Text("In1"),
         "Track.TriggerIn = \"In1\"", Text("")},
        {t, make, 18, 19, Text("None"), Text("None"), Text("Out1"), Text("Out1"),
         "Track.TriggerOut = \"Out1\"", Text("")},
        {t, make, 19, 20, Short(0), Variant(false), Variant(true), Short(-1),
         "Track.IsRatioTrack = TRUE", Variant(false)},
        {t, make, 20, 21, Long(1), Long(1), Long(3), Long(3), "Track.BleachCount = 3", Long(0)},
        {t, make, 21, 16, Short(0), Variant(false), Variant(true), Short(-1),
         "Track.UseBleachParameters = TRUE", Variant(false)},
    };
}

// Calls a method and hands back its result. EXPECT is used because gtest's ASSERT macros can't
// return from a function that gives a value, so after a failed call the test goes on with whatever
// the result holds.
Variant CallOn(const ComPtr<IDispatch>& object, DispId id, std::vector<Variant> args) {
    Variant result;
    EXPECT_TRUE(object->Invoke(id, InvokeKind::Method, args, &result)) << "call " << id;
    return result;
}

std::int32_t Number(FakeServerObject& item, DispId id) {
    // A value that can't be read as a number comes back as -99, which no test here expects, so it
    // shows up as a mismatch instead of passing as 0.
    return item.values[id].toI4().valueOr(-99);
}

// gtest builds a new fixture for each test, so the log and the root start fresh there. Inside one
// test they are shared by all passes of a loop, which is why some loops clear them or set their
// fields again.
class TrackTest : public ::testing::Test {
protected:
    // A track object on track `index` of `recording`, whose recording is the root's.
    ComPtr<IDispatch> TrackObject(FakeRecording& recording, std::size_t index) {
        // The root is shared, so a later call in the same test points it at the newer recording.
        m_root->recording = recording.Dispatch();
        return test_support::MakeObject<OstraTrack>(m_root,
                                                    ComPtr<IDispatch>(&recording.Track(index)));
    }
    FakeRecording Recording(const std::vector<FakeTrackSpec>& specs) {
        // Recordings made in one test write to the same log, so calls of an earlier one stay in it
        // until it is cleared.
        return FakeRecording(m_log, specs);
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
};

TEST_F(TrackTest, EveryPropertyReachesItsServerMemberAndRecordsItsLine) {
    for (const MemberCase& c : TrackCases()) {
        // A new server item for each row keeps a value stored by one row from being read by the
        // next.
        auto item = platform::makeCom<FakeServerObject>(m_log, "Track");
        test_support::ExpectForwarded(c, *m_root, m_root, *item, *m_log);
        test_support::ExpectUnbound(c, *m_root, m_root, *m_log);
    }
}

// BleachCount has a floor of 1: 0 and -3 are both stored as 1, while 2 goes through as it is. A
// MultiplexType of 2 is stored as 1.
TEST_F(TrackTest, WrittenValuesFollowTheTrackRules) {
    struct Case {
        DispId member;
        std::int32_t put;
        DispId server;
        std::int32_t stored;
    };
    const Case cases[] = {
        {kBleachCount, 0, kServerBleachCount, 1},
        {kBleachCount, -3, kServerBleachCount, 1},
        {kBleachCount, 2, kServerBleachCount, 2},
        // A stack multiplexed track is scanned frame by frame.
        {kMultiplexType, 2, kServerMultiplexType, 1},
    };
    for (const Case& c : cases) {
        auto recording = Recording({{}});
        // 7 is none of the expected results, so a put that never reaches the server leaves 7
        // behind and fails the check.
        recording.Track(0).values[c.server] = Long(7);
        const auto object = TrackObject(recording, 0);
        test_support::PutMember(object, c.member, Long(c.put));
        EXPECT_EQ(Number(recording.Track(0), c.server), c.stored) << c.member << " " << c.put;
    }
}

// The announcement carries the caller's 2 although the track itself stores 1 for that put, so the
// value must be taken before it is adjusted.
TEST_F(TrackTest, MultiplexTypeIsAnnouncedWithTheValueTheCallerPassed) {
    auto recording = Recording({{}});
    recording.Track(0).values[kServerMultiplexType] = Long(0);
    test_support::PutMember(TrackObject(recording, 0), kMultiplexType, Long(2));
    // ASSERT stops the test here if nothing was announced, since the next lines index the first
    // entry.
    ASSERT_EQ(m_root->Announced().size(), 1u);
    EXPECT_EQ(m_root->Announced()[0].ObjectName, "MultiplexType");
    EXPECT_EQ(m_root->Announced()[0].Param.toI4().valueOr(-1), 2);
}

TEST_F(TrackTest, SamplingReachesEveryTrackWhileTrackDataForAllIsOn) {
    // With the switch at 0 the other track keeps its 1; with 1 it takes the 4 as well.
    for (const std::int32_t shared : {0, 1}) {
        auto recording = Recording({{}, {.order = 1}});
        for (std::size_t track = 0; track < 2; ++track)
            recording.Track(track).values[kServerSamplingNumber] = Long(1);
        m_root->trackDataForAll = shared;
        // The put goes through the second track, so the shared case shows that the value also
        // reaches a track that comes before the one written.
        test_support::PutMember(TrackObject(recording, 1), kSamplingNumber, Long(4));
        EXPECT_EQ(Number(recording.Track(1), kServerSamplingNumber), 4);
        EXPECT_EQ(Number(recording.Track(0), kServerSamplingNumber), shared ? 4 : 1);
    }
}

TEST_F(TrackTest, AcquireTestsTheRecordingLimitBeforeAnythingIsWritten) {
    struct Case {
        std::int32_t recordingChannels;
        bool written;
    };
    // The two cases sit on both sides of the limit. The track brings three active channels: 6 + 3
    // = 9 is refused and 5 + 3 = 8 is accepted. Ch4 is off and must not be counted, or the second
    // case would come to 9 and be refused too.
    for (const Case c : {Case{6, false}, Case{5, true}}) {
        auto recording = Recording({{.acquire = false,
                                     .channels = {{"Ch1", true, true},
                                                  {"Ch2", true, true},
                                                  {"Ch3", true, true},
                                                  {"Ch4", false, false}}}});
        recording.SetNumberOfChannels(c.recordingChannels);
        const auto object = TrackObject(recording, 0);
        // Cleared after the object is made and before the put, so that messages, announcements and
        // calls left by the set-up or by the previous case aren't counted below.
        m_root->Shown().clear();
        m_root->Announced().clear();
        m_log->clear();
        test_support::PutMember(object, kAcquire, Variant(true));
        // Searches the call log for the put itself. The stored value alone would not reveal a
        // write that was later taken back.
        bool put = false;
        for (const auto& call : recording.Track(0).callsTo())
            put = put || (call.id == ids::kTrackAcquire && call.kind == InvokeKind::PropertyPut);
        EXPECT_EQ(put, c.written) << c.recordingChannels;
        if (c.written) {
            EXPECT_TRUE(m_root->Shown().empty());
            ASSERT_EQ(m_root->Announced().size(), 1u);
            EXPECT_EQ(m_root->Announced()[0].ObjectName, "TrackAcquire");
            EXPECT_EQ(m_root->Announced()[0].PropertyNr, 2);
        } else {
            // A refusal gives one message and leaves the flag at 0; the accepted case gives no
            // message and one announcement.
            ASSERT_EQ(m_root->Shown().size(), 1u);
            EXPECT_EQ(m_root->Shown()[0],
                      "Can't acquire track.\nMaximum total number of active channels "
                      "reached!\nDisable channel(s) of a other track");
            EXPECT_EQ(Number(recording.Track(0), ids::kTrackAcquire), 0);
        }
    }
}

// Every row is a refusal: the call answers false, shows one message and leaves the fifth channel
// off. The row with 8 and 4 breaks both channel limits, so it fixes which one is tested first; the
// row with 4 and 4 breaks the track's limit alone. 2147483647 is the largest 32-bit value, so a
// range test that adds to it first would overflow.
TEST_F(TrackTest, SwitchingAChannelOnKeepsToTheLimitsAndOutOfRunningScans) {
    struct Case {
        bool scanning;
        std::int32_t recordingChannels;
        int channelsOn;
        std::int32_t bits;
        const char* message;
    };
    const Case cases[] = {
        {true, 0, 0, 8, "Switching channels not allowed during scan."},
        // The recording's limit is told first.
        {false, 8, 4, 8,
         "Can't add new channels.\nMaximum total number of active channels reached!"},
        {false, 4, 4, 8,
         "Can't enable new channel.\nMaximum number of active channels per track reached!"},
        {false, 0, 0, 99,
         "Can't set 99 bits per sample.\nA channel takes 8 to 16 bits per sample."},
        {false, 0, 0, 2147483647,
         "Can't set 2147483647 bits per sample.\nA channel takes 8 to 16 bits per sample."},
    };
    for (const Case& c : cases) {
        std::vector<FakeChannelSpec> channels;
        // The size is read before the new entry is added, so it equals the index of that entry.
        // With channelsOn at 4, Ch1 to Ch4 are on and ChM is off; with 0 all five are off. ChM is
        // therefore off in every row.
        for (const char* name : {"Ch1", "Ch2", "Ch3", "Ch4", "ChM"})
            channels.push_back({name, channels.size() < static_cast<std::size_t>(c.channelsOn),
                                channels.size() < static_cast<std::size_t>(c.channelsOn)});
        auto recording = Recording({{.channels = channels}});
        recording.SetNumberOfChannels(c.recordingChannels);
        // Set for each row because the root is shared; otherwise the first row's running scan
        // would refuse the later rows as well.
        m_root->scanning = c.scanning;
        m_root->Shown().clear();
        const auto object = TrackObject(recording, 0);
        // Channel number 5 is ChM, the entry at index 4 that is checked at the end of the loop.
        EXPECT_EQ(Shown(CallOn(object, kSwitchDetectionChannel,
                               {Long(5), Variant(true), Long(255), Long(c.bits)})),
                  Shown(Variant(false)));
        ASSERT_EQ(m_root->Shown().size(), 1u);
        EXPECT_EQ(m_root->Shown()[0], c.message);
        EXPECT_EQ(Number(recording.Detection(0, 4), ids::kDetectionAcquire), 0);
    }
}

TEST_F(TrackTest, SwitchingAChannelOnSetsItsDataChannelAndRecordsTheLastSwitchOnly) {
    auto recording = Recording({{.channels = {{"Ch1", true, true}, {"Ch2"}}}});
    // Matches the one channel that is already on, well below the recording's limit.
    recording.SetNumberOfChannels(1);
    const auto object = TrackObject(recording, 0);
    // Recording starts once the object exists, so the lines come from the two calls that follow.
    m_root->StartRecording();
    EXPECT_EQ(Shown(CallOn(object, kSwitchDetectionChannel,
                           {Long(2), Variant(true), Long(65280), Long(12)})),
              Shown(Variant(true)));
    // Same channel with another colour, 255 in place of 65280, so the line and the stored colour
    // tell which call was kept.
    CallOn(object, kSwitchDetectionChannel, {Long(2), Variant(true), Long(255), Long(12)});
    const auto lines = m_root->EndRecorded();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "\tCall Track.SwitchDetectionChannel( 2, -1, 255, 12)"),
              1);
    // Counts lines by method name whatever their arguments, which proves that the line of the
    // first call, with 65280, is gone and not just followed by a second one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("SwitchDetectionChannel") != std::string::npos;
                            }),
              1);
    // The detection channel and the data channel at the same index are both switched on, and the
    // colour is that of the second call.
    EXPECT_EQ(Number(recording.Detection(0, 1), ids::kDetectionAcquire), -1);
    EXPECT_EQ(Number(recording.Data(0, 1), ids::kDataAcquire), -1);
    EXPECT_EQ(Number(recording.Data(0, 1), kDataColorRef), 255);
    EXPECT_EQ(Number(recording.Data(0, 1), kDataBitsPerSample), 12);
}

// ChM is the second channel of this track, yet number 5 finds it, so the number stands for a
// channel name and not for a position.
TEST_F(TrackTest, DataChannelByChannelNumberFindsTheChannelOfItsName) {
    auto recording = Recording({{.channels = {{"Ch1"}, {"ChM"}}}});
    const auto object = TrackObject(recording, 0);
    // Starts at 0, so the 1 read back proves that the call wrote through the reference. The
    // variable has to outlive the call because the argument refers to it.
    Variant success(std::int16_t{0});
    auto args = platform::makeArgs(Long(5), Variant::byRef(success));
    Variant result;
    m_root->StartRecording();
    ASSERT_TRUE(object->Invoke(kDataChannelObjectByChannel, InvokeKind::Method, args, &result));
    EXPECT_EQ(success.toI4().valueOr(-1), 1);
    EXPECT_TRUE(m_root->Recorded("Set DataChannel = Track.DataChannelObjectByChannel(5, Success)"));
    const auto channel = result.toDispatch().valueOr(nullptr);
    ASSERT_TRUE(channel);
    EXPECT_EQ(Shown(test_support::GetMember(channel, 1)), Shown(Text("ChM")));
}

TEST_F(TrackTest, RatioDialogIsCancelledWithoutADataChannelAndAskedOtherwise) {
    auto recording = Recording({{.channels = {{"Ch1"}}}});
    const auto object = TrackObject(recording, 0);
    // The dialog is set to answer 1, so the 2 returned for index 1 can't have come from it. Index
    // 1 is past the track's single data channel, and no dialog is opened.
    m_root->Ui().ratioAnswer = 1;
    EXPECT_EQ(Shown(CallOn(object, kRatioDlg, {Long(1)})), Shown(Long(2)));
    EXPECT_TRUE(m_root->Ui().ratioDialogs.empty());
    EXPECT_EQ(Shown(CallOn(object, kRatioDlg, {Long(0)})), Shown(Long(1)));
    ASSERT_EQ(m_root->Ui().ratioDialogs.size(), 1u);
    // Compares addresses: the dialog must be given the recording's own data channel object, not a
    // wrapper around it.
    EXPECT_EQ(m_root->Ui().ratioDialogs[0].get(), &recording.Data(0, 0));
}

TEST_F(TrackTest, RemovingADetectionChannelRemovesItsDataChannel) {
    test_support::GrowingRecording recording(m_log);
    auto& track = recording.AddTrack("Track1", 0);
    recording.AddChannel(track, "Ch1", true);
    recording.AddChannel(track, "Ch2", false);
    const auto object = test_support::MakeObject<OstraTrack>(m_root, ComPtr<IDispatch>(&track));
    // The index is 0-based, so 1 removes Ch2. Both collections shrink to one entry and Ch1 stays.
    EXPECT_EQ(Shown(CallOn(object, kDetectionChannelRemove, {Long(1)})), Shown(Variant(true)));
    auto& detection = recording.CollectionOf(track, ids::kDetectionChannels);
    auto& data = recording.CollectionOf(track, ids::kDataChannels);
    ASSERT_EQ(detection.items.size(), 1u);
    ASSERT_EQ(data.items.size(), 1u);
    EXPECT_EQ(Shown(data.items[0]->values[ids::kChannelName]), Shown(Text("Ch1")));
    // The same index is now past the end, so the second removal answers false.
    EXPECT_EQ(Shown(CallOn(object, kDetectionChannelRemove, {Long(1)})), Shown(Variant(false)));
}

TEST_F(TrackTest, AMovedTrackTakesTheRatioSourcesOfItsOldOrderAlong) {
    // IOleDataChannel RatioTrack1 8, RatioTrack2 9.
    constexpr DispId kRatioTrack1 = 8;
    constexpr DispId kRatioTrack2 = 9;
    auto recording =
        Recording({{.order = 0}, {.order = 1}, {.ratio = true, .order = 2, .channels = {{"R1"}}}});
    auto& ratio = recording.Data(2, 0);
    // The first source holds 1, the order of the track about to move, and the second holds 0, the
    // order of the first track. The move must change the one and leave the other.
    ratio.values[kRatioTrack1] = Long(1);
    ratio.values[kRatioTrack2] = Long(0);
    // The helper is attached to the second track while the ratio channel belongs to the third, so
    // the root is given the whole recording before the move.
    m_root->recording = recording.Dispatch();
    COstraTrack helper;
    ASSERT_TRUE(helper.Attach(m_root, ComPtr<IDispatch>(&recording.Track(1))));
    // The argument is 0-based: 3 is stored on the server as 4, while the ratio source, which is
    // 0-based too, goes from 1 to 3.
    helper.ChangeMultiplexOrder(3);
    EXPECT_EQ(Number(recording.Track(1), ids::kMultiplexOrder), 4);
    EXPECT_EQ(Number(ratio, kRatioTrack1), 3);
    EXPECT_EQ(Number(ratio, kRatioTrack2), 0);
}

} // namespace
} // namespace kyr7vba
