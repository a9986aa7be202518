// The recording-parameter viewer's reader on the fake automation server: a recording without
// tracks, a track without data channels, the code tables, the microsecond product with fifteen
// digits, the ratio formulas, and a refresh that puts every selector back on its first entry.
#include <user-interface/guided/recording_viewer.h>

#include <user-interface/guided/ui/tests/guided_step_fixture.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_item_object_rows.h>

#include <gtest/gtest.h>

#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraLaser;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using V = platform::Variant;

// Each test arranges fake recording, track and laser objects, calls Refresh() and then checks the
// text the viewer holds for a named field or selector. Nothing shows up in the viewer by itself: a
// value changed on a fake is seen only after the next Refresh(). The ratio formula test needs
// neither server nor viewer, because RatioFormulaText() builds its text from its arguments alone.
class RecordingViewerTest : public test_support::GuidedStepFixture {
protected:
    // The counts start at zero so that a test sets up only the groups it is about.
    RecordingViewerTest() {
        server.root->values[kyr7vba::IKyr7::OstraRecording.id] = V(Object(recording));
        Set(IOstraRecording::LaserCount, V(std::int32_t{0}));
        Set(IOstraRecording::MarkersCount, V(std::int32_t{0}));
        Set(IOstraRecording::TimersCount, V(std::int32_t{0}));
    }
    // Built before the constructor's body runs, so the recording and its counts are in place only
    // by the time a test calls Refresh().
    RecordingViewerModel viewer{state};
};

// The count still reads "0" while the fields of a single track are blank: no track is something
// other than a track with empty values.
TEST_F(RecordingViewerTest, ARecordingWithoutTracksShowsACountOfNoneAndABlankTrackGroup) {
    Set(IOstraRecording::Name, V("Cells"));
    viewer.Refresh();
    EXPECT_EQ(viewer.Value("EdRecordingName"), "Cells");
    EXPECT_EQ(viewer.Value("EdTracks"), "0");
    EXPECT_TRUE(viewer.Selector(ViewerSelector::Tracks).entries.empty());
    EXPECT_EQ(viewer.Value("EdTrackName"), "");
    EXPECT_EQ(viewer.Value("EdBleachCount"), "");
}

TEST_F(RecordingViewerTest, ATrackIsShownWithItsTablesAndItsChannelLists) {
    auto track = AddTrack(0, "Track1", {});
    // Rounding to fifteen digits hides an error in the last binary place of the product, which
    // would otherwise show as a long tail of digits.
    track->values[IOstraTrack::SampleObservationTime.id] = V(1.6e-6);
    track->values[IOstraTrack::SamplingMode.id] = V(std::int32_t{3});
    // Code 0 has no entry in the sampling method table, so the field reads "Error", while the
    // known codes 3 and 1 show their number and name.
    track->values[IOstraTrack::SamplingMethod.id] = V(std::int32_t{0});
    track->values[IOstraTrack::MultiplexType.id] = V(std::int32_t{1});
    track->values[IOstraTrack::DataChannelCount.id] = V(std::int32_t{0});
    track->values[IOstraTrack::DetectionChannelCount.id] = V(std::int32_t{0});
    track->values[IOstraTrack::BeamSplitterCount.id] = V(std::int32_t{0});
    viewer.Refresh();
    const SelectorView& tracks = viewer.Selector(ViewerSelector::Tracks);
    ASSERT_EQ(tracks.entries.size(), 1u);
    // No blank follows the dash here, unlike the laser and data channel entries, which read " 3 -
    // Argon" and " 1 - Ch1".
    EXPECT_EQ(tracks.entries[0], " 0 -Track1") << "the multiplex order with a leading blank";
    EXPECT_EQ(viewer.Value("EdSampleObservTime"), "1.6") << "15 digits of 1.6E-6 * 1E6";
    EXPECT_EQ(viewer.Value("EdSampleMode"), "3-Integration");
    EXPECT_EQ(viewer.Value("EdSampleMethod"), "Error");
    EXPECT_EQ(viewer.Value("EdMuxtype"), "1-Frame");
    EXPECT_EQ(viewer.Value("CbAcquire"), "True");
    EXPECT_EQ(viewer.Value("EdDataCh"), "0");
    EXPECT_TRUE(viewer.Selector(ViewerSelector::DataChannels).entries.empty());
    EXPECT_EQ(viewer.Value("EdDCname"), "");
    EXPECT_EQ(viewer.Swatch(), 0u) << "black";
}

// The four constants differ, so a swapped pair changes the text. Tracks 0 and 1 are written one
// higher, giving "A-1" and "B-2", where the dash joins channel and track and is no subtraction.
TEST(RatioFormulaTextTest, EachTypeBuildsItsFormulaFromTheSamePieces) {
    const std::array<double, 4> k{1, 2, 3, 4};
    struct Row {
        std::int32_t type;
        const char* text;
    };
    // The constants change their role with the type: in type 2 the second one is the divisor and
    // the third one multiplies B, while in types 1 and 3 the third multiplies the whole quotient.
    const Row rows[] = {{3, "((A-1-B-2)*1) /((A-1+B-2)*2) *3+4"},
                        {2, "(A-1*1-B-2*3) /2+4"},
                        {1, "((A-1+1)/(B-2+2))*3+4"},
                        {0, "Unknown type"},
                        {7, "Unknown type"}};
    for (const Row& row : rows)
        EXPECT_EQ(RatioFormulaText(row.type, "A", 0, "B", 1, k), row.text) << row.type;
}

TEST_F(RecordingViewerTest, ARefreshPutsTheLaserListBackOnItsFirstEntryAndReadsAgain) {
    // One laser object answers for all three indexes, so the entries differ only in their number,
    // which counts from 1.
    auto laser = platform::makeCom<test_support::FakeServerObject>(server.log, "IOstraLaser");
    laser->values[IOstraLaser::Name.id] = V("Argon");
    laser->values[IOstraLaser::Power.id] = V(0.5);
    laser->values[IOstraLaser::Acquire.id] = V(true);
    Set(IOstraRecording::LaserCount, V(std::int32_t{3}));
    Set(IOstraRecording::LaserObjectByIndex, V(Object(laser)));
    recording->outputs[IOstraRecording::LaserObjectByIndex.id] = {V(), V(std::int16_t{1})};
    viewer.Refresh();
    ASSERT_EQ(viewer.Selector(ViewerSelector::Lasers).entries.size(), 3u);
    EXPECT_EQ(viewer.Selector(ViewerSelector::Lasers).entries[2], " 3 - Argon");
    // Moves the choice off the first entry, as the reset after the second refresh could not be
    // seen otherwise.
    viewer.Choose(ViewerSelector::Lasers, 2);
    EXPECT_EQ(viewer.Selector(ViewerSelector::Lasers).chosen, 2);
    // Changed behind the viewer's back: "0.75" can appear only if the refresh reads the laser
    // again.
    laser->values[IOstraLaser::Power.id] = V(0.75);
    viewer.Refresh();
    EXPECT_EQ(viewer.Selector(ViewerSelector::Lasers).chosen, 0);
    EXPECT_EQ(viewer.Value("EdLaserPower"), "0.75");
    EXPECT_EQ(viewer.Value("CbLaserOnOff"), "True");
    EXPECT_EQ(viewer.Value("EdLaserChannels"), "3");
}

TEST_F(RecordingViewerTest, TheFirstDataChannelShowsItsColourAndFormula) {
    auto track = AddTrack(0, "Track1", {"Ch1"});
    auto& data = track->data[0]->values;
    data[IOstraDataChannel::RatioType.id] = V(std::int32_t{3});
    data[IOstraDataChannel::RatioChannel1.id] = V("A");
    data[IOstraDataChannel::RatioChannel2.id] = V("B");
    // Stored from 0 and shown from 1, so the formula names these tracks 1 and 2.
    data[IOstraDataChannel::RatioTrack1.id] = V(std::int32_t{0});
    data[IOstraDataChannel::RatioTrack2.id] = V(std::int32_t{1});
    data[IOstraDataChannel::RatioConstant1.id] = V(1.0);
    data[IOstraDataChannel::RatioConstant2.id] = V(2.0);
    data[IOstraDataChannel::RatioConstant3.id] = V(3.0);
    data[IOstraDataChannel::RatioConstant4.id] = V(4.0);
    data[IOstraDataChannel::BitsPerSample.id] = V(std::int32_t{8});
    track->values[IOstraTrack::DetectionChannelCount.id] = V(std::int32_t{1});
    track->values[IOstraTrack::BeamSplitterCount.id] = V(std::int32_t{0});
    viewer.Refresh();
    EXPECT_EQ(viewer.Value("EdDataCh"), "1");
    EXPECT_EQ(viewer.Selector(ViewerSelector::DataChannels).entries.at(0), " 1 - Ch1");
    EXPECT_EQ(viewer.Swatch(), ChannelColour{0x0000FF00});
    // The same colour as the swatch, as a decimal number: 0xFF00 is 255 * 256 = 65280.
    EXPECT_EQ(viewer.Value("EdColorRef"), "65280");
    EXPECT_EQ(viewer.RatioFormula(), "((A-1-B-2)*1) /((A-1+B-2)*2) *3+4");
    // The detection channel's name and gain are not set in this test; they come with the track
    // that AddTrack() builds.
    EXPECT_EQ(viewer.Value("EdDname"), "Ch1");
    EXPECT_EQ(viewer.Value("EdDPmtGain"), "650");
}

} // namespace
} // namespace kyr710
