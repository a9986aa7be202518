// The histogram bar without a window: profile defaults and ranges, coupled thresholds, levels by
// the checked channel's samples, the channel buttons, the enabling rules, the result lines and
// the layout's columns and spare height.
#include <data-server/panels/bars/histogram_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_memory_pool.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

using namespace HistogramBarId;

// The document's colour table and image container as the image pipe hands them out.
class Document final : public CImagePipe {
public:
    // The container is created with new and counted, so the one reference held here is given back
    // by Release instead of delete.
    ~Document() override {
        if (container)
            container->Release();
    }
    // The pointer is set even when the answer is false, so a caller has to go by the return value.
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &table;
        return tableAvailable;
    }
    // No reference is added for the caller; the one kept here is what holds the image alive.
    bool GetImageContainer(CImageContainer*& c) override {
        c = container;
        return container != nullptr;
    }
    // One plane with a sample type per channel.
    void Image(const std::vector<std::int32_t>& types) {
        // A second call replaces the image, so the reference to the earlier one must go first.
        if (container)
            container->Release();
        container = new CImageContainer;
        // A fatal assertion returns from this function only, which is why it has to be void; the
        // test that called it goes on.
        ASSERT_TRUE(container->Allocate(std::uint32_t(types.size()), 1, 1, 4, 4, types,
                                        AllocationKind::kCommitted, nullptr));
    }
    CChannelColorTable table;
    // Set to false by a test to make reading the channel names fail.
    bool tableAvailable = true;
    // Null means there is no image. A test that releases it early must also set it to null, or the
    // destructor releases it a second time.
    CImageContainer* container = nullptr;
};

// Joins a bar to a document and records its commands. The bar is a member and so exists before
// SetUp sets the profile store; the stored settings are read by Fill, which lets a test write the
// profile first and fill afterwards. The document is declared before the bar and therefore
// outlives it, as the bar's pipe points to it.
class HistogramBar : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
        bar.ImagePipe().SetPeer(&document);
        bar.SetCommandTarget([this](std::int32_t id) { posted.push_back(id); });
    }
    void TearDown() override { SetProfileStore(nullptr); }
    // Fills the strips and loads the settings from the profile. Tests call it before they use
    // buttons, and after any profile values they prepare.
    void Fill() { ASSERT_TRUE(bar.FillStrips(EveryBarResource())); }
    // Reads a value past the bar. The default -7 is not a value these tests store, so a key that
    // was never written cannot pass for a written one.
    static std::int32_t Stored(const char* key) {
        return GetProfileLong(CHistogramDialogBar::kProfileSection, key, -7, -100, 0x7FFFFFFF);
    }
    // The user types a value into a bound field: the binding stores it, then the hook runs.
    std::int32_t Type(std::int32_t editId, std::int32_t value) {
        *(editId == kLowEdit ? bar.ThresholdLowVariable() : bar.ThresholdHighVariable()) = value;
        // The result is the id of the other edit field when its value was changed too and must be
        // shown again, or 0.
        return bar.OnThresholdChanged(editId);
    }

    testing::TempFolder m_folder;
    Document document;
    CHistogramDialogBar bar;
    std::vector<std::int32_t> posted;
};

// The profile holds an index for the line width, and the width is the index plus one: 3 gives 4
// pixels. The upper threshold starts at the last of 4096 levels.
TEST_F(HistogramBar, AnEmptyProfileGivesTheDefaults) {
    Fill();
    EXPECT_EQ(bar.GetLineWidthIndex(), 3);
    EXPECT_EQ(bar.GetLineWidth(), 4);
    EXPECT_EQ(bar.GetDrawingColor(), 0x00FF00U);
    EXPECT_EQ(bar.GetThresholdLowColor(), 0xFF0000U);
    EXPECT_EQ(bar.GetThresholdHighColor(), 0x0000FFU);
    EXPECT_EQ(bar.IsMaskMode(), 1);
    EXPECT_EQ(bar.Step(), 1);
    EXPECT_EQ(bar.ThresholdLow(), 0);
    EXPECT_EQ(bar.ThresholdHigh(), 4095);
    EXPECT_EQ(bar.IsScatterMode(), 0);
    EXPECT_EQ(bar.IsInverseMask(), 0);
}

// Values above the range are held to its end and do not fall back to the default: index 9 becomes
// 5 and so width 6, where the default would give 4. Colour 0x1000000 is one above the largest and
// becomes 0xFFFFFF, not the default 0x00FF00.
TEST_F(HistogramBar, StoredValuesAreReadAndThoseOutOfRangeGiveTheDefault) {
    const char* section = CHistogramDialogBar::kProfileSection;
    ASSERT_TRUE(WriteProfileLong(section, "LineWidth", 9));
    ASSERT_TRUE(WriteProfileLong(section, "Color", 0x1000000));
    ASSERT_TRUE(WriteProfileLong(section, "ThresholdLowColor", 0x808080));
    ASSERT_TRUE(WriteProfileLong(section, "MaskMode", 0));
    Fill();
    EXPECT_EQ(bar.GetLineWidth(), 6) << "a stored index above 5 is held to the last item";
    EXPECT_EQ(bar.GetDrawingColor(), 0xFFFFFFU) << "held to the largest colour";
    EXPECT_EQ(bar.GetThresholdLowColor(), 0x808080U);
    EXPECT_EQ(bar.IsMaskMode(), 0);
    EXPECT_EQ(bar.IsEnabled(kFloodFill), 0) << "flood fill needs the mask mode";
}

// The calls take what the controls deliver: an index for the line width, and the colours in the
// order drawing, low, high. Each choice is in the profile right after its call, without closing
// the bar.
TEST_F(HistogramBar, ChoicesAreWrittenAtOnce) {
    Fill();
    bar.OnLineWidth(1);
    EXPECT_EQ(Stored("LineWidth"), 1);
    EXPECT_EQ(bar.GetLineWidth(), 2);
    bar.OnColorChosen(0x00FFFF, 0x800080, 0x000000);
    EXPECT_EQ(Stored("Color"), 0x00FFFF);
    EXPECT_EQ(Stored("ThresholdLowColor"), 0x800080);
    EXPECT_EQ(Stored("ThresholdHighColor"), 0);
    // Mask mode is on in an empty profile, so one click turns it off and stores 0.
    ASSERT_TRUE(bar.UserClick(kMaskMode));
    EXPECT_EQ(Stored("MaskMode"), 0);
}

// The typed value is kept and the other threshold gives way. The command posted is that of the
// typed field alone, even when both changed, so a receiver has to read both thresholds.
TEST_F(HistogramBar, ThresholdsDragEachOtherAndTheDisplayIsTold) {
    Fill();
    struct Row {
        std::int32_t low, high, edit, typed;
        std::int32_t low2, high2, redisplayed;
    };
    const Row rows[] = {
        {100, 200, kLowEdit, 300, 300, 300, kHighEdit}, // low above high raises high
        {100, 200, kHighEdit, 50, 50, 50, kLowEdit},    // high below low lowers low
        {100, 200, kLowEdit, 150, 150, 200, 0},         // no crossing: nothing else moves
        {100, 200, kHighEdit, 100, 100, 100, 0},        // equal is allowed
    };
    for (const Row& r : rows) {
        *bar.ThresholdLowVariable() = r.low;
        *bar.ThresholdHighVariable() = r.high;
        // Both variables are set anew and the list is emptied for each row, so no row depends on
        // the one before.
        posted.clear();
        EXPECT_EQ(Type(r.edit, r.typed), r.redisplayed) << r.edit << " " << r.typed;
        EXPECT_EQ(bar.ThresholdLow(), r.low2);
        EXPECT_EQ(bar.ThresholdHigh(), r.high2);
        EXPECT_EQ(posted, std::vector<std::int32_t>{r.edit});
    }
    posted.clear();
    // The step has no partner to drag, so there is nothing to show again, but the display is still
    // told.
    EXPECT_EQ(bar.OnThresholdChanged(kStepEdit), 0);
    EXPECT_EQ(posted, std::vector<std::int32_t>{kStepEdit}) << "the step passes the same hook";
}

// Checking a channel takes the levels from its sample type and limits both thresholds to the last
// level. Going from 4096 to 256 levels turns 1000 and 3000 into 255 and 255.
TEST_F(HistogramBar, LevelsFollowTheCheckedChannelsSamples) {
    Fill();
    // The image has to be there before the channels are set and clicked, as the sample types are
    // read from it.
    document.Image({SampleType::k12Bit, SampleType::k8Bit});
    ASSERT_TRUE(bar.SetChannelCount(2));
    *bar.ThresholdLowVariable() = 1000;
    *bar.ThresholdHighVariable() = 3000;
    posted.clear();
    ASSERT_TRUE(bar.ClickChannel(1));
    EXPECT_EQ(bar.Levels(), 256);
    EXPECT_EQ(bar.ThresholdLow(), 255);
    EXPECT_EQ(bar.ThresholdHigh(), 255);
    // The limited thresholds cause no commands of their own; the channel's command stands for the
    // whole change.
    EXPECT_EQ(posted, std::vector<std::int32_t>{kChannel});
    ASSERT_TRUE(bar.ClickChannel(0));
    EXPECT_EQ(bar.Levels(), 4096);
    EXPECT_EQ(bar.ThresholdHigh(), 255) << "widening restores nothing";
    document.container->Release();
    // Clearing the pointer makes the pipe report no image and keeps the destructor from releasing
    // the container again.
    document.container = nullptr;
    // Channel 1 had 256 levels with the image, yet now the 4096 of channel 0 remain, because there
    // is no type to read.
    ASSERT_TRUE(bar.ClickChannel(1));
    EXPECT_EQ(bar.Levels(), 4096) << "without an image the levels stay";
    EXPECT_EQ(bar.SelectedChannel(), 1);
    posted.clear();
    ASSERT_TRUE(bar.ClickChannel(1));
    EXPECT_TRUE(posted.empty()) << "the same channel again tells the display nothing";
}

TEST_F(HistogramBar, ChannelButtonsAreNamedByTheTableAndKeepTheChosenChannel) {
    Fill();
    ASSERT_TRUE(document.table.SetChannelName(0, "Ch1-T1"));
    ASSERT_TRUE(document.table.SetChannelName(2, "Ch3-T2"));
    ASSERT_TRUE(bar.SetChannelCount(3));
    // The reference stays good over later SetChannelCount calls: the strip is refilled in place,
    // not replaced.
    const ToolbarStripModel& strip = bar.Strip(int(HistogramStrip::Channels));
    ASSERT_EQ(strip.Count(), 3);
    EXPECT_STREQ(static_cast<const CBarButton&>(strip.At(0)).Label(), "Ch1-T1");
    // Channel 1 was given no name and shows the table's own one, numbered from 1.
    EXPECT_STREQ(static_cast<const CBarButton&>(strip.At(1)).Label(), "Ch2");
    ASSERT_TRUE(bar.ClickChannel(2));
    // Setting the count builds the buttons anew, so the check mark has to be put back on the
    // chosen channel or the group would show another one.
    ASSERT_TRUE(bar.SetChannelCount(3));
    EXPECT_EQ(bar.SelectedChannel(), 2);
    EXPECT_EQ(strip.GetCheckedIndexInGroup(kChannel), 2) << "the rebuilt buttons keep it";
    ASSERT_TRUE(bar.SetChannelCount(2));
    EXPECT_EQ(bar.SelectedChannel(), 0) << "a channel no longer there falls back to the first";
}

// The channel strip needs both the Area mode and at least two channels. Area is switched on first
// so that the count alone decides here.
TEST_F(HistogramBar, OneChannelHasNoButtonAndNoStrip) {
    Fill();
    ASSERT_TRUE(bar.UserClick(kArea));
    ASSERT_TRUE(bar.SetChannelCount(1));
    EXPECT_EQ(bar.Strip(int(HistogramStrip::Channels)).Count(), 0);
    EXPECT_FALSE(bar.IsChannelStripShown());
    ASSERT_TRUE(bar.SetChannelCount(2));
    EXPECT_TRUE(bar.IsChannelStripShown());
    EXPECT_EQ(bar.IsEnabled(kScatter), 1) << "two channels can be scattered";
    ASSERT_TRUE(bar.SetChannelCount(1));
    EXPECT_EQ(bar.IsEnabled(kScatter), 0);
}

// Area and scatter are independent switches, and scatter wins while both are on. The controls
// shown and the Copy Values button depend on the pair, so each step below changes one switch and
// checks what is left.
TEST_F(HistogramBar, TheScatterModeReplacesThresholdsAndChannelsByTheSourcesAndKeepsTheTools) {
    Fill();
    ASSERT_TRUE(bar.UserClick(kArea));
    EXPECT_FALSE(bar.UserClick(kScatter)) << "no channels yet: the switch is disabled";
    ASSERT_TRUE(bar.SetChannelCount(2));
    // The check mark can be set ahead of time; it is remembered and starts to count once the
    // scatter mode is on.
    ASSERT_TRUE(bar.UserClick(kInverseMask));
    EXPECT_EQ(bar.IsInverseMask(), 0) << "the complement counts only in the scatter mode";
    ASSERT_TRUE(bar.UserClick(kScatter));
    EXPECT_EQ(bar.IsScatterMode(), 1);
    EXPECT_EQ(bar.IsInverseMask(), 1);
    EXPECT_FALSE(bar.AreThresholdsShown());
    EXPECT_FALSE(bar.IsChannelStripShown());
    EXPECT_TRUE(bar.AreScatterControlsShown());
    EXPECT_TRUE(bar.AreToolsShown());
    // This second click turns Area off, which leaves scatter alone to keep the tools and Copy
    // Values available.
    ASSERT_TRUE(bar.UserClick(kArea));
    EXPECT_EQ(bar.IsEnabled(kCopyValues), 1) << "the scatter statistics are copied";
    EXPECT_TRUE(bar.AreToolsShown()) << "the scatter diagram takes the tools without Area";
    // Now both modes are off, so the tools disappear and there are no values to copy.
    ASSERT_TRUE(bar.UserClick(kScatter));
    EXPECT_FALSE(bar.AreScatterControlsShown());
    EXPECT_FALSE(bar.AreToolsShown());
    EXPECT_EQ(bar.IsEnabled(kCopyValues), 0);
}

TEST_F(HistogramBar, ScatterChoicesAreStoredAndTheResultLinesNameTheSources) {
    Fill();
    ASSERT_TRUE(document.table.SetChannelName(0, "Ch1-T1"));
    ASSERT_TRUE(document.table.SetChannelName(1, "Ch2-T1"));
    ASSERT_TRUE(bar.SetChannelCount(2));
    // The sources are swapped so that a line naming the channel by its position instead of by the
    // chosen source would fail.
    bar.OnSource1Channel(1);
    bar.OnSource2Channel(0);
    bar.OnMaskDisplay(1);
    // Only the lower 24 bits are a colour: 0x12345678 is stored as 0x345678.
    bar.OnMaskColor(0x12345678);
    EXPECT_EQ(bar.MaskDisplay(), 1) << "Overlay";
    EXPECT_EQ(bar.GetMaskColor(), 0x345678U);
    bar.OnMaskDisplay(0);
    EXPECT_EQ(bar.MaskDisplay(), 0) << "RGB";
    CHistogramDialogBar::ScatterResults r;
    r.area = 2e-8;
    r.mean1 = 12.9;
    r.mean2 = 3;
    r.matching = 3;
    r.differing = 1;
    // Results may arrive before the mode is on; they are kept and appear as soon as scatter is
    // switched on.
    bar.SetScatterResults(r);
    EXPECT_TRUE(bar.ResultLines().empty()) << "neither mode shown";
    ASSERT_TRUE(bar.UserClick(kScatter));
    const std::vector<std::string> lines = bar.ResultLines();
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[0], "3 Pixels match (75 %)");
    EXPECT_EQ(lines[1], "1 Pixels differ (25 %)");
    EXPECT_EQ(lines[2], "Area : 0.0200 mm x mm");
    EXPECT_EQ(lines[4], "       Ch2-T1 :    12") << "source 1 is channel 1 now";
    EXPECT_EQ(lines[5], "       Ch1-T1 :    3");
}

// The new count is taken over only after the whole list was built, so a failure leaves the old
// count in place although the strip may already hold other buttons.
TEST_F(HistogramBar, AFailingChannelListKeepsWhatWasAddedAndTheOldCount) {
    Fill();
    ASSERT_TRUE(bar.SetChannelCount(2));
    document.tableAvailable = false;
    EXPECT_FALSE(bar.SetChannelCount(3));
    EXPECT_EQ(bar.ChannelCount(), 2);
    document.tableAvailable = true;
    // Names exist up to the table's last channel; beyond it a name cannot be read.
    EXPECT_FALSE(bar.SetChannelCount(CChannelColorTable::kMaxChannel + 3));
    EXPECT_EQ(bar.ChannelCount(), 2);
    // Channels 0 to kMaxChannel got their button before the first unreadable name ended the loop,
    // which makes kMaxChannel + 1 buttons beside a count that is still 2.
    EXPECT_EQ(bar.Strip(int(HistogramStrip::Channels)).Count(),
              CChannelColorTable::kMaxChannel + 1);
}

// Channel 0 is black, so source 1 moves on to 1, and source 2 takes the next coloured channel, 2,
// to differ from it.
TEST_F(HistogramBar, SourceChannelsSkipBlackChannels) {
    Fill();
    ASSERT_TRUE(document.table.SetChannelColor(0, 0));
    ASSERT_TRUE(document.table.SetChannelColor(1, 0x00FF00));
    ASSERT_TRUE(document.table.SetChannelColor(2, 0xFF0000));
    ASSERT_TRUE(bar.SetChannelCount(3));
    EXPECT_EQ(bar.Source1Channel(), 1);
    EXPECT_EQ(bar.Source2Channel(), 2);
    EXPECT_EQ(bar.GetSource1Color(), 0x00FF00U);
    EXPECT_EQ(bar.GetSource2Color(), 0xFF0000U);
}

// Three switches rule separate groups: Area the copying of values, Show Table the copying and
// saving of the table, and mask mode the flood fill and the clearing of the mask.
TEST_F(HistogramBar, ButtonsAreEnabledByAreaTableAndMaskMode) {
    Fill();
    EXPECT_EQ(bar.IsEnabled(kCopyValues), 0);
    EXPECT_EQ(bar.IsEnabled(kCopyTable), 0);
    EXPECT_EQ(bar.IsEnabled(kSaveTable), 0);
    EXPECT_FALSE(bar.AreThresholdsShown());
    ASSERT_TRUE(bar.UserClick(kArea));
    EXPECT_EQ(bar.IsEnabled(kCopyValues), 1);
    EXPECT_TRUE(bar.AreThresholdsShown());
    ASSERT_TRUE(bar.UserClick(kShowTable));
    EXPECT_EQ(bar.IsEnabled(kCopyTable), 1);
    EXPECT_EQ(bar.IsEnabled(kSaveTable), 1);
    // Nobody has clicked mask mode so far: it is on because the profile is empty.
    EXPECT_EQ(bar.IsEnabled(kFloodFill), 1);
    ASSERT_TRUE(bar.UserClick(kMaskMode));
    EXPECT_EQ(bar.IsEnabled(kFloodFill), 0);
    EXPECT_EQ(bar.IsEnabled(kClearMask), 0);
    // The second click on Area takes it off again, and Copy Values goes with it.
    ASSERT_TRUE(bar.UserClick(kArea));
    EXPECT_EQ(bar.IsEnabled(kCopyValues), 0);
}

// Flood fill can be clicked here because mask mode is on by default. The tools can be clicked
// without Area, since a click asks whether a button is enabled and not whether its strip is shown.
TEST_F(HistogramBar, FloodFillAndTheDrawingToolsExcludeEachOther) {
    Fill();
    ASSERT_TRUE(bar.UserClick(kEllipse));
    EXPECT_EQ(bar.GetDrawingTool(), kEllipse);
    ASSERT_TRUE(bar.UserClick(kFloodFill));
    EXPECT_EQ(bar.GetDrawingTool(), kFloodFill);
    EXPECT_EQ(bar.GetCheck(kEllipse), 0);
    ASSERT_TRUE(bar.UserClick(kCircle));
    EXPECT_EQ(bar.GetCheck(kFloodFill), 0);
    EXPECT_EQ(bar.IsCircleTool(), 1);
    bar.SelectFloodFill();
    EXPECT_EQ(bar.IsFloodFill(), 1);
    EXPECT_EQ(bar.IsNoToolSelected(), 0);
    bar.SelectSelectionTool();
    EXPECT_EQ(bar.IsFloodFill(), 0);
    EXPECT_EQ(bar.IsSelectionTool(), 1);
    bar.DeselectTools();
    EXPECT_EQ(bar.IsNoToolSelected(), 1);
    // Zero is the answer for no tool, so it must not be used as a tool's id.
    EXPECT_EQ(bar.GetDrawingTool(), 0);
}

// The arguments are area, deviation and mean, but the lines come as mean, deviation and area. The
// first value that cannot be written ends the list: a deviation of 1e12 does not fit 32 bits and
// takes the area line with it, although an area of 1 could be written, and a mean that is NaN
// leaves no lines. Fractions are cut toward zero, -2.5 giving -2.
TEST(HistogramResults, LinesByAreaMeanAndDeviation) {
    struct Row {
        double area, deviation, mean;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {2e-8, 3.7, 12.9, {"Mean = 12", "Standard deviation = 3", "Area = 0.0200 mm x mm"}},
        {1e-8,
         0,
         0,
         {"Mean = 0", "Standard deviation = 0", "Area = 10000.00 \xC2\xB5m x \xC2\xB5m"}},
        {1e-9,
         1,
         -2.5,
         {"Mean = -2", "Standard deviation = 1", "Area = 1000.00 \xC2\xB5m x \xC2\xB5m"}},
        {1e300, 1, 1, {"Mean = 1", "Standard deviation = 1"}}, // the area is too long for a line
        {1, 1e12, 1, {"Mean = 1"}},                            // no 32-bit deviation
        {1, 1, std::nan(""), {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(HistogramResultLines(r.area, r.deviation, r.mean), r.lines) << r.area;
}

TEST_F(HistogramBar, ResultLinesShowOnlyInAreaMode) {
    Fill();
    // The results are kept while Area is off and shown unchanged once it is switched on.
    bar.SetAreaResults(2e-8, 1, 2);
    EXPECT_TRUE(bar.ResultLines().empty());
    ASSERT_TRUE(bar.UserClick(kArea));
    EXPECT_EQ(bar.ResultLines().size(), 3U);
}

// The size is computed without a bar or window from measured sizes alone. A width or height of 0
// asks for the natural size. Index 0 of the sliders and edits is the step, 1 the low and 2 the
// high threshold.
TEST(HistogramLayout, ColumnsSitUnderTheLabelsAndSpareHeightGrowsTheSliders) {
    HistogramBarSizes s;
    s.title = {60, 13};
    s.options = {100, 40};
    s.tools = {90, 50};
    s.lowColors = s.highColors = {20, 20};
    s.labelThreshold = {50, 13};
    s.labelStep = {25, 13};
    s.labelLow = {20, 13};
    s.labelHigh = {22, 13};
    s.edit = {30, 20};
    s.slider = {27, 100};
    s.results = {110, 39};
    s.channels = {80, 20};
    const HistogramBarLayout tight = LayOutHistogramBar(s, true, 0, 0);
    // 110 pixels of result text and a margin of 4 on each side.
    EXPECT_EQ(tight.size.width, 118) << "the result text is the widest item";
    EXPECT_EQ(tight.options.left, 4);
    for (int i = 0; i < 3; ++i) {
        // A slider and its edit field overlap sideways and touch vertically, which keeps them one
        // column.
        EXPECT_LT(tight.sliders[i].left, tight.edits[i].right);
        EXPECT_EQ(tight.sliders[i].bottom, tight.edits[i].top);
    }
    EXPECT_LT(tight.edits[0].right, tight.edits[1].left) << "the columns do not overlap";
    EXPECT_LT(tight.edits[1].right, tight.edits[2].left);
    // The colour button belongs to the low threshold, so it stands directly under that field
    // without a gap.
    EXPECT_EQ(tight.lowColors.top, tight.edits[1].bottom);
    EXPECT_EQ(tight.channels.top, tight.lowColors.bottom + 4);
    EXPECT_EQ(tight.results.top, tight.channels.bottom);
    EXPECT_EQ(tight.size.height, tight.tools.bottom + 4);

    const HistogramBarLayout tall = LayOutHistogramBar(s, true, 0, tight.size.height + 60);
    EXPECT_EQ(tall.size.height, tight.size.height + 60);
    // The 60 spare pixels are shared: 10 go above the sliders and 30 into them, so the items below
    // move down by at least 40 and the tools still end at the margin.
    EXPECT_EQ(tall.sliders[0].top, tight.sliders[0].top + 10);
    EXPECT_EQ(tall.sliders[0].Height(), tight.sliders[0].Height() + 30);
    EXPECT_EQ(tall.tools.bottom, tall.size.height - 4);

    // The scatter mode: rows of label, list and swatch below the step, the mask complement and
    // the taller result text below them; no channel strip.
    s.sourceLabel = {40, 13};
    s.sourceList = {50, 22};
    s.swatch = {20, 0};
    s.inverseMask = {70, 24};
    s.scatterResults = {120, 117};
    const HistogramBarLayout scatter = LayOutHistogramBar(s, true, 0, 0, true);
    EXPECT_TRUE(scatter.channels.IsEmpty());
    EXPECT_EQ(scatter.sourceLabels[0].top, scatter.edits[0].bottom + 4);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LE(scatter.sourceLabels[i].right, scatter.sourceLists[i].left);
        EXPECT_LT(scatter.sourceLists[i].right, scatter.swatches[i].left);
        // The swatch was measured with height 0 and takes the 22 of its list, so the list alone
        // sets the height of a row.
        EXPECT_EQ(scatter.swatches[i].Height(), 22);
        if (i > 0) {
            EXPECT_GE(scatter.sourceLists[i].top, scatter.sourceLists[i - 1].bottom);
        }
    }
    EXPECT_GT(scatter.inverseMask.top, scatter.sourceLists[2].bottom);
    EXPECT_GT(scatter.results.top, scatter.inverseMask.bottom);
    EXPECT_EQ(scatter.results.Height(), 117);
    EXPECT_EQ(scatter.size.width, 128) << "the nine lines are the widest item";
    const HistogramBarLayout scatterTall =
        LayOutHistogramBar(s, true, 0, scatter.size.height + 60, true);
    // The source rows and the results both move by 50, so no spare height goes in between them;
    // the last 10 pixels fall below the top of the results.
    EXPECT_EQ(scatterTall.results.top, scatter.results.top + 50);
    EXPECT_EQ(scatterTall.sourceLists[0].top, scatter.sourceLists[0].top + 50);
    EXPECT_EQ(scatterTall.tools.bottom, scatterTall.size.height - 4);

    const HistogramBarLayout wide = LayOutHistogramBar(s, false, 300, 0);
    EXPECT_TRUE(wide.channels.IsEmpty());
    // Without a channel strip the results follow the colour buttons directly, and the lower of the
    // two decides, so neither is covered.
    EXPECT_EQ(wide.results.top, std::max(wide.lowColors.bottom, wide.highColors.bottom));
    EXPECT_LT(wide.edits[1].right, wide.edits[2].left) << "a wide bar keeps its columns apart";
    // The middle column stays centred, so it moves by half of the extra width: (300 - 118) / 2 =
    // 91.
    EXPECT_EQ(wide.edits[1].left - tight.edits[1].left, (300 - 118) / 2);
}

} // namespace
} // namespace ostra
