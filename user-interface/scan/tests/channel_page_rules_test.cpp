// Tests of the channel page's rules: the channel table for ordinary, ratio and too many tracks,
// the selection of a button that is not shown, the detector controls, the gain range, the
// captions and texts, "Use ROI " and the bleach numbers.
#include <user-interface/scan/channel_page_rules.h>

#include <gtest/gtest.h>

#include <vector>

namespace kyr710 {
namespace {

// Feeds hand-built tracks to LayoutChannels and checks the buttons and the table it returns, then
// checks the smaller rules through direct calls with plain values. Channel puts the same name in
// both name fields, which gives a channel its own colour as long as it is acquired. The tests
// share no state, so each can run alone.
DetectionSource Channel(const char* name, ColorRef color, bool acquired = true) {
    return {name, true, name, acquired, color};
}

// An ordinary track with its first two channels acquiring.
TrackSource TwoChannels(std::int32_t order) {
    // Slots 2 and 3 keep their defaults, which is why the third and fourth button of such a
    // track's row stay hidden.
    TrackSource track;
    track.order = order;
    track.channels[0] = Channel("Ch1", 0x00FF00);
    track.channels[1] = Channel("Ch2", 0x0000FF);
    return track;
}

TEST(ChannelPageRules, OrdinaryTracksFillARowEachAndCaptionsCarryTheTrackWithMoreThanThree) {
    struct Case {
        std::int32_t trackCount;
        const char* caption5;
    };
    // Each case passes the same two tracks, so the caption can change only through the count: with
    // 4 it gains the "-T2" suffix.
    for (const Case& c : {Case{2, "Ch1"}, Case{3, "Ch1"}, Case{4, "Ch1-T2"}}) {
        const std::vector<TrackSource> tracks = {TwoChannels(0), TwoChannels(1)};
        const ChannelLayout layout = LayoutChannels(c.trackCount, tracks);
        std::vector<int> shown;
        // Buttons are numbered from 1, so the loop has to include kChannelButtons itself.
        for (int b = 1; b <= kChannelButtons; ++b)
            if (layout.buttons[b].shown)
                shown.push_back(b);
        // A row has four buttons, so a channel sits at 4 * row + index + 1: the second channel of
        // the second track is 4 * 1 + 1 + 1 = 6.
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 5, 6})) << c.trackCount;
        EXPECT_EQ(layout.buttons[5].caption, c.caption5) << c.trackCount;
        EXPECT_EQ(layout.buttons[6].color, 0x0000FFU);
        EXPECT_EQ(layout.table[1].name, "Ch1-T1") << "table names always carry the track";
        EXPECT_EQ(layout.table[6].name, "Ch2-T2");
        EXPECT_EQ(layout.table[6].trackOrder, 1);
        EXPECT_EQ(layout.table[6].channelIndex, 1);
        EXPECT_FALSE(layout.table[3].inUse);
        EXPECT_EQ(layout.table[3].trackOrder, -1);
    }
}

TEST(ChannelPageRules, ChannelsWithoutAnAcquiredDataChannelOfTheirNameAreGrey) {
    TrackSource track;
    track.order = 0;
    // The names match here and a colour is given, yet the channel turns grey because it is not
    // acquired.
    track.channels[0] = Channel("Ch1", 0x00FF00, false);
    track.channels[2] = DetectionSource{"Ch3", false, "", false, 0};
    const ChannelLayout layout = LayoutChannels(1, std::vector{track});
    EXPECT_EQ(layout.buttons[1].color, kChannelGrey);
    EXPECT_TRUE(layout.buttons[3].shown);
    EXPECT_EQ(layout.buttons[3].caption, "Ch3") << "the detection channel's own name";
    EXPECT_EQ(layout.buttons[3].color, kChannelGrey);
    EXPECT_EQ(layout.table[3].name, "Ch3-T1");
}

TEST(ChannelPageRules, RatioChannelsTakeTheFifthRowAndAFifthOrdinaryTrackIsNotListed) {
    std::vector<TrackSource> tracks;
    for (std::int32_t order = 0; order < 5; ++order)
        tracks.push_back(TwoChannels(order));
    TrackSource ratio;
    ratio.order = 5;
    ratio.ratio = true;
    ratio.ratioChannels[0] = RatioSource{"R1", 0xFFFFFF};
    ratio.ratioChannels[1] = RatioSource{"R2", 0x808080};
    // The ratio track goes between orders 1 and 2 in the list, to show that it uses up no ordinary
    // row: orders 2 and 3 still get the third and fourth.
    tracks.insert(tracks.begin() + 2, ratio);
    const ChannelLayout layout = LayoutChannels(6, tracks);
    // The fifth row starts at button 4 * 4 + 1 = 17, whatever the ratio track's place in the list.
    EXPECT_EQ(layout.buttons[17].caption, "R1");
    EXPECT_EQ(layout.buttons[18].color, 0x808080U);
    EXPECT_EQ(layout.table[18].trackOrder, 5);
    EXPECT_EQ(layout.table[18].channelIndex, 1);
    EXPECT_EQ(layout.buttons[13].caption, "Ch1-T4") << "the fourth ordinary track";
    EXPECT_EQ(layout.table[13].trackOrder, 3);
    // Order 4 is the fifth ordinary track; it gets no buttons but is reported here.
    EXPECT_EQ(layout.unlisted, std::vector<std::int32_t>{4});
    EXPECT_FALSE(layout.buttons[19].shown);
}

TEST(ChannelPageRules, ASelectionTakesItsButtonWhenShownElseTheFirstShown) {
    const ChannelLayout layout = LayoutChannels(2, std::vector{TwoChannels(0), TwoChannels(1)});
    // The selection counts from 0 and the buttons from 1, so 4 means button 5. A number past the
    // table, such as 40, falls back to the first shown button, and a layout that shows none gives
    // no button at all.
    EXPECT_EQ(ButtonToSelect(layout, 4), 5);
    EXPECT_EQ(ButtonToSelect(layout, 2), 1) << "button 3 is not shown";
    EXPECT_EQ(ButtonToSelect(layout, 40), 1);
    EXPECT_EQ(ButtonToSelect(ChannelLayout{}, 0), std::nullopt);
    EXPECT_FALSE(ChannelLayout{}.Any());
    EXPECT_EQ(TargetOf(layout.table[6]).trackOrder, 1);
    EXPECT_EQ(TargetOf(layout.table[6]).channelIndex, 1);
    // An unused entry holds track order -1, which must not reach a track lookup; TargetOf turns it
    // into 0.
    EXPECT_EQ(TargetOf(layout.table[3]).trackOrder, 0) << "not in use: the first track";
}

TEST(ChannelPageRules, DetectorsHaveTheirFiltersAndGain) {
    const DetectorControls monitor = ControlsForDetector(DetectorKind::Monitor);
    EXPECT_TRUE(monitor.filter1 && monitor.filter2);
    EXPECT_EQ(monitor.filter1Caption, "Min Filter");
    EXPECT_EQ(monitor.filter2Caption, "Max Filter");
    EXPECT_FALSE(monitor.detectorGain);
    const DetectorControls transmission = ControlsForDetector(DetectorKind::Transmission);
    EXPECT_FALSE(transmission.filter1 || transmission.filter2);
    EXPECT_TRUE(transmission.detectorGain);
    const DetectorControls ordinary = ControlsForDetector(DetectorKind::Ordinary);
    EXPECT_TRUE(ordinary.filter1 && ordinary.detectorGain);
    EXPECT_FALSE(ordinary.filter2);
    EXPECT_EQ(ordinary.filter1Caption, "Filter");
}

TEST(ChannelPageRules, GainRangeIsHalfAVoltInsideRoundedHalvesToEven) {
    // The lower end is 200 + 0.5 = 200.5 and the upper 1249 - 0.5 = 1248.5; ties go to the even
    // neighbour, giving 200 and 1248. Below, 201.5 goes up to 202, and 1249.7 is no tie and
    // becomes 1250.
    const GainRange range = DetectorGainRange(200, 1249);
    EXPECT_EQ(range.min, 200) << "200.5 rounds to even";
    EXPECT_EQ(range.max, 1248) << "1248.5 rounds to even";
    EXPECT_EQ(DetectorGainRange(201, 1250.2).min, 202);
    EXPECT_EQ(DetectorGainRange(201, 1250.2).max, 1250);
}

TEST(ChannelPageRules, CaptionsAndRatioTexts) {
    // With a single track neither the bleach flag nor the name shows in the caption.
    EXPECT_EQ(ExcitationCaption(1, true, "Bleach"), "Excitation");
    EXPECT_EQ(ExcitationCaption(2, true, "Bleach"), "Excitation of Bleach Track ");
    EXPECT_EQ(ExcitationCaption(3, false, "Track"), "Excitation of Track : Track");
    // Track orders count from 0 but labels from 1, so order 0 reads "T1".
    EXPECT_EQ(RatioSourceLabel("Ch2", 0), "Ch2-T1");
    EXPECT_EQ(RatioConstantText(0), "0.00");
    EXPECT_EQ(RatioConstantText(1234.567), "1234.57");
    EXPECT_EQ(RatioPageType(0), 1);
    EXPECT_EQ(RatioPageType(3), 3);
}

TEST(ChannelPageRules, UseRoisSwitchesOnOnlyWithAValidRegionAndAlwaysOff) {
    // An empty write means the setting is left as it is, which differs from writing false:
    // switching on without a valid region changes nothing, while switching off is written even
    // then.
    EXPECT_EQ(SetUseRois(true, false).write, std::nullopt);
    EXPECT_FALSE(SetUseRois(true, false).enabled);
    EXPECT_EQ(SetUseRois(true, true).write, true);
    EXPECT_EQ(SetUseRois(false, false).write, false);
    EXPECT_EQ(DisplayRoiState(1, true).write, true);
    EXPECT_EQ(DisplayRoiState(1, true).enabled, true);
    EXPECT_EQ(DisplayRoiState(1, false).write, std::nullopt);
    EXPECT_EQ(DisplayRoiState(0, true).write, false) << "switched off even with a region";
    EXPECT_EQ(DisplayRoiState(0, true).enabled, false);
}

TEST(ChannelPageRules, BleachNumbersRunFromOneToTenThousand) {
    EXPECT_EQ(BleachNumber(1), 1);
    EXPECT_EQ(BleachNumber(10000), 10000);
    EXPECT_EQ(BleachNumber(0), std::nullopt);
    EXPECT_EQ(BleachNumber(10001), std::nullopt);
    // Fractions below 1 are refused, not raised to 1.
    EXPECT_EQ(BleachNumber(0.5), std::nullopt);
}

} // namespace
} // namespace kyr710
