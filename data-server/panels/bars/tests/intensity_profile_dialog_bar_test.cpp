// The intensity profile bar without its window: the channel buttons and the fill level's range,
// the range coupling and the slice that follows it, the two slice modes with their remembered
// slices, the display style's rules, the fill-level fraction, and the spare height.
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace ostra {
namespace {

using namespace IntensityProfileBarId;
namespace Row = IntensityProfileRow;

// Each test drives the bar through three routes that behave differently. The display's setters
// take 0-based starts and post nothing for ranges, Type imitates a user leaving an edit field, and
// Click or OnBarCommand imitates a button. What the bar tells its owner lands in posted, in order,
// and is compared there. The bar reads channel names through its image pipe from image.table, so a
// test that changes the channel count calls Name before SetChannels.
class IntensityProfileBar : public ::testing::Test {
protected:
    // The order matters: the store is replaced before the bar exists, so settings go to the
    // temporary folder, and the colour table is named and connected before FillStrips, which fails
    // without one. Clearing posted last keeps anything sent during set-up out of the tests' exact
    // comparisons.
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        Name(4);
        bar.emplace();
        bar->ImagePipe().SetPeer(&image);
        bar->SetCommandTarget([this](std::int32_t id) { posted.push_back(id); });
        ASSERT_TRUE(bar->FillStrips(EveryBarResource()));
        ASSERT_TRUE(bar->OnCreated());
        bar->SetLineCount(256);
        bar->SetTimeCount(50);
        posted.clear();
    }
    // The bar goes first, while the profile store and the image it is connected to are still
    // there.
    void TearDown() override {
        bar.reset();
        SetProfileStore(nullptr);
    }
    // Changes the table only; the bar takes up the new count at the next SetChannels. An ASSERT in
    // this helper returns from the helper alone, so the calling test goes on after a failed name.
    void Name(int channels) {
        image.table.Reset(channels);
        for (int i = 0; i < channels; ++i)
            ASSERT_TRUE(image.table.SetChannelName(i, ("Dye " + std::to_string(i)).c_str()));
    }
    // Writes straight into the row's bound variable, so no setter shifts or clamps the value on
    // the way: Type(Row::kLineStart, 120) means 120, while SetLineStart(120) would mean 121.
    void Type(int row, std::int32_t value) {
        *bar->RowVariable(row) = value;
        // The rule runs by edit id, not by row, and kRows translates one into the other.
        bar->OnValueChanged(CIntensityProfileDialogBar::kRows[std::size_t(row)].editId);
    }
    // Tells only whether the id came at all; tests that care about order or repeats compare the
    // whole vector.
    bool Posted(std::int32_t id) const {
        return std::find(posted.begin(), posted.end(), id) != posted.end();
    }

    testing::TempFolder m_folder;
    TableImage image;
    std::optional<CIntensityProfileDialogBar> bar;
    std::vector<std::int32_t> posted;
};

TEST_F(IntensityProfileBar, FillStripsMakesAButtonPerChannelOfTheColourTable) {
    EXPECT_EQ(bar->ChannelCount(), 4U);
    EXPECT_EQ(bar->Strip(IntensityProfileStrip::kChannels).Count(), 4);
    // This bar never gets a peer on its image pipe, so it has no table to take channel names from.
    CIntensityProfileDialogBar unconnected;
    EXPECT_FALSE(unconnected.FillStrips(EveryBarResource())) << "no colour table";
}

// With a single channel there is nothing to choose: the strip is emptied rather than left with one
// button, so a click on kChannel finds no button and returns false.
TEST_F(IntensityProfileBar, OneChannelHasNoButtonsAndNeverTellsOfAChannel) {
    Name(1);
    ASSERT_TRUE(bar->SetChannels(1, nullptr));
    EXPECT_EQ(bar->Strip(IntensityProfileStrip::kChannels).Count(), 0);
    EXPECT_FALSE(bar->Click(kChannel));
    EXPECT_EQ(bar->SelectedChannel(), 0U);
    EXPECT_FALSE(Posted(kChannel));
}

TEST_F(IntensityProfileBar, FewerChannelsThanTheSelectedOneSelectTheFirst) {
    // The reference is used again after SetChannels, so the bar has to refill this strip in place
    // and not replace the object.
    ToolbarStripModel& channels = bar->Strip(IntensityProfileStrip::kChannels);
    ASSERT_TRUE(channels.SetCheckByIndex(2, true));
    // Checking a button changes just the strip's model; the bar takes over the selection, and
    // posts it, when the command arrives.
    bar->OnBarCommand(kChannel);
    EXPECT_EQ(bar->SelectedChannel(), 2U);
    EXPECT_EQ(posted, std::vector<std::int32_t>{kChannel});
    Name(2);
    ASSERT_TRUE(bar->SetChannels(2, nullptr));
    // Index 2 no longer exists among two channels. The selection falls back to 0, not to the
    // nearest remaining index, 1, and the checked button has to agree.
    EXPECT_EQ(bar->SelectedChannel(), 0U);
    EXPECT_EQ(channels.GetCheckedIndexInGroup(kChannel), 0);
}

TEST_F(IntensityProfileBar, TheFillLevelRangeFollowsTheSamplesOfTheChannels) {
    CIntensityProfileDialogBar fresh;
    EXPECT_EQ(fresh.RowMaximum(Row::kFillLevel), 4096) << "until the first channel update";
    // Both channels count towards the range: one 12-bit channel is enough to raise it for the
    // whole bar.
    ImageDimensions twelveBit;
    twelveBit.channels = 2;
    twelveBit.sampleTypes = {SampleType::k8Bit, SampleType::k12Bit};
    ImageDimensions eightBit = twelveBit;
    eightBit.sampleTypes = {SampleType::k8Bit, SampleType::k8Bit};
    ImageDimensions twelveBitBeyond = eightBit; // a third slot the count does not reach
    twelveBitBeyond.sampleTypes.push_back(SampleType::k12Bit);
    struct Case {
        const char* what;
        const ImageDimensions* dimensions;
        std::int32_t maximum;
    };
    // All cases run on the same bar, so the range has to shrink from 4096 to 256 as well as hold.
    // Missing dimensions are treated like 8-bit samples.
    const Case cases[] = {{"a 12-bit channel", &twelveBit, 4096},
                          {"8-bit channels", &eightBit, 256},
                          {"a 12-bit slot beyond the count", &twelveBitBeyond, 256},
                          {"no dimensions", nullptr, 256}};
    Name(2);
    for (const Case& c : cases) {
        // Typed anew in each case, since the case before may have left the level clamped to 255.
        Type(Row::kFillLevel, 4000);
        ASSERT_TRUE(bar->SetChannels(2, c.dimensions)) << c.what;
        EXPECT_EQ(bar->FillLevelMax(), c.maximum) << c.what;
        EXPECT_EQ(bar->RowMinimum(Row::kFillLevel), 0) << c.what;
        // FillLevelMax is a count of levels and the row's maximum is the last level: 256 gives 0
        // to 255, 4096 gives 0 to 4095. The typed 4000 therefore survives the first case and
        // becomes 255 in the others.
        EXPECT_EQ(bar->RowMaximum(Row::kFillLevel), c.maximum - 1) << c.what;
        EXPECT_EQ(bar->FillLevel(), std::min(4000, c.maximum - 1)) << c.what << ": clamped";
    }
    Type(Row::kFillLevel, 64);
    // The fraction is measured down from the top: level 64 of 256 gives 192 / 256 = 0.75, and
    // level 0 would give 1. The divisor is 256 because the last case left the 8-bit range.
    EXPECT_DOUBLE_EQ(bar->GetFillLevelFraction(), (256.0 - 64.0) / 256.0);
}

TEST_F(IntensityProfileBar, DraggingAnEndPastTheOtherPullsItAndPostsTheRangeAndTheField) {
    // The range becomes 100 to 200: a start is 0-based and gains one, while an exclusive 0-based
    // end already equals the 1-based last value.
    bar->SetLineStart(99);
    bar->SetLineEnd(200);
    struct Case {
        int row;
        std::int32_t value;
        std::int32_t wantStart, wantEnd;
    };
    // Each case starts from the range the previous one left. End 80 falls below start 100 and
    // pulls it to 80; start 120 passes end 80 and pulls it to 120; end 150 stays above start 120
    // and pulls nothing.
    const Case cases[] = {{Row::kLineEnd, 80, 80, 80},
                          {Row::kLineStart, 120, 120, 120},
                          {Row::kLineEnd, 150, 120, 150}};
    for (const Case& c : cases) {
        posted.clear();
        Type(c.row, c.value);
        EXPECT_EQ(bar->LineStart(), c.wantStart) << c.value;
        EXPECT_EQ(bar->LineEnd(), c.wantEnd) << c.value;
        // The range message comes before the field's own, and both come even when the other end
        // did not move.
        EXPECT_EQ(posted, (std::vector<std::int32_t>{
                              kRangeChanged,
                              CIntensityProfileDialogBar::kRows[std::size_t(c.row)].editId}));
    }
    posted.clear();
    Type(Row::kTimeStart, 60);
    // The end takes the typed start as it is, 60, though SetUp gave the axis 50 time points.
    EXPECT_EQ(bar->TimeEnd(), 60);
    EXPECT_EQ(posted, (std::vector<std::int32_t>{kRangeChanged, kTimeStartEdit}));
    posted.clear();
    Type(Row::kDistance, 5);
    Type(Row::kFillLevel, 7);
    // The distance and the fill level are not part of a range, so each posts its own field and no
    // kRangeChanged.
    EXPECT_EQ(posted, (std::vector<std::int32_t>{kDistanceEdit, kFillLevelEdit}));
}

TEST_F(IntensityProfileBar, TheSliceModesStartInTheMiddleAndRememberTheirSlices) {
    bar->SetTimeStart(10); // 11
    bar->SetTimeEnd(31);   // 31
    bar->SetLineStart(0);
    bar->SetLineEnd(100);
    EXPECT_FALSE(bar->IsRowEnabled(Row::kSlice));
    EXPECT_FALSE(bar->IsEnabled(kShowTable)) << "no slice, no table";

    ASSERT_TRUE(bar->Click(kTimeSlice));
    // (11 + 31) / 2 = 21. The slice row takes its limits from the axis of the active mode, here
    // the time range.
    EXPECT_EQ(bar->Slice(), 21) << "the middle of 11 … 31";
    EXPECT_EQ(bar->RowMinimum(Row::kSlice), 11);
    EXPECT_EQ(bar->RowMaximum(Row::kSlice), 31);
    EXPECT_TRUE(bar->IsRowEnabled(Row::kSlice));
    EXPECT_TRUE(bar->IsEnabled(kShowTable));
    // The slice field is posted before the button, and the four range setters above posted
    // nothing.
    EXPECT_EQ(posted, (std::vector<std::int32_t>{kSliceEdit, kTimeSlice}));
    Type(Row::kSlice, 14);
    EXPECT_EQ(bar->TimeSliceIndex(), 14);

    // The two modes exclude each other, yet each keeps its own slice: 14 stays remembered for time
    // while the line's middle, 101 / 2 cut to 50, is shown.
    ASSERT_TRUE(bar->Click(kSpotSlice));
    EXPECT_FALSE(bar->IsTimeSlice());
    EXPECT_EQ(bar->Slice(), 50) << "the middle of the line's 1 … 100";
    // Changed while the spot mode is active, so the remembered time slice is brought into the
    // range when its mode returns: 14 becomes 20.
    bar->SetTimeStart(19); // the time range now starts at 20, past the remembered 14
    ASSERT_TRUE(bar->Click(kTimeSlice));
    EXPECT_FALSE(bar->IsSpotSlice());
    EXPECT_EQ(bar->Slice(), 20) << "the remembered slice, clamped";
    EXPECT_EQ(bar->SpotSliceIndex(), 50);

    // The display narrows the time range while Time Slice is on: the slice follows.
    bar->SetTimeEnd(24);
    // The start becomes 23, above the current slice 20, so the slice rises with it at once,
    // without another click.
    bar->SetTimeStart(22);
    EXPECT_EQ(bar->Slice(), 23);
    EXPECT_EQ(bar->TimeSliceIndex(), 23);
    EXPECT_EQ(bar->RowMaximum(Row::kSlice), 24);

    // A recording of fewer time points makes the time range whole: the slice stays inside it.
    bar->SetTimeCount(10);
    // A new count discards the range 23 to 24 for 1 to 10, and slice 23 drops to the new last
    // point.
    EXPECT_EQ(bar->RowMaximum(Row::kSlice), 10);
    EXPECT_EQ(bar->Slice(), 10);
    EXPECT_EQ(bar->TimeSliceIndex(), 10);
}

TEST_F(IntensityProfileBar, BothModesOffDisableTheSliceAndTheTable) {
    ASSERT_TRUE(bar->Click(kSpotSlice));
    ASSERT_TRUE(bar->Click(kShowTable));
    EXPECT_TRUE(bar->IsEnabled(kCopyTable));
    EXPECT_TRUE(bar->IsEnabled(kSaveTable));
    posted.clear();
    // A second click on the active mode releases it, so it is possible to have no mode at all.
    // Show Table was switched on and is not clicked again; losing the slice alone disables it
    // together with Copy and Save.
    ASSERT_TRUE(bar->Click(kSpotSlice)); // off again
    EXPECT_EQ(posted, (std::vector<std::int32_t>{kSliceEdit, kSpotSlice}));
    EXPECT_FALSE(bar->IsRowEnabled(Row::kSlice));
    for (std::int32_t id : {kShowTable, kCopyTable, kSaveTable})
        EXPECT_FALSE(bar->IsEnabled(id)) << id;
}

TEST_F(IntensityProfileBar, TheDisplayStyleDecidesWhichSettingsApply) {
    struct Case {
        std::int32_t style;
        bool fillLevelAndPalettes, distance;
    };
    // The order makes every switch work both ways: the filled style must enable again what the
    // grid style disabled, and the profile style must bring back the distance.
    const Case cases[] = {
        {kGridStyle, false, true}, {kFilledStyle, true, false}, {kProfileStyle, true, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(bar->Click(c.style));
        EXPECT_EQ(bar->IsRowEnabled(Row::kFillLevel), c.fillLevelAndPalettes) << c.style;
        for (std::int32_t palette : {kMonoPalette, kRainbowPalette, kSixStepPalette})
            EXPECT_EQ(bar->IsEnabled(palette) != 0, c.fillLevelAndPalettes) << c.style;
        EXPECT_EQ(bar->IsRowEnabled(Row::kDistance), c.distance) << c.style;
    }
    // The palette choice survives the grid style, under which its buttons were disabled.
    EXPECT_EQ(bar->GetPalette(), kMonoPalette);
    ASSERT_TRUE(bar->Click(kSixStepPalette));
    EXPECT_EQ(bar->GetPalette(), kSixStepPalette);
}

TEST_F(IntensityProfileBar, TheImageSwitchEnablesTheToolsAndTheDistanceKeepsItsMaximum) {
    const std::int32_t tools[] = {kSelect, kRectangle, kLineColor, kLineWidth};
    for (std::int32_t id : tools)
        EXPECT_FALSE(bar->IsEnabled(id)) << id;
    ASSERT_TRUE(bar->Click(kShowImage));
    for (std::int32_t id : tools)
        EXPECT_TRUE(bar->IsEnabled(id)) << id;
    // Nobody clicked the rectangle button; it is the checked tool as soon as the image is shown.
    EXPECT_TRUE(bar->IsRectangleTool());
    bar->ClearTools();
    EXPECT_TRUE(bar->IsNoTool());

    bar->SetProfileDistance(15);
    // Lowering the maximum below the current distance pulls the value along, 15 to 8, so the field
    // never holds more than its row allows.
    bar->SetProfileDistanceMax(8);
    EXPECT_EQ(bar->ProfileDistance(), 8);
    EXPECT_EQ(bar->RowMaximum(Row::kDistance), 8);
    bar->SetLineWidth(2);
    EXPECT_EQ(bar->LineWidthBitmap(), 6018);
    // Unlike the range setters, SetLineWidth posts, and its message is the latest one.
    EXPECT_EQ(posted.back(), kLineChanged);
}

TEST_F(IntensityProfileBar, ATallBarSpreadsItsSpareHeightOverFiveGroups) {
    IntensityProfileMeasures m;
    for (int r = 0; r < Row::kCount; ++r) {
        m.labels[std::size_t(r)] = {60, 14};
        m.sliders[std::size_t(r)] = {100, 27};
        m.edits[std::size_t(r)] = {r == Row::kFillLevel ? 34 : 58, 20};
    }
    bar->SetMeasures(m);
    // Every strip is 120 wide, less than a row of label, slider and edit, so the rows decide the
    // bar's width.
    bar->SetMeasuredSizes(
        {90, 16}, std::vector<ControlSize>(IntensityProfileStrip::kCount, ControlSize{120, 30}));
    // The offered 55 is less than the content needs, so the width is the widest row: 60 + 100 +
    // 58, plus two gaps of 4 and 8 more, 234 in all. The fill level's narrower edit does not
    // count.
    const ControlSize natural = bar->CalcLayout(55, 0);
    EXPECT_EQ(natural.width, 100 + 58 + 60 + 8 + 8);
    EXPECT_EQ(bar->StripRect(IntensityProfileStrip::kTools).bottom + 4, natural.height);
    // A copy, since the next CalcLayout places the controls anew.
    const IntensityProfileLayout before = bar->ControlLayout();
    std::vector<ControlRect> strips;
    for (int s = 0; s < IntensityProfileStrip::kCount; ++s)
        strips.push_back(bar->StripRect(s));
    const ControlRect title = bar->TitleRect();
    EXPECT_EQ(before.sliders[Row::kSlice].left, before.labels[Row::kSlice].left + 60 + 4);
    EXPECT_EQ(before.edits[Row::kSlice].left, before.sliders[Row::kSlice].right + 4);

    // An offer one short of the natural height is answered with the natural height, and nothing is
    // squeezed or moved.
    EXPECT_EQ(bar->CalcLayout(55, natural.height - 1).height, natural.height);
    EXPECT_EQ(bar->StripRect(IntensityProfileStrip::kTools), strips[IntensityProfileStrip::kTools]);

    // Each group moves by its multiple of 52 / 5, cut to whole units: 10.4, 20.8, 31.2, 41.6 and
    // 52 give 10, 20, 31, 41 and 52. Cutting the step to 10 first would leave the tools at 50, two
    // short of the foot.
    const std::int32_t spare = 52; // d = 10.4
    EXPECT_EQ(bar->CalcLayout(55, natural.height + spare).height, natural.height + spare);
    const IntensityProfileLayout& after = bar->ControlLayout();
    // Reads the strip's place at the moment of the call, so it is meaningful only after the taller
    // layout above.
    const auto moved = [&](int s) { return bar->StripRect(s).top - strips[std::size_t(s)].top; };
    EXPECT_EQ(bar->TitleRect(), title);
    EXPECT_EQ(moved(IntensityProfileStrip::kStyle), 0);
    EXPECT_EQ(moved(IntensityProfileStrip::kPalette), 0);
    EXPECT_EQ(moved(IntensityProfileStrip::kChannels), 10);
    EXPECT_EQ(after.edits[Row::kDistance].top - before.edits[Row::kDistance].top, 20);
    EXPECT_EQ(after.edits[Row::kSlice].top - before.edits[Row::kSlice].top, 20);
    EXPECT_EQ(moved(IntensityProfileStrip::kViewTable), 31);
    EXPECT_EQ(after.edits[Row::kTimeEnd].top - before.edits[Row::kTimeEnd].top, 41);
    EXPECT_EQ(moved(IntensityProfileStrip::kTools), 52);
}

} // namespace
} // namespace ostra
