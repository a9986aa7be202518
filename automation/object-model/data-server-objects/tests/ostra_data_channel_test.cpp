// The data channel object and the channel consistency of the recording on a fake recording:
// every member's server property and recorder line, the channel limits tested before anything
// is written, the bit depth, the ratio sources, and detection channels, ratio channels and
// amplifiers brought in line after a change.
#include <automation/object-model/data-server-objects/channel_consistency.h>
#include <automation/object-model/data-server-objects/ostra_data_channel.h>
#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeChannelSpec;
using test_support::FakeRecording;
using test_support::FakeServerObject;
using test_support::FakeTrackSpec;
using test_support::Long;
using test_support::MemberCase;
using test_support::Short;
using test_support::Shown;
using test_support::TestRoot;
using test_support::Text;
namespace ids = test_support::fake_ids;

// IOleDataChannel: ColorRef 3, BitsPerSample 5, RatioTrack1 8, RatioChannel1 10.
constexpr platform::DispId kColorRef = 3;
// These are ids on the server object, not the member numbers a client uses: bits per sample is
// member 4 but property 5, and the first ratio channel is member 8 but property 10. The tests put
// through the member number and check the property id.
constexpr platform::DispId kBitsPerSample = 5;
constexpr platform::DispId kRatioTrack1 = 8;
constexpr platform::DispId kRatioTrack2 = 9;
constexpr platform::DispId kRatioChannel1 = 10;
constexpr platform::DispId kRatioChannel2 = 11;

// The first flag is the detection channel's state and the second the data channel's. The last test
// needs them apart: {"Ch1", false, true} starts with detection off and data on, and its detection
// channel is expected to be switched on.
FakeChannelSpec On(const char* name) {
    return {name, true, true};
}
FakeChannelSpec Off(const char* name) {
    return {name, false, false};
}

// Any number but zero counts as on, because the server keeps true as -1. A value that can't be
// read as a number counts as off.
bool IsOn(FakeServerObject& item, platform::DispId acquire) {
    return item.values[acquire].toI4().valueOr(0) != 0;
}
// Whether the server was ever told to switch the item on.
bool WasSwitchedOn(const FakeServerObject& item, platform::DispId acquire) {
    // Looks through the calls the server received instead of at the final value, so a channel
    // switched on and then off again is still found.
    for (const auto& call : item.callsTo())
        if (call.kind == InvokeKind::PropertyPut && call.id == acquire &&
            call.args.at(0).toI4().valueOr(0) != 0)
            return true;
    return false;
}

// Tests with several cases keep one root for all of them, so what was shown or announced in one
// case stays until it is cleared.
class DataChannelTest : public ::testing::Test {
protected:
    // The returned reference is good only until the next call, which destroys the recording before
    // it; loops therefore fetch it anew in each case.
    FakeRecording& MakeRecording(const std::vector<FakeTrackSpec>& specs) {
        m_recording = std::make_unique<FakeRecording>(m_log, specs);
        m_root->recording = m_recording->Dispatch();
        return *m_recording;
    }
    // Binds a new channel object to the server item on each call, so a put can't depend on state
    // left in an earlier object.
    ComPtr<IDispatch> Object(FakeServerObject& item) {
        return test_support::MakeObject<OstraDataChannel>(m_root, ComPtr<IDispatch>(&item));
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
    std::unique_ptr<FakeRecording> m_recording;
};

// After the member number and the server property id, each row gives the server's value, what the
// client reads, what the client puts, what the server then holds, the recorder line and the value
// read while unbound. The Acquire row shows why both sides are listed: the client reads false for
// a stored 0, and a put of TRUE is stored as -1.
std::vector<MemberCase> DataChannelCases() {
    const test_support::Maker make = test_support::MakeObject<OstraDataChannel>;
    const char* o = "OstraDataChannel";
    return {
        {o, make, 1, 1, Text("Ch1"), Text("Ch1"), Text("Ch9"), Text("Ch9"),
         "DataChannel.Name = \"Ch9\"", Text("")},
        {o, make, 2, 2, Long(3), Long(3), Long(4), Long(4), "DataChannel.MMFIndex = 4", Long(0)},
        {o, make, 3, 3, Long(255), Long(255), Long(65280), Long(65280),
         "DataChannel.ColorRef = 65280", Long(0)},
        {o, make, 4, 5, Long(8), Long(8), Long(12), Long(12), "DataChannel.BitsPerSample = 12",
         Long(0)},
        {o, make, 5, 7, Long(0), Long(0), Long(1), Long(1), "DataChannel.RatioType = 1", Long(0)},
        {o, make, 6, 8, Long(0), Long(0), Long(1), Long(1), "DataChannel.RatioTrack1 = 1", Long(0)},
        {o, make, 7, 9, Long(0), Long(0), Long(1), Long(1), "DataChannel.RatioTrack2 = 1", Long(0)},
        {o, make, 8, 10, Text("Ch1"), Text("Ch1"), Text("Ch2"), Text("Ch2"),
         "DataChannel.RatioChannel1 = \"Ch2\"", Text("")},
        {o, make, 9, 11, Text("Ch1"), Text("Ch1"), Text("Ch2"), Text("Ch2"),
         "DataChannel.RatioChannel2 = \"Ch2\"", Text("")},
        {o, make, 10, 12, Variant(1.0), Variant(1.0), Variant(2.0), Variant(2.0),
         "DataChannel.RatioConstant1 = 2.000000", Variant(0.0)},
        {o, make, 11, 13, Variant(1.0), Variant(1.0), Variant(3.0), Variant(3.0),
         "DataChannel.RatioConstant2 = 3.000000", Variant(0.0)},
        {o, make, 12, 14, Variant(128.0), Variant(128.0), Variant(64.0), Variant(64.0),
         "DataChannel.RatioConstant3 = 64.000000", Variant(0.0)},
        {o, make, 13, 15, Variant(1.0), Variant(1.0), Variant(0.5), Variant(0.5),
         "DataChannel.RatioConstant4 = 0.500000", Variant(0.0)},
        {o, make, 14, 6, Short(0), Variant(false), Variant(true), Short(-1),
         "DataChannel.Acquire = TRUE", Variant(false)},
    };
}

TEST_F(DataChannelTest, EveryMemberReachesItsServerPropertyAndRecordsItsLine) {
    for (const MemberCase& c : DataChannelCases()) {
        // Built anew for each member, so one put can't affect the next. The second track and Ch2
        // have to exist because the table moves the ratio sources to track 1 and to Ch2, and a
        // source that doesn't exist would be refused.
        auto& recording = MakeRecording({{.order = 0, .channels = {Off("Ch1"), On("Ch2")}},
                                         {.order = 1, .channels = {Off("Ch1"), Off("Ch2")}}});
        FakeServerObject& item = recording.Data(0, 0);
        // Ratio sources that exist, so that a change of either half is taken.
        item.values[kRatioChannel1] = Text("Ch1");
        item.values[kRatioChannel2] = Text("Ch1");
        item.values[kRatioTrack1] = Long(0);
        item.values[kRatioTrack2] = Long(0);
        test_support::ExpectForwarded(c, *m_root, m_root, item, *m_log);
    }
    // Without a recording: the channels are made consistent after an unbound put as well.
    m_root->recording = nullptr;
    // Unbound puts run with the root's recording cleared, so the step that makes the channels
    // consistent also has to cope with there being no recording.
    for (const MemberCase& c : DataChannelCases())
        test_support::ExpectUnbound(c, *m_root, m_root, *m_log);
    EXPECT_EQ(platform::makeCom<OstraDataChannel>()->GetInterfaceName(), "OstraDataChannel");
}

// Two limits apply: four active channels in a track and seven in the whole recording. The cases
// sit on both sides of each, so that a fourth and a seventh channel pass while a fifth and an
// eighth are refused.
TEST_F(DataChannelTest, ChannelLimitsAreTestedBeforeTheChannelIsSwitchedOn) {
    const struct {
        const char* what;
        std::vector<FakeTrackSpec> tracks; // the channel switched is the last of track 0
        // Given separately from the tracks, since the fake reports whatever number it is told. A
        // case can reach the recording's limit without listing seven channels: two are on in track
        // 0, 7 is reported, and one more would make 8.
        std::int32_t activeInRecording;
        const char* message; // nullptr: switched on
    } cases[] = {
        {"a fifth channel of a track",
         {{.channels = {On("Ch1"), On("Ch2"), On("Ch3"), On("Ch4"), Off("ChM")}}},
         4,
         kChannelLimitText},
        {"a fourth channel of a track",
         {{.channels = {On("Ch1"), On("Ch2"), On("Ch3"), Off("Ch4")}}},
         3,
         nullptr},
        {"bleach and ratio tracks do not count against a track's limit",
         {{.channels = {On("Ch1"), Off("Ch2")}},
          {.bleach = true,
           .order = 1,
           .channels = {On("Ch1"), On("Ch2"), On("Ch3"), On("Ch4"), On("ChM")}},
          {.ratio = true,
           .order = 2,
           .channels = {On("R1"), On("R2"), On("R3"), On("R4"), On("R5")}}},
         2,
         nullptr},
        {"an eighth channel of the recording",
         {{.channels = {On("Ch1"), On("Ch2"), Off("Ch3")}}},
         7,
         kTotalChannelLimitText},
        {"a seventh channel of the recording",
         {{.channels = {On("Ch1"), On("Ch2"), Off("Ch3")}}},
         6,
         nullptr},
        {"a channel of a track that does not acquire adds nothing",
         {{.acquire = false, .channels = {On("Ch1"), Off("Ch2")}}},
         7,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& recording = MakeRecording(c.tracks);
        recording.SetNumberOfChannels(c.activeInRecording);
        // The channel under test is the last one of track 0, which is off in each case.
        const std::size_t last = c.tracks[0].channels.size() - 1;
        FakeServerObject& data = recording.Data(0, last);
        // The root outlives the cases, so messages and announcements of the previous one have to
        // go before the counts below mean anything.
        m_root->Shown().clear();
        m_root->Announced().clear();
        m_root->StartRecording();
        // Member 14 is Acquire; the server keeps it in property 6.
        test_support::PutMember(Object(data), 14, Variant(true));
        EXPECT_TRUE(m_root->Recorded("DataChannel.Acquire = TRUE")) << "recorded either way";
        if (c.message != nullptr) {
            ASSERT_EQ(m_root->Shown().size(), 1u);
            EXPECT_EQ(m_root->Shown()[0], c.message);
            // The final value alone would not show a channel that was switched on first and taken
            // back after the test, so the call history is searched.
            EXPECT_FALSE(WasSwitchedOn(data, ids::kDataAcquire)) << "never on, not even briefly";
            EXPECT_FALSE(IsOn(recording.Detection(0, last), ids::kDetectionAcquire));
            EXPECT_TRUE(m_root->Announced().empty());
            continue;
        }
        EXPECT_TRUE(m_root->Shown().empty());
        EXPECT_TRUE(IsOn(data, ids::kDataAcquire));
        // The track that does not acquire is left out: its data channel is switched on, but the
        // case makes no claim about its detection channel.
        if (c.tracks[0].acquire) {
            EXPECT_TRUE(IsOn(recording.Detection(0, last), ids::kDetectionAcquire))
                << "the detection channel follows";
        }
        ASSERT_EQ(m_root->Announced().size(), 1u);
        EXPECT_EQ(m_root->Announced()[0].ObjectName, "DataAcquire");
        EXPECT_EQ(m_root->Announced()[0].PropertyNr, 3);
        // The announcement carries the server's form of true, a short of -1, not the boolean the
        // client put.
        EXPECT_EQ(Shown(m_root->Announced()[0].Param), Shown(Short(-1)));
    }
}

// Five channels in the track and nine in the recording are over both limits, yet switching off
// must pass without a message. The detection channel has to follow its data channel down as well.
TEST_F(DataChannelTest, SwitchingOffNeverShowsAMessage) {
    auto& recording =
        MakeRecording({{.channels = {On("Ch1"), On("Ch2"), On("Ch3"), On("Ch4"), On("ChM")}}});
    recording.SetNumberOfChannels(9);
    test_support::PutMember(Object(recording.Data(0, 4)), 14, Variant(false));
    EXPECT_TRUE(m_root->Shown().empty());
    EXPECT_FALSE(IsOn(recording.Data(0, 4), ids::kDataAcquire));
    EXPECT_FALSE(IsOn(recording.Detection(0, 4), ids::kDetectionAcquire));
}

TEST_F(DataChannelTest, BitDepthIsAtLeastEightAndSpreadWithTrackDataForAll) {
    // The last five numbers are the depths expected after the put, one for each kind of channel:
    // the one written, another of its track, one of a second ordinary track, a ratio channel and a
    // bleach channel.
    const struct {
        const char* what;
        std::int32_t trackDataForAll;
        std::int32_t bits;
        std::int32_t own, sameTrack, otherTrack, ratioTrack, bleachTrack;
    } cases[] = {
        {"below 8 is ignored", 1, 4, 8, 8, 8, 8, 8},
        {"this channel only", 0, 12, 12, 8, 8, 8, 8},
        {"every channel of every track but the bleach track", 1, 12, 12, 12, 12, 12, 8},
        // A sample is kept in a byte or a 16-bit word: a client's put of more is refused.
        {"16 bits, the most a word holds", 0, 16, 16, 8, 8, 8, 8},
        {"10 bits", 0, 10, 10, 8, 8, 8, 8},
        {"17 bits are refused", 1, 17, 8, 8, 8, 8, 8},
        {"the largest long is refused", 0, 2147483647, 8, 8, 8, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& recording = MakeRecording({{.channels = {On("Ch1"), Off("Ch2")}},
                                         {.order = 1, .channels = {On("Ch1")}},
                                         {.ratio = true, .order = 2, .channels = {On("R1")}},
                                         {.bleach = true, .order = 3, .channels = {On("Ch1")}}});
        // Gives each channel 8 bits to start from, so any other value afterwards is the work of
        // this put.
        for (auto* item : {&recording.Data(0, 0), &recording.Data(0, 1), &recording.Data(1, 0),
                           &recording.Data(2, 0), &recording.Data(3, 0)})
            item->values[kBitsPerSample] = Long(8);
        m_root->trackDataForAll = c.trackDataForAll;
        m_root->Announced().clear();
        // Member 4 is the bit depth. The put always goes to the first channel of track 0; what
        // else changes depends on trackDataForAll.
        test_support::PutMember(Object(recording.Data(0, 0)), 4, Long(c.bits));
        // A missing or unreadable depth becomes -1, which matches no expected value.
        const auto bits = [](FakeServerObject& item) {
            return item.values[kBitsPerSample].toI4().valueOr(-1);
        };
        EXPECT_EQ(bits(recording.Data(0, 0)), c.own);
        EXPECT_EQ(bits(recording.Data(0, 1)), c.sameTrack);
        EXPECT_EQ(bits(recording.Data(1, 0)), c.otherTrack);
        EXPECT_EQ(bits(recording.Data(2, 0)), c.ratioTrack);
        EXPECT_EQ(bits(recording.Data(3, 0)), c.bleachTrack);
        // Counts the expected depths that differ from the starting 8. With 12 bits spread to all,
        // the four channels outside the bleach track change, so four announcements are due; with a
        // refused value there are none.
        std::size_t changed = 0;
        for (std::int32_t value : {c.own, c.sameTrack, c.otherTrack, c.ratioTrack, c.bleachTrack})
            changed += value != 8 ? 1 : 0;
        EXPECT_EQ(m_root->Announced().size(), changed) << "one announcement per changed channel";
        // The two ends behave differently: 4 bits is dropped silently, while 17 bits is refused
        // with a message that names the value. Neither changes a channel, not even with
        // trackDataForAll on.
        const bool refused = c.bits > 16;
        ASSERT_EQ(m_root->Shown().size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(m_root->Shown()[0], "Can't set " + std::to_string(c.bits) +
                                              " bits per sample.\nA channel takes 8 to 16 bits "
                                              "per sample.");
        }
        m_root->Shown().clear();
    }
}

// A source needs a channel that exists in the track it names, and no scan may be running. If the
// ratio channel is on, its source has to be on too, so the channel limit of the source's track
// also decides.
TEST_F(DataChannelTest, ARatioSourceIsTakenOnlyWhenItsChannelMayBeActive) {
    const struct {
        const char* what;
        bool scanning;
        // Sets both states of R1. With R1 off, an inactive source costs nothing; with R1 on, the
        // source would have to be switched on.
        bool ratioOn;
        platform::DispId member;
        Variant value;
        bool taken;
        const char* message;
    } cases[] = {
        {"an empty channel name keeps the old one", false, false, 8, Text(""), false, nullptr},
        {"a channel of the track", false, false, 8, Text("Ch2"), true, nullptr},
        {"a channel the track lacks", false, false, 8, Text("Ch7"), false, nullptr},
        {"a track that does not exist", false, false, 6, Long(5), false, nullptr},
        {"another track", false, false, 6, Long(1), true, nullptr},
        {"not while a scan runs", true, false, 8, Text("Ch2"), false, nullptr},
        {"an active ratio channel on an inactive source of a full track", false, true, 8,
         Text("ChM"), false, kTrackChannelLimitText},
        {"an active ratio channel on an active source", false, true, 8, Text("Ch2"), true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Track 0 has four channels on and ChM off. Taking ChM as the source of an active R1 would
        // need a fifth active channel there, so that put is refused; Ch2 is already on and adds
        // nothing.
        auto& recording = MakeRecording(
            {{.channels = {On("Ch1"), On("Ch2"), On("Ch3"), On("Ch4"), Off("ChM")}},
             {.order = 1, .channels = {On("Ch1")}},
             {.ratio = true, .order = 2, .channels = {{"R1", c.ratioOn, c.ratioOn}}}});
        FakeServerObject& ratio = recording.Data(2, 0);
        // R1 starts from Ch1 of track 0. Track 1 has a Ch1 as well, so changing only the track to
        // 1 gives a source that exists, while track 5 does not exist.
        ratio.values[kRatioChannel1] = Text("Ch1");
        ratio.values[kRatioTrack1] = Long(0);
        m_root->scanning = c.scanning;
        m_root->Shown().clear();
        // The cases put only members 8 and 6, which reach server properties 10 and 8.
        const platform::DispId server = c.member == 8 ? kRatioChannel1 : kRatioTrack1;
        const std::string before = Shown(ratio.values[server]);
        test_support::PutMember(Object(ratio), c.member, c.value);
        // A refused put has to leave the old source exactly as it was, so the text taken before
        // the put is the expected value then.
        EXPECT_EQ(Shown(ratio.values[server]), c.taken ? Shown(c.value) : before);
        // Only the refusal because of the limit shows a message; an empty name, an unknown channel
        // or track and a running scan are turned down silently.
        EXPECT_EQ(m_root->Shown().size(), c.message ? 1u : 0u);
        // The size check above doesn't end the test when it fails, so the empty list is tested
        // again before its first element is read.
        if (c.message != nullptr && !m_root->Shown().empty()) {
            EXPECT_EQ(m_root->Shown()[0], c.message);
        }
    }
}

TEST_F(DataChannelTest, NewDataChannelsGetTheirDefaults) {
    auto& recording = MakeRecording({{.channels = {On("Ch1")}}});
    FakeServerObject& item = recording.Data(0, 0);
    // Apart from the name, each property starts with a value that differs from its default, so one
    // that SetDefaultValues leaves out shows up in the comparison below.
    item.values = {{1, Text("Ch1")},   {2, Long(3)},      {3, Long(255)},     {5, Long(12)},
                   {6, Short(-1)},     {7, Long(2)},      {8, Long(1)},       {9, Long(1)},
                   {10, Text("Ch2")},  {11, Text("Ch3")}, {12, Variant(5.0)}, {13, Variant(5.0)},
                   {14, Variant(5.0)}, {15, Variant(5.0)}};
    COstraDataChannel channel;
    EXPECT_FALSE(channel.SetDefaultValues()) << "unbound";
    ASSERT_TRUE(channel.Attach(m_root, ComPtr<IDispatch>(&item)));
    EXPECT_TRUE(channel.SetDefaultValues());
    // The name is kept, since it is what identifies the channel in its track. The index goes to
    // -1, not 0, and the third ratio constant to 128 while the other three go to 1.
    const std::vector<std::pair<platform::DispId, Variant>> expected{
        {1, Text("Ch1")},     {2, Long(-1)},     {3, Long(0)},       {5, Long(8)},
        {6, Short(0)},        {7, Long(0)},      {8, Long(0)},       {9, Long(0)},
        {10, Text("")},       {11, Text("")},    {12, Variant(1.0)}, {13, Variant(1.0)},
        {14, Variant(128.0)}, {15, Variant(1.0)}};
    for (const auto& [id, value] : expected)
        EXPECT_EQ(Shown(item.values[id]), Shown(value)) << "member " << id;
}

// IHardware pAmplifiers 19; the amplifiers' count 4, exists 5, item 6, name 10.
constexpr test_support::FakeFamily kHardwareAmplifiers{
    19, {.count = 4, .exists = 5, .item = 6, .name = 10}};

// One call has to settle detection channels, ratio channels and amplifiers together, and the
// tracks are set up so that each rule has one channel that changes and one that must not.
TEST_F(DataChannelTest, ChannelsAreBroughtInLineAfterAChange) {
    // Ch1 and Ch2 of track 0 start with data and detection in disagreement, once in each
    // direction. The bleach track has the same disagreement as Ch1 but must be left alone.
    auto& recording = MakeRecording({
        {.channels = {{"Ch1", false, true}, {"Ch2", true, false}, On("Ch3"), On("ChM")}},
        {.bleach = true, .order = 1, .channels = {{"Ch1", false, true}}},
        {.acquire = false, .order = 2, .channels = {Off("Ch1")}},
        {.ratio = true, .order = 3, .channels = {On("R1"), On("R2")}},
    });
    // R1 divides Ch3 of track 0 by Ch1 of the inactive track 2; R2 divides Ch1 by Ch3 of track 0.
    FakeServerObject& r1 = recording.Data(3, 0);
    r1.values[kRatioChannel1] = Text("Ch3");
    r1.values[kRatioTrack1] = Long(0);
    r1.values[kRatioChannel2] = Text("Ch1");
    r1.values[kRatioTrack2] = Long(2);
    FakeServerObject& r2 = recording.Data(3, 1);
    r2.values[kRatioChannel1] = Text("Ch1");
    r2.values[kRatioTrack1] = Long(0);
    r2.values[kRatioChannel2] = Text("Ch3");
    r2.values[kRatioTrack2] = Long(0);
    test_support::FakeHardware hardware;
    // Two amplifiers for the three channels of track 0 that end up on, so one of them has to go
    // without.
    hardware.AddCollection(kHardwareAmplifiers, {"Amplifier1", "Amplifier2"});
    m_root->hardware = &hardware.Driver();

    ASSERT_TRUE(SyncChannelAcquisition(*m_root));

    EXPECT_TRUE(IsOn(recording.Detection(0, 0), ids::kDetectionAcquire)) << "follows its data";
    EXPECT_FALSE(IsOn(recording.Detection(0, 1), ids::kDetectionAcquire)) << "follows its data";
    EXPECT_FALSE(IsOn(recording.Detection(1, 0), ids::kDetectionAcquire)) << "bleach: left";
    // Only one of R1's two sources is in the inactive track, and that is enough to switch R1 off
    // and reset its sources: the name Ch3 is emptied and the second track goes from 2 to 0.
    EXPECT_FALSE(IsOn(r1, ids::kDataAcquire)) << "a source in an inactive track releases it";
    EXPECT_EQ(Shown(r1.values[kRatioChannel1]), Shown(Text("")));
    EXPECT_EQ(Shown(r1.values[kRatioTrack2]), Shown(Long(0)));
    // R1 used Ch3 as a source, but letting R1 go must not switch Ch3 off, as its own data channel
    // is on and R2 still divides by it.
    EXPECT_TRUE(IsOn(recording.Detection(0, 2), ids::kDetectionAcquire))
        << "a source whose data channel is on stays on";
    // Both sources of R2 are in track 0 and have their data channels on, so R2 stays on.
    EXPECT_TRUE(IsOn(r2, ids::kDataAcquire));
    const auto amplifier = [&](std::size_t index) {
        return recording.Detection(0, index).values[ids::kAmplifier].toString().valueOr("?");
    };
    // Amplifiers go to the active channels in channel order, by their state after the call: Ch1,
    // whose detection was off before, gets the first, Ch2 is now off and gets none, and Ch3 gets
    // the second.
    EXPECT_EQ(amplifier(0), "Amplifier1");
    EXPECT_EQ(amplifier(1), "");
    EXPECT_EQ(amplifier(2), "Amplifier2");
    EXPECT_EQ(amplifier(3), "") << "no amplifier left for the monitor channel";
    // The fake hardware is local to this test, while the root belongs to the fixture and lives
    // longer, so the root has to let go of it first.
    m_root->hardware = nullptr;
}

} // namespace
} // namespace kyr7vba
