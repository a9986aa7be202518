// The event markers of a time diagram with a real popup: the two-line text of two events at one
// time, shown above the mouse, kept while the text stays the same in any case, replaced when it
// changes, left alone while the left button is held, closed off the events, and closed from a
// worker thread through the popup's posted command.
#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/analysis/ui/event_markers.h>

#include <data-server/display/time_stamps_and_events.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/recording/image_container.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <memory>
#include <thread>

namespace ostra {
namespace {

using platform::testing::ProcessPostedEvents;
using platform::testing::WaitProcessingEvents;

// Builds a diagram from a container with time stamps and events, lets the markers add their labels
// to it and draws it once, so that a test can turn a time into a pane point with At and pass that
// point to Show as a mouse move. The popup belongs to the markers and appears over m_top.
class DiagramEvents : public ::testing::Test {
protected:
    void SetUp() override {
        double* stamps = m_container->GetTimeStamps().SetTimeStampCount(11, false);
        ASSERT_NE(stamps, nullptr);
        // The stamps run from 50 to 60 while the axis runs from 0 to 10: labels and texts count
        // from the first stamp, so the event at 52 appears at 2 s.
        for (int t = 0; t < 11; ++t)
            stamps[t] = 50.0 + t;
        CTimeStampsAndEvents& events = m_container->GetTimeStamps();
        // Two events share the time 52, which gives the two-line text; nothing happens at 54,
        // which is the empty spot at 4 s.
        ASSERT_GE(events.AddEvent(52.0, EventType::kMarker, "stimulus"), 0);
        ASSERT_GE(events.AddEvent(52.0, EventType::kTimerChange, "Time interval 1 s"), 0);
        ASSERT_GE(events.AddEvent(56.0, EventType::kBleachStart, "Bleach Start"), 0);
        ASSERT_GE(events.AddEvent(58.0, EventType::kTrigger, "TTL in"), 0);

        auto x = std::make_unique<CDiagramAxisSeconds>();
        (void)x->SetRange(0, 10);
        auto y = std::make_unique<CDiagramAxis>();
        (void)y->SetRange(0, 1);
        m_diagram.SetXAxis(std::move(x));
        m_diagram.SetYAxis(std::move(y));
        auto xs = std::make_unique<CDiagramData>();
        (void)xs->SetImplicitValues(0, 1, 11);
        auto ys = std::make_unique<CDiagramData>();
        (void)ys->SetImplicitValues(0, 0.1, 11);
        ASSERT_TRUE(m_diagram.AddXData(xs, true));
        ASSERT_TRUE(m_diagram.AddYData(ys, true));
        // The labels are put on the diagram here, so the events must already be in the container.
        ASSERT_TRUE(m_markers.AddToDiagram(&m_diagram, m_container));
        QImage picture(400, 300, QImage::Format_RGB32);
        QPainter painter(&picture);
        ChartRect rect{0, 0, 400, 300};
        // The picture is thrown away; the drawing is needed for the plot rectangle and the axis
        // scaling that At reads.
        ASSERT_TRUE(m_diagram.Draw(painter, rect, true));

        m_top.setGeometry(100, 100, 400, 300);
        m_top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_top));
    }
    void TearDown() override {
        // The popup is closed first and the posted events are run, so that it is gone before the
        // container is released and the parent widget destroyed.
        m_markers.CloseAnnotation();
        ProcessPostedEvents();
        m_container->Release();
    }
    // The pane point of a time on the diagram's labelled band.
    QPoint At(double seconds) const {
        const CDiagramAxis& x = *m_diagram.XAxis;
        const ChartRect& plot = m_diagram.PlotRect;
        // Maps the time linearly onto the plot's width: with an unscaled axis from 0 to 10, 2 s
        // lies a fifth of the width from the left. The point is on the last row inside the plot.
        const double px = plot.left + (seconds * x.ActiveScale - x.ScaledMin) * plot.Width() /
                                          (x.ScaledMax - x.ScaledMin);
        return {static_cast<int>(px), plot.bottom - 1};
    }
    bool Show(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
        return m_markers.ShowDiagramAnnotation(&m_top, &m_diagram, buttons, at.x(), at.y());
    }

    CImageContainer* m_container = new CImageContainer;
    CDiagram m_diagram;
    CEventMarkers m_markers;
    QWidget m_top;
};

TEST_F(DiagramEvents, TwoEventsAtOneTimeShowTwoLinesAboveTheMouse) {
    // Two labels at 2 s and one at 6 s; the fourth event is a trigger and gets none.
    ASSERT_EQ(m_diagram.XLabels.size(), 3u) << "no position for the trigger";
    const QPoint at = At(2.0);
    ASSERT_TRUE(Show(at));
    EXPECT_EQ(m_markers.AnnotationText(),
              "     2.000 s : stimulus\n     2.000 s : Time interval 1 s");
    CAnnotationWindow* popup = m_markers.AnnotationWindow();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Anchor(), m_top.mapToGlobal(at));
    EXPECT_FALSE(popup->PlacesLeft());
    // QRect's bottom is the last row inside the rectangle, so one more is the mouse's row: the
    // popup ends directly above it.
    EXPECT_EQ(popup->geometry().bottom() + 1, m_top.mapToGlobal(at).y());
}

TEST_F(DiagramEvents, ThePopupStaysForTheSameTextInAnyCaseAndIsReplacedForAnother) {
    ASSERT_TRUE(Show(At(2.0)));
    // A QPointer turns null when the window is deleted, so the test can watch for the end of the
    // popup without holding a dangling pointer.
    QPointer<CAnnotationWindow> first = m_markers.AnnotationWindow();
    ASSERT_TRUE(first);
    const QRect placed = first->geometry();
    // Along the same position, and with the texts in capitals: the same popup, where it was.
    ASSERT_TRUE(Show(At(2.0) + QPoint(2, 0)));
    // The labels are replaced by ones that differ in case only; the drawn layout stays, so At
    // still gives valid points.
    m_diagram.RemoveXLabels();
    ASSERT_TRUE(m_diagram.AddXLabel(2.0, 0x0000FF, "STIMULUS"));
    ASSERT_TRUE(m_diagram.AddXLabel(2.0, 0xFF0000, "TIME INTERVAL 1 S"));
    ASSERT_TRUE(m_diagram.AddXLabel(6.0, 0x008000, "Bleach Start"));
    ASSERT_TRUE(Show(At(2.0) + QPoint(-2, 0)));
    EXPECT_EQ(m_markers.AnnotationWindow(), first.data());
    EXPECT_EQ(first->geometry(), placed);
    // The text is still the one from the first showing, as the popup was not rewritten.
    EXPECT_EQ(first->Text(), "     2.000 s : stimulus\n     2.000 s : Time interval 1 s");
    // Another event: a new popup, the first one goes.
    ASSERT_TRUE(Show(At(6.0)));
    EXPECT_EQ(m_markers.AnnotationText(), "     6.000 s : Bleach Start");
    EXPECT_NE(m_markers.AnnotationWindow(), first.data());
    // The replaced window is deleted through posted events, so it is only gone after they have
    // run.
    ProcessPostedEvents();
    EXPECT_TRUE(first.isNull());
}

TEST_F(DiagramEvents, WhileTheLeftButtonIsHeldNothingIsShownOrClosed) {
    // The call reports true with the button held as well; its result does not tell whether a popup
    // is shown.
    ASSERT_TRUE(Show(At(2.0), Qt::LeftButton));
    EXPECT_FALSE(m_markers.HasAnnotation()) << "not shown";
    ASSERT_TRUE(Show(At(2.0)));
    ASSERT_TRUE(m_markers.HasAnnotation());
    // There is no event at 4 s. The same point closes the popup once the button is up.
    ASSERT_TRUE(Show(At(4.0), Qt::LeftButton));
    EXPECT_TRUE(m_markers.HasAnnotation()) << "not closed";
    ASSERT_TRUE(Show(At(4.0)));
    EXPECT_FALSE(m_markers.HasAnnotation()) << "off the events";
    // Without a diagram the call returns false.
    EXPECT_FALSE(m_markers.ShowDiagramAnnotation(&m_top, nullptr, Qt::NoButton, 0, 0));
}

TEST_F(DiagramEvents, AWorkerThreadClosesThePopupWithoutTouchingIt) {
    ASSERT_TRUE(Show(At(6.0)));
    QPointer<CAnnotationWindow> popup = m_markers.AnnotationWindow();
    ASSERT_TRUE(popup);
    // The worker is joined before any check, and no events run on this thread in the meantime, so
    // the window must still be there.
    std::thread worker([&] { m_markers.CloseAnnotation(); });
    worker.join();
    EXPECT_FALSE(m_markers.HasAnnotation()) << "the markers let go at once";
    EXPECT_TRUE(popup && popup->isVisible()) << "the window waits for its own thread";
    // Only this thread's event loop handles the posted command that closes and deletes the window.
    ASSERT_TRUE(WaitProcessingEvents([&] { return popup.isNull(); }));
    // A new one can follow.
    ASSERT_TRUE(Show(At(6.0)));
    EXPECT_TRUE(m_markers.HasAnnotation());
}

} // namespace
} // namespace ostra
