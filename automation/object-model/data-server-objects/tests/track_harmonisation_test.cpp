// The tracks' common sampling and the fast track switch on a fake recording: which track is
// the first, stack multiplexing made frame multiplexing with one announcement, channels taking
// their settings from the first track that uses them, and the announcement switch restored
// however the walk ends.
#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/data-server-objects/tests/member_cases.h>
#include <automation/object-model/data-server-objects/track_harmonisation.h>
#include <automation/object-model/events/local_events.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kyr7vba {
namespace {

using platform::Variant;
using test_support::FakeRecording;
using test_support::FakeServerObject;
using test_support::Long;
using test_support::Shown;
using test_support::TestRoot;
using test_support::Text;

// IOleTrack: TimeBetweenStacks 2, SampleObservationTime 3, SamplingMode 4, SamplingMethod 5,
// SamplingNumber 6, MultiplexType 7. IOleDetectionChannel: DetectorGainFirstImage 3,
// DetectorGainLastImage 4, PinholeDiameter 11, IDPotentialFilter 13.
constexpr platform::DispId kTimeBetweenStacks = 2;
constexpr platform::DispId kObservationTime = 3;
constexpr platform::DispId kTrackSamplingNumber = 6;
constexpr platform::DispId kTrackMultiplexType = 7;
using test_support::channel_ids::kDiameter;
using test_support::channel_ids::kGainFirst;
using test_support::channel_ids::kGainLast;
constexpr platform::DispId kFilter = 13;

// The root and the log live for a whole test while the recording may be replaced several times, so
// settings and announcements carry over from one case to the next unless reset.
class TrackHarmonisationTest : public ::testing::Test {
protected:
    // Builds a recording from the specs and makes it the one the root hands out. The previous
    // recording is released, so references to its tracks must not be used after this call.
    FakeRecording& MakeRecording(const std::vector<test_support::FakeTrackSpec>& specs) {
        m_recording = std::make_unique<FakeRecording>(m_log, specs);
        m_root->recording = m_recording->Dispatch();
        return *m_recording;
    }

    std::shared_ptr<FakeServerObject::Log> m_log = std::make_shared<FakeServerObject::Log>();
    std::shared_ptr<TestRoot> m_root = std::make_shared<TestRoot>();
    std::unique_ptr<FakeRecording> m_recording;
};

TEST_F(TrackHarmonisationTest, EveryTrackTakesTheSamplingOfTheFirst) {
    // In the last row -1 is the type written to the other tracks beforehand, so expecting it means
    // that they were left untouched.
    const struct {
        const char* what;
        std::int32_t trackDataForAll;
        std::int32_t firstType;
        std::int32_t expectedType; // of every track
        bool announced;
    } cases[] = {
        {"stack multiplexing becomes frame multiplexing", 1, 2, 1, true},
        {"line multiplexing is kept", 1, 3, 3, false},
        {"nothing while the setting is off", 0, 2, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The track at index 1 has multiplex order 0: it is the first.
        auto& recording = MakeRecording({{.order = 1}, {.order = 0}, {.bleach = true, .order = 2}});
        FakeServerObject& first = recording.Track(1);
        first.values[kTrackMultiplexType] = Long(c.firstType);
        first.values[kTimeBetweenStacks] = Variant(2.5);
        first.values[kObservationTime] = Variant(1e-6);
        first.values[kTrackSamplingNumber] = Long(4);
        // The other tracks start with values that differ from the first track's, so a match
        // afterwards can only come from copying. Index 2 is the bleach track, which takes part in
        // the common sampling too.
        for (std::size_t i : {0u, 2u}) {
            recording.Track(i).values[kTrackMultiplexType] = Long(-1);
            recording.Track(i).values[kTimeBetweenStacks] = Variant(1.0);
        }
        m_root->trackDataForAll = c.trackDataForAll;
        // The root is shared by the rows; without clearing, the second row would still find the
        // announcement made in the first.
        m_root->Announced().clear();
        // The call also succeeds when the setting is off and there is nothing to do.
        EXPECT_TRUE(ApplyTrackDataForAll(*m_root));
        for (std::size_t i : {0u, 2u}) {
            // The fallback 0 is not an expected type in any row, so a missing value fails.
            EXPECT_EQ(recording.Track(i).values[kTrackMultiplexType].toI4().valueOr(0),
                      c.expectedType);
            // With the setting on, 1.0 is replaced by the first track's 2.5; with it off, 1.0
            // stays.
            EXPECT_EQ(recording.Track(i).values[kTimeBetweenStacks].toR8().valueOr(0),
                      c.trackDataForAll ? 2.5 : 1.0);
        }
        if (c.trackDataForAll) {
            // The first track is changed as well: its own type goes from 2 to 1 in the first row
            // and stays 3 in the second.
            EXPECT_EQ(first.values[kTrackMultiplexType].toI4().valueOr(0), c.expectedType);
            EXPECT_EQ(recording.Track(0).values[kTrackSamplingNumber].toI4().valueOr(0), 4);
        }
        // Copying alone is not announced: in the second row the other tracks go from -1 to 3 and
        // the list stays empty. Only the change from stack to frame multiplexing is, and once for
        // the recording instead of once per track.
        ASSERT_EQ(m_root->Announced().size(), c.announced ? 1u : 0u);
        if (c.announced) {
            EXPECT_EQ(m_root->Announced()[0].ObjectName, "MultiplexType");
            EXPECT_EQ(Shown(m_root->Announced()[0].Param), Shown(Long(1)));
        }
    }

    // The orders begin at 1 here, and the lowest order is not accepted as a substitute for 0, so
    // the call answers false.
    MakeRecording({{.order = 1}, {.order = 2}});
    m_root->trackDataForAll = 1;
    EXPECT_FALSE(ApplyTrackDataForAll(*m_root)) << "no track has multiplex order 0";
}

TEST(LineAverage, SamplingNumbersRoundDownToAPowerOfTwo) {
    // The result is the largest power of two not above the number, held between 1 and 16. So 12
    // gives 8, -3 and 0 give 1, and 100 gives 16 although 64 would fit.
    const struct {
        std::int32_t number, rounded;
    } cases[] = {{-3, 1}, {0, 1}, {1, 1},  {2, 2},  {3, 2},   {4, 4},
                 {7, 4},  {8, 8}, {12, 8}, {15, 8}, {16, 16}, {100, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(LineAverageSamplingNumber(c.number), c.rounded) << c.number;
}

TEST_F(TrackHarmonisationTest, ALineAveragingTracksRoundedNumberReachesEveryTrack) {
    constexpr platform::DispId kSamplingMode = 4;
    // Only sampling mode 1 leads to rounding. In mode 2 the number 12 is kept on all three tracks,
    // although it is no power of two.
    for (const std::int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        auto& recording = MakeRecording({{.order = 0}, {.order = 1}, {.bleach = true, .order = 2}});
        recording.Track(0).values[kSamplingMode] = Long(mode);
        for (std::size_t i = 0; i < 3; ++i)
            recording.Track(i).values[kTrackSamplingNumber] = Long(12);
        // The track passed in decides by its mode and number; the outcome is written to the whole
        // recording of the root. In mode 1 its 12 becomes 8, and the other two tracks, the bleach
        // track included, also read 8.
        NormalizeLineAverage(
            *m_root, TrackDriver(platform::ComPtr<platform::IDispatch>(&recording.Track(0))));
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(recording.Track(i).values[kTrackSamplingNumber].toI4().valueOr(0),
                      mode == 1 ? 8 : 12);
    }
}

TEST_F(TrackHarmonisationTest, FastSwitchChannelsTakeTheSettingsOfTheFirstTrackUsingThem) {
    // Ch1 is off in track 0 and on in track 1, while Ch2 is on in both. So Ch1 has to be copied
    // from track 1 back to track 0 and Ch2 from track 0 on to track 1, which covers both
    // directions in one run. Ch1 is on in the bleach track too, to show that this track is left
    // out.
    auto& recording = MakeRecording({
        {.order = 0, .channels = {{"Ch1"}, {"Ch2", true, true}}, .splitters = {{"NT1", "A"}}},
        {.order = 1,
         .channels = {{"Ch1", true, true}, {"Ch2", true, true}},
         .splitters = {{"NT1", "B"}}},
        {.bleach = true, .order = 2, .channels = {{"Ch1", true, true}}},
    });
    // Gives a channel values found on no other channel, so a value read later tells where it came
    // from: "t1c1" and 3.0 belong to track 1, channel index 0.
    const auto settings = [](FakeServerObject& channel, const char* filter, double gain,
                             double diameter) {
        channel.values[kFilter] = Text(filter);
        channel.values[kGainFirst] = Variant(gain);
        channel.values[kGainLast] = Variant(gain);
        channel.values[kDiameter] = Variant(diameter);
    };
    settings(recording.Detection(0, 0), "t0c1", 1.0, 10.0);
    settings(recording.Detection(0, 1), "t0c2", 2.0, 20.0);
    settings(recording.Detection(1, 0), "t1c1", 3.0, 30.0);
    settings(recording.Detection(1, 1), "t1c2", 4.0, 40.0);
    settings(recording.Detection(2, 0), "bleach", 5.0, 50.0);
    m_root->fastTrackSwitch = 1;
    // The second argument is the channel's index, the result a track. Index 0 is Ch1, first on in
    // track 1; index 1 is Ch2, on in track 0 already. Because an index found nowhere also gives 0,
    // that result alone does not prove the channel is on in track 0.
    EXPECT_EQ(FindActiveChannelTrack(recording.Dispatch(), 0), 1);
    EXPECT_EQ(FindActiveChannelTrack(recording.Dispatch(), 1), 0);
    EXPECT_EQ(FindActiveChannelTrack(recording.Dispatch(), 5), 0) << "none: the first track";

    m_root->Announced().clear();
    EXPECT_TRUE(ApplyFastTrackSwitch(*m_root));
    const auto filter = [&](std::size_t track, std::size_t channel) {
        return recording.Detection(track, channel).values[kFilter].toString().valueOr("?");
    };
    // A track with a lower order does not win by its order alone: track 0 loses its own "t0c1"
    // because its Ch1 is off.
    EXPECT_EQ(filter(0, 0), "t1c1") << "Ch1 is first on in track 1";
    EXPECT_EQ(filter(1, 1), "t0c2") << "Ch2 is first on in track 0";
    // The bleach track keeps its own filter, though its Ch1 is on and its order comes last.
    EXPECT_EQ(filter(2, 0), "bleach");
    EXPECT_EQ(recording.Detection(0, 0).values[kGainLast].toR8().valueOr(0), 3.0);
    EXPECT_EQ(recording.Detection(1, 1).values[kDiameter].toR8().valueOr(0), 20.0);
    // Beam splitters are brought into line as well: "B" in track 1 gives way to the "A" of track
    // 0.
    EXPECT_EQ(recording.Splitter(1, 0).values[1].toString().valueOr("?"), "A");
    // Many values were written, yet a single announcement follows, because the single changes are
    // kept quiet during the walk. Local events must be on again afterwards.
    ASSERT_EQ(m_root->Announced().size(), 1u) << "one data change at the end";
    EXPECT_EQ(m_root->Announced()[0].EventNr, 1002);
    EXPECT_TRUE(LocalEventsEnabled());

    // Ch2 of track 1 takes its settings from track 0, so an error on its filter strikes in the
    // middle of the walk, while announcements are switched off.
    recording.Detection(1, 1).raising.insert(kFilter);
    // The error has to reach the caller; it is not turned into a false result.
    EXPECT_ANY_THROW(ApplyFastTrackSwitch(*m_root));
    EXPECT_TRUE(LocalEventsEnabled()) << "restored after a failing server call";
}

} // namespace
} // namespace kyr7vba
