// The strip's drop-down in a window: choosing by dragging or clicking, what closes it without a
// choice, the choice copied onto the button, and colour items.
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>

#include <data-server/panels/controls/ui/toolbar_button.h>

#include "strip_fixture.h"

#include <platform/ui/ui_resources.h>

namespace ostra {
namespace {

using testing::Drain;
using testing::Move;
using testing::Press;
using testing::Release;
using testing::WaitFor;

constexpr std::int32_t kWidthsButton = 9005, kColorsButton = 9004;

const ToolbarButtonSpec kPopupButtons[] = {
    {kWidthsButton, 6017, 0, ButtonStyle::kPush, ButtonState::kEnabled},
    {kColorsButton, 0, 9102, ButtonStyle::kPush, ButtonState::kEnabled},
};

// Both sides are brought to one format first, so a difference in storage format alone does not
// count as a different picture.
bool SamePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The widths button starts with picture 6017, which is also the picture of item 0, so the tests
// choose other items to see a change.
class Dropdown : public testing::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        MakeStrip(kPopupButtons, 1, 0, false);
        for (int width = 1; width <= 6; ++width)
            ASSERT_EQ(strip->AddPopupItem(kWidthsButton, 1346 + width, 6016 + width, 0), 1);
        strip->SetPopupLayout(kWidthsButton, 2, 3, false);
        // With this set, choosing an item also replaces the button's own picture.
        strip->SetPopupUpdatesBitmap(kWidthsButton, true);
    }
    // Leaves the mouse button down, so a caller must release it, either over the button or over an
    // item. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    CKyrToolbarPopup* Open() {
        Press(strip.get(), Centre(kWidthsButton));
        CKyrToolbarPopup* popup = strip->OpenPopup();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    QPoint Item(CKyrToolbarPopup* popup, int index) { return popup->ItemRect(index).center(); }
};

TEST_F(Dropdown, PressDragReleaseChoosesAndTheButtonTakesThePicture) {
    CKyrToolbarPopup* popup = Open();
    // Opens to the right of its button, items three to a row.
    QRect button;
    strip->GetButtonRectById(kWidthsButton, button);
    // QRect's topRight is the last pixel inside the button, so one more to the right is the first
    // column beyond it. The same rule explains the + 1 between rows.
    EXPECT_EQ(popup->geometry().topLeft(), strip->mapToGlobal(button.topRight() + QPoint(1, 0)));
    EXPECT_EQ(popup->ItemRect(3).top(), popup->ItemRect(0).bottom() + 1);
    EXPECT_EQ(popup->ItemRect(2).top(), popup->ItemRect(0).top());

    // The mouse is still down from Open, so this is one drag from the button to the item.
    Move(popup, Item(popup, 4));
    EXPECT_EQ(popup->HotIndex(), 4);
    Release(popup, Item(popup, 4));
    EXPECT_FALSE(popup->IsShowing());
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 2; }));
    // The same id comes twice: once as the notice that the drop-down opened and once for the
    // choice.
    EXPECT_EQ(BarCommandIds(),
              (std::vector<unsigned>{unsigned(kWidthsButton), unsigned(kWidthsButton)}));
    EXPECT_EQ(strip->GetPopupSelectedIndex(kWidthsButton), 4);
    // Item 4 was added with width 5, which gives id 1346 + 5 = 1351 and picture 6016 + 5 = 6021.
    EXPECT_EQ(strip->GetPopupSelectedId(kWidthsButton), 1351);
    EXPECT_TRUE(SamePixels(strip->Button(0).Bitmap(), platform::loadBitmapResource(6021)));
    EXPECT_FALSE(strip->Button(0).IsPressed());
}

TEST_F(Dropdown, ReleaseOnTheButtonKeepsItOpenAndAClickOnAnItemChooses) {
    CKyrToolbarPopup* popup = Open();
    // The release that ends the opening press chooses nothing; a separate click on the item does.
    Release(strip.get(), Centre(kWidthsButton));
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->isVisible());
    Press(popup, Item(popup, 1));
    Release(popup, Item(popup, 1));
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(strip->GetPopupSelectedIndex(kWidthsButton), 1);
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 2; }));
}

TEST_F(Dropdown, ClickElsewhereKeyOrLeavingTheApplicationClosesWithoutChoice) {
    // A selection made beforehand shows that closing without a choice keeps the old one. Making it
    // from code sends nothing, or the count below would be 4.
    strip->SelectPopupItemByIndex(kWidthsButton, 2);
    // A click outside the popup, on the bar.
    CKyrToolbarPopup* popup = Open();
    Release(strip.get(), Centre(kWidthsButton));
    Press(bar, QPoint(400, 250));
    Release(bar, QPoint(400, 250));
    EXPECT_FALSE(popup->IsShowing());
    // A key.
    Open();
    Release(strip.get(), Centre(kWidthsButton));
    QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
    EXPECT_FALSE(popup->IsShowing());
    // The application losing the focus.
    Open();
    Release(strip.get(), Centre(kWidthsButton));
    QEvent deactivate(QEvent::ApplicationDeactivate);
    // sendEvent delivers at once, so the popup can be checked right after it.
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(popup->IsShowing());

    Drain();
    EXPECT_EQ(bar->commands.size(), 3u); // the three down notices, no choice
    EXPECT_EQ(strip->GetPopupSelectedIndex(kWidthsButton), 2);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(Dropdown, BlackColourItemWithTheFlagShowsWhiteOff) {
    struct Item {
        std::int32_t color;
        bool off;
        bool white;
    };
    // Only black together with the flag gives white: the flag does nothing to red, and black
    // without it stays black.
    const Item items[] = {
        {0x000000, true, true}, {0x0000FF, true, false}, {0x000000, false, false}};
    // Iterating by reference matters: the distance from the start of the array gives ids 7000,
    // 7001 and 7002.
    for (const Item& item : items)
        ASSERT_EQ(strip->AddPopupColorItem(kColorsButton, 7000 + int(&item - items), 25, 18,
                                           item.color, item.off),
                  1);
    Press(strip.get(), Centre(kColorsButton));
    CKyrToolbarPopup* popup = strip->OpenPopup();
    ASSERT_NE(popup, nullptr);
    const QImage shown = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        // The rectangle is cut by 4 pixels at the left and top and 5 at the right and bottom, so
        // that pixels of the item's border are not counted.
        const QRect swatch = popup->ItemRect(i).adjusted(4, 4, -5, -5);
        int white = 0;
        int red = 0;
        for (int y = swatch.top(); y <= swatch.bottom(); ++y) {
            for (int x = swatch.left(); x <= swatch.right(); ++x) {
                white += shown.pixel(x, y) == 0xFFFFFFFF;
                red += shown.pixel(x, y) == 0xFFFF0000;
            }
        }
        EXPECT_EQ(white > 0, items[i].white) << i;
        // Red is 0x0000FF as an item colour, with red in the low byte, but 0xFFFF0000 as an image
        // pixel.
        EXPECT_EQ(red > 0, items[i].color == 0x0000FF) << i;
    }
    strip->SelectPopupItemByValue(kColorsButton, 0x0000FF);
    EXPECT_EQ(strip->GetPopupSelectedValue(kColorsButton), 0x0000FF);
    // An id that no button has gives -1.
    EXPECT_EQ(strip->GetPopupSelectedValue(4242), -1);
    // The mouse is still down from opening the list, so the popup is closed first and the press is
    // then ended on the strip.
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    Release(strip.get(), Centre(kColorsButton));
}

} // namespace
} // namespace ostra
