// Clicks and keys on the result table: which curves end selected and which is current.
#include <data-server/correlation/presentation/fcs_table_selection.h>

#include <data-server/correlation/dialogs/tests/dialog_profile_fixture.h>
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

constexpr std::int32_t kHeader = 20, kRow = 10;

class FcsTableSelectionTest : public testing::DialogProfileTest {
protected:
    void SetUp() override {
        DialogProfileTest::SetUp();
        ASSERT_TRUE(curves.AddSet({{1, 0}, {2, 0}, {1, 2}, {2, 1}, {1, 1}, {2, 2}}, 1));
        for (int c = 0; c < 6; ++c)
            ASSERT_TRUE(curves.Curve(c, 0, 0.5));
        table.SetContainer(container);
        ASSERT_TRUE(table.SetSize(FcsTableRowCount(*container), kFcsTableColumns));
        table.UpdateAllRowsShown();
        table.SetMetrics(kHeader, kRow);
        table.Layout(800, kHeader + kRow * 10);
    }
    void TearDown() override {
        container->Release();
        DialogProfileTest::TearDown();
    }
    void Click(std::int32_t row, bool shift = false, bool ctrl = false) {
        const FcsTableReaction r = selection.ButtonDown(20, kHeader + kRow * row + 4, shift, ctrl);
        EXPECT_TRUE(r.notify);
    }
    std::vector<std::int32_t> Selected() const {
        std::vector<std::int32_t> rows;
        for (std::int32_t v = 0; v < table.GetShownRowCount(); ++v)
            if (table.IsVisibleRowSelected(v))
                rows.push_back(v);
        return rows;
    }
    std::int32_t CurrentCurve() const {
        std::int32_t gi = -1, repeat = 0;
        EXPECT_TRUE(container->GetContainerPair(gi, repeat));
        return gi;
    }

    CFcsDataContainer* container = new CFcsDataContainer;
    testing::FcsCurveFixture curves{*container};
    CFcsResultTable table;
    CFcsTableSelection selection{table};
};

TEST_F(FcsTableSelectionTest, ClicksWithCtrlAndShiftSelectAsInAList) {
    Click(1);
    EXPECT_EQ(table.GetCurrentRow(), 1);
    EXPECT_EQ(CurrentCurve(), 1);
    Click(3, false, true); // Ctrl: the current row first, then the clicked one
    EXPECT_EQ(Selected(), (std::vector<std::int32_t>{1, 3}));
    Click(3, false, true); // Ctrl on a selected row deselects it
    EXPECT_EQ(Selected(), (std::vector<std::int32_t>{1}));
    Click(5, true); // Shift: from the anchor (the current row) and nothing else
    EXPECT_EQ(Selected(), (std::vector<std::int32_t>{3, 4, 5}));
    Click(0); // a plain click clears
    EXPECT_TRUE(Selected().empty());
    Click(1, false, true);
    ASSERT_EQ(Selected(), (std::vector<std::int32_t>{0, 1}));
    Click(3, true, true); // Ctrl+Shift adds the range from the anchor
    EXPECT_EQ(Selected(), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(FcsTableSelectionTest, TheAddModeKeepsTheSelectionAndSpaceTogglesOnlyTheCurrentRow) {
    Click(4, false, true);
    Click(0);
    Click(4, false, true);
    ASSERT_EQ(Selected(), (std::vector<std::int32_t>{0, 4}));
    Click(1, false, true); // current 1, now selected too
    ASSERT_TRUE(selection.ButtonDown(20, kHeader + 4, false, true).notify); // row 0 off again
    ASSERT_EQ(Selected(), (std::vector<std::int32_t>{1, 4}));
    selection.KeyDown(FcsTableKey::F8, true, false);
    EXPECT_TRUE(selection.IsAddMode());
    selection.KeyDown(FcsTableKey::Down, false, false);
    selection.KeyDown(FcsTableKey::Down, false, false);
    EXPECT_EQ(table.GetCurrentRow(), 2);
    EXPECT_EQ(CurrentCurve(), 2);
    EXPECT_TRUE(selection.KeyDown(FcsTableKey::Space, false, false).notify);
    EXPECT_EQ(Selected(), (std::vector<std::int32_t>{0, 1, 2, 4}));
    // Outside the add mode a move without Shift clears; with Shift it extends from the anchor.
    Click(2);
    selection.KeyDown(FcsTableKey::Down, true, false);
    selection.KeyDown(FcsTableKey::Down, true, false);
    EXPECT_EQ(Selected(), (std::vector<std::int32_t>{2, 3, 4}));
    selection.KeyDown(FcsTableKey::Up, false, false);
    EXPECT_TRUE(Selected().empty());
    selection.KeyDown(FcsTableKey::End, false, true);
    EXPECT_EQ(table.GetCurrentRow(), 5);
    selection.KeyDown(FcsTableKey::Home, false, true);
    EXPECT_EQ(table.GetCurrentRow(), 0);
}

} // namespace
} // namespace ostra
