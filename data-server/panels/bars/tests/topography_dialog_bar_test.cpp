// The topography bar without a window: the profile-distance steps of its slider, the heights in
// micrometres, the Gauss and diagram labels, the sections each display shows, tilt and surface
// flags in the profile, the generation mode, the channel buttons that keep the chosen channel,
// and the profile position's range.
#include <data-server/panels/bars/topography_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ostra {
namespace {

using namespace TopographyBarId;

// Stands in for the image document and lends the bar a colour table, from which the channel
// buttons can be made.
class TopographyTable final : public CImagePipe {
public:
    // The pointer handed out refers to a member, so it is good for as long as this object lives.
    bool GetChannelColorTable(CChannelColorTable*& t) override {
        t = &table;
        return true;
    }
    CChannelColorTable table;
};

// Settings go to a registry store in a temporary folder that each test has to itself. Values a bar
// should start with are stored before Make, which fills a new bar from them; the checks afterwards
// read the same section back.
class TopographyBar : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    void TearDown() override { SetProfileStore(nullptr); }
    CTopographyDialogBar& Make() {
        // An earlier bar ends here together with the references to it, while the posted ids stay.
        // Tests that count posts after several steps therefore clear the list first.
        bar = std::make_unique<CTopographyDialogBar>();
        bar->ImagePipe().SetPeer(&document);
        bar->SetCommandTarget([this](std::int32_t id) { posted.push_back(id); });
        EXPECT_TRUE(bar->FillStrips(EveryBarResource()));
        return *bar;
    }
    static void Store(const char* key, std::int32_t value) {
        ASSERT_TRUE(WriteProfileLong(CTopographyDialogBar::kFlagsSection, key, value));
    }
    static std::int32_t Stored(const char* key) {
        // An answer of -7 means the key was never written. The upper limit leaves room for button
        // ids and colours.
        return GetProfileLong(CTopographyDialogBar::kFlagsSection, key, -7, -100, 0x7FFFFFFF);
    }
    std::size_t Count(std::int32_t id) const {
        return std::size_t(std::count(posted.begin(), posted.end(), id));
    }

    testing::TempFolder m_folder;
    // Declared before the bar, so the document is destroyed after the bar that is connected to it.
    TopographyTable document;
    std::unique_ptr<CTopographyDialogBar> bar;
    std::vector<std::int32_t> posted;
};

// The slider moves over positions in a table, not over distances, so its steps widen as the values
// grow: single steps up to 10, then 12, 15 and 20.
TEST(TopographyDistance, TheSliderStepsThroughTheTable) {
    std::vector<std::int32_t> shown;
    for (int p = ProfileDistancePosition(1); p <= ProfileDistancePosition(20); ++p)
        shown.push_back(ProfileDistanceAt(p));
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 20}));
    struct Row {
        double typed;
        std::int32_t shownAt;
    };
    // A typed distance goes to the nearest table value, and a tie goes to the smaller one: 11 lies
    // midway between 10 and 12 and gives 10, 45 gives 40, but 11.5 and 46 go up. Values beyond the
    // ends, 0 and 60, give 1 and 50.
    for (const Row& r : {Row{13, 12}, Row{11, 10}, Row{11.5, 12}, Row{45, 40}, Row{46, 50},
                         Row{60, 50}, Row{0, 1}})
        EXPECT_EQ(ProfileDistanceAt(ProfileDistancePosition(r.typed)), r.shownAt) << r.typed;
    // Positions are held as well, so one below the start still gives the first distance and 17
    // gives the last.
    EXPECT_EQ(ProfileDistanceAt(-3), 1);
    EXPECT_EQ(ProfileDistanceAt(17), 50);
}

TEST_F(TopographyBar, HeightsShowInMicrometresOfTheZExtent) {
    CTopographyDialogBar& b = Make();
    // An extent of 0.0001 m is 100 micrometres, spread over the 255 steps of a height: 51 * 100 /
    // 255 = 20. The fill level has a factor of its own, and its full 255 comes to 80 of the 100.
    b.SetZExtent(0.0001);
    *b.ZThresholdVariable() = 51;
    b.OnValueChanged(kZThresholdEdit);
    EXPECT_NEAR(51 * b.ZUnitFactor(), 20.0, 1e-9);
    EXPECT_NEAR(255 * b.FillLevelFactor(), 80.0, 1e-9);
    EXPECT_EQ(posted, std::vector<std::int32_t>{kZThresholdEdit}) << "the change goes on";
}

TEST_F(TopographyBar, GaussAndDiagramLabels) {
    struct Row {
        std::int32_t index;
        const char* label;
    };
    // The Gauss sizes follow 2 * index + 3, so 0 gives 3 and 48 gives 99. Indices 3, 5 and 8 in
    // between name averages, whose sizes do not follow that rule, so a label cannot be worked out
    // from the index alone.
    for (const Row& r : {Row{0, "Gauss3"}, Row{1, "Gauss5"}, Row{2, "Gauss7"}, Row{3, "Aver.9"},
                         Row{5, "Aver.15"}, Row{8, "Aver.45"}, Row{48, "Gauss99"}})
        EXPECT_EQ(GaussFilterLabel(r.index), r.label) << r.index;
    // Stored first, so the button already has the label of index 5 when the bar is made.
    Store("GaussFilter", 5);
    CTopographyDialogBar& b = Make();
    EXPECT_EQ(b.ButtonLabel(kGauss), "Aver.15");
    EXPECT_EQ(b.ButtonLabel(kDiagram), "Diagram");
    // Item 0 comes last to show that the button gets its general name back after a particular
    // diagram was chosen.
    const struct {
        int item;
        const char* label;
    } diagrams[] = {{1, "Profile"}, {2, "z Histo"}, {3, "tp"}, {4, "Grd Hist"}, {0, "Diagram"}};
    for (const auto& d : diagrams) {
        b.ChoosePopupItem(kDiagram, d.item);
        EXPECT_EQ(b.ButtonLabel(kDiagram), d.label);
    }
    b.ChoosePopupItem(kGauss, 2);
    EXPECT_EQ(b.ButtonLabel(kGauss), "Gauss7");
    // The choice is written at once and as the item's index, not as the filter size 7.
    EXPECT_EQ(Stored("GaussFilter"), 2);
}

TEST_F(TopographyBar, TheDisplayStyleDecidesWhatIsShownAndEnabled) {
    // Filled is the style that uses the fill level and not the distance. Grid and shaded are the
    // reverse, as the loop shows.
    Store("Display3D", kFilled);
    CTopographyDialogBar& b = Make();
    EXPECT_EQ(b.GetDisplayStyle(), kFilled);
    EXPECT_FALSE(b.Shown().distanceEnabled);
    EXPECT_TRUE(b.Shown().fillLevelEnabled);
    for (int item : {1, 3}) { // Grid, Shaded
        b.ChoosePopupItem(kDisplay3d, item);
        EXPECT_FALSE(b.Shown().fillLevelEnabled) << item;
        EXPECT_TRUE(b.Shown().distanceEnabled);
    }
    EXPECT_TRUE(b.Shown().scaling3d);
    EXPECT_EQ(b.IsButtonShown(kRowProfile), 1);
    EXPECT_EQ(b.IsButtonShown(kMoveLine), 0);

    // Leaving the 3-D display swaps whole groups: the scaling and the row and column profile
    // buttons go, and the iso rows and line buttons take over.
    ASSERT_TRUE(b.UserClick(kDisplayIso));
    EXPECT_FALSE(b.Shown().scaling3d);
    EXPECT_TRUE(b.Shown().isoRows);
    EXPECT_EQ(b.IsButtonShown(kMoveLine), 1);
    EXPECT_EQ(b.IsButtonShown(kSetLine), 1);
    EXPECT_EQ(b.IsButtonShown(kRowProfile), 0);
    EXPECT_EQ(b.IsButtonShown(kColumnProfile), 0);
    EXPECT_EQ(Stored("Display"), kDisplayIso);
    // The 3-D style has its own key and keeps the last item chosen in the loop, so it is still
    // known while the iso display is on.
    EXPECT_EQ(Stored("Display3D"), kShaded);
}

TEST_F(TopographyBar, TheProfileDiagramShowsTheTableToolsAndPosition) {
    CTopographyDialogBar& b = Make();
    EXPECT_EQ(b.IsEnabled(TopographyBarId::kShowTable), 0);
    EXPECT_FALSE(b.Shown().profile);
    // The count has to be there before the diagram is chosen, because the first position is taken
    // from it: 40 / 2 = 20.
    b.SetRowProfileCount(40);
    b.ChoosePopupItem(kDiagram, 1);
    EXPECT_TRUE(b.Shown().profile);
    EXPECT_TRUE(b.Shown().position) << "3-D display and profile";
    EXPECT_EQ(b.IsEnabled(TopographyBarId::kShowTable), 1);
    EXPECT_EQ(b.IsEnabled(TopographyBarId::kCopyTable), 0);
    EXPECT_EQ(b.IsRowProfile(), 1);
    EXPECT_EQ(b.ProfilePositionMax(), 40);
    EXPECT_EQ(b.ProfilePosition(), 20) << "a first position in the middle";
    // The copy button waits for the table to be shown; the profile diagram alone enables just the
    // show button.
    ASSERT_TRUE(b.UserClick(TopographyBarId::kShowTable));
    EXPECT_EQ(b.IsEnabled(TopographyBarId::kCopyTable), 1);
    posted.clear();
    // The old position of 20 no longer exists among 10 rows and becomes 10. As the value changed
    // without the user, the bar posts the edit's id so that the display follows.
    b.SetRowProfileCount(10);
    EXPECT_EQ(b.ProfilePosition(), 10) << "held to the new count";
    EXPECT_EQ(posted, std::vector<std::int32_t>{kPositionEdit});
    // The position needs both the 3-D display and the profile, so the 2-D display hides it while
    // the profile section stays.
    ASSERT_TRUE(b.UserClick(kDisplay2d));
    EXPECT_FALSE(b.Shown().position);
    EXPECT_TRUE(b.Shown().profile);
}

TEST_F(TopographyBar, AutoTiltClearsTheManualTiltAndWritesOnlyWithTheNextFlag) {
    CTopographyDialogBar& b = Make();
    // Manual values are set first, so that the click has something to clear: both angles and the
    // check must return to 0.
    b.SetManualTilt(true);
    b.SetManualTiltValues(0.5, -0.25);
    ASSERT_TRUE(b.UserClick(kAutoTilt));
    EXPECT_EQ(b.IsManualTilt(), 0);
    EXPECT_EQ(b.ManualTiltX(), 0);
    EXPECT_EQ(b.ManualTiltY(), 0);
    EXPECT_EQ(Stored("Autotilt"), -7) << "nothing written yet";
    // Clicking this flag writes the waiting automatic tilt along with its own value, so both keys
    // read 1 afterwards.
    ASSERT_TRUE(b.UserClick(kInverse));
    EXPECT_EQ(Stored("Inverse"), 1);
    EXPECT_EQ(Stored("Autotilt"), 1);
}

TEST_F(TopographyBar, StoredChoicesAndThoseThatNameNothing) {
    struct Row {
        std::int32_t mode;
        std::int32_t checked;
    };
    // Modes 0, 1 and 2 each check one button, and the unknown 7 ends up at phase like 2. A new bar
    // is made for each row, since the mode is read while the bar is filled.
    for (const Row& r : {Row{0, kMaximum}, Row{1, kCenter}, Row{2, kPhase}, Row{7, kPhase}}) {
        Store("GerateMode", r.mode);
        CTopographyDialogBar& b = Make();
        EXPECT_EQ(b.GetCheck(r.checked), 1) << r.mode;
        EXPECT_EQ(b.IsCenterMode(), r.checked == kCenter ? 1 : 0);
        EXPECT_EQ(b.IsPhaseMode(), r.checked == kPhase ? 1 : 0);
    }
    // Usable and unusable values are stored together: the bad display id must not keep the bar
    // from taking up the scaling, filter and colour after it. The line width of 1 is raised to 2.
    Store("Display", 4711);
    Store("Scaling", kScaleNone);
    Store("Filter", kMedian);
    Store("ProfileColor", 0x00FF00);
    Store("ProfileLineWidth", 1);
    CTopographyDialogBar& b = Make();
    EXPECT_EQ(b.Is3dDisplay(), 1) << "an id that names no button changes nothing";
    EXPECT_EQ(b.GetScaling(), kScaleNone);
    EXPECT_EQ(b.GetFilter(), kMedian);
    EXPECT_EQ(b.GetProfileColor(), 0x00FF00U);
    EXPECT_EQ(b.GetProfileLineWidth(), 2);
    b.ChoosePopupItem(TopographyBarId::kColor, 5);
    EXPECT_EQ(Stored("ProfileColor"), 0x0000FF);
}

TEST_F(TopographyBar, ChannelButtonsKeepTheChosenChannelWhileItIsThere) {
    CTopographyDialogBar& b = Make();
    // A single channel leaves nothing to choose, so the strip stays empty and no channel is
    // posted, yet the call still succeeds.
    ASSERT_TRUE(b.SetChannels(1));
    EXPECT_EQ(b.Strip(int(TopographyStrip::Channels)).Count(), 0);
    EXPECT_EQ(Count(TopographyBarId::kChannel), 0U);

    ASSERT_TRUE(b.SetChannels(4));
    ASSERT_TRUE(b.ClickChannel(1));
    EXPECT_EQ(Count(TopographyBarId::kChannel), 1U);
    posted.clear();
    // Channel 1 is still there among two, so the choice holds and nothing needs to be posted.
    ASSERT_TRUE(b.SetChannels(2));
    EXPECT_EQ(b.SelectedChannel(), 1);
    // The strip is built anew with the count, so the kept channel's button has to be checked again
    // to match the selection.
    EXPECT_EQ(
        b.Strip(int(TopographyStrip::Channels)).GetCheckedIndexInGroup(TopographyBarId::kChannel),
        1);
    EXPECT_EQ(Count(TopographyBarId::kChannel), 0U) << "nothing changed";

    ASSERT_TRUE(b.SetChannels(4));
    ASSERT_TRUE(b.ClickChannel(3));
    // The click on channel 3 has posted too. Clearing the list leaves the one post caused by the
    // smaller count.
    posted.clear();
    ASSERT_TRUE(b.SetChannels(2));
    EXPECT_EQ(b.SelectedChannel(), 0);
    EXPECT_EQ(Count(TopographyBarId::kChannel), 1U) << "the fourth is gone: back to the first";
}

// The rows for the iso and the 3-D display are never needed together, so the iso distance starts
// at the top of the scaling strip, while the 3-D distance comes below that strip.
TEST(TopographyLayout, IsoRowsShareThePlaceOfTheThreeDRowsAndSpareHeightSplits) {
    TopographyBarSizes s;
    s.title = {60, 13};
    for (ControlSize& label : s.labels)
        label = {50, 13};
    for (ControlSize& strip : s.strips)
        strip = {120, 30};
    s.slider = {60, 20};
    s.edit = {40, 20};
    const TopographyBarLayout natural = LayOutTopographyBar(s, 0, 0);
    EXPECT_EQ(natural.size.width, 136 + 50 + 4 + 8);
    const auto scaling = std::size_t(TopographyStrip::Scaling);
    EXPECT_EQ(natural.edits[std::size_t(TopographyRow::IsoDistance)].top,
              natural.strips[scaling].top);
    EXPECT_EQ(natural.edits[std::size_t(TopographyRow::Distance)].top,
              natural.strips[scaling].bottom);
    // The table strip starts 8 below the fill level row, the last of the 3-D rows, whichever
    // display is on.
    const auto table = std::size_t(TopographyStrip::Table);
    EXPECT_EQ(natural.strips[table].top,
              natural.edits[std::size_t(TopographyRow::FillLevel)].bottom + 8);
    EXPECT_EQ(natural.size.height, natural.edits[std::size_t(TopographyRow::Position)].bottom + 4);
    // An odd surplus shows the rounding: 41 / 2 gives 20 above the scaling strip, and the other 21
    // go in before the table strip, which has then moved by the full 41.
    const TopographyBarLayout tall = LayOutTopographyBar(s, 0, natural.size.height + 41);
    EXPECT_EQ(tall.strips[scaling].top, natural.strips[scaling].top + 20);
    EXPECT_EQ(tall.strips[table].top, natural.strips[table].top + 41);
}

} // namespace
} // namespace ostra
