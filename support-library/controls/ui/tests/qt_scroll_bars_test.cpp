// cScrollBars on real Qt bars, offscreen: a plain widget gets bars of the library's own along its
// edges, whose actions reach the class as scroll messages; the bar shows the class's range and
// never moves by itself.
#include <support-library/controls/ui/qt_scroll_bars.h>

#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <memory>
#include <vector>

namespace calivox {
namespace {

using platform::makeCom;

// Works the Qt bar through slider actions and positions, then compares the bar's value, the
// class's value and the events counted here. The fixture wires a shown widget, a cScrollBars on
// its service and this counter together, in that order, and leaves the vertical bar with a maximum
// of 100 and a page of 10. Tests start from that state, and the last one moves the class to
// another widget.
class ChangeCounter : public platform::DispatchObject<ChangeCounter> {
public:
    static const platform::DispatchMap& dispatchMap() {
        using E = IcScrollBarsEvents;
        // Built on the first call and shared by all counters, which is why the handlers take the
        // counter as an argument and capture nothing.
        static const platform::DispatchMap map(
            E::kName, E::kRows,
            {platform::bind<E::Scroll>([](ChangeCounter& c, std::int32_t&) { ++c.scrolls; }),
             platform::bind<E::Change>([](ChangeCounter& c, std::int32_t&) { ++c.changes; })});
        return map;
    }
    int changes = 0;
    int scrolls = 0;
};

class QtScrollBarsTest : public ::testing::Test {
protected:
    // Create comes before the other calls on bars because it ties them to the widget, and barOf
    // has a bar to return after it. The assertion at the end lets the tests use vertical
    // unchecked.
    void SetUp() override {
        widget->resize(200, 150);
        widget->show();
        bars->Create(windowHandle(widget.get()));
        ASSERT_TRUE(bars->eventPoint().Advise(counter));
        bars->SetValMax(eskVert, 100);
        bars->SetLargeChange(eskVert, 10);
        bars->SetVisible(eskVert, true);
        vertical = QtScrollBars::barOf(windowHandle(widget.get()), eskVert);
        ASSERT_NE(vertical, nullptr);
    }
    // Declared ahead of bars, which is given its address: members are destroyed in reverse order,
    // so the service outlives its user.
    QtScrollBars service;
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    platform::ComPtr<cScrollBars> bars = makeCom<cScrollBars>(&service);
    platform::ComPtr<ChangeCounter> counter = makeCom<ChangeCounter>();
    QScrollBar* vertical = nullptr;
};

TEST_F(QtScrollBarsTest, TheBarShowsTheRangeAlongTheRightEdge) {
    EXPECT_EQ(vertical->minimum(), 0);
    EXPECT_EQ(vertical->maximum(), 101) << "maximum 110 less the page 10, plus 1";
    EXPECT_EQ(vertical->pageStep(), 10);
    EXPECT_TRUE(vertical->isVisible());
    // QRect's right is the last column inside the rectangle, 199 for a width of 200.
    EXPECT_EQ(vertical->geometry().right(), widget->width() - 1);
    EXPECT_FALSE(QtScrollBars::barOf(windowHandle(widget.get()), eskHorz)->isVisible());
}

TEST_F(QtScrollBarsTest, ArrowsAndPagesOfTheBarMoveItOnlyThroughTheClass) {
    for (int i = 0; i < 3; ++i)
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bars->Value(eskVert), 3);
    EXPECT_EQ(vertical->value(), 3);
    EXPECT_EQ(counter->changes, 3);
    // The bar's own maximum is 101, yet the result is 100: the class decides where the action
    // leads and the bar follows.
    vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bars->Value(eskVert), 100) << "SB_BOTTOM goes to ValMax";
    bars->SetSmallChange(eskVert, 0);
    vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(vertical->value(), 100) << "a step of 0 leaves the bar where the class keeps it";
}

TEST_F(QtScrollBarsTest, ADragReportsEachPositionAsChangeAndEndsWhereItWasLetGo) {
    // The slider must be down first for the moves to count as a drag. Letting go at 9 repeats the
    // last position and adds no fourth Change.
    vertical->setSliderDown(true);
    for (int position : {3, 7, 9})
        vertical->setSliderPosition(position);
    vertical->setSliderDown(false);
    EXPECT_EQ(bars->Value(eskVert), 9);
    EXPECT_EQ(counter->changes, 3);
    EXPECT_EQ(counter->scrolls, 0);
}

TEST_F(QtScrollBarsTest, ASecondCreateLetsTheFirstWidgetGoAndAScrollAreaLendsItsOwnBars) {
    QAbstractScrollArea area; // a scroll area that leaves its bars to their owner
    area.resize(100, 100);
    area.show();
    bars->Create(windowHandle(&area));
    EXPECT_FALSE(mSubclass::IsSubclassed(widget.get()));
    EXPECT_TRUE(mSubclass::IsSubclassed(&area));
    EXPECT_EQ(QtScrollBars::barOf(windowHandle(&area), eskVert), area.verticalScrollBar());
    bars->SetValMax(eskVert, 50);
    EXPECT_EQ(bars->ValMax(eskVert), 50);
    // No page has been set since this Create and the bar ends at ValMax itself, where the
    // fixture's page of 10 turned 100 into 101.
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 50);
    // Ends the class while the area is still alive, so the check below sees the area released by
    // the class and not by its own end.
    bars.reset();
    EXPECT_FALSE(mSubclass::IsSubclassed(&area));
}

} // namespace
} // namespace calivox
