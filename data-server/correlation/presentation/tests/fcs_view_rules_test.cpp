// The rules every correlation view follows: the view select bar's buttons by result rows and
// busy state, the rows counted from the curves that hold data, and the commands kept from panes.
#include <data-server/correlation/presentation/fcs_view_rules.h>
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>
#include <data-server/correlation/presentation/tests/fake_fcs_windows.h>

#include <data-server/correlation/model/fcs_data_container.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using namespace FcsViewSelectButton;

TEST(FcsViewRules, TheViewSelectButtonsFollowTheRowsAndTheBusyState) {
    testing::AllBarResources resources;
    CFcsViewSelectDialogBar bar;
    // The strips come first, since the rules work on the bar's buttons. Close is then switched off
    // as a marker that the rules must not flip.
    ASSERT_TRUE(bar.FillStrips(resources));
    (void)bar.EnableButton(kClose, false); // left alone by the rules
    const std::int32_t always[] = {kCorrelation};
    const std::int32_t withRows[] = {kColumns, kMethodInfo};
    // These need both result rows and no running operation, whereas the group before needs rows
    // only.
    const std::int32_t whenReady[] = {kFit,      kCoincidence, kPreview,   kCopyGraphs,
                                      kSaveData, kExport,      kCopyTable, kSaveTable};
    // Hidden buttons have to be disabled as well, not just taken out of sight.
    const std::int32_t hidden[] = {kCut, kCarrier, kKinetics, kDiagrams};
    // One bar goes through the cases in order, so each also tests the change from the state
    // before: from the third to the fourth only the busy flag falls, and just the ready group may
    // follow.
    const struct {
        std::int32_t rows;
        bool busy;
        bool rowsOn, readyOn;
    } cases[] = {{0, false, false, false},
                 {0, true, false, false},
                 {1, true, true, false},
                 {1, false, true, true},
                 {40, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.busy ? " rows, busy" : " rows"));
        ApplyViewSelectRules(bar, c.rows, c.busy);
        for (const std::int32_t id : always)
            EXPECT_TRUE(bar.IsEnabled(id)) << id;
        for (const std::int32_t id : withRows)
            EXPECT_EQ(bar.IsEnabled(id) != 0, c.rowsOn) << id;
        for (const std::int32_t id : whenReady)
            EXPECT_EQ(bar.IsEnabled(id) != 0, c.readyOn) << id;
        for (const std::int32_t id : hidden) {
            EXPECT_FALSE(bar.IsButtonShown(id)) << id;
            EXPECT_FALSE(bar.IsEnabled(id)) << id;
        }
        // Close was disabled before the loop, so a rule that enabled it in an idle case with rows
        // would show here.
        EXPECT_FALSE(bar.IsEnabled(kClose)) << "Close is not touched";
    }
}

TEST(FcsViewRules, ResultRowsAreTheCurvesThatHoldData) {
    auto* container = new CFcsDataContainer;
    EXPECT_EQ(CountResultRows(*container), 0);
    ASSERT_TRUE(container->AddDataSet(1, 1, 3, 2, 1)); // two correlations, three repeats
    ASSERT_TRUE(container->AddDataSet(1, 1, 1, 1, 1));
    // Adding a set makes room for curves but no result rows.
    EXPECT_EQ(CountResultRows(*container), 0) << "nothing measured yet";
    ASSERT_TRUE(container->SetCorrelationDataState(0, 0, 0, 0, 0, 2));
    EXPECT_EQ(CountResultRows(*container), 1);
    // The count rises by two: one for this curve and one for the average. The average appears
    // although the middle repeat has no data.
    ASSERT_TRUE(container->SetCorrelationDataState(0, 0, 0, 2, 0, 2));
    EXPECT_EQ(CountResultRows(*container), 3) << "the last repeat brings the average";
    // A single repeat is the last one too, yet it adds only itself: 3 + 1 = 4.
    ASSERT_TRUE(container->SetCorrelationDataState(1, 0, 0, 0, 0, 1));
    EXPECT_EQ(CountResultRows(*container), 4);
    // There is no fixture here, so the reference is given back by hand.
    container->Release();
}

TEST(FcsViewRules, SaveExportAndInfoStayWithTheContainerView) {
    for (const std::int32_t id : {kSaveData, kExport, kMethodInfo})
        EXPECT_TRUE(IsContainerOnlyCommand(id)) << id;
    for (const std::int32_t id : {kCorrelation, kCopyGraphs, kColumns, 1378, 1382, 8502})
        EXPECT_FALSE(IsContainerOnlyCommand(id)) << id;
    // A button that switches no view gives an empty result, which tells it from a button that
    // does.
    EXPECT_EQ(ViewSwitchOf(kCoincidence), eFcsViewCoincidence);
    EXPECT_FALSE(ViewSwitchOf(kCopyGraphs));
    // The documentation editor has no button of its own in this mapping; it is reached under
    // Preview's.
    EXPECT_EQ(ViewButtonOf(eFcsViewDocumentationEditor), kPreview);
}

} // namespace
} // namespace ostra
