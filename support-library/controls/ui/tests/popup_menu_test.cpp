// The popup menu offscreen: its tree of QMenus, menus shown and chosen from with keys sent to
// the open menu, the owner's menu messages and the events they raise, shortcuts, and the size
// of its entries as its style measures them.
#include <support-library/controls/ui/popup_menu.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/testing/expect_error.h>
#include <support-library/testing/popup_menu_sink.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace calivox {
namespace {

using namespace menu_message;
using platform::makeCom;
using testing::PopupMenuSink;

// Keys typed into the menu that is up once it shows, one after another.
void typeWhenShown(std::vector<Qt::Key> keys) {
    // ShowPopupMenu doesn't return until the menu closes, so the keys have to be queued beforehand
    // and sent by a timer from the menu's event loop. The timer has no parent and deletes itself
    // on both ways out. The key list must not be empty.
    auto* timer = new QTimer;
    // The lambda keeps its own copy of the keys and the flag, and being mutable it carries both
    // from one tick to the next, sending one key per tick.
    QObject::connect(timer, &QTimer::timeout, [timer, keys, started = false]() mutable {
        QWidget* popup = QApplication::activePopupWidget();
        // No visible popup means two things: before the first key the menu isn't up yet and the
        // timer waits; after it the menus have closed, and the keys left over are dropped.
        if (popup == nullptr || !popup->isVisible()) {
            if (started)
                timer->deleteLater(); // the menus closed before every key was typed
            return;
        }
        started = true;
        const Qt::Key key = keys.front();
        keys.erase(keys.begin());
        if (keys.empty()) {
            // deleteLater takes effect only back in the event loop, and sending the last key may
            // run events of its own. Without the stop, a further tick could call front() on the
            // empty list.
            timer->stop();
            timer->deleteLater();
        }
        // Letters carry their lowercase text as a real key press does: X is 23 after A, so the
        // text is 'x'. Arrows, Return and Escape have none.
        const QString text = key >= Qt::Key_A && key <= Qt::Key_Z
                                 ? QString(QChar(u'a' + (key - Qt::Key_A)))
                                 : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // The popup is looked up anew at each tick, so once a submenu has opened, the following
        // keys go to it and not to its parent.
        QCoreApplication::sendEvent(popup, &press);
    });
    timer->start(10);
}

class PopupMenuTest : public ::testing::Test {
protected:
    QWidget owner;
    std::int32_t hwnd = 0;
    platform::ComPtr<cPopupMenu> menu = makeCom<cPopupMenu>();
    platform::ComPtr<PopupMenuSink> sink = makeCom<PopupMenuSink>();

    void SetUp() override {
        owner.resize(300, 200);
        owner.move(40, 30);
        owner.show();
        hwnd = windowHandle(&owner);
        menu->SetHWndOwner(hwnd);
        (void)menu->eventPoint().Advise(platform::ComPtr<platform::IDispatch>(sink));
    }
    // Runs what is still posted, such as deferred deletions, while the owner and the menu exist.
    void TearDown() override { platform::testing::ProcessPostedEvents(); }
    // Open, Save, a separator, Exit and Recent with two children.
    void fill() {
        // AddItem returns the new item's index counted from 1, and that index serves as the parent
        // of others. Recent is 5 and its children are 6 and 7, so 8 is the first index above the
        // count.
        auto& m = menu->model();
        m.AddItem("&Open\tCtrl+O");
        m.AddItem("&Save");
        m.AddItem("-");
        m.AddItem("E&xit");
        const auto recent = m.AddItem("Recent");
        m.AddItem("a.kvb", "", 0, recent, -1, true);
        m.AddItem("b.kvb", "", 0, recent);
    }
    QMenu* root() { return menu->tree().menuOf(menu->model().rootMenu()); }
};

TEST_F(PopupMenuTest, TheTreeHasAnActionPerEntryAndClearDeletesEveryMenu) {
    fill();
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->actions().size(), 5);
    const auto recent = menu->tree().menuOf(menu->model().IDForItem(5));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(root()->actions()[4]->menu(), recent);
    EXPECT_TRUE(root()->actions()[2]->isSeparator());
    // Qt shows a doubled ampersand as a plain one and makes no mnemonic of it. The tab and the
    // shortcut after it aren't part of the action's text.
    EXPECT_EQ(root()->actions()[0]->text(), "&&Open");
    EXPECT_TRUE(recent->actions()[0]->isChecked());
    // A QPointer turns null when its object is deleted, so it can be asked after Clear, where a
    // plain pointer would dangle. The posted events run first, so that deferred deletions count.
    QPointer<QMenu> rootMenu = root();
    QPointer<QMenu> recentMenu = recent;
    menu->model().Clear();
    platform::testing::ProcessPostedEvents();
    EXPECT_TRUE(rootMenu.isNull());
    EXPECT_TRUE(recentMenu.isNull());
    EXPECT_EQ(menu->tree().menuCount(), 0U);
}

TEST_F(PopupMenuTest, AChoiceWithoutASubclassReturnsTheIndexAndClicksOnce) {
    fill();
    typeWhenShown({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 2);
    EXPECT_EQ(sink->count("Click 2"), 1);
    // The show leaves no subclass behind on the owner when the client hasn't made one.
    EXPECT_EQ(menu->subclassedWindow(), 0);
    EXPECT_FALSE(mSubclass::IsSubclassed(&owner));

    sink->events.clear();
    typeWhenShown({Qt::Key_Escape});
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 0);
    EXPECT_EQ(sink->count("Click 0"), 0);
    for (const std::string& event : sink->events)
        EXPECT_FALSE(event.starts_with("Click")) << event;
}

TEST_F(PopupMenuTest, TypingAnAccessKeyChoosesItsItem) {
    fill();
    typeWhenShown({Qt::Key_X});
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 4);
    EXPECT_EQ(sink->count("Click 4"), 1);
}

TEST_F(PopupMenuTest, HighlightingASubMenusParentRaisesMenuExitAndClosingNothing) {
    fill();
    // With nothing highlighted, Up goes to the last entry, Recent, in a single step.
    typeWhenShown({Qt::Key_Up, Qt::Key_Escape});
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 0);
    EXPECT_EQ(sink->count("MenuExit"), 1);
    typeWhenShown({Qt::Key_Down, Qt::Key_Escape});
    // Clearing after the keys are queued loses nothing, as the timer can't fire before the menu's
    // event loop runs. The exact list below then shows that closing adds no event.
    sink->events.clear();
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 0);
    EXPECT_EQ(sink->events, std::vector<std::string>{"ItemHighlight 1 enabled"});
}

TEST_F(PopupMenuTest, OpeningASubMenuRaisesInitPopupMenuUntilItsItemsAreCleared) {
    fill();
    // Up reaches Recent, Right opens its menu with the first child highlighted, and Return chooses
    // that child, item 6.
    typeWhenShown({Qt::Key_Up, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 6);
    EXPECT_EQ(sink->count("InitPopupMenu 5"), 1);
    EXPECT_EQ(sink->count("Click 6"), 1);
    EXPECT_EQ(menu->model().ClearSubMenusOfItem(platform::Variant(5)), 5);
    sink->events.clear();
    // Recent has no menu to open now. If the first Escape already closes everything, the second is
    // dropped by the timer.
    typeWhenShown({Qt::Key_Up, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Escape});
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 0);
    EXPECT_EQ(sink->count("InitPopupMenu 5"), 0);
}

TEST_F(PopupMenuTest, EmptyStoresIndicesAboveCountAndOwnersThatAreNoWindow) {
    // No keys are queued for these calls, so a menu that did open would stay up and hold the test
    // here. They have to return 0 without showing anything.
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 0);
    EXPECT_FALSE(mSubclass::IsSubclassed(&owner));
    fill();
    EXPECT_EQ(menu->ShowPopupMenuAtIndex(0, 0, 0, 0, 0, 0, true, 8), 0);
    EXPECT_EQ(menu->ShowPopupAbsolute(0, 0, 8), 0);
    menu->SetHWndOwner(0x7FFFFFF0);
    menu->model().AddItem("a");
    const auto raised = testing::raisedBy([&] { (void)menu->ShowPopupMenu(0, 0); });
    EXPECT_EQ(raised.code, libraryErrorCode(subclass_error::kInvalidWindow));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(PopupMenuTest, AShowInTwipsPutsTheMenuAtTheOwnersPoint) {
    fill();
    QPoint shownAt;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shownAt = popup->pos();
            // Closing the popup ends the show without a choice, so ShowPopupMenu can return 0.
            popup->close();
            timer->deleteLater();
        }
    });
    timer->start(10);
    EXPECT_EQ(menu->ShowPopupMenu(1500, 300), 0);
    // A pixel is 15 twips here, so 1500 and 300 become the owner's point (100, 20).
    EXPECT_EQ(shownAt, owner.mapToGlobal(QPoint(100, 20)));
}

TEST_F(PopupMenuTest, AnExclusionRectangleMovesTheMenuBesideOrBelowIt) {
    fill();
    const auto placeOf = [&](bool keepLeft) {
        QPoint at;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                at = popup->pos();
                popup->close();
                timer->deleteLater();
            }
        });
        timer->start(10);
        (void)menu->ShowPopupMenu(150, 150, 0, 0, 1500, 600, keepLeft);
        return at;
    };
    // In pixels the rectangle runs from (0, 0) to (100, 40) and the menu is asked for at (10, 10),
    // inside it. One setting keeps y and moves the menu right to x = 100; the other keeps x and
    // moves it down to y = 40.
    EXPECT_EQ(placeOf(true), owner.mapToGlobal(QPoint(100, 10)));
    EXPECT_EQ(placeOf(false), owner.mapToGlobal(QPoint(10, 40)));
}

TEST_F(PopupMenuTest, WithTheClientsOwnSubclassCommandsGoOnToTheOwner) {
    fill();
    menu->CreateSubClass(hwnd);
    // A command of no item is the owner's: its answer comes back, and nothing is clicked.
    EXPECT_EQ(mSubclass::SendMessage(hwnd, WM_COMMAND, 40000, 0), 0);
    EXPECT_TRUE(sink->events.empty());
    (void)mSubclass::SendMessage(hwnd, WM_COMMAND, menu->model().IDForItem(2), 0);
    EXPECT_EQ(sink->events, std::vector<std::string>{"Click 2"});
    sink->events.clear();
    typeWhenShown({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(menu->ShowPopupMenu(0, 0), 1);
    // With the client's subclass in place the show only returns the index and raises no Click for
    // it, so the return value is what reports the choice.
    EXPECT_EQ(sink->count("Click 1"), 0);
    EXPECT_EQ(menu->subclassedWindow(), hwnd); // the client's subclass stays
    menu->DestroySubClass();
    EXPECT_FALSE(mSubclass::IsSubclassed(&owner));
}

TEST_F(PopupMenuTest, ShortcutsClickTheirItemOnlyWithTheirShiftMask) {
    fill();
    // 79 is the key code of O and 2 the mask for Ctrl, which matches the "Ctrl+O" after the tab in
    // the first item's text. The same key with mask 0 is refused.
    EXPECT_TRUE(menu->AcceleratorPress(79, 2));
    EXPECT_EQ(sink->events, std::vector<std::string>{"Click 1"});
    EXPECT_FALSE(menu->AcceleratorPress(79, 0));
    // Takes the menu ID, not the index, so item 4 is translated first.
    menu->EmulateMenuClick(menu->model().IDForItem(4));
    EXPECT_EQ(sink->count("Click 4"), 1);
}

TEST_F(PopupMenuTest, TheStyleMeasuresEntriesAsTheStoreDoes) {
    fill();
    typeWhenShown({Qt::Key_Escape});
    (void)menu->ShowPopupMenu(0, 0);
    const auto actions = root()->actions();
    EXPECT_EQ(root()->actionGeometry(actions[0]).height(), menu->model().standardHeight());
    EXPECT_EQ(root()->actionGeometry(actions[2]).height(), 6);
    EXPECT_EQ(root()->actionGeometry(actions[0]).width(), menu->model().MenuItemWidth(1));
    // Both entries are in the same menu and so share one width, though only the first has a
    // shortcut.
    EXPECT_EQ(menu->model().MenuItemWidth(1), menu->model().MenuItemWidth(4));
    EXPECT_GT(menu->model().item(1).ShortcutLeft, 32);
}

TEST_F(PopupMenuTest, ASettingChangeMeasuresTheFontAgainAndRebuildsEveryEntry) {
    fill();
    const std::int32_t before = menu->model().standardHeight();
    // Kept only to compare addresses; the rebuild may delete the action, so it must not be
    // dereferenced afterwards.
    const QAction* first = root()->actions()[0];
    const QFont old = QApplication::font("QMenu");
    QFont large = old;
    large.setPixelSize(40);
    QApplication::setFont(large, "QMenu");
    // The setting change reaches the menu through the owner's subclass, so this has to come before
    // the message is sent.
    menu->CreateSubClass(hwnd);
    (void)mSubclass::SendMessage(hwnd, WM_SETTINGCHANGE, 0, 0);
    // The application font is shared by all tests, so it goes back before the first check. The
    // sizes measured during the message stay in the store.
    QApplication::setFont(old, "QMenu");
    EXPECT_GT(menu->model().standardHeight(), before);
    EXPECT_GE(menu->model().standardHeight(), 40);
    EXPECT_NE(root()->actions()[0], first);
    EXPECT_EQ(root()->actions().size(), 5);
    EXPECT_EQ(menu->tree().menuOf(menu->model().IDForItem(5))->actions().size(), 2);
}

} // namespace
} // namespace calivox
