// The annotation popup offscreen: a frameless, non-activating window owned by the pane's
// top-level window, placed and painted as its text needs (black frame, pale yellow, black text),
// handing the mouse on to the pane in the pane's coordinates, hidden when the program is
// deactivated, and closed from a worker thread through its posted command only.
#include <data-server/analysis/annotation_placement.h>
#include <data-server/analysis/ui/annotation_window.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <thread>
#include <vector>

namespace ostra {
namespace {

using platform::testing::ProcessPostedEvents;
using platform::testing::WaitProcessingEvents;

// A pane that keeps the mouse events it is sent.
class MousePane final : public QWidget {
public:
    using QWidget::QWidget;
    // One mouse event as the pane received it, with the point relative to the pane and rounded to
    // whole pixels.
    struct Seen {
        QEvent::Type type;
        QPoint at;
        Qt::MouseButton button;
    };
    std::vector<Seen> seen;

protected:
    void mousePressEvent(QMouseEvent* e) override { keep(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { keep(e); }
    void mouseMoveEvent(QMouseEvent* e) override { keep(e); }

private:
    // QMouseEvent::position() is relative to the widget that receives the event, so this records
    // where the pane was told the mouse is. The base handlers are not called, so the event stays
    // accepted and Qt does not pass it up to the top-level window.
    void keep(QMouseEvent* e) { seen.push_back({e->type(), e->position().toPoint(), e->button()}); }
};

// Each test gets a fresh top-level window with one pane inside it. The popup under test becomes a
// child of m_top, so a test that ends with the popup alive deletes it itself, and the QPointer
// tells whether it still exists.
class AnnotationWindow : public ::testing::Test {
protected:
    void SetUp() override {
        m_top.setGeometry(100, 100, 400, 300);
        m_pane = new MousePane(&m_top);
        // Qt delivers moves with no button held only to widgets that track the mouse.
        m_pane->setMouseTracking(true); // as every view
        // The pane sits away from the window's corner, so a point given in the top-level window's
        // coordinates would be off by (50, 40) and fail the comparison.
        m_pane->setGeometry(50, 40, 300, 200);
        m_top.show();
        // A fatal failure here makes googletest skip the test body, so the tests may rely on a
        // window that is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_top));
    }
    CAnnotationWindow* Show(const std::string& text, QPoint screen, bool left) {
        return CAnnotationWindow::Show(m_pane, text, screen.x(), screen.y(), left, 0);
    }
    QWidget m_top;
    // A child of m_top, which deletes it.
    MousePane* m_pane = nullptr;
};

TEST_F(AnnotationWindow, IsAFramelessToolTipOfThePanesWindowSizedAndPlacedByItsText) {
    const std::string text = "     1.500 s : stimulus\n     2.250 s : Bleach Start";
    const QPoint anchor = m_pane->mapToGlobal(QPoint(150, 100));
    QPointer<CAnnotationWindow> popup = Show(text, anchor, true);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->parentWidget(), &m_top) << "owned by the top-level window";
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(popup->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(popup->NotifyWindow(), m_pane);
    EXPECT_EQ(popup->Text(), text);

    // The expected rectangle is worked out from the same font and the same placement function
    // instead of fixed numbers, so it holds whatever font and screen size the machine has.
    const QSize size = platform::MeasureMultilineText(
        platform::CreateStandardFont(CAnnotationWindow::kFontFace, CAnnotationWindow::kFontSize),
        text.c_str());
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(popup->geometry(), PlaceAnnotation(size, anchor, true, desktop));
    // QRect::right() is the last column inside: a popup at x 200 and 50 wide has right() 249, so
    // adding 1 gives 250, the first column outside, which must be the anchor.
    EXPECT_EQ(popup->geometry().right() + 1, anchor.x()) << "left of the mouse";

    // A new text moves it above the new anchor.
    const QPoint above = anchor + QPoint(20, 30);
    // The same window is reused, so both its geometry and the text read through its link must
    // follow the update.
    ASSERT_TRUE(popup->UpdateText("     3.000 s : wash", above.x(), above.y(), false));
    EXPECT_EQ(popup->geometry().bottom() + 1, above.y());
    EXPECT_EQ(popup->Link()->Text(), "     3.000 s : wash");

    // Black frame, two pixels of pale yellow, black text on it.
    const QImage shot = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() / 2), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(1, 1), qRgb(0xFF, 0xFF, 0xCF));
    // From the bottom, row height - 1 is the frame and height - 2 and height - 3 are the yellow
    // rows. This samples the inner one, as (1, 1) above samples the outer one at the opposite
    // corner.
    EXPECT_EQ(shot.pixel(2, shot.height() - 3), qRgb(0xFF, 0xFF, 0xCF));
    // The loop leaves out the three outer pixels on each side, so the black frame cannot be
    // counted as text. The pale yellow has a grey value of 247, far above the limit of 100.
    int dark = 0;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 10) << "the text";
    delete popup.data();
}

TEST_F(AnnotationWindow, HandsTheMouseOnToThePaneInThePanesCoordinates) {
    QPointer<CAnnotationWindow> popup = Show("x", m_pane->mapToGlobal(QPoint(150, 100)), false);
    ASSERT_TRUE(popup);
    const QPoint inside(4, 4);
    // Going through screen coordinates gives the pane's own point for the popup's (4, 4),
    // independent of where the popup was placed.
    const QPoint expected = m_pane->mapFromGlobal(popup->mapToGlobal(inside));
    QMouseEvent move(QEvent::MouseMove, QPointF(inside), popup->mapToGlobal(QPointF(inside)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(popup, &move);
    QTest::mousePress(popup, Qt::RightButton, {}, inside);
    QTest::mouseRelease(popup, Qt::RightButton, {}, inside);
    QTest::mousePress(popup, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(popup, Qt::LeftButton, {}, inside);
    // One move and four button events are the minimum. Further moves are allowed, and are left out
    // of the list of types compared below.
    ASSERT_GE(m_pane->seen.size(), 5u);
    const std::vector<QEvent::Type> types{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                          QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    std::vector<QEvent::Type> pressed;
    for (const MousePane::Seen& s : m_pane->seen) {
        EXPECT_EQ(s.at, expected);
        if (s.type != QEvent::MouseMove)
            pressed.push_back(s.type);
    }
    EXPECT_EQ(pressed, types);
    // The types alone cannot tell the right button from the left; the last event has to be the
    // left button's release.
    EXPECT_EQ(m_pane->seen.back().button, Qt::LeftButton);
    delete popup.data();
}

TEST_F(AnnotationWindow, HidesWhenTheProgramIsDeactivated) {
    QPointer<CAnnotationWindow> popup = Show("x", m_pane->mapToGlobal(QPoint(150, 100)), false);
    ASSERT_TRUE(popup && popup->isVisible());
    QEvent deactivate(QEvent::ApplicationDeactivate);
    // sendEvent delivers before it returns, so visibility can be checked without running the event
    // loop.
    QCoreApplication::sendEvent(popup, &deactivate);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(popup) << "hidden, not closed";
    delete popup.data();
}

TEST_F(AnnotationWindow, AWorkerThreadClosesItOnlyThroughThePostedCommand) {
    QPointer<CAnnotationWindow> popup = Show("x", m_pane->mapToGlobal(QPoint(150, 100)), false);
    ASSERT_TRUE(popup);
    // The shared link outlives the window, so it can still be asked once the popup is gone.
    const std::shared_ptr<CAnnotationLink> link = popup->Link();
    bool closed = false;
    std::thread worker([&] { closed = link->Close(); });
    // While this thread waits in join it handles no events, so the posted command cannot have run
    // by the next checks. The join also orders the worker's write to closed before it is read.
    worker.join();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(popup && popup->isVisible()) << "untouched by the worker";
    ASSERT_TRUE(WaitProcessingEvents([&] { return popup.isNull(); })) << "the command closed it";
    EXPECT_FALSE(link->IsAlive());
    EXPECT_FALSE(link->Close()) << "gone already";
    EXPECT_EQ(link->Text(), "");
}

TEST_F(AnnotationWindow, ClosedOnItsOwnThreadItHidesAtOnceAndGoesLater) {
    QPointer<CAnnotationWindow> popup = Show("x", m_pane->mapToGlobal(QPoint(150, 100)), false);
    ASSERT_TRUE(popup);
    const std::shared_ptr<CAnnotationLink> link = popup->Link();
    EXPECT_TRUE(link->Close());
    // The link counts as dead from the call on, although the window object remains until the
    // posted events are handled.
    EXPECT_FALSE(link->IsAlive());
    EXPECT_FALSE(popup->isVisible());
    ProcessPostedEvents();
    EXPECT_TRUE(popup.isNull());
}

TEST_F(AnnotationWindow, GoesWithTheWindowThatOwnsIt) {
    // A separate top-level window, because this one is deleted in the middle of the test while the
    // fixture still needs m_top.
    auto* top = new QWidget;
    auto* pane = new QWidget(top);
    top->show();
    CAnnotationWindow* popup = CAnnotationWindow::Show(pane, "x", 10, 10, false, 0);
    ASSERT_TRUE(popup);
    const std::shared_ptr<CAnnotationLink> link = popup->Link();
    // Deleting a QWidget deletes its children at once, so popup dangles from here on and only the
    // link may be used.
    delete top;
    EXPECT_FALSE(link->IsAlive());
    EXPECT_FALSE(link->Close());
    EXPECT_EQ(CAnnotationWindow::Show(nullptr, "x", 0, 0, false, 0), nullptr);
}

} // namespace
} // namespace ostra
