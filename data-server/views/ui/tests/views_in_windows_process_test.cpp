// The plain image view of a scanned 2-channel 1024 x 1024 recording in an MDI frame, the
// offline instrument in a separate mavik: the frame fitted to the work area, the picture the
// painter draws at the placed rectangle with white margins, and PageDown scrolling by one page.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

class ImageViewInFrame : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenWindowsInArea(1000, 800);
    }

    // Scans a 1024 x 1024 plane of two channels into a new document.
    void Scan() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 1024, 1024));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        m_view = dynamic_cast<CRecordingImageView*>(m_windows->GetActiveWindow());
        ASSERT_TRUE(m_view) << "the plain image view shows type 2";
    }

    QImage Grab() const { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The painter's own picture of the image at the view's image rectangle.
    QImage PaintersPicture() const {
        QImage expected(m_view->size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        QtPainterDevice device(painter);
        const QRect client = m_view->ClientRect();
        const bool drawn = m_windows->GetPainter()->Draw(
            m_doc->GetImageContainer(), &device, false,
            {client.left(), client.top(), client.right() + 1, client.bottom() + 1},
            m_view->ImageRect(), true);
        EXPECT_TRUE(drawn);
        return expected;
    }
    // The pixels in the part of `area` inside the client that differ between the two.
    int Differences(const QImage& a, const QImage& b, const QRect& area) const {
        const QRect part = area.intersected(m_view->ClientRect());
        int different = 0;
        for (int y = part.top(); y <= part.bottom(); y += 7)
            for (int x = part.left(); x <= part.right(); x += 7)
                different += a.pixel(x, y) != b.pixel(x, y);
        return different;
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRecordingImageView* m_view = nullptr;
};

TEST_F(ImageViewInFrame, TheFrameOfALargeImageIsFittedToTheWorkArea) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    auto* sub = qobject_cast<QMdiSubWindow*>(m_windows->Frame()->Outer());
    ASSERT_TRUE(sub) << "an MDI frame";
    const QRect area = m_area.viewport()->rect();
    EXPECT_TRUE(area.contains(sub->geometry())) << "inside the MDI area";
    // 1024 lines and the frame's borders do not fit the work area below its top 15 %: a
    // smaller step was chosen, and the zoom bar says so.
    const std::int32_t step = m_windows->GetPainter()->GetFormat().GetZoomExponent();
    EXPECT_LT(step, 0);
    EXPECT_EQ(m_windows->GetViewReferences().zoomBar->GetZoomStep(), step);
}

TEST_F(ImageViewInFrame, TheViewShowsThePaintersPictureAtThePlacedRectangleWithWhiteMargins) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    m_windows->Frame()->Outer()->resize(950, 780);
    ASSERT_TRUE(WaitProcessingEvents([&] {
        const QRect image = ToQRect(m_view->ImageRect());
        return !image.isEmpty() && image.left() > 20 && image.top() > 20;
    })) << "the image lies inside a larger client";
    const QRect image = ToQRect(m_view->ImageRect());
    const QImage shot = Grab();
    EXPECT_EQ(Differences(shot, PaintersPicture(), image), 0) << "the picture is the painter's";
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(shot.pixel(image.left() - 5, image.center().y()), white);
    EXPECT_EQ(shot.pixel(image.right() + 5, image.center().y()), white);
    EXPECT_EQ(shot.pixel(image.center().x(), image.top() - 5), white);
    EXPECT_EQ(shot.pixel(image.center().x(), image.bottom() + 5), white);
}

TEST_F(ImageViewInFrame, PageDownMovesThePictureByOnePage) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    ASSERT_TRUE(m_view->ZoomFrame(true, kAutomaticZoom, 0)) << "1 : 1";
    m_windows->Frame()->Outer()->resize(420, 330);
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_view->VerticalBar()->isVisible(); }));
    const std::int32_t page = m_view->ScrollModel().Info(ScrollBar::Vertical).page;
    ASSERT_GT(page, 50);
    // The xy window opens on the image's centre.
    const std::int32_t top = m_view->ImageRect().top;
    const int value = m_view->VerticalBar()->value();
    ASSERT_LT(top, 0);
    QTest::keyClick(m_view, Qt::Key_PageDown);
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_view->ImageRect().top == top - page; }))
        << m_view->ImageRect().top;
    EXPECT_EQ(m_view->VerticalBar()->value(), value + page);
    EXPECT_EQ(Differences(Grab(), PaintersPicture(), ToQRect(m_view->ImageRect())), 0)
        << "the picture one page further down";
}

} // namespace
} // namespace ostra
