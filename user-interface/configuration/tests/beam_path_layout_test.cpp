// The layout of "Configuration Control" in twips: the diagram of each detector count, the window
// height with and without the ratio frame, the two modes, and the recording without an ordinary
// track, on the model over the fake track server.
#include <user-interface/configuration/beam_path_layout.h>
#include <user-interface/configuration/tests/model_fixture.h>

#include <gtest/gtest.h>

namespace kyr710 {
namespace {

using test_support::ModelFixture;

struct DiagramCase {
    std::int32_t pmtCount;
    int index;
    int elementBase;
    int height;
};

// Multitrack mode: the track frame ends at 1765 + 2475, the diagram begins 100 below it.
constexpr int kMultiDiagramTop = 870 + 795 + 100 + 2475 + 100;
constexpr int kSingleDiagramTop = 870 + 795 + 100;

class LayoutTest : public ModelFixture {
protected:
    void WithTracks(int count) {
        for (int i = 0; i < count; ++i)
            recording->AddOrdinary("Track" + std::to_string(i + 1), i == 0);
    }
};

TEST_F(LayoutTest, EachDetectorCountUsesItsDiagramAndTheRatioFrameSitsBelowIt) {
    // Counts outside 1 to 4 take the diagram of the nearest count.
    const DiagramCase cases[] = {{1, 0, 10, 3525}, {2, 1, 20, 3975}, {3, 2, 30, 4200},
                                 {4, 3, 40, 5000}, {0, 0, 10, 3525}, {7, 3, 40, 5000}};
    WithTracks(2);
    state.multitrackMode = true;
    for (const DiagramCase& c : cases) {
        SCOPED_TRACE(c.pmtCount);
        state.pmtCount = c.pmtCount;
        model.ClickShowRatio(false);
        const BeamPathLayout& layout = model.Layout();
        EXPECT_EQ(layout.diagramIndex, c.index);
        EXPECT_EQ(layout.elementBase, c.elementBase);
        const FramePlace expected{120, kMultiDiagramTop, 5400, c.height, true};
        EXPECT_EQ(layout.beamFrame, expected);
        EXPECT_FALSE(layout.ratioFrame.visible);
        EXPECT_EQ(layout.windowHeight, kMultiDiagramTop + c.height + 500);

        model.ClickShowRatio(true);
        const int ratioTop = kMultiDiagramTop + c.height + 125;
        EXPECT_EQ(layout.ratioFrame, (FramePlace{120, ratioTop, 5400, 1455, true}));
        EXPECT_EQ(layout.windowHeight, ratioTop + 1455 + 500);
    }
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(LayoutTest, SingleTrackModeHidesTheTrackFrameAndMovesTheDiagramUp) {
    WithTracks(1);
    Open();
    ASSERT_EQ(model.ModeRadio(), kSingleTrackRadio);
    const BeamPathLayout& layout = model.Layout();
    EXPECT_FALSE(layout.trackFrameVisible);
    EXPECT_STREQ(layout.recordingFrameCaption, "Track");
    EXPECT_EQ(layout.beamFrame.top, kSingleDiagramTop);
    EXPECT_EQ(model.RecordingName(), "Track1");

    model.ChooseMode(kMultiTrackRadio);
    EXPECT_TRUE(layout.trackFrameVisible);
    EXPECT_EQ(layout.trackFrameTop, 870 + 795 + 100);
    EXPECT_STREQ(layout.recordingFrameCaption, "Recording");
    EXPECT_EQ(layout.beamFrame.top, kMultiDiagramTop);
    EXPECT_EQ(model.RecordingName(), "Invented Recording");
}

TEST_F(LayoutTest, WithoutOrdinaryTracksTheNoticeStandsInPlaceOfTheDiagramAndRatioIsRefused) {
    Open();
    const BeamPathLayout& layout = model.Layout();
    EXPECT_TRUE(layout.noTrackVisible);
    EXPECT_EQ(layout.noTrackTop, layout.beamFrame.top + 800);
    EXPECT_FALSE(layout.beamFrame.visible);
    EXPECT_FALSE(model.ConfigTracksEnabled());
    EXPECT_TRUE(model.TrackRows().empty());
    const int height = layout.windowHeight;

    model.ClickShowRatio(true);
    EXPECT_FALSE(model.RatioShown());
    EXPECT_FALSE(layout.ratioFrame.visible);
    EXPECT_EQ(layout.windowHeight, height);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(LayoutTest, TheDiagramShowsOnlyTheMonitorAndTransmissionDetectorsTheInstrumentHas) {
    WithTracks(1);
    state.monitorPmtCount = 0;
    Open();
    EXPECT_FALSE(model.Layout().monitorElementsShown);
    EXPECT_TRUE(model.Layout().transmissionElementsShown);
    // Nor are they drawn for the current track.
    EXPECT_FALSE(drawing.Saw("Monitor"));
    EXPECT_TRUE(drawing.Saw("Transmission"));
}

} // namespace
} // namespace kyr710
