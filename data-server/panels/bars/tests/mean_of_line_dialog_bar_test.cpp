// The mean-of-line bar without its window: the ranges pushed by the display and typed by the
// user with what each change posts, the whole-image button, the image and table switches, the
// width and colours kept in the shared section, the channel buttons, and the spare height.
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/panels/bars/intensity_profile_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ostra {
namespace {

using namespace MeanOfLineBarId;

// Drives the bar as its two partners do: the display through setters, the user through Type and
// Click, with every id the bar sends collected in posted. Range setters stay silent while typed
// values and buttons post, and the tests compare the exact sequence. Ranges and thresholds are
// reached through the bar's own Ranges() and Thresholds() objects, so typed values land in the
// variables the bar itself uses.
class MeanOfLineBar : public ::testing::Test {
protected:
    // The store comes before the bar, which reads its width and colours from it, and the named
    // table is connected before FillStrips needs it. The counts then make both ranges whole, 1 to
    // 512 and 1 to 50, and posted is cleared so that tests begin with an empty record.
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        image.table.Reset(4);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(image.table.SetChannelName(i, ("Dye " + std::to_string(i)).c_str()));
        bar.emplace();
        bar->ImagePipe().SetPeer(&image);
        bar->SetCommandTarget([this](std::int32_t id) { posted.push_back(id); });
        ASSERT_TRUE(bar->FillStrips(EveryBarResource()));
        bar->OnCreated();
        bar->SetLineLength(512);
        bar->SetTimeCount(50);
        posted.clear();
    }
    // The bar is destroyed before the store is taken away.
    void TearDown() override {
        bar.reset();
        SetProfileStore(nullptr);
    }
    // The user leaves a value in a bound field: the binding stores it, then the bar's rule runs.
    void Type(std::int32_t* variable, std::int32_t value, std::int32_t editId) {
        *variable = value;
        bar->OnValueChanged(editId);
    }

    testing::TempFolder m_folder;
    TableImage image;
    std::optional<CMeanOfLineDialogBar> bar;
    std::vector<std::int32_t> posted;
};

TEST_F(MeanOfLineBar, TheDisplaysCountsAndRectangleSetTheRangesWithoutAWord) {
    EXPECT_EQ(bar->LineStart(), 1);
    EXPECT_EQ(bar->LineEnd(), 512);
    EXPECT_EQ(bar->LastTime(), 50);
    // A rectangle from the display: starts 10 and 4 are 0-based and become 11 and 5, while the
    // exclusive ends 20 and 9 stay as they are.
    bar->SetLineStart(10);
    bar->SetLineEnd(20);
    bar->SetFirstTime(4);
    bar->SetLastTime(9);
    EXPECT_EQ(bar->LineStart(), 11);
    EXPECT_EQ(bar->LineEnd(), 20);
    EXPECT_EQ(bar->FirstTime(), 5);
    EXPECT_EQ(bar->LastTime(), 9);
    bar->SetLineLength(512);
    EXPECT_EQ(bar->LineStart(), 11) << "the same length keeps the choice";
    // Only a different length resets the line range, and it leaves the time axis alone.
    bar->SetLineLength(256);
    EXPECT_EQ(bar->LineStart(), 1);
    EXPECT_EQ(bar->LineEnd(), 256);
    EXPECT_EQ(bar->FirstTime(), 5) << "the time range is another matter";
    // The display made these changes itself, so the bar does not report them back to it.
    EXPECT_TRUE(posted.empty());
}

TEST_F(MeanOfLineBar, ATypedRangeValuePullsTheOtherEndAndPostsTheRangeThenTheField) {
    // A reference to the bar's own ranges; the variable pointers in the cases below must point
    // into the live object, not into a copy.
    CLineTimeRanges& r = bar->Ranges();
    struct Case {
        std::int32_t* variable;
        std::int32_t value;
        std::int32_t editId;
        std::int32_t wantStart, wantEnd;
        RangeAxis axis;
    };
    bar->SetLineStart(99); // 100
    bar->SetLineEnd(200);  // 200
    bar->SetFirstTime(9);  // 10
    bar->SetLastTime(20);  // 20
    const Case cases[] = {
        {r.StartVariable(RangeAxis::kLine), 300, kLineStartEdit, 300, 300, RangeAxis::kLine},
        {r.EndVariable(RangeAxis::kLine), 40, kLineEndEdit, 40, 40, RangeAxis::kLine},
        {r.StartVariable(RangeAxis::kTime), 30, kFirstTimeEdit, 30, 30, RangeAxis::kTime},
        {r.EndVariable(RangeAxis::kTime), 12, kLastTimeEdit, 12, 12, RangeAxis::kTime},
        {r.EndVariable(RangeAxis::kTime), 45, kLastTimeEdit, 12, 45, RangeAxis::kTime},
    };
    for (const Case& c : cases) {
        posted.clear();
        Type(c.variable, c.value, c.editId);
        EXPECT_EQ(r.Start(c.axis), c.wantStart) << c.editId;
        EXPECT_EQ(r.End(c.axis), c.wantEnd) << c.editId;
        // Both ids come even in the last case, where the other end stayed: the range has changed
        // either way.
        EXPECT_EQ(posted, (std::vector<std::int32_t>{kRangeChanged, c.editId}));
    }
}

TEST_F(MeanOfLineBar, AThresholdFollowsTheSharedRulesAndPostsOnlyItsField) {
    ASSERT_TRUE(bar->SetChannels(2, nullptr));
    Type(&bar->Thresholds().High(), 100, kHighEdit);
    // Drops the message of the upper threshold typed just before, so that only the effect of the
    // lower one is compared.
    posted.clear();
    Type(&bar->Thresholds().Low(), 180, kLowEdit);
    // Low 180 would pass high 100, so the high one is raised to 180. Its change is not posted
    // separately; the owner hears of kLowEdit alone and has to read both values.
    EXPECT_EQ(bar->GetHighThreshold(0), 180) << "the upper one rose with it";
    EXPECT_EQ(posted, std::vector<std::int32_t>{kLowEdit});
}

TEST_F(MeanOfLineBar, AllSelectsEverythingAndPostsEvenWhenAlreadyWhole) {
    bar->SetLineStart(10);
    bar->SetLastTime(7);
    EXPECT_TRUE(bar->Click(kWholeImage));
    EXPECT_EQ(bar->LineStart(), 1);
    EXPECT_EQ(bar->LineEnd(), 512);
    EXPECT_EQ(bar->FirstTime(), 1);
    EXPECT_EQ(bar->LastTime(), 50);
    // Everything is already selected, so this click changes no value, yet it posts the same pair
    // again.
    EXPECT_TRUE(bar->Click(kWholeImage));
    EXPECT_EQ(posted,
              (std::vector<std::int32_t>{kRangeChanged, kWholeImage, kRangeChanged, kWholeImage}));
}

TEST_F(MeanOfLineBar, TheRectangleToolsWorkOnlyWhileTheImageIsShown) {
    const std::int32_t tools[] = {kSelect, kRectangle, kLineColor, kLineWidth};
    for (std::int32_t id : tools)
        EXPECT_FALSE(bar->IsEnabled(id)) << id << ": Show Image starts unchecked";
    EXPECT_TRUE(bar->Click(kShowImage));
    EXPECT_TRUE(bar->IsShowImageChecked());
    for (std::int32_t id : tools)
        EXPECT_TRUE(bar->IsEnabled(id)) << id;
    // The rectangle button was not clicked; showing the image is enough to have it checked.
    EXPECT_TRUE(bar->IsSecondToolChecked()) << "the rectangle is the tool at hand";
    // The same button switches the image off again, and the tools follow it.
    EXPECT_TRUE(bar->Click(kShowImage));
    for (std::int32_t id : tools)
        EXPECT_FALSE(bar->IsEnabled(id)) << id;
}

TEST_F(MeanOfLineBar, CopyAndSaveWaitForShowTableWhileTheDisplayAllowsTheTable) {
    // Reads both buttons at each call, as their state depends on two conditions: the display
    // allows the table and Show Table is checked.
    const auto tableButtons = [this] {
        return std::pair{bar->IsEnabled(kCopyTable) != 0, bar->IsEnabled(kSaveTable) != 0};
    };
    bar->EnableTable(true);
    EXPECT_EQ(tableButtons(), std::pair(false, false));
    EXPECT_TRUE(bar->Click(kShowTable));
    EXPECT_EQ(tableButtons(), std::pair(true, true));
    // Withdrawing permission disables Show Table as well, but does not uncheck it.
    bar->EnableTable(false);
    EXPECT_EQ(tableButtons(), std::pair(false, false)) << "checked but not allowed";
    EXPECT_FALSE(bar->IsEnabled(kShowTable));
    bar->EnableTable(true);
    // The check survived the time without permission, so Copy and Save come back without another
    // click.
    EXPECT_EQ(tableButtons(), std::pair(true, true));
}

TEST_F(MeanOfLineBar, WidthAndColoursAreKeptAndTheOtherBarOfANewWindowShowsThem) {
    // These setters store the value and post, unlike the range setters. Width and line colour
    // share one id, the threshold colour has its own.
    bar->SetLineWidth(5);
    bar->SetLineColor(0x00FF00);
    bar->SetThresholdLowColor(0x112233);
    EXPECT_EQ(posted,
              (std::vector<std::int32_t>{kLineChanged, kLineChanged, kThresholdColorsChanged}));
    EXPECT_EQ(bar->LineWidthBitmap(), 6021);
    // Looks into the store directly, so the value is known to be kept there and not merely in this
    // bar.
    EXPECT_EQ(GetProfileLong("MeanOfLineFlags", "ThresholdLowColor", 0, 0, 0xFFFFFF), 0x112233);
    // Built after the changes, because a bar takes these values from the store when it is made. A
    // bar of another class finds the same width and colour in the shared section.
    const CIntensityProfileDialogBar profile;
    EXPECT_EQ(profile.LineWidth(), 5);
    EXPECT_EQ(profile.LineColor(), 0x00FF00U);
    EXPECT_EQ(CMeanOfLineDialogBar().ThresholdLowColor(), 0x112233U);
}

TEST_F(MeanOfLineBar, SeveralChannelsGetNamedButtonsAndTheirOwnThresholds) {
    ASSERT_TRUE(bar->SetChannels(4, nullptr));
    const ToolbarStripModel& channels = bar->Strip(MeanOfLineStrip::kChannels);
    ASSERT_EQ(channels.Count(), 4);
    // The cast is unchecked and relies on the channel strip holding CBarButton items. Index 2 is
    // the third button and has the third name, as names count from 0.
    EXPECT_STREQ(static_cast<const CBarButton&>(channels.At(2)).Label(), "Dye 2");
    Type(&bar->Thresholds().High(), 90, kHighEdit);
    (void)bar->Strip(MeanOfLineStrip::kChannels).SetCheckByIndex(1, true);
    // The check mark alone does not switch the channel; the command makes the bar read it and
    // bring up that channel's thresholds.
    bar->OnBarCommand(kChannel);
    EXPECT_EQ(bar->CurrentChannel(), 1U);
    EXPECT_EQ(bar->GetHighThreshold(0), 90);
    EXPECT_NE(bar->GetHighThreshold(1), 90) << "the second channel keeps its own";

    // Channel 1 was selected and no longer exists, so the current channel returns to 0 and the
    // buttons go.
    ASSERT_TRUE(bar->SetChannels(1, nullptr));
    EXPECT_EQ(bar->Strip(MeanOfLineStrip::kChannels).Count(), 0);
    EXPECT_EQ(bar->CurrentChannel(), 0U);

    CMeanOfLineDialogBar unconnected;
    // Two channels need named buttons, so without a table to name them the call fails.
    EXPECT_FALSE(unconnected.SetChannels(2, nullptr)) << "no colour table, no names";
}

TEST_F(MeanOfLineBar, SpareHeightMovesTheGroupsDownAndTheTableToTheFoot) {
    MeanOfLineMeasures m;
    // The range edits are wider than the threshold edits, 50 against 30, so a range row is the
    // widest row of controls.
    m.rangeEdit = {50, 20};
    m.thresholdEdit = {30, 20};
    m.slider = {100, 24};
    for (auto& label : m.labels)
        label = {40, 14};
    bar->SetMeasures(m);
    std::vector<ControlSize> strips(MeanOfLineStrip::kCount, ControlSize{60, 22});
    bar->SetMeasuredSizes({90, 16}, strips);
    const ControlSize natural = bar->CalcLayout(0, 0);
    // Copied, because the taller CalcLayout below places the controls anew.
    const MeanOfLineLayout before = bar->ControlLayout();
    const ControlRect diagramBefore = bar->StripRect(MeanOfLineStrip::kDiagram);
    EXPECT_EQ(bar->StripRect(MeanOfLineStrip::kTable).bottom + 4, natural.height);
    // 40 + 100 + 50 with 8 and 8 more makes 206. It is only a lower bound, as the test does not
    // fix what else may widen the bar.
    EXPECT_GE(natural.width, 40 + 100 + 50 + 8 + 8) << "the widest row and the margins";

    EXPECT_EQ(bar->CalcLayout(0, natural.height - 30).height, natural.height)
        << "a short offer keeps what the bar needs";
    // The spare 100 is handed out in steps of 20: the line range stays, the time range moves 20,
    // the diagram strip 60, the thresholds 80, and the table strip the full 100, which keeps it 4
    // above the foot.
    const ControlSize tall = bar->CalcLayout(0, natural.height + 100);
    EXPECT_EQ(tall.height, natural.height + 100);
    const MeanOfLineLayout& after = bar->ControlLayout();
    EXPECT_EQ(after.edits[MeanOfLineRow::kLineStart], before.edits[MeanOfLineRow::kLineStart]);
    EXPECT_EQ(after.edits[MeanOfLineRow::kFirstTime].top,
              before.edits[MeanOfLineRow::kFirstTime].top + 20);
    EXPECT_EQ(bar->StripRect(MeanOfLineStrip::kDiagram).top, diagramBefore.top + 60);
    EXPECT_EQ(after.edits[MeanOfLineRow::kLow].top, before.edits[MeanOfLineRow::kLow].top + 80);
    EXPECT_EQ(bar->StripRect(MeanOfLineStrip::kTable).bottom + 4, tall.height);
}

} // namespace
} // namespace ostra
