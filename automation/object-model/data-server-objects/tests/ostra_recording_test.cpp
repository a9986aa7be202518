// The recording object on a fake data-server recording: every property's server member, line and
// unbound answer, the line length and frame spacing rules, the track limits, the multiplex
// orders after adding and removing tracks, the names of new tracks and the announcement switch
// that an add leaves as it found it.
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/tests/growing_recording.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/events/local_events.h>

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
using test_support::FakeServerObject;
using test_support::GrowingRecording;
using test_support::Long;
using test_support::Maker;
using test_support::MemberCase;
using test_support::Short;
using test_support::Shown;
using test_support::TestRoot;
using test_support::Text;

// IOstraRecording DISPIDs.
constexpr DispId kSamplesPerLine = 4;
constexpr DispId kFrameSpacing = 8;
// The track members are methods of the recording object. The tests compare them with the separate
// numbers of the fake's track collection, such as kRemove and kAddNew.
constexpr DispId kTrackRemove = 47;
constexpr DispId kTrackAddNew = 50;
constexpr DispId kTrackObjectByIndex = 54;
constexpr DispId kDetectionChannelOfActiveOrder = 67;
constexpr DispId kTrackAddNewBleach = 68;
constexpr DispId kMakeNewTrackName = 73;
// IOleRecording SamplesPerLine 4, PlaneSpacing 8.
constexpr DispId kServerSamplesPerLine = 4;
// The object's frame spacing and the server's plane spacing are the same member 8 under two names.
// The test uses the one for puts and the other for looking into the fake.
constexpr DispId kServerPlaneSpacing = 8;

// An OLE date counts days as a double, so 2.25 is a quarter past the start of day 2, or 06:00. The
// recorded line shows the bare number, 2.250000.
Variant Date(double days) {
    return Variant(platform::OleDate{days});
}

// A row reads: object name, maker, object number, server number, value on the server, value the
// caller reads, value the caller puts, value the server then holds, recorded macro line and
// unbound answer. TimeSeries shows why both sides are listed: the server holds the 16-bit 0 and -1
// where the caller sees false and true. Members 4 and 8 are missing because they adjust or compare
// the value and are tested separately.
std::vector<MemberCase> RecordingCases() {
    const Maker make = test_support::MakeObject<OstraRecording>;
    const char* r = "OstraRecording";
    // Numbers agree on both sides up to 23 and then part: triggers 24 to 27 are server members 28
    // to 31, the scan events 28 and 29 are 26 and 27, the times 30 and 31 are 32 and 33, and
    // UseROIs 32 is 25. Unbound triggers answer "None" instead of an empty text.
    return {
        {r, make, 1, 1, Text("a"), Text("a"), Text("b"), Text("b"), "Recording.Name = \"b\"",
         Text("")},
        {r, make, 2, 2, Text("a"), Text("a"), Text("b"), Text("b"), "Recording.Description = \"b\"",
         Text("")},
        {r, make, 3, 3, Text("a"), Text("a"), Text("b"), Text("b"), "Recording.Notes = \"b\"",
         Text("")},
        {r, make, 5, 5, Long(256), Long(256), Long(128), Long(128), "Recording.LinesPerFrame = 128",
         Long(0)},
        {r, make, 6, 6, Long(1), Long(1), Long(20), Long(20), "Recording.FramesPerStack = 20",
         Long(0)},
        {r, make, 7, 7, Long(1), Long(1), Long(3), Long(3), "Recording.StacksPerRecord = 3",
         Long(0)},
        {r, make, 9, 9, Variant(0.0), Variant(0.0), Variant(45.0), Variant(45.0),
         "Recording.Rotation = 45.000000", Variant(0.0)},
        {r, make, 10, 10, Variant(0.0), Variant(0.0), Variant(1.0), Variant(1.0),
         "Recording.Nutation = 1.000000", Variant(0.0)},
        {r, make, 11, 11, Variant(0.0), Variant(0.0), Variant(2.0), Variant(2.0),
         "Recording.Precession = 2.000000", Variant(0.0)},
        {r, make, 12, 12, Variant(0.0), Variant(0.0), Variant(3.0), Variant(3.0),
         "Recording.Sample0X = 3.000000", Variant(0.0)},
        {r, make, 13, 13, Variant(0.0), Variant(0.0), Variant(4.0), Variant(4.0),
         "Recording.Sample0Y = 4.000000", Variant(0.0)},
        {r, make, 14, 14, Variant(0.0), Variant(0.0), Variant(5.0), Variant(5.0),
         "Recording.Sample0Z = 5.000000", Variant(0.0)},
        {r, make, 15, 15, Text("Plan 10x"), Text("Plan 10x"), Text("Plan 40x"), Text("Plan 40x"),
         "Recording.Objective = \"Plan 40x\"", Text("")},
        {r, make, 16, 16, Variant(1.0), Variant(1.0), Variant(2.0), Variant(2.0),
         "Recording.ZoomX = 2.000000", Variant(0.0)},
        {r, make, 17, 17, Variant(1.0), Variant(1.0), Variant(2.0), Variant(2.0),
         "Recording.ZoomY = 2.000000", Variant(0.0)},
        {r, make, 18, 18, Variant(1.0), Variant(1.0), Variant(2.0), Variant(2.0),
         "Recording.ZoomZ = 2.000000", Variant(0.0)},
        {r, make, 19, 19, Text("Frame"), Text("Frame"), Text("Line"), Text("Line"),
         "Recording.ScanType = \"Line\"", Text("")},
        {r, make, 20, 20, Text("Plane"), Text("Plane"), Text("Stack"), Text("Stack"),
         "Recording.ScanMode = \"Stack\"", Text("")},
        {r, make, 21, 21, Short(0), Variant(false), Variant(true), Short(-1),
         "Recording.TimeSeries = TRUE", Variant(false)},
        {r, make, 22, 22, Text("a"), Text("a"), Text("b"), Text("b"),
         "Recording.SpecialScanMode = \"b\"", Text("")},
        {r, make, 23, 23, Long(0), Long(0), Long(1), Long(1), "Recording.ScanDirection = 1",
         Long(0)},
        {r, make, 24, 28, Text("None"), Text("None"), Text("In1"), Text("In1"),
         "Recording.StartScanTriggerIn = \"In1\"", Text("None")},
        {r, make, 25, 29, Text("None"), Text("None"), Text("In2"), Text("In2"),
         "Recording.StopScanTriggerIn = \"In2\"", Text("None")},
        {r, make, 26, 30, Text("None"), Text("None"), Text("Out1"), Text("Out1"),
         "Recording.StartScanTriggerOut = \"Out1\"", Text("None")},
        {r, make, 27, 31, Text("None"), Text("None"), Text("Out2"), Text("Out2"),
         "Recording.StopScanTriggerOut = \"Out2\"", Text("None")},
        {r, make, 28, 26, Long(0), Long(0), Long(2), Long(2), "Recording.StartScanEvent = 2",
         Long(0)},
        {r, make, 29, 27, Long(0), Long(0), Long(3), Long(3), "Recording.StopScanEvent = 3",
         Long(0)},
        {r, make, 30, 32, Date(1.5), Date(1.5), Date(2.25), Date(2.25),
         "Recording.StartScanTime = 2.250000", Date(0.0)},
        {r, make, 31, 33, Date(1.5), Date(1.5), Date(3.5), Date(3.5),
         "Recording.StopScanTime = 3.500000", Date(0.0)},
        {r, make, 32, 25, Short(0), Variant(false), Variant(true), Short(-1),
         "Recording.UseROIs = TRUE", Variant(false)},
    };
}

// Fixture around a fake recording whose track collection can grow and shrink. The root collects
// announcements, recorded macro lines and shown messages, so a test can check a member's side
// effects as well as its answer.
class RecordingTest : public ::testing::Test {
protected:
    // The root gets the same recording as the object, so code that goes through the root and code
    // that uses the object's own binding see the same tracks.
    ComPtr<IDispatch> Object() {
        m_root->recording = m_recording.Dispatch();
        return test_support::MakeObject<OstraRecording>(m_root, m_recording.Dispatch());
    }
    Variant Call(const ComPtr<IDispatch>& object, DispId id, std::vector<Variant> args) {
        Variant result;
        // A failure is reported with the member number but does not stop the test, and the result
        // then stays empty.
        EXPECT_TRUE(object->Invoke(id, InvokeKind::Method, args, &result)) << "call " << id;
        return result;
    }
    // Gives the orders by track index, not sorted. The server counts them from 1, so 1 is
    // subtracted to match the zero-based orders that the tests pass to AddTrack. A track without
    // an order would show as -1.
    std::vector<std::int32_t> Orders() {
        std::vector<std::int32_t> orders;
        for (const auto& track : m_recording.Tracks().items)
            orders.push_back(
                track->values[test_support::fake_ids::kMultiplexOrder].toI4().valueOr(0) - 1);
        return orders;
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
    // Built from the log and therefore declared after it. A test that needs several recordings
    // makes its own on the same log.
    GrowingRecording m_recording{m_log};
};

TEST_F(RecordingTest, EveryPropertyReachesItsServerMemberAndRecordsItsLine) {
    for (const MemberCase& c : RecordingCases()) {
        test_support::ExpectForwarded(c, *m_root, m_root, m_recording.Recording(), *m_log);
        test_support::ExpectUnbound(c, *m_root, m_root, *m_log);
    }
}

// The ROI flags 33 and 34 differ from the properties in the table above: they leave no line in a
// recorded macro and are written even if the server already holds the value.
TEST_F(RecordingTest, UnrecordedFlagsAreWrittenWithoutComparing) {
    const auto object = Object();
    for (const DispId member : {33, 34}) {
        // Server numbers are 23 higher, so 33 goes to 56 and 34 to 57. The flag is already true on
        // the server, which would make a comparing put skip the write.
        m_recording.Recording().values[member + 23] = Short(-1);
        m_log->clear();
        m_root->StartRecording();
        test_support::PutMember(object, member, Variant(true));
        // The search is for "ROIs", so a line under any property name that contains it would be
        // caught.
        for (const std::string& line : m_root->EndRecorded())
            EXPECT_EQ(line.find("ROIs"), std::string::npos) << line;
        const auto calls = m_recording.Recording().callsTo();
        // One call in all, and it is the put: a read for comparison would make it two.
        ASSERT_EQ(calls.size(), 1u) << member;
        EXPECT_EQ(calls[0].id, member + 23);
        EXPECT_EQ(calls[0].kind, InvokeKind::PropertyPut);
    }
}

// An announcement carries a name and the new value. Its name can differ from the property's:
// member 5 is recorded as LinesPerFrame but announced as LinesPerPlane, and listeners depend on
// that text.
TEST_F(RecordingTest, ChangedSettingsAreAnnouncedUnderTheirEventNames) {
    struct Case {
        DispId member;
        Variant put;
        const char* event;
        Variant announced;
    };
    // TimeSeries is put as a boolean but announced as the 16-bit -1, the server's form. The last
    // row, the recording's name, has no event and must change silently.
    const Case cases[] = {
        {5, Long(128), "LinesPerPlane", Long(128)},
        {6, Long(20), "FramesPerStack", Long(20)},
        {7, Long(3), "StacksPerRecord", Long(3)},
        {20, Text("Stack"), "ScanMode", Text("Stack")},
        {21, Variant(true), "TimeSeries", Short(-1)},
        {22, Text("b"), "SpecialScanMode", Text("b")},
        {23, Long(1), "ScanDirection", Long(1)},
        {1, Text("b"), nullptr, Variant()},
    };
    // One object and one recording serve all rows; they do not disturb each other because every
    // row changes a different member.
    const auto object = Object();
    for (const Case& c : cases) {
        m_root->Announced().clear();
        test_support::PutMember(object, c.member, c.put);
        // Asserted because the lines below index the first announcement.
        ASSERT_EQ(m_root->Announced().size(), c.event ? 1u : 0u) << c.member;
        if (c.event == nullptr)
            continue;
        EXPECT_EQ(m_root->Announced()[0].ObjectName, c.event);
        EXPECT_EQ(Shown(m_root->Announced()[0].Param), Shown(c.announced));
        // The same value again is neither written nor announced.
        m_root->Announced().clear();
        // The server now holds the value from the first put, so this one finds no difference.
        test_support::PutMember(object, c.member, c.put);
        EXPECT_TRUE(m_root->Announced().empty()) << c.member;
    }
}

// The length is cut down to a multiple of four and then raised to four if it is smaller. 514
// becomes 512, 3 would become 0 and is raised to 4, -7 also ends at 4, and 1024 stays.
TEST_F(RecordingTest, LineLengthIsAMultipleOfFourOfAtLeastFour) {
    struct Case {
        std::int32_t put;
        std::int32_t stored;
    };
    const auto object = Object();
    for (const Case c : {Case{514, 512}, Case{3, 4}, Case{-7, 4}, Case{1024, 1024}}) {
        // Back to a length that no case ends at, so every put is a real change. Without this, -7
        // would follow 3 and find the 4 already stored.
        m_recording.Recording().values[kServerSamplesPerLine] = Long(100);
        m_root->Announced().clear();
        test_support::PutMember(object, kSamplesPerLine, Long(c.put));
        EXPECT_EQ(m_recording.Recording().values[kServerSamplesPerLine].toI4().valueOr(-1),
                  c.stored)
            << c.put;
        ASSERT_EQ(m_root->Announced().size(), 1u);
        EXPECT_EQ(m_root->Announced()[0].ObjectName, "SamplesPerLine");
        // Listeners get the corrected length, not the one that the caller asked for: 512 after a
        // put of 514.
        EXPECT_EQ(m_root->Announced()[0].Param.toI4().valueOr(-1), c.stored);
    }
}

TEST_F(RecordingTest, FrameSpacingIsWrittenOnlyBeyondAThousandthAndAnnouncedAsReadBack) {
    const auto object = Object();
    m_recording.Recording().values[kServerPlaneSpacing] = Variant(1.0);
    m_log->clear();
    // The difference is 0.0005, below the threshold of 0.001, so it counts as no change.
    test_support::PutMember(object, kFrameSpacing, Variant(1.0005));
    // The server may be read for the comparison; only a put is excluded. Asking wasCalled first
    // also keeps back() from being used on an empty list.
    EXPECT_FALSE(m_recording.Recording().wasCalled(kServerPlaneSpacing) &&
                 m_recording.Recording().callsTo().back().kind == InvokeKind::PropertyPut);
    EXPECT_TRUE(m_root->Announced().empty());

    m_log->clear();
    // A difference of 0.002 lies beyond the threshold and is written.
    test_support::PutMember(object, kFrameSpacing, Variant(1.002));
    const auto calls = m_recording.Recording().callsTo();
    // One call before the put, the put, and one read after it. The announced value comes from that
    // last read, so a server that adjusts the spacing would have its own figure announced.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].kind, InvokeKind::PropertyPut);
    EXPECT_EQ(calls[2].kind, InvokeKind::PropertyGet); // read back before the announcement
    ASSERT_EQ(m_root->Announced().size(), 1u);
    EXPECT_EQ(m_root->Announced()[0].ObjectName, "FrameSpacing");
    EXPECT_DOUBLE_EQ(m_root->Announced()[0].Param.toR8().valueOr(0), 1.002);
}

// After a removal the orders must again run from 0 without a gap, because the server takes the
// tracks in that order.
TEST_F(RecordingTest, RemovingATrackClosesTheGapInTheMultiplexOrders) {
    // Index order differs from multiplex order: the renumbering goes by order.
    m_recording.AddTrack("Track1", 2);
    m_recording.AddTrack("Track2", 0);
    m_recording.AddTrack("Track3", 1);
    m_recording.AddTrack("Track4", 3);
    const auto object = Object();
    // Index 2 is Track3 with order 1. Lower orders stay and higher ones drop by one: Track1 goes
    // from 2 to 1, Track2 keeps 0 and Track4 goes from 3 to 2, which read by index gives 1, 0, 2.
    EXPECT_EQ(Shown(Call(object, kTrackRemove, {Long(2)})), Shown(Variant(true)));
    EXPECT_EQ(Orders(), (std::vector<std::int32_t>{1, 0, 2}));
    ASSERT_FALSE(m_root->Announced().empty());
    // The removal is announced first. Further announcements may follow it, so their number is left
    // open.
    EXPECT_EQ(m_root->Announced()[0].ObjectName, "TrackRemove");

    m_log->clear();
    // Three tracks are left, so index 3 is now just past the end. The answer is false, and the
    // collection's remove must not be reached.
    EXPECT_EQ(Shown(Call(object, kTrackRemove, {Long(3)})), Shown(Variant(false)));
    EXPECT_FALSE(m_recording.Tracks().wasCalled(test_support::GrowingCollection::kRemove));
}

TEST_F(RecordingTest, NewTrackNameStartsAfterTheCountAndSkipsNamesInUse) {
    m_recording.AddTrack("Track1", 0);
    m_recording.AddTrack("Track3", 1);
    // Two tracks make the search start at Track3. That name is taken, so the next number is used,
    // although Track2 would be free.
    EXPECT_EQ(Shown(Call(Object(), kMakeNewTrackName, {})), Shown(Text("Track4")));
}

TEST_F(RecordingTest, ANewTrackTakesTheBleachTracksPlaceAndTheBleachTrackStaysLast) {
    m_recording.AddTrack("Track1", 0);
    m_recording.AddTrack("Track2", 1);
    // The third argument marks the bleach track, which stands last with order 2.
    m_recording.AddTrack("Bleach", 2, true);
    const auto object = Object();
    EXPECT_EQ(Shown(Call(object, kTrackAddNew, {Text("Track4")})), Shown(Variant(true)));
    // The list is in index order, and the new track is appended at index 3. It takes order 2 from
    // the bleach track, which moves on to 3, so the bleach step still comes after all normal
    // tracks.
    EXPECT_EQ(Orders(), (std::vector<std::int32_t>{0, 1, 3, 2}));
    auto& added = m_recording.Track(3);
    EXPECT_EQ(Shown(added.values[test_support::fake_ids::kTrackName]), Shown(Text("Track4")));
    // A new track is switched on for acquisition at once; -1 is the server's form of true.
    EXPECT_EQ(added.values[test_support::fake_ids::kTrackAcquire].toI4().valueOr(0), -1);
    ASSERT_FALSE(m_root->Announced().empty());
    // Looked up from the end, because the add has to be announced after anything else that it
    // causes.
    const auto& last = m_root->Announced().back();
    EXPECT_EQ(last.ObjectName, "TrackAddNew");
    EXPECT_EQ(Shown(last.Param), Shown(Text("Track4")));
    // Adding turns local events off for a while. If they stayed off, later changes would go
    // unannounced.
    EXPECT_TRUE(LocalEventsEnabled());
}

TEST_F(RecordingTest, TrackAddNewIsFalseWhenTheServerGaveNoTrack) {
    m_recording.AddTrack("Track1", 0);
    // The fake answers the add without a track. That is an answer of false rather than an error,
    // and the track count stays at one.
    m_recording.giveTracks = false;
    EXPECT_EQ(Shown(Call(Object(), kTrackAddNew, {Text("Track2")})), Shown(Variant(false)));
    EXPECT_EQ(m_recording.Tracks().items.size(), 1u);
    // The early way out has to switch local events on again too.
    EXPECT_TRUE(LocalEventsEnabled());
}

TEST_F(RecordingTest, AnnouncementsComeBackWhenTheServerFailsHalfWayThroughAnAdd) {
    const auto object = Object();
    // Lets the add itself succeed and fails only when the new track's order is used, at a point
    // where local events are already switched off.
    m_recording.newTrackRaises = test_support::fake_ids::kMultiplexOrder;
    std::vector<Variant> args{Text("Track1")};
    Variant result;
    // The server's error reaches the caller as a failed status, so Invoke is used directly instead
    // of Call, which expects success.
    EXPECT_FALSE(object->Invoke(kTrackAddNew, InvokeKind::Method, args, &result));
    EXPECT_TRUE(LocalEventsEnabled());
}

// Three limits are covered: four normal tracks, eight active channels and one bleach track. Each
// refusal shows one message and answers false.
TEST_F(RecordingTest, TrackLimitsRefuseBeforeTheServerIsAsked) {
    struct Case {
        int normalTracks;
        bool bleach;
        std::int32_t channels;
        DispId member;
        const char* message;
    };
    // The messages are compared in full, line breaks included, so a changed wording or limit needs
    // a change here as well.
    const Case cases[] = {
        {4, false, 0, kTrackAddNew, "Can't add more tracks.\n\nOnly 4 track(s) allowed."},
        // The track limit comes first even while a bleach track could still be added.
        {4, false, 8, kTrackAddNew, "Can't add more tracks.\n\nOnly 4 track(s) allowed."},
        {1, false, 8, kTrackAddNew,
         "Can't add more tracks.\n\nOnly 8 active channels allowed.\nDisable a channel or remove "
         "a track."},
        {1, true, 0, kTrackAddNewBleach,
         "Can't add more bleach tracks.\n\nOnly 1 bleachtrack(s) allowed."},
    };
    for (const Case& c : cases) {
        // A new recording and root for every case, so that tracks and messages do not pile up from
        // one row to the next.
        GrowingRecording recording(m_log);
        for (int i = 0; i < c.normalTracks; ++i)
            recording.AddTrack("Track" + std::to_string(i + 1), i);
        // The bleach track gets the order after the normal ones, for example 1 when there is one
        // normal track.
        if (c.bleach)
            recording.AddTrack("Bleach", c.normalTracks, true);
        // Sets the count of active channels as a number on the fake; no channel objects are needed
        // for the limit.
        recording.SetNumberOfChannels(c.channels);
        auto root = std::make_shared<TestRoot>();
        root->recording = recording.Dispatch();
        const auto object = test_support::MakeObject<OstraRecording>(root, recording.Dispatch());
        m_log->clear();
        EXPECT_EQ(Shown(Call(object, c.member, {Text("New")})), Shown(Variant(false)));
        // Refusing after the server had added a track would leave that track behind, so the
        // collection's add must not be called at all.
        EXPECT_FALSE(recording.Tracks().wasCalled(test_support::GrowingCollection::kAddNew));
        ASSERT_EQ(root->Shown().size(), 1u);
        EXPECT_EQ(root->Shown()[0], c.message);
    }
}

TEST_F(RecordingTest, TrackLookupOutOfRangeAsksNoItem) {
    m_recording.AddTrack("Track1", 0);
    const auto object = Object();
    // With a single track, -1 and 1 are the nearest indexes outside the range.
    for (const std::int32_t index : {-1, 1}) {
        m_log->clear();
        // Starts at 7, which is neither success nor failure, so a 0 afterwards proves that the
        // object wrote it.
        Variant success(std::int16_t{7});
        auto args = platform::makeArgs(Long(index), Variant::byRef(success));
        Variant result;
        ASSERT_TRUE(object->Invoke(kTrackObjectByIndex, InvokeKind::Method, args, &result));
        EXPECT_EQ(success.toI4().valueOr(-1), 0);
        EXPECT_FALSE(result.toDispatch().valueOr(nullptr));
        EXPECT_FALSE(m_recording.Tracks().wasCalled(test_support::GrowingCollection::kItem));
    }
    // Starts at 0 this time, so that the 1 must come from the object.
    Variant success(std::int16_t{0});
    auto args = platform::makeArgs(Long(0), Variant::byRef(success));
    Variant result;
    // Recording starts only now, so the refused lookups above leave nothing in the macro.
    m_root->StartRecording();
    ASSERT_TRUE(object->Invoke(kTrackObjectByIndex, InvokeKind::Method, args, &result));
    // Success is written as 1, unlike the -1 that the server uses for true.
    EXPECT_EQ(success.toI4().valueOr(-1), 1);
    // The line is recorded as an object assignment with Set, and the out argument appears by its
    // name rather than its value.
    EXPECT_TRUE(m_root->Recorded("Set Track = Recording.TrackObjectByIndex(0, Success)"));
}

TEST_F(RecordingTest, ActiveOrderCountsAcquiredChannelsInMultiplexOrderOfEveryTrack) {
    // The track with multiplex order 0 stands second and does not acquire itself.
    auto& second = m_recording.AddTrack("Track1", 1);
    auto& first = m_recording.AddTrack("Track2", 0, false, false, false);
    m_recording.AddChannel(second, "Ch1", true);
    m_recording.AddChannel(first, "Ch1", false);
    m_recording.AddChannel(first, "Ch2", true);
    // Two of the three channels acquire, one on each track. The number is set by hand, as it is in
    // the limits test.
    m_recording.SetNumberOfChannels(2);
    const auto object = Object();
    // Looks up one position and checks that the success flag and the returned object agree, then
    // gives the channel's name or "none".
    const auto nameAt = [&](std::int32_t order) {
        Variant success(std::int16_t{0});
        auto args = platform::makeArgs(Long(order), Variant::byRef(success));
        Variant result;
        EXPECT_TRUE(
            object->Invoke(kDetectionChannelOfActiveOrder, InvokeKind::Method, args, &result));
        const auto channel = result.toDispatch().valueOr(nullptr);
        EXPECT_EQ(success.toI4().valueOr(-1), channel ? 1 : 0);
        return channel ? Shown(test_support::GetMember(channel, 1)) : std::string("none");
    };
    // Order 0 belongs to the second track. Its Ch1 does not acquire and takes no position, so
    // position 0 is Ch2, even though the track itself is switched off.
    EXPECT_EQ(nameAt(0), Shown(Text("Ch2")));
    // The count runs on into the track with order 1, whose Ch1 becomes position 1. Position 2 lies
    // past the last acquired channel.
    EXPECT_EQ(nameAt(1), Shown(Text("Ch1")));
    EXPECT_EQ(nameAt(2), "none");
}

TEST_F(RecordingTest, EachLookupGivesItsOwnObjectOnTheSameTrack) {
    m_recording.AddTrack("Track1", 0);
    const auto object = Object();
    ComPtr<IDispatch> tracks[2];
    for (auto& track : tracks) {
        Variant success(std::int16_t{0});
        auto args = platform::makeArgs(Long(0), Variant::byRef(success));
        Variant result;
        ASSERT_TRUE(object->Invoke(kTrackObjectByIndex, InvokeKind::Method, args, &result));
        track = result.toDispatch().valueOr(nullptr);
        ASSERT_TRUE(track);
    }
    // Compares the pointers: two lookups must not share one wrapper.
    EXPECT_NE(tracks[0], tracks[1]);
    // Written through one wrapper and read through the other. This works only if both go to the
    // server's track and neither keeps its own copy of the name.
    test_support::PutMember(tracks[0], 1, Text("Renamed"));
    EXPECT_EQ(Shown(test_support::GetMember(tracks[1], 1)), Shown(Text("Renamed")));
}

} // namespace
} // namespace kyr7vba
