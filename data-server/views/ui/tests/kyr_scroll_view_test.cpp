// The scroll-view base on screen: its own bars appear for content larger than the client, and
// the keys, the wheel and the bars themselves move through the same position calculation under
// the document lock.
#include <data-server/views/ui/kyr_scroll_view.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace ostra {
namespace {

// Counts the calls the base class makes to its hooks and does no work of its own. Locks and
// unlocks have separate counters, so a test can compare them to see that each lock was released.
class CountingScrollView final : public CKyrScrollView {
public:
    void LockDocument() override { ++locks; }
    void UnlockDocument() override { ++unlocks; }
    // The layout itself is left out: true is returned at once and only the kind of request is
    // kept, quiet or not.
    bool RecalcLayout(bool quiet, const QRect*) override {
        ++(quiet ? quietLayouts : layouts);
        return true;
    }
    int locks = 0;
    int unlocks = 0;
    int layouts = 0;
    int quietLayouts = 0;
};

class ScrollView : public ::testing::Test {
protected:
    void SetUp() override {
        m_view.resize(300, 200);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
        // Either size is beyond the 300 x 200 widget, so both bars have a range to move in when a
        // test starts.
        m_view.SetScrollSizes(2000, 3000);
    }
    std::int32_t Position(ScrollBar bar) const { return m_view.ScrollModel().Info(bar).position; }
    void Key(int key) { QTest::keyClick(&m_view, static_cast<Qt::Key>(key)); }
    // The delta goes into the angle delta with an empty pixel delta, as a notched mouse reports
    // it; 120 is one notch. sendEvent delivers at once, so the position can be read straight
    // after.
    void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent e(QPointF(50, 50), m_view.mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m_view, &e);
    }

    CountingScrollView m_view;
};

TEST_F(ScrollView, ShowsItsOwnBarsWhileTheContentIsLargerThanTheClient) {
    EXPECT_TRUE(m_view.HorizontalBar()->isVisible());
    EXPECT_TRUE(m_view.VerticalBar()->isVisible());
    int vertical = 0, horizontal = 0;
    m_view.GetScrollBarSizes(vertical, horizontal);
    EXPECT_EQ(m_view.ClientRect().width(), 300 - vertical);
    // QRect::right() is left + width - 1, so a bar flush with the edge of a 300-pixel view ends at
    // 299.
    EXPECT_EQ(m_view.VerticalBar()->geometry().right(), 299);
    // Content of 100 x 100 fits into 300 x 200: both bars go and the client takes back their room.
    m_view.SetScrollSizes(100, 100);
    EXPECT_FALSE(m_view.HorizontalBar()->isVisible());
    EXPECT_FALSE(m_view.VerticalBar()->isVisible());
    EXPECT_EQ(m_view.ClientRect(), m_view.rect());
}

TEST_F(ScrollView, KeysMoveTheBarsByLinesPagesAndToTheEnds) {
    const std::int32_t page = m_view.ScrollModel().Info(ScrollBar::Vertical).page;
    Key(Qt::Key_Down);
    EXPECT_EQ(Position(ScrollBar::Vertical), 1);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Position(ScrollBar::Vertical), 1 + page);
    Key(Qt::Key_Right);
    EXPECT_EQ(Position(ScrollBar::Horizontal), 1);
    Key(Qt::Key_End);
    const ScrollBarInfo& info = m_view.ScrollModel().Info(ScrollBar::Vertical);
    // The last position lies a page before the maximum, where the final page still fills the
    // client.
    EXPECT_EQ(info.position, info.maximum - info.page);
    EXPECT_EQ(m_view.VerticalBar()->value(), info.position) << "the bar shows the model";
    Key(Qt::Key_Home);
    EXPECT_EQ(Position(ScrollBar::Vertical), 0);
    EXPECT_GT(m_view.layouts, 0);
    EXPECT_EQ(m_view.locks, m_view.unlocks);
}

TEST_F(ScrollView, AWheelNotchIsThreeLineStepsAndShiftTurnsItSideways) {
    Wheel(-120);
    EXPECT_EQ(Position(ScrollBar::Vertical), 3);
    Wheel(120);
    EXPECT_EQ(Position(ScrollBar::Vertical), 0);
    // Two notches of three lines each give 6.
    Wheel(-240, Qt::ShiftModifier);
    EXPECT_EQ(Position(ScrollBar::Horizontal), 6);
    EXPECT_EQ(Position(ScrollBar::Vertical), 0);
}

TEST_F(ScrollView, DraggingTheThumbTracksItAndMovesTheCentre) {
    QScrollBar* bar = m_view.VerticalBar();
    // The slider position is set first because SliderMove takes the new value from it.
    bar->setSliderPosition(500);
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(Position(ScrollBar::Vertical), 500);
    const std::int32_t page = m_view.ScrollModel().Info(ScrollBar::Vertical).page;
    EXPECT_EQ(m_view.ScrollModel().CentreY(), 500 + page / 2);
}

TEST_F(ScrollView, AResizeLaysOutQuietlyUnderTheLock) {
    // The count starts here because showing the view may already have laid it out quietly.
    const int quiet = m_view.quietLayouts;
    // 4000 x 4000 exceeds the content both ways, so no bar is needed any more.
    m_view.resize(4000, 4000);
    EXPECT_EQ(m_view.quietLayouts, quiet + 1);
    EXPECT_FALSE(m_view.HorizontalBar()->isVisible());
    EXPECT_EQ(m_view.locks, m_view.unlocks);
}

} // namespace
} // namespace ostra
