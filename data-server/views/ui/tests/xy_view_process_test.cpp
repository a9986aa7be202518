// The plain image window of scans of the offline instrument in a separate mavik, in an MDI
// frame: a scanned 512 x 512 plane of two channels shown as the painter draws it, a continuous
// scan followed band by band on the user-interface thread, and the crop tool: its rectangle over
// the image and a corner dragged with the mouse, which turns into the scan's new zoom through
// the crop chain of window manager, document and session root.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/session/session_root.h>
#include <data-server/views/ui/recording_view_xy.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <vector>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

// The session of the scans, whose documents' crop requests reach the session root.
class CropChainSession final : public test_support::RootScanSession {
public:
    explicit CropChainSession(COstraSessionRoot& root) : RootScanSession(root), m_root(root) {}
    RecordingPipes RootPipes() override {
        RecordingPipes pipes{};
        std::get<COptionsPipe*>(pipes) = &m_root.GetOptionsPipe();
        std::get<CCropPipe*>(pipes) = &m_root.GetRootPipes().CropPipe();
        return pipes;
    }

private:
    COstraSessionRoot& m_root;
};

// Counts the paints of a window that the painter drew with its clip region set.
class BandPaints final : public QObject {
public:
    explicit BandPaints(CImagePainter& painter) : m_painter(painter) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const QRect rect = static_cast<QPaintEvent*>(e)->rect();
            if (m_painter.GetFormat().IsClipRegionValid())
                bands.push_back(rect);
            else
                ++whole;
        }
        return false;
    }
    std::vector<QRect> bands;
    int whole = 0;

private:
    CImagePainter& m_painter;
};

class XyViewOfScans : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        m_session = std::make_unique<CropChainSession>(*m_root);
        OpenWindowsInArea(1000, 800);
    }

    void Take(CRecordingDocument* document) {
        m_doc = document;
        ASSERT_TRUE(m_doc);
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        m_view = dynamic_cast<CRecordingViewXY*>(m_windows->GetActiveWindow());
        ASSERT_TRUE(m_view) << "a plane shows in the xy view";
    }
    // Scans a 512 x 512 plane of two channels into a new document.
    void Scan() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 512, 512));
        ASSERT_NO_FATAL_FAILURE(Take(NewJob().Start(nullptr, m_recording.get(), true)));
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        ASSERT_TRUE(WaitProcessingEvents([&] {
            const QRect image = ToQRect(m_view->ImageRect());
            return image.width() == 512 && m_view->ClientRect().contains(image);
        })) << "the whole image at 1 : 1";
    }

    QImage Grab() const { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The painter's own picture of the image at the view's image rectangle.
    QImage PaintersPicture() const {
        QImage expected(m_view->size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        QtPainterDevice device(painter);
        const QRect client = m_view->ClientRect();
        EXPECT_TRUE(m_windows->GetPainter()->Draw(
            m_doc->GetImageContainer(), &device, false,
            {client.left(), client.top(), client.right() + 1, client.bottom() + 1},
            m_view->ImageRect(), true));
        return expected;
    }
    // The window point at a fraction of the image.
    QPoint AtFraction(double x, double y) const {
        const QRect image = ToQRect(m_view->ImageRect());
        return image.topLeft() +
               QPoint(static_cast<int>(x * image.width()), static_cast<int>(y * image.height()));
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRecordingViewXY* m_view = nullptr;
};

TEST_F(XyViewOfScans, AScannedPlaneShowsThePaintersPictureAtItsPlacement) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    const QImage shot = Grab();
    const QImage expected = PaintersPicture();
    const QRect image = ToQRect(m_view->ImageRect());
    int different = 0;
    for (int y = image.top(); y <= image.bottom(); y += 5)
        for (int x = image.left(); x <= image.right(); x += 5)
            different += shot.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(different, 0);
    EXPECT_EQ(m_view->CallsOffUiThread(), 0);
}

TEST_F(XyViewOfScans, AContinuousScanIsRedrawnBandByBandOnTheUserInterfaceThread) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 512, 512));
    ASSERT_NO_FATAL_FAILURE(Take(NewJob().StartContinuous(nullptr, m_recording.get(), true)));
    BandPaints paints(*m_windows->GetPainter());
    m_view->installEventFilter(&paints);
    // The window manager posts the progress to the Qt queue, the scan's end to the platform's.
    const auto bothQueues = [] {
        platform::testing::ProcessEventsOnce();
        (void)platform::uiQueue().processPending();
    };
    ASSERT_TRUE(platform::testing::WaitUntil([&] { return paints.bands.size() >= 20; }, bothQueues,
                                             std::chrono::milliseconds(kServerWaitMs)))
        << paints.bands.size() << " bands, " << paints.whole << " whole, "
        << m_view->Received().scanUpdates << " notices, active "
        << (m_windows->GetActiveWindow() == m_view);
    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    m_view->removeEventFilter(&paints);
    const int image = RectHeight(m_view->ImageRect());
    int narrow = 0;
    for (const QRect& band : paints.bands)
        narrow += band.height() < image / 2;
    EXPECT_GT(narrow, static_cast<int>(paints.bands.size()) / 2)
        << "most bands are a few lines of the image";
    EXPECT_FALSE(m_windows->GetPainter()->GetFormat().IsClipRegionValid());
    EXPECT_EQ(m_view->CallsOffUiThread(), 0) << "every notice on the user-interface thread";
}

TEST_F(XyViewOfScans, CropShowsItsRectangleAndADraggedCornerSetsTheScansZoom) {
    ASSERT_NO_FATAL_FAILURE(Scan());
    const double zoom = m_recording->m_zoomX;
    CDialogBarSelectDialogBar* select = m_windows->GetViewReferences().selectBar;
    ASSERT_TRUE(select);
    ASSERT_TRUE(select->Click(SelectBarButton::kCrop)) << "the button posts its command";
    ASSERT_TRUE(WaitProcessingEvents([&] { return m_view->IsCropShown(); }));
    EXPECT_NEAR(m_recording->m_zoomX, 2 * zoom, 1e-6 * zoom) << "the middle half of the image";

    ASSERT_TRUE(WaitProcessingEvents([&] {
        const QImage shot = Grab();
        return shot.pixel(AtFraction(0.4, 0.25)) == qRgb(0, 0, 255);
    })) << "the first scan line's side is blue";
    const QImage shot = Grab();
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(shot.pixel(AtFraction(0.4, 0.75)), red);
    EXPECT_EQ(shot.pixel(AtFraction(0.25, 0.4)), red);
    EXPECT_EQ(shot.pixel(AtFraction(0.75, 0.4)), red);

    // Corner B from 75 % to 87.5 %: the rectangle grows about its centre to 75 % of the image.
    QTest::mousePress(m_view, Qt::LeftButton, {}, AtFraction(0.75, 0.75));
    QTest::mouseMove(m_view, AtFraction(0.875, 0.875));
    QMouseEvent move(QEvent::MouseMove, AtFraction(0.875, 0.875),
                     m_view->mapToGlobal(AtFraction(0.875, 0.875)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_view, &move);
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, AtFraction(0.875, 0.875));
    EXPECT_LT(m_recording->m_zoomX, 2 * zoom * 0.9) << "a larger field, a smaller zoom";
    EXPECT_GT(m_recording->m_zoomX, zoom);
    EXPECT_TRUE(WaitProcessingEvents([&] {
        return Grab().pixel(AtFraction(0.4, 0.125)) == qRgb(0, 0, 255);
    })) << "the first side moved out with the corner";
}

} // namespace
} // namespace ostra
