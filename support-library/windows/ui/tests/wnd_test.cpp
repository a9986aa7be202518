// The window wrapper on widgets, offscreen: which handles are windows, the state and its
// restore, the caption's length, moves that keep what they do not name, twips to screen points,
// text measurement, and the styles that follow the widget.
#include <support-library/windows/ui/window_handles.h>
#include <support-library/windows/ui/wnd.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace calivox {
namespace {

using platform::makeCom;

// Shows a plain top-level widget and points a wrapper at its handle, so a test can change the one
// and check the other. Some checks read back through the wrapper what was written, others ask the
// widget itself. The fixture is built afresh for each test, so a move, a style bit or a fixed size
// does not carry over to the next.
class WndTest : public ::testing::Test {
protected:
    WndTest() {
        window.setGeometry(50, 60, 300, 200);
        window.show();
        wnd->SetHwnd(windowHandle(&window));
    }
    QWidget window;
    platform::ComPtr<cWnd> wnd = makeCom<cWnd>();
};

TEST_F(WndTest, OnlyLiveWidgetsOfThisProcessAreValid) {
    EXPECT_TRUE(wnd->IsValid());
    std::int32_t gone = 0;
    {
        QWidget widget;
        // The id outlives the widget: at the closing brace the widget is destroyed, and the number
        // kept here must then name nothing.
        gone = windowHandle(&widget);
    }
    for (std::int32_t hwnd : {0, gone, 0x00400001}) {
        SCOPED_TRACE(hwnd);
        auto other = makeCom<cWnd>();
        other->SetHwnd(hwnd);
        EXPECT_FALSE(other->IsValid());
        EXPECT_EQ(other->Caption(), "");
        EXPECT_EQ(other->Frame(2), 0);
        other->SetFrame(0, 10); // nothing to move
    }
}

TEST_F(WndTest, StateReadsMinimisedAndMaximisedAndAWriteRestoresAMinimisedWindow) {
    EXPECT_EQ(wnd->State(), 0);
    wnd->SetState(0); // a normal window stays as it is
    EXPECT_EQ(wnd->State(), 0);
    window.showMaximized();
    EXPECT_EQ(wnd->State(), 2);
    window.showMinimized();
    EXPECT_EQ(wnd->State(), 1);
    // The value 7 is ignored: a write only brings a minimised window back. The window was
    // maximised before it was minimised, and showNormal clears both states, so 0 is read and not
    // 2.
    wnd->SetState(7);
    EXPECT_EQ(wnd->State(), 0);
}

TEST_F(WndTest, ACaptionReadsAtMost254Characters) {
    wnd->SetCaption(std::string(300, 'c'));
    EXPECT_EQ(wnd->Caption(), std::string(254, 'c'));
    EXPECT_EQ(wnd->Classname(), "QWidget");
}

TEST_F(WndTest, MovesKeepWhatTheyDoNotName) {
    const std::int32_t top = wnd->Frame(1);
    const std::int32_t width = wnd->Frame(2);
    const std::int32_t height = wnd->Frame(3);
    wnd->Move(120, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(wnd->Frame(0), 120);
    EXPECT_EQ(wnd->Frame(1), top);
    EXPECT_EQ(wnd->Frame(2), width);
    EXPECT_EQ(wnd->Frame(3), height);
    wnd->Pos(30, 40, 0, 99); // cx 0: no resize, whatever cy says
    EXPECT_EQ(QPoint(wnd->Frame(0), wnd->Frame(1)), QPoint(30, 40));
    EXPECT_EQ(QSize(wnd->Frame(2), wnd->Frame(3)), QSize(width, height));
    window.setFixedSize(window.size()); // as a form of fixed border
    // placeFrame sees equal minimum and maximum sizes and fixes the widget at the new size; a
    // plain resize would be held at the old width.
    wnd->SetFrame(2, 500);
    EXPECT_EQ(wnd->Frame(2), 500);
}

TEST_F(WndTest, TwipsOfTheClientAreaBecomeScreenPointsByTruncation) {
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchX() != 96.0 ||
        QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 96.0)
        GTEST_SKIP() << "the case is for 15 twips a pixel";
    // At 15 twips a pixel 1500 / 15 is 100, and 1510 / 15 is 100.67, cut to 100; the y of 150
    // gives 10. Both rounds therefore expect the client point (100, 10).
    for (std::int32_t twips : {1500, 1510}) {
        std::int32_t x = twips;
        std::int32_t y = 150;
        wnd->ClientToScreenXY(x, y);
        EXPECT_EQ(QPoint(x, y), window.mapToGlobal(QPoint(100, 10))) << twips;
    }
}

TEST_F(WndTest, TextExtentOfNothingIsZeroAndOfATextItsWidth) {
    double height = -1.0;
    EXPECT_EQ(wnd->TextExtent("", nullptr), 0.0);
    EXPECT_GT(wnd->TextExtent("Hello", &height), 0.0);
    EXPECT_GT(height, 0.0);
}

TEST_F(WndTest, ClipControlsChangesOnlyItsBitAndOtherBitsAreKept) {
    wnd->SetStyle(true, 0x00C00000); // a caption: kept, read back
    const std::int32_t before = wnd->GetStyle();
    EXPECT_NE(before & WS_VISIBLE, 0);
    EXPECT_EQ(before & 0x00C00000, 0x00C00000);
    wnd->SetStyle(false, WS_CLIPCHILDREN);
    // Comparing the whole style, not just the one bit, also shows that the stored caption bits and
    // the visible bit survive both writes.
    EXPECT_EQ(wnd->GetStyle(), before & ~WS_CLIPCHILDREN);
    wnd->SetStyle(true, WS_CLIPCHILDREN);
    EXPECT_EQ(wnd->GetStyle(), before | WS_CLIPCHILDREN);
    wnd->SetStyle(true, WS_DISABLED);
    EXPECT_FALSE(window.isEnabled()) << "WS_DISABLED follows the widget";
    wnd->SetExtStyle(true, WS_EX_TOPMOST);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace
} // namespace calivox
