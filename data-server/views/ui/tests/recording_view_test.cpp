// The base recording view on a window manager without windows: frame fitting that cannot
// choose a step keeps the fit flag, the margins and the image's fallback drawing, the
// overlay-edit pipes switching the mouse mode, and an image view that renders the lines a scan
// brought rather than its cached picture.
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using Frame = test_support::FakeViewFrame;

class RecordingView : public ::testing::Test {
protected:
    // The base class itself is registered as type 2 on the fixture's own factory, so the tests see
    // its default behaviour without a derived view, and the registration ends with the fixture.
    void SetUp() override {
        m_factory.Register(2, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new CRecordingView(type, parent);
        });
        m_frame.resize(600, 500);
        m_view = m_factory.Create(2, m_owner, &m_frame);
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 600, 500);
        m_frame.active = m_view;
    }

    testing::RegisteredFakeHost m_app;
    FakeViewOwner m_owner;
    // The view is created with this frame as its parent. The frame is declared after the owner and
    // so destroyed first, which lets the view go while its owner still exists.
    Frame m_frame;
    CRecordingViewFactory m_factory;
    CRecordingView* m_view = nullptr;
};

TEST_F(RecordingView, AFrameFitThatCannotChooseAStepKeepsTheFitFlagAndTheStep) {
    // A reference to the painter's own format, so the checks after ZoomFrame read what the call
    // left behind and not an earlier copy.
    CDisplayFormat& format = m_owner.painter.GetFormat();
    format.SetFitFlag(1);
    format.SetZoomExponent(2);
    // The base view has no content rectangle: no step can be chosen.
    EXPECT_FALSE(m_view->ZoomFrame(true, kAutomaticZoom, kAutomaticZoom));
    EXPECT_EQ(format.GetFitFlag(), 1) << "restored on the way out";
    EXPECT_EQ(format.GetZoomExponent(), 2);
    EXPECT_EQ(m_frame.size(), QSize(600, 500)) << "the frame is left as it was";
}

TEST_F(RecordingView, TheMarginsAroundTheImageAreErasedAndTheImageLeftAlone) {
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        // The scope ends this painter before the canvas is refilled and painted again, since an
        // image takes one painter at a time.
        QPainter painter(&canvas);
        m_view->SetExtraBackground(QRect(40, 40, 5, 5));
        const QRect area(0, 0, 100, 100);
        // The image covers x 20 to 69 and y 30 to 69 of the 100 x 100 area. Probes outside that
        // range must turn white, while (30, 50) inside it stays black. The extra background at 40
        // to 44 is the one part inside that is erased, hence the white at (42, 42).
        ASSERT_TRUE(m_view->EraseBackground(painter, QRect(20, 30, 50, 40), &area));
    }
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    EXPECT_EQ(canvas.pixel(10, 50), white) << "left strip";
    EXPECT_EQ(canvas.pixel(90, 5), white) << "right strip, full height";
    EXPECT_EQ(canvas.pixel(30, 10), white) << "top strip";
    EXPECT_EQ(canvas.pixel(30, 90), white) << "bottom strip";
    EXPECT_EQ(canvas.pixel(30, 50), black) << "the image";
    EXPECT_EQ(canvas.pixel(42, 42), white) << "the extra background";

    // With this flag EraseBackground still reports success but leaves the canvas alone, so the
    // black laid down before the call remains.
    m_owner.painter.m_windowCoordinateOverlays = true;
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    EXPECT_TRUE(m_view->EraseBackground(painter, QRect(20, 30, 50, 40)));
    EXPECT_EQ(canvas.pixel(10, 50), black) << "the painter draws its own background";
}

TEST_F(RecordingView, AnImageThePainterCannotDrawIsFilledWithTheBackground) {
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // The fallback fills just the image's rectangle, 10 to 29 in both directions, and not the
    // whole area passed first. False tells the caller that no image was drawn.
    EXPECT_FALSE(m_view->DrawImage(painter, QRect(0, 0, 100, 100), QRect(10, 10, 20, 20)))
        << "no image to draw";
    EXPECT_EQ(canvas.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(50, 50), qRgb(0, 0, 0));
}

TEST_F(RecordingView, TheOverlayEditPipesPutTheViewIntoTheirMouseModes) {
    EXPECT_TRUE(m_view->Pipes().roi.EnterRoiMode());
    EXPECT_EQ(m_owner.mouseMode, 6);
    EXPECT_TRUE(m_view->Pipes().fcsPosition.EnterPositionMode());
    EXPECT_EQ(m_owner.mouseMode, 7);
    // True means the command was handled, even though there is no operation for it to stop.
    EXPECT_TRUE(m_view->OnCommand(8502, 0)) << "no operation: nothing to stop";
}

TEST_F(RecordingView, AnImageViewRendersTheLinesAScanBroughtInsteadOfItsCachedPicture) {
    m_factory.Register(3, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
        return new CRecordingImageView(type, parent);
    });
    CImageContainer* image = m_owner.image.MakeImage(1, 1, 1, 64, 64);
    ASSERT_TRUE(image);
    CRecordingView* view = m_factory.Create(3, m_owner, &m_frame);
    ASSERT_TRUE(view);
    view->setGeometry(0, 0, 200, 200);
    // The frame has to be shown before ImageRect is read, because the probe point is taken from
    // the middle of the image as placed on screen.
    m_frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    const QRect shown = ToQRect(view->ImageRect());
    ASSERT_FALSE(shown.isEmpty());
    const QPoint centre = shown.center();
    // Each call makes the view paint itself again, so the value shows whether that paint used the
    // cached picture or the image's present contents.
    const auto gray = [&] { return qGray(view->grab().toImage().pixel(centre)); };
    const int dark = gray();

    const std::vector<std::uint8_t> bright(64, 255);
    // The lines go straight into the container and the view is not told, which is why the next
    // grab must still match the dark value.
    for (int line = 0; line < 64; ++line)
        ASSERT_TRUE(image->WriteLine(0, 0, 0, line, 64, SampleType::k8Bit, bright.data()));
    EXPECT_EQ(gray(), dark) << "nothing said new lines came: the cached picture";
    // An operation other than a scan (an image calculation) filling the image.
    auto* job = new test_support::FakeOperation;
    // This notice is what makes the view drop its cached picture. The test gives up its own
    // reference to the job only after the call has returned.
    view->OnScanProgress(job);
    job->Release();
    EXPECT_GT(gray(), dark + 50) << "the lines the operation brought";
}

} // namespace
} // namespace ostra
