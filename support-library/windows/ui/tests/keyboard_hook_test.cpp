// The keyboard hook offscreen with QTest: which keys the hooked menus are offered and with which
// mask, the order they are asked in, a key a menu takes, the filter's life, and a menu that ended
// without detaching.
#include <support-library/windows/keyboard_hook.h>
#include <support-library/windows/ui/keyboard_hook_filter.h>

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <utility>
#include <vector>

namespace calivox {
namespace {

using platform::makeCom;
using Offers = std::vector<std::pair<std::int32_t, std::int32_t>>;

class Menu : public platform::IUnknown, public IAcceleratorTarget {
public:
    Menu(std::vector<std::string>& order, std::string name, bool takes)
        : m_order(order), m_name(std::move(name)), m_takes(takes) {}
    bool AcceleratorPress(std::int32_t key, std::int32_t mask) override {
        offers.emplace_back(key, mask);
        m_order.push_back(m_name);
        return m_takes;
    }
    Offers offers;

private:
    std::vector<std::string>& m_order;
    std::string m_name;
    bool m_takes;
};

// Counts the keys it gets, modifiers pressed alone apart.
class HookedWidget : public QWidget {
public:
    int pressed = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt)
            ++pressed;
    }
};

class KeyboardHookTest : public ::testing::Test {
protected:
    KeyboardHookTest() { useQtKeyboardHook(); }
    std::vector<std::string> order;
    HookedWidget widget;
};

TEST_F(KeyboardHookTest, QualifyingKeysAreOfferedWithTheirMaskAndReleasesNever) {
    auto menu = makeCom<Menu>(order, "m", false);
    mWinAPI::AttachKeyboardHook(menu);
    mWinAPI::AttachKeyboardHook(menu);
    EXPECT_EQ(mWinAPI::HookedMenus(), 1) << "a double attach holds one entry";
    QTest::keyClick(&widget, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_S);
    QTest::keyClick(&widget, Qt::Key_S, Qt::ShiftModifier);
    QTest::keyClick(&widget, Qt::Key_F5);
    QTest::keyClick(&widget, Qt::Key_Delete, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(menu->offers, (Offers{{0x53, 2}, {0x74, 0}, {0x2E, 5}}));
    EXPECT_EQ(widget.pressed, 5) << "keys no menu takes reach the widget";
    mWinAPI::DetachKeyboardHook(menu.get());
}

TEST_F(KeyboardHookTest, TheLastRegisteredMenuIsAskedFirstAndATakenKeyStopsThere) {
    auto first = makeCom<Menu>(order, "first", false);
    auto last = makeCom<Menu>(order, "last", true);
    mWinAPI::AttachKeyboardHook(first);
    mWinAPI::AttachKeyboardHook(last);
    QTest::keyClick(&widget, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(order, (std::vector<std::string>{"last"}));
    EXPECT_EQ(widget.pressed, 0) << "the key a menu took is hidden from the widget";
    mWinAPI::DetachKeyboardHook(last.get());
    QTest::keyClick(&widget, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(order, (std::vector<std::string>{"last", "first"}));
    EXPECT_EQ(widget.pressed, 1);
    EXPECT_TRUE(isQtKeyboardHookInstalled());
    mWinAPI::DetachKeyboardHook(last.get()); // not registered any more: nothing
    EXPECT_TRUE(isQtKeyboardHookInstalled());
    mWinAPI::DetachKeyboardHook(first.get());
    EXPECT_FALSE(isQtKeyboardHookInstalled()) << "the last detach removes the filter";
}

TEST_F(KeyboardHookTest, AKeyThatGoesOnToTheParentsIsOfferedOnce) {
    auto menu = makeCom<Menu>(order, "m", false);
    mWinAPI::AttachKeyboardHook(menu);
    QWidget* child = new QWidget(&widget); // ignores keys: they go on to the widget
    QTest::keyClick(child, Qt::Key_F2);
    EXPECT_EQ(menu->offers, (Offers{{0x71, 0}}));
    EXPECT_EQ(widget.pressed, 1);
    mWinAPI::DetachKeyboardHook(menu.get());
}

TEST_F(KeyboardHookTest, AMenuThatEndedWithoutDetachingIsSkipped) {
    auto staying = makeCom<Menu>(order, "staying", false);
    mWinAPI::AttachKeyboardHook(staying);
    {
        auto gone = makeCom<Menu>(order, "gone", true);
        mWinAPI::AttachKeyboardHook(gone);
    }
    QTest::keyClick(&widget, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(order, (std::vector<std::string>{"staying"}));
    EXPECT_EQ(widget.pressed, 1);
    EXPECT_EQ(mWinAPI::HookedMenus(), 1);
    mWinAPI::DetachKeyboardHook(staying.get());
    EXPECT_FALSE(isQtKeyboardHookInstalled());
}

} // namespace
} // namespace calivox
