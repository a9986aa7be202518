// The headless drop-down: its grid in both fill directions with margin and frame, the selection
// rules, and the mouse rules of one showing.
#include <data-server/panels/controls/toolbar_popup_model.h>

#include "fake_buttons.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostra {
namespace {

using testing::Push;

std::vector<ControlRect> ItemRects(ToolbarPopupModel& popup) {
    ControlRect size;
    EXPECT_TRUE(popup.CalcLayoutSize(size));
    EXPECT_TRUE(popup.RecalcLayout({size.Width(), size.Height()}));
    std::vector<ControlRect> rects;
    for (int i = 0; i < popup.Count(); ++i)
        rects.push_back(popup.At(i).rect);
    return rects;
}

void AddItems(ToolbarPopupModel& popup, int count) {
    for (int i = 0; i < count; ++i) {
        auto item = Push(1347 + i, 0);
        item->value = 10 * i;
        popup.Append(std::move(item));
    }
}

TEST(PopupGrid, SixItemsInTwoRowsFillThreeColumnsRowByRow) {
    ToolbarPopupModel popup;
    AddItems(popup, 6);
    popup.SetLayout(2, 3, false);
    ControlRect size;
    ASSERT_TRUE(popup.CalcLayoutSize(size));
    EXPECT_EQ(size, (ControlRect{0, 0, 92, 42})); // 3 x 30 and 2 x 20 inside a one-pixel frame
    EXPECT_EQ(ItemRects(popup), (std::vector<ControlRect>{{1, 1, 31, 21},
                                                          {31, 1, 61, 21},
                                                          {61, 1, 91, 21},
                                                          {1, 21, 31, 41},
                                                          {31, 21, 61, 41},
                                                          {61, 21, 91, 41}}));
    // Items are enabled push buttons without the checked dither.
    EXPECT_EQ(popup.At(0).state, ButtonState::kEnabled);
    EXPECT_FALSE(popup.At(0).ditherChecked);
}

TEST(PopupGrid, VerticalFillUsesTheColumnsAndMarginAndMinimumSizeWiden) {
    ToolbarPopupModel popup;
    AddItems(popup, 5);
    popup.SetLayout(9, 2, true); // rows unused: 3 rows of 2 columns, column by column
    popup.SetMargin(3);
    popup.SetMinItemSize(40, 10);
    ControlRect size;
    ASSERT_TRUE(popup.CalcLayoutSize(size));
    EXPECT_EQ(size, (ControlRect{0, 0, 88, 68})); // 2 x 40 + 2 x 3 + 2; 3 x 20 + 2 x 3 + 2
    const std::vector<ControlRect> rects = ItemRects(popup);
    EXPECT_EQ(rects[0], (ControlRect{4, 4, 44, 24}));
    EXPECT_EQ(rects[2], (ControlRect{4, 44, 44, 64}));  // last row ends inside the margin
    EXPECT_EQ(rects[4], (ControlRect{44, 24, 84, 44})); // second column, second row
}

TEST(PopupGrid, NoItemsNeedNoSpace) {
    ToolbarPopupModel popup;
    ControlRect size{1, 2, 3, 4};
    ASSERT_TRUE(popup.CalcLayoutSize(size));
    EXPECT_TRUE(size.IsEmpty());
}

TEST(PopupSelection, ByIndexIdAndValue) {
    ToolbarPopupModel popup;
    AddItems(popup, 4);
    EXPECT_EQ(popup.GetSelectedValue(), -1);
    popup.SelectByValue(77); // no item: nothing selected, the asked value is reported
    EXPECT_EQ(popup.SelectedIndex(), -1);
    EXPECT_EQ(popup.GetSelectedValue(), 77);
    EXPECT_EQ(popup.GetSelectedId(), 0);

    popup.SelectByValue(20);
    EXPECT_EQ(popup.SelectedIndex(), 2);
    popup.SelectByValue(55); // no match keeps the selection and its value
    EXPECT_EQ(popup.SelectedIndex(), 2);
    EXPECT_EQ(popup.GetSelectedValue(), 20);

    popup.At(3).value = 20; // the last match wins
    popup.SelectByValue(20);
    EXPECT_EQ(popup.SelectedIndex(), 3);

    popup.SelectById(1348);
    EXPECT_EQ(popup.GetSelectedId(), 1348);
    popup.SelectById(5);
    EXPECT_EQ(popup.SelectedIndex(), -1);
    popup.SelectByIndex(4);
    EXPECT_EQ(popup.SelectedIndex(), -1);
}

class Showing : public ::testing::Test {
protected:
    void SetUp() override {
        AddItems(popup, 6);
        popup.SetLayout(2, 3, false);
        ItemRects(popup);
        popup.SelectByIndex(5);
        popup.BeginShowing(std::nullopt);
    }
    ToolbarPopupModel popup;
    static constexpr ControlPoint kItem1{45, 10};
    static constexpr ControlPoint kItem4{45, 30};
    static constexpr ControlPoint kOutside{-20, 10}; // on the button beside the popup
};

TEST_F(Showing, PressDragReleaseChoosesTheItemUnderTheCursor) {
    EXPECT_TRUE(popup.OnMouseMove(kItem4).repaint);
    EXPECT_EQ(popup.HotIndex(), 4);
    const PopupPointer::Outcome up = popup.OnLButtonUp(kItem1);
    EXPECT_TRUE(up.close);
    EXPECT_EQ(up.chosen, 1);
    EXPECT_TRUE(popup.Chosen());
    EXPECT_EQ(popup.SelectedIndex(), 1);
}

TEST_F(Showing, ReleaseOnTheButtonKeepsItOpenAndTheNextClickChooses) {
    EXPECT_FALSE(popup.OnLButtonUp(kOutside).close);
    EXPECT_FALSE(popup.OnMouseMove(kItem1).repaint); // no longer held: nothing becomes hot
    EXPECT_TRUE(popup.OnLButtonDown(kItem4).repaint);
    const PopupPointer::Outcome up = popup.OnLButtonUp(kItem4);
    EXPECT_TRUE(up.close);
    EXPECT_EQ(popup.SelectedIndex(), 4);
}

TEST_F(Showing, LeavingAHotItemDropsItForGood) {
    popup.OnLButtonUp(kOutside);
    popup.OnLButtonDown(kItem1);
    EXPECT_TRUE(popup.OnMouseMove(kItem4).repaint);
    EXPECT_EQ(popup.HotIndex(), -1);
    popup.OnMouseMove(kItem1); // back over it: not hot again
    const PopupPointer::Outcome up = popup.OnLButtonUp(kItem1);
    EXPECT_TRUE(up.close);
    EXPECT_EQ(up.chosen, -1);
    EXPECT_FALSE(popup.Chosen());
    EXPECT_EQ(popup.SelectedIndex(), 5);
}

TEST_F(Showing, ClickOutsideTheItemsOrAnyKeyClosesWithoutChoice) {
    popup.OnLButtonUp(kOutside);
    popup.OnLButtonDown(kOutside);
    EXPECT_TRUE(popup.OnLButtonUp(kOutside).close);
    EXPECT_FALSE(popup.Chosen());

    popup.BeginShowing(std::nullopt);
    popup.OnMouseMove(kItem1);
    const PopupPointer::Outcome key = popup.OnDismiss();
    EXPECT_TRUE(key.close);
    EXPECT_FALSE(popup.Chosen());
    EXPECT_EQ(popup.SelectedIndex(), 5);
}

TEST_F(Showing, OpeningPointOverAnItemDoesNotChooseOnRelease) {
    // The popup opened under the cursor; the cursor could not be moved away.
    popup.BeginShowing(kItem1);
    EXPECT_FALSE(popup.OnMouseMove(kItem1).repaint); // no move: still parked
    EXPECT_FALSE(popup.OnLButtonUp(kItem1).close);
    // A real move afterwards works as usual.
    popup.BeginShowing(kItem1);
    popup.OnMouseMove(kItem4);
    EXPECT_EQ(popup.OnLButtonUp(kItem4).chosen, 4);
}

} // namespace
} // namespace ostra
