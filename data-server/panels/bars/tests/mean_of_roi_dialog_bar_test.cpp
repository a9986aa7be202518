// The mean-of-ROIs bar without its window: its rows over the display's regions, the region
// lists (the scan entry, taken and refused names, the save question), the channel buttons and
// thresholds, and the automatic region colours.
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/overlay/roi_list_file.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <platform/base/answers.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace ostra {
namespace {

namespace RoiBar = MeanOfRoiBarId;

// Plays the user for both questions. The defaults answer No and type "Cells", so a test sets only
// what it needs to differ, and `questions` shows whether the save question came up at all.
class ScriptedPrompts final : public IRoiListPrompts {
public:
    int AskSaveModifiedList() override {
        ++questions;
        return answer;
    }
    // The name is filled in even when `named` is false, so the bar has to go by the return value
    // and not by what it finds in the string.
    bool AskListName(std::string& name) override {
        name = typedName;
        return named;
    }
    int answer = platform::IDNO;
    int questions = 0;
    std::string typedName = "Cells";
    bool named = true;
};

// Lends out a pointer to its own table, so the names a test puts into `table` are the ones the bar
// reads.
class NamedChannels final : public CImagePipe {
public:
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &table;
        return true;
    }
    CChannelColorTable table;
};

// Builds the bytes of a region list through a throwaway model, so the tests load the format the
// model itself writes. The rectangles lie 10 apart: the second spans x from 15 to 19. The bytes
// are copied into the vector before the model's block goes out of scope.
std::vector<std::byte> blockOf(int rectangles) {
    CVectorOverlayModel model;
    for (int i = 0; i < rectangles; ++i) {
        const OverlayPoint points[] = {{5.0 + 10 * i, 5}, {9.0 + 10 * i, 9}};
        EXPECT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, points));
    }
    std::int64_t size = 0;
    const auto block = model.SaveToMemory(size);
    return {block.get(), block.get() + size};
}

class MeanOfRoiBar : public ::testing::Test {
protected:
    // The ROIS folder has to exist before a test writes a list into it or asks whether it is
    // empty. Commands are recorded in the order they are posted.
    void SetUp() override {
        std::filesystem::create_directories(rois);
        bar.SetCommandTarget([this](std::int32_t id) { posted.push_back(id); });
        bar.SetPrompts(&prompts);
        bar.SetRoiModel(&model);
    }
    // Edits the model directly and then tells the bar once, as for a change made outside the bar.
    // The bar takes this as a modification, which the save question depends on. A failed ASSERT
    // leaves only this helper, not the calling test.
    void draw(int rectangles) {
        for (int i = 0; i < rectangles; ++i) {
            const OverlayPoint points[] = {{1.0 + 7 * i, 1}, {4.0 + 7 * i, 4}};
            ASSERT_TRUE(model.AddElement(OverlayMode::kRectangle, 2, points));
        }
        bar.OnRoiModelChanged();
    }
    // Returns the first match, which matters because two lists may show the same name, or -1 when
    // no entry has it.
    std::int32_t itemNamed(const std::string& name) const {
        const auto& items = bar.ListItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == name)
                return std::int32_t(i);
        return -1;
    }

    // The order of the members counts. The folder and the environment come first, so the bar is
    // constructed with paths inside the folder. Destruction runs backwards, so the bar goes before
    // the model and the prompts it was given.
    testing::TempFolder folder;
    testing::ScopedEnv registry{"KYR_REGISTRY_DIR", testing::pathIn(folder, "registry").c_str()};
    testing::ScopedEnv data{"XDG_DATA_HOME", testing::pathIn(folder, "user").c_str()};
    testing::ScopedEnv home{"KYR_HOME", testing::pathIn(folder, "program").c_str()};
    std::filesystem::path rois = testing::pathIn(folder, "program/ROIS");
    testing::RegisteredFakeHost app;
    ScriptedPrompts prompts;
    CVectorOverlayModel model;
    CMeanOfRoiDialogBar bar;
    std::vector<std::int32_t> posted;
};

TEST_F(MeanOfRoiBar, ScanEntryLoadsTheScanRegionsAndCannotBeRemoved) {
    bar.SetScanRoiBlock(blockOf(2));
    // Stops the test here if the list is empty, since the next line reads entry 0.
    ASSERT_FALSE(bar.ListItems().empty());
    EXPECT_EQ(bar.ListItems()[0], "ROIs used during scan opertion");
    bar.OnRoiListSelected(0);
    EXPECT_EQ(model.GetNumberElements(), 2);
    EXPECT_EQ(bar.Rows().Count(), 2);
    EXPECT_EQ(bar.IsEnabled(RoiBar::kRemoveList), 0);
    EXPECT_EQ(bar.IsEnabled(RoiBar::kAddList), 1);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), RoiBar::kListBox), 1);
    // Loading fills the model too, but it must not count as an edit, or the next choice would ask
    // to save untouched regions.
    EXPECT_FALSE(bar.IsListModified());
    // Calls the handler directly although the button is off, so the handler itself has to refuse
    // the scan entry.
    bar.OnRemoveRoiList();
    EXPECT_EQ(bar.ListItems().size(), 1u) << "nothing removed";
}

TEST_F(MeanOfRoiBar, TakenNameGetsANumberWhileTheListShowsTheName) {
    draw(1);
    ASSERT_TRUE(bar.SaveRoiList());
    // Same typed name again. The first file must survive, so the second save goes to Cells1.rls,
    // while both entries show the plain name. A shown name therefore does not identify a file; its
    // path does.
    ASSERT_TRUE(bar.SaveRoiList());
    EXPECT_TRUE(std::filesystem::exists(rois / "Cells.rls"));
    EXPECT_TRUE(std::filesystem::exists(rois / "Cells1.rls"));
    EXPECT_EQ(bar.ListItems(), (std::vector<std::string>{"Cells", "Cells"}));
    EXPECT_FALSE(bar.IsListModified());

    // Remove deletes the chosen file without asking.
    bar.OnRoiListSelected(0);
    // No scan regions were set here, so entry 0 is a stored list and may be removed.
    ASSERT_EQ(bar.IsEnabled(RoiBar::kRemoveList), 1);
    // Taken before the removal, because the entry that holds the path goes away with it.
    const std::string path = bar.RoiLists()[0].Path();
    bar.OnRemoveRoiList();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(bar.ListItems().size(), 1u);
    // One list is left, but it is not chosen in place of the removed one, so there is nothing for
    // Remove to act on.
    EXPECT_EQ(bar.IsEnabled(RoiBar::kRemoveList), 0);
    EXPECT_EQ(prompts.questions, 0);
}

TEST_F(MeanOfRoiBar, NamesThatCannotBeFileNamesAreRefusedAndCancelWritesNothing) {
    draw(1);
    // Two names with a separator, the parent folder and an empty name.
    for (const char* name : {"../Cells", "a/b", "..", ""}) {
        SCOPED_TRACE(name);
        prompts.typedName = name;
        EXPECT_FALSE(bar.SaveRoiList());
    }
    // One box for each of the four refused names, counted before the cancelled save below.
    EXPECT_EQ(app.host.boxes().size(), 4u);
    // The typed name is still the empty one from the loop, yet Cancel gives true where the empty
    // name gave false.
    prompts.named = false;
    EXPECT_TRUE(bar.SaveRoiList()) << "Cancel is no failure";
    EXPECT_TRUE(std::filesystem::is_empty(rois));
    // This is where "../Cells" would have landed, one level above ROIS.
    EXPECT_FALSE(std::filesystem::exists(testing::pathIn(folder, "program/Cells.rls")));
    // Nothing was written, so the drawn region still counts as unsaved.
    EXPECT_TRUE(bar.IsListModified());
}

TEST_F(MeanOfRoiBar, CancelAtTheSaveQuestionKeepsTheRegionsAndTheOldChoice) {
    // Writes the list file straight to disk, without the bar. File name and shown name differ in
    // case, and the lookups below go by the shown one.
    ASSERT_TRUE(CRoiListFile((rois / "stored.rls").string(), "Stored").Write(blockOf(1)));
    bar.SetScanRoiBlock(blockOf(3));
    bar.OnRoiListSelected(0);
    ASSERT_EQ(model.GetNumberElements(), 3);
    draw(1); // modified
    prompts.answer = platform::IDCANCEL;
    bar.OnRoiListSelected(itemNamed("Stored"));
    EXPECT_EQ(prompts.questions, 1);
    // The three scan regions plus the drawn one: Cancel comes before anything in the model is
    // replaced.
    EXPECT_EQ(model.GetNumberElements(), 4);
    EXPECT_EQ(bar.SelectedListItem(), 0) << "back on the list the regions came from";
    EXPECT_EQ(bar.IsEnabled(RoiBar::kRemoveList), 0);

    // Yes saves the drawn regions under a name first, then loads the chosen list.
    prompts.answer = platform::IDYES;
    prompts.typedName = "Drawn";
    bar.OnRoiListSelected(itemNamed("Stored"));
    EXPECT_TRUE(std::filesystem::exists(rois / "Drawn.rls"));
    // The entry is looked up by name again, because saving "Drawn" added an entry and an earlier
    // index need not fit any more.
    bar.OnRoiListSelected(itemNamed("Stored"));
    EXPECT_EQ(model.GetNumberElements(), 1);
    EXPECT_FALSE(bar.IsListModified());
}

TEST_F(MeanOfRoiBar, RowChecksSwitchTheirRegionAndTellTheDisplay) {
    draw(7);
    // Making region 6 current scrolls the rows: with row 2 first, regions 2 to 6 are in view and
    // region 6 is the fifth.
    model.SetCurrentElement(6);
    (void)model.MoveElement(6, 1, 0); // an edit in the image pane
    bar.OnRoiModelChanged();
    EXPECT_EQ(bar.Rows().FirstVisible(), 2);
    // Drops what the edit and the scrolling may have posted, so the comparison below sees the
    // check alone.
    posted.clear();
    // The argument is a position in the visible rows, not a region index: 2 scrolled away plus
    // position 1 is region 3. Region 2 is tested as the neighbour an offset error would hit.
    bar.OnRoiCheck(1, false);
    EXPECT_FALSE(model.IsElementEnabled(3));
    EXPECT_TRUE(model.IsElementEnabled(2));
    EXPECT_EQ(posted, (std::vector<std::int32_t>{RoiBar::kRedrawRois, RoiBar::kRecompute}));
    EXPECT_FALSE(bar.Rows().Visible(1)->checked);
    EXPECT_TRUE(bar.OnScroll(RoiScrollCode::kPageUp, 0));
    // Only two rows lie above, so a page up stops at 0.
    EXPECT_EQ(bar.Rows().FirstVisible(), 0);
}

TEST_F(MeanOfRoiBar, ChannelButtonsCarryTheNamesAndAOneChannelImageHasNone) {
    NamedChannels image;
    // The names must be in the table before SetChannels, which builds the buttons from them.
    bar.ImagePipe().SetPeer(&image);
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(image.table.SetChannelName(c, ("Ch" + std::to_string(c + 1)).c_str()));
    ASSERT_TRUE(bar.SetChannels(3, nullptr));
    const ToolbarStripModel& strip = bar.Strip(MeanOfRoiStrip::kChannels);
    // Guards the access to the third button below.
    ASSERT_EQ(strip.Count(), 3);
    EXPECT_STREQ(static_cast<const CBarButton&>(strip.At(2)).Label(), "Ch3");
    // Channel 5 is beyond the three that exist and gets the widest range, 0 to 0x7FFFFFFF, so it
    // cuts nothing off. An existing channel starts with 4096 as its upper threshold.
    EXPECT_EQ(bar.GetLowThreshold(5), 0);
    EXPECT_EQ(bar.GetHighThreshold(5), 0x7FFFFFFF);
    EXPECT_EQ(bar.GetHighThreshold(2), 4096);

    // The second channel's thresholds are its own.
    ASSERT_TRUE(bar.Strip(MeanOfRoiStrip::kChannels).SetCheckByIndex(1, true));
    // Checking the button only changes the strip; this handler reads which one is down and
    // switches the thresholds to it.
    bar.OnChannelButton();
    EXPECT_EQ(bar.Thresholds().CurrentChannel(), 1u);
    bar.Thresholds().Low() = 300;
    bar.Thresholds().High() = 200;
    // The id tells which field was edited, and the other one gives way: low 300 against high 200
    // lifts high to 300.
    bar.OnThresholdChanged(RoiBar::kLowEdit);
    EXPECT_EQ(bar.GetHighThreshold(1), 300) << "the upper threshold rises to the lower one";
    EXPECT_EQ(bar.GetLowThreshold(0), 0);

    ASSERT_TRUE(bar.SetChannels(1, nullptr));
    EXPECT_EQ(bar.Strip(MeanOfRoiStrip::kChannels).Count(), 0);
    // Channel 1 was current and no longer exists, so the choice falls back to the first.
    EXPECT_EQ(bar.Thresholds().CurrentChannel(), 0u);
}

TEST_F(MeanOfRoiBar, AutomaticColourPaintsRedGreenBlueAndWidthsPickTheirPicture) {
    draw(3);
    bar.SetRoiColor(0x123456);
    EXPECT_EQ(model.GetElementColor(1), 0x123456u);
    bar.SetRoiColor(CMeanOfRoiDialogBar::kAutomaticColor);
    // Red sits in the low byte and blue in the high one, so 0x0000FF is red.
    EXPECT_EQ(model.GetElementColor(0), 0x0000FFu);
    EXPECT_EQ(model.GetElementColor(1), 0x00FF00u);
    EXPECT_EQ(model.GetElementColor(2), 0xFF0000u);
    // Three regions exist, so the next one has index 3, and the model must hold its colour before
    // the user starts to draw.
    bar.OnDrawingTool();
    EXPECT_EQ(model.GetColor(), GetRoiDefaultColor(3)) << "the next region's own colour";

    struct Case {
        std::int32_t width;
        std::int32_t bitmap;
    };
    // Widths 1 to 6 map to 6016 plus the width, so 6 gives 6022. Width 7 has no picture of its own
    // and falls back to that of width 1.
    for (const Case c : {Case{1, 6017}, Case{2, 6018}, Case{6, 6022}, Case{7, 6017}}) {
        bar.SetLineWidth(c.width);
        EXPECT_EQ(bar.LineWidthBitmap(), c.bitmap) << c.width;
    }
    bar.SetLineWidth(4);
    // A new width also reaches the regions already drawn, not just the next one.
    EXPECT_EQ(model.GetElementLineWidth(2), 4);
    CMeanOfRoiDialogBar again; // reads the profile the first wrote
    EXPECT_EQ(again.LineWidth(), 4);
    EXPECT_EQ(again.RoiColor(), CMeanOfRoiDialogBar::kAutomaticColor);
}

TEST_F(MeanOfRoiBar, WithoutAModelNothingLoadsAndTheListButtonsStayOff) {
    // SetUp has attached the model, so it is taken away again here.
    bar.SetRoiModel(nullptr);
    bar.SetScanRoiBlock(blockOf(2));
    bar.OnRoiListSelected(0);
    EXPECT_EQ(bar.Rows().Count(), 0);
    EXPECT_EQ(bar.IsEnabled(RoiBar::kAddList), 0);
    EXPECT_FALSE(bar.SaveRoiList());
    // Copying needs both conditions, the table enabled and Show Table checked; this call meets
    // only the first.
    bar.EnableTable(true);
    EXPECT_EQ(bar.IsEnabled(RoiBar::kCopyTable), 0) << "Show Table is not checked";
    ASSERT_TRUE(bar.Click(RoiBar::kShowTable));
    bar.OnCommand(RoiBar::kShowTable);
    EXPECT_EQ(bar.IsEnabled(RoiBar::kCopyTable), 1);
    EXPECT_EQ(bar.IsDiagramPerRoi(), 1);
    EXPECT_EQ(bar.IsAreaMode(), 0);
    EXPECT_EQ(bar.IsNoTool(), 1);
}

} // namespace
} // namespace ostra

namespace ostra {
namespace {

// Sizes a window would measure: every strip 60 x 20, labels 30 x 10, the controls their own.
void measureAll(CDialogBarWithPipes& bar, std::size_t labels, auto& measures) {
    // The strip sizes follow StripCount, so a strip added to the bar is measured as well.
    bar.SetMeasuredSizes({50, 12},
                         std::vector<ControlSize>(std::size_t(bar.StripCount()), {60, 20}));
    // `labels` has to be the length of the label array, since nothing here checks the index.
    for (std::size_t i = 0; i < labels; ++i)
        measures.labels[i] = {30, 10};
    // Filled by position, so the values depend on the order of the members in the table's
    // measures.
    measures.table = {{20, 16}, {20, 22}, {24, 12}, {24, 10}, {40, 10},
                      {50, 10}, {8, 10},  {8, 10},  18};
}

TEST(MeanOfRoiBarLayout, SpareHeightSpreadsTheGroupsAndPutsTheTableButtonsAtTheFoot) {
    CMeanOfRoiDialogBar bar;
    MeanOfRoiMeasures m;
    measureAll(bar, m.labels.size(), m);
    m.listBox = {120, 60};
    m.edit = {30, 20};
    m.slider = {60, 20};
    bar.SetMeasures(m);
    const ControlSize needed = bar.CalcLayout(0, 0);
    // Kept as a copy, like the strip's rectangle, because the second CalcLayout below replaces the
    // bar's layout.
    const MeanOfRoiLayout tight = bar.ControlLayout();
    const ControlRect tableStrip = bar.StripRect(MeanOfRoiStrip::kTable);
    // A border of 4 closes the bar under the lowest strip.
    EXPECT_EQ(needed.height, tableStrip.bottom + 4);
    EXPECT_LT(tight.listBox.bottom, tight.table.type.top) << "list above the table";
    EXPECT_LT(tight.table.scrollBar.bottom, bar.StripRect(MeanOfRoiStrip::kTools).top);
    EXPECT_LT(bar.StripRect(MeanOfRoiStrip::kDiagram).bottom, tight.lowEdit.top);
    EXPECT_GE(tight.lowEdit.left, tight.lowSlider.right) << "slider, then field";
    EXPECT_GE(needed.width, RoiTableWidth(m.table) + 8);

    const ControlSize spread = bar.CalcLayout(needed.width, needed.height + 100);
    EXPECT_EQ(spread.height, needed.height + 100);
    EXPECT_EQ(bar.StripRect(MeanOfRoiStrip::kTable).bottom, spread.height - 4);
    // The spare 100 is dealt out in steps of 20. The table moves by one step, the threshold fields
    // by four, and the strip at the foot by the full 100.
    EXPECT_EQ(bar.ControlLayout().table.type.top, tight.table.type.top + 20);
    EXPECT_EQ(bar.ControlLayout().lowEdit.top, tight.lowEdit.top + 80);
}

} // namespace
} // namespace ostra
