// Tab pages composed from panel descriptions: placement behind the tab control, captions,
// switching, marks and mnemonics.
#include <data-server/ui/extended_dialog.h>

#include "toolkit_fixture.h"

#include <platform/ui/control_id.h>

#include <QTabBar>
#include <QTest>

namespace ostra {
namespace {

using namespace platform;

// Registers a dialog with one tab control and two panels, merges the panels into it and checks the
// pages that result. AddTemplatePanel extends the composed template, so the tests call it before
// ensureCreated makes the controls from it. Pages are numbered in the order of adding, General 0
// and Display 1. A control on a page carries a visible and an enabled mark, which take effect when
// its page is selected or refreshed.
constexpr int kTabDialog = 7200, kPanelGeneral = 7201, kPanelDisplay = 7202, kExtended = 7203;
constexpr unsigned kTabs = 9395, kOk = 1;
constexpr unsigned kGeneralA = 810, kGeneralB = 811, kDisplayA = 820, kDisplayB = 821;

void registerTabDialogs() {
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    DialogTemplate dialog;
    dialog.cx = 220;
    dialog.cy = 150;
    dialog.title = "Tabs";
    dialog.items = {{kTabControlClass, "", int(kTabs), 7, 7, 200, 110, visible, 0, {}},
                    {kButtonClass, "OK", int(kOk), 7, 125, 40, 14, visible, 0, {}}};
    registerDialogTemplate(kTabDialog, dialog);

    DialogTemplate general;
    // The panel's title becomes the tab's caption, and the letter after the ampersand selects the
    // page together with Alt.
    general.title = "&General";
    // The second item lacks WS_VISIBLE, so its page starts with that control marked as not
    // visible.
    general.items = {{kEditClass, "", int(kGeneralA), 5, 5, 40, 12, visible, 0, {}},
                     {kButtonClass, "Hidden", int(kGeneralB), 5, 20, 40, 12, WS_CHILD, 0, {}}};
    registerDialogTemplate(kPanelGeneral, general);

    DialogTemplate display;
    display.title = "&Display";
    // The creation bytes are there only to show that merging keeps an item's extra data.
    display.items = {{kEditClass, "", int(kDisplayA), 5, 5, 40, 12, visible, 0, {1, 2, 3, 4, 5, 6}},
                     {kButtonClass, "Shown", int(kDisplayB), 50, 5, 40, 12, visible, 0, {}}};
    registerDialogTemplate(kPanelDisplay, display);
}

class TabPages : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        registerTabDialogs();
    }
};

TEST_F(TabPages, PanelsAreMergedBehindTheTabControlShiftedUnderItsTabs) {
    CExtendedDialog dialog(kTabDialog, nullptr);
    ASSERT_TRUE(dialog.AddTemplatePanel(kTabs, kPanelGeneral));
    ASSERT_TRUE(dialog.AddTemplatePanel(kTabs, kPanelDisplay));
    const DialogTemplate* composed = dialog.controlManager().composedTemplate();
    ASSERT_NE(composed, nullptr);
    std::vector<int> order;
    for (const DialogItem& item : composed->items)
        order.push_back(item.id);
    // The last panel merged lies directly behind the tab control.
    EXPECT_EQ(order, (std::vector<int>{int(kTabs), int(kDisplayA), int(kDisplayB), int(kGeneralA),
                                       int(kGeneralB), int(kOk)}));
    // Item 3 is kGeneralA. Its own 5, 5 is moved by the tab control's corner 7, 7 and a further 20
    // down for the row of tabs: x is 5 + 7 = 12 and y is 5 + 7 + 20 = 32.
    EXPECT_EQ(composed->items[3].x, 12);
    EXPECT_EQ(composed->items[3].y, 32);
    EXPECT_EQ(composed->items[1].creationData.size(), 6u); // copied whole

    EXPECT_FALSE(dialog.AddTemplatePanel(kTabs, 9999));         // no such panel
    EXPECT_FALSE(dialog.AddTemplatePanel(4444, kPanelGeneral)); // no such item
    // The two refused calls must leave the composed template as it was.
    EXPECT_EQ(dialog.controlManager().composedTemplate()->items.size(), 6u);
}

TEST_F(TabPages, PagesBecomeTabsAndOnlyTheSelectedPageShows) {
    CExtendedDialog dialog(kTabDialog, nullptr);
    ASSERT_TRUE(dialog.AddTemplatePanel(kTabs, kPanelGeneral));
    ASSERT_TRUE(dialog.AddTemplatePanel(kTabs, kPanelDisplay));
    // Set before the controls exist; the mark is kept and applied when page 1 is first shown.
    EXPECT_TRUE(dialog.SetTabPageControlVisible(kTabs, kDisplayA, false));
    // No item has the id 123, so it cannot join a page and has no page number either.
    EXPECT_FALSE(dialog.AddTabPageControl(kTabs, 123, true));
    EXPECT_EQ(dialog.GetTabPageOfControl(kTabs, kDisplayB), 1);
    EXPECT_EQ(dialog.GetTabPageOfControl(kTabs, 123), -1);
    ASSERT_TRUE(dialog.ensureCreated());

    auto* tabs = qobject_cast<QTabBar*>(findControl(&dialog, int(kTabs)));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "&General");
    EXPECT_EQ(tabs->tabText(1), "&Display");
    EXPECT_TRUE(dialog.IsItemVisible(kGeneralA));
    EXPECT_FALSE(dialog.IsItemVisible(kGeneralB)); // not visible in its panel
    EXPECT_FALSE(dialog.IsItemVisible(kDisplayB));
    // Controls of a page that is not selected are disabled as well as hidden.
    EXPECT_FALSE(dialog.IsItemEnabled(kDisplayB));

    // Changing the tab bar's index is enough to switch pages; the dialog follows the tab bar.
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(dialog.IsItemVisible(kGeneralA));
    EXPECT_FALSE(dialog.IsItemEnabled(kGeneralA));
    EXPECT_TRUE(dialog.IsItemVisible(kDisplayB));
    EXPECT_FALSE(dialog.IsItemVisible(kDisplayA)); // marked not visible: stays hidden
    // The two marks are independent: clearing the visible one leaves the control enabled.
    EXPECT_TRUE(dialog.IsItemEnabled(kDisplayA));
}

TEST_F(TabPages, ARefreshAppliesChangedMarksToTheCurrentPageOnly) {
    CExtendedDialog dialog(kTabDialog, nullptr);
    ASSERT_TRUE(dialog.AddTemplatePanel(kTabs, kPanelGeneral));
    ASSERT_TRUE(dialog.AddTemplatePanel(kTabs, kPanelDisplay));
    ASSERT_TRUE(dialog.ensureCreated());
    EXPECT_EQ(dialog.GetCurrentTabPage(kTabs), 0);
    EXPECT_TRUE(dialog.IsItemVisible(kGeneralA));

    // Marks change nothing until the page is refreshed.
    ASSERT_TRUE(dialog.AddTabPageControl(kTabs, kGeneralA, false));
    // Adding a control that is already on a page only changes its marks. kDisplayA stays on page
    // 1, so refreshing page 0 does not bring it up.
    ASSERT_TRUE(dialog.AddTabPageControl(kTabs, kDisplayA, true));
    EXPECT_TRUE(dialog.IsItemVisible(kGeneralA));
    ASSERT_TRUE(dialog.RefreshTabPage(kTabs));
    EXPECT_FALSE(dialog.IsItemVisible(kGeneralA));
    // AddTabPageControl with false cleared both marks, not just the visible one.
    EXPECT_FALSE(dialog.IsItemEnabled(kGeneralA));
    EXPECT_FALSE(dialog.IsItemVisible(kDisplayA)); // on the page not shown

    ASSERT_TRUE(dialog.SetTabPageControlEnabled(kTabs, kGeneralA, true));
    ASSERT_TRUE(dialog.SetTabPageControlVisible(kTabs, kGeneralA, true));
    // The separate setters allow a mixed state: kGeneralB is to be visible but not enabled.
    ASSERT_TRUE(dialog.SetTabPageControlEnabled(kTabs, kGeneralB, false));
    ASSERT_TRUE(dialog.SetTabPageControlVisible(kTabs, kGeneralB, true));
    ASSERT_TRUE(dialog.RefreshTabPage(kTabs));
    EXPECT_TRUE(dialog.IsItemVisible(kGeneralA));
    EXPECT_TRUE(dialog.IsItemEnabled(kGeneralA));
    EXPECT_TRUE(dialog.IsItemVisible(kGeneralB)); // shown, but greyed
    EXPECT_FALSE(dialog.IsItemEnabled(kGeneralB));

    auto* tabs = qobject_cast<QTabBar*>(findControl(&dialog, int(kTabs)));
    // Selecting a page applies its marks without a refresh, so the one set earlier for kDisplayA
    // shows now.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(dialog.GetCurrentTabPage(kTabs), 1);
    EXPECT_TRUE(dialog.IsItemVisible(kDisplayA));
    EXPECT_FALSE(dialog.IsItemVisible(kGeneralB));
    EXPECT_FALSE(dialog.RefreshTabPage(4444)); // no such tab control
    EXPECT_EQ(dialog.GetCurrentTabPage(4444), -1);
}

TEST_F(TabPages, AltAndTheMarkedLetterSelectsThePageInEitherCase) {
    CExtendedDialog dialog(kTabDialog, nullptr);
    ASSERT_TRUE(dialog.AddTemplatePanel(kTabs, kPanelGeneral));
    ASSERT_TRUE(dialog.AddTemplatePanel(kTabs, kPanelDisplay));
    ASSERT_TRUE(dialog.ensureCreated());
    auto* tabs = qobject_cast<QTabBar*>(findControl(&dialog, int(kTabs)));
    // A capital D finds "&Display" and a small g finds "&General". A match returns 0x10000 and
    // switches the page; an unknown letter or 0 returns 0.
    EXPECT_EQ(dialog.OnMenuChar(U'D'), 0x10000);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(dialog.IsItemVisible(kDisplayB));
    EXPECT_EQ(dialog.OnMenuChar(U'g'), 0x10000);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(dialog.IsItemVisible(kGeneralA));
    EXPECT_EQ(dialog.OnMenuChar(U'x'), 0);
    EXPECT_EQ(dialog.OnMenuChar(0), 0);

    // Goes through real key handling instead of calling OnMenuChar directly. Page 0 is current at
    // this point, so index 1 can only come from this key.
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

} // namespace
} // namespace ostra
