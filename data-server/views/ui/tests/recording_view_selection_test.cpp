// The two selection windows offscreen with the real painter and a test owner: the line window's
// red line, its pipe rows through the scan rotation and its mouse drag with the one notice on
// release; the range window's start, middle and end lines, the pipe's clamps, the line a press
// takes and the drag that takes the end along, and the stretch of a flat x-z image with the
// document's aspect restored after every layout and drawing.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_select_line.h>
#include <data-server/views/ui/recording_view_select_range.h>
#include <data-server/views/ui/view_cursor_shapes.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/view_cursors.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <limits>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using SelectionFrame = test_support::FakeViewFrame;

// The notices that reach the top of the selection pipes.
class LineNotices final : public CLineSelectionPipe {
public:
    // The comma operator counts the notice first and then returns true.
    bool OnLineSelectionChanged() override { return ++changes, true; }
    int changes = 0;
};
class RangeNotices final : public CRangeSelectionPipe {
public:
    bool OnRangeSelectionChanged() override { return ++changes, true; }
    int changes = 0;
};

constexpr double kSelectionVoxel = 0.2e-6;
// qRgb sets alpha to 255, as do pixels read from a Format_RGB32 image, so the colours can be
// compared directly with what Grab() returns.
const QRgb kSelectionRed = qRgb(255, 0, 0);
const QRgb kSelectionGreen = qRgb(0, 255, 0);

// Make builds image, view and frame in one go and may be called again within a test. The notice
// counters belong to the fixture and run on across such calls.
class SelectionView : public ::testing::Test {
protected:
    // A dark image of two 8-bit channels, `lines` x 512 (planes, with `xz`).
    template <class View>
    View* Make(std::int32_t type, std::uint32_t lines, std::uint32_t planes, bool xz = false) {
        // The view of an earlier Make goes first. Clearing the pointer keeps the destructor from
        // deleting it a second time when one of the early returns below is taken.
        delete m_view;
        m_view = nullptr;
        CImageContainer* image = m_owner.image.MakeImage(2, 1, planes, lines, 512);
        // Failures are returned as a null pointer, because gtest's ASSERT macros work only in
        // functions returning void. The tests assert on the result instead.
        if (!image)
            return nullptr;
        // With `xz` the planes lie as close as the columns, 0.2 micrometres, so 10 planes span 9 x
        // 0.2 = 1.8 micrometres along z.
        image->SetVoxelSize(kSelectionVoxel, kSelectionVoxel, xz ? kSelectionVoxel : 1e-6);
        // The origin differs on each axis, so a position computed from the wrong axis shows up in
        // the comparisons.
        image->SetOrigin(10e-6, -4e-6, 3e-6);
        if (xz)
            image->m_scanType = 1;
        m_owner.painter.SetContainerOverlaySource(&m_overlays);
        CDisplayFormat& format = m_owner.painter.GetFormat();
        format.SetChannelValue(0, 0xFFFFFF);
        // Without fitting and at exponent 0 one sample takes one pixel, so the tests can read a
        // distance from the image's top as a line number.
        format.SetFitFlag(0);
        format.SetZoomExponent(0);
        RegisterSelectHorizontalLineView();
        RegisterSelectRangeView();
        m_frame.resize(700, 700);
        auto* view =
            dynamic_cast<View*>(CRecordingViewFactory::Instance().Create(type, m_owner, &m_frame));
        // Stored before the null check, so the destructor sees either the new view or null.
        m_view = view;
        if (!view)
            return nullptr;
        view->setGeometry(0, 0, 700, 700);
        // The peers are set before the first update, so a notice from any later step reaches the
        // counters.
        view->Pipes().lineSelection.SetPeer(&m_lineNotices);
        view->Pipes().rangeSelection.SetPeer(&m_rangeNotices);
        m_frame.active = view;
        m_frame.show();
        if (!QTest::qWaitForWindowExposed(&m_frame))
            return nullptr;
        view->OnInitialUpdate();
        view->ShowDisplayBars();
        view->RefreshDisplayState();
        (void)view->RecalcLayout(false, nullptr);
        return view;
    }
    // The body runs before the members are destroyed, so the view goes while the owner, the
    // overlays and the notice pipes it is linked to still exist.
    ~SelectionView() override { delete m_view; }

    QImage Grab() { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void Move(const QPoint& at, Qt::MouseButtons buttons) {
        // A move event has no button of its own; the buttons held go in separately. LeftButton
        // makes it part of a drag, NoButton a plain hover. sendEvent delivers it before returning,
        // so the test can check the result at once.
        QMouseEvent move(QEvent::MouseMove, at, m_view->mapToGlobal(at), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(m_view, &move);
    }
    // What the window manager calls: the view's pipe from above.
    CLineSelectionPipe& LinePipe() { return m_view->Pipes().lineSelection; }
    CRangeSelectionPipe& RangePipe() { return m_view->Pipes().rangeSelection; }

    test_support::FakeImageOverlays m_overlays;
    FakeViewOwner m_owner;
    SelectionFrame m_frame;
    LineNotices m_lineNotices;
    RangeNotices m_rangeNotices;
    CRecordingView* m_view = nullptr;
};

TEST_F(SelectionView, TheLineOpensInTheMiddleAndItsPipeRowsRoundTripThroughTheRotation) {
    auto* view = Make<CRecordingViewSelectHorizontalLine>(23, 512, 1);
    ASSERT_TRUE(view) << "type 23 is the line-selection view";
    // Half of 512 lines: the selection opens at 256.
    EXPECT_EQ(view->SelectedLine(), 256);
    double x = 0, y = 0;
    ASSERT_TRUE(LinePipe().GetSelectedHorizontalLine(x, y));
    EXPECT_DOUBLE_EQ(x, 10e-6);
    EXPECT_DOUBLE_EQ(y, -4e-6) << "the middle line is at the origin";

    m_owner.image.container->SetScanAngles(0, 0, 30.0);
    // The bottom boundary at 30 degrees, a little below so truncation keeps it.
    const double a = kSelectionVoxel * 256 + kSelectionVoxel / 4;
    ASSERT_TRUE(LinePipe().SetSelectedHorizontalLine(10e-6 + 0.5 * a, -4e-6 + 0.8660254 * a));
    // 512 is accepted although the last of the 512 lines has index 511: the selection may also
    // stand on the bottom boundary.
    EXPECT_EQ(view->SelectedLine(), 512);
    ASSERT_TRUE(LinePipe().GetSelectedHorizontalLine(x, y));
    // The quarter voxel is gone after the truncation: 256 voxels are 51.2 micrometres, half of
    // which is 25.6, so x reads 35.6 micrometres.
    EXPECT_NEAR(x, 10e-6 + 0.5 * kSelectionVoxel * 256, 1e-12);
    EXPECT_NEAR(y, -4e-6 + 0.8660254037844386 * kSelectionVoxel * 256, 1e-12);
    ASSERT_TRUE(LinePipe().SetSelectedHorizontalLine(x, y));
    EXPECT_EQ(view->SelectedLine(), 512) << "what is read back sets the same line";

    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // A value that is not finite is refused and the selection stays as it was, whereas the
        // huge but finite 1e300 below is accepted and limited to the boundary.
        EXPECT_FALSE(LinePipe().SetSelectedHorizontalLine(0, bad));
        EXPECT_EQ(view->SelectedLine(), 512);
    }
    EXPECT_TRUE(LinePipe().SetSelectedHorizontalLine(0, 1e300));
    EXPECT_EQ(view->SelectedLine(), 512) << "clamped, not overflowed";
}

TEST_F(SelectionView, TheLineIsDrawnRedAndDraggedFromNearIt) {
    auto* view = Make<CRecordingViewSelectHorizontalLine>(23, 512, 1);
    ASSERT_TRUE(view);
    const ClipRect image = view->ImageRect();
    // 512 pixels for 512 columns confirms the scale of one, on which the pixel offsets below
    // depend.
    ASSERT_EQ(RectWidth(image), 512);
    const auto y = view->LineWindowY();
    ASSERT_TRUE(y);
    EXPECT_EQ(*y, image.top + 256);
    EXPECT_EQ(Grab().pixel(image.left + 100, *y), kSelectionRed);
    // Five pixels further down the picture is no longer red, so the line is a thin one and not a
    // filled area.
    EXPECT_NE(Grab().pixel(image.left + 100, *y + 5), kSelectionRed);

    // Outside the image's width nothing starts, whatever the height.
    QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(image.left - 3, *y));
    EXPECT_FALSE(view->IsDragging());
    // The release completes the click, so the next press starts from a clean mouse state; the
    // count checked below shows that it sent no notice.
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(image.left - 3, *y));
    // Too far from the line.
    QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(image.left + 50, *y + 21));
    // 21 pixels is the first distance that is too far; the press at 20 further down is the last
    // that still takes the line.
    EXPECT_FALSE(view->IsDragging());
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(image.left + 50, *y + 21));
    EXPECT_EQ(m_lineNotices.changes, 0);

    // Within 20 pixels: the line jumps to the press and follows the mouse.
    QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(image.left + 50, *y + 20));
    EXPECT_TRUE(view->IsDragging());
    // The press alone moves the line, before any mouse move: 256 + 20 = 276.
    EXPECT_EQ(view->SelectedLine(), 276);
    Move(QPoint(image.left + 50, image.top + 100), Qt::LeftButton);
    EXPECT_EQ(view->SelectedLine(), 100);
    EXPECT_EQ(m_view->cursor().shape(), ViewCursorShape(ViewCursor::kMoveUpDown).shape());
    EXPECT_EQ(m_lineNotices.changes, 0) << "nothing is sent while dragging";
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(image.left + 50, image.top + 100));
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(m_lineNotices.changes, 1) << "the release sends the notice once";
    // The picture is checked at another column than the one dragged at, since the line runs across
    // the image.
    EXPECT_EQ(Grab().pixel(image.left + 300, image.top + 100), kSelectionRed);
    // 300 pixels from the line, now at 100, and with no button held, so the cursor shape depends
    // on the distance alone.
    Move(QPoint(image.left + 50, image.top + 400), Qt::NoButton);
    EXPECT_EQ(m_view->cursor().shape(), Qt::ArrowCursor) << "far from the line: the arrow";
}

TEST_F(SelectionView, TheRangeOpensAtQuartersAndItsPipeClampsAndRefuses) {
    auto* view = Make<CRecordingViewSelectRange>(24, 512, 1);
    ASSERT_TRUE(view) << "type 24 is the range-selection view";
    // 512 lines have 511 steps between the first and the last, so the axis ends at -4 + 0.2 x 511
    // = 98.2 micrometres.
    const double end = -4e-6 + kSelectionVoxel * 511;
    double v = 0;
    ASSERT_TRUE(RangePipe().GetSelectedLowerPosition(v));
    // A quarter of the way along the axis: -4 + 102.2 x 0.25 = 21.55 micrometres. The middle opens
    // at 47.1 and the end at 72.65.
    EXPECT_DOUBLE_EQ(v, -4e-6 + kSelectionVoxel * 511 * 0.25);
    ASSERT_TRUE(RangePipe().GetSelectedCurrentPosition(v));
    EXPECT_DOUBLE_EQ(v, -4e-6 + kSelectionVoxel * 511 * 0.5);
    ASSERT_TRUE(RangePipe().GetSelectedUpperPosition(v));
    EXPECT_DOUBLE_EQ(v, -4e-6 + kSelectionVoxel * 511 * 0.75);

    // Positions are in metres, so 1.0 lies far beyond the 98.2 micrometres at which the axis ends.
    ASSERT_TRUE(RangePipe().SetSelectedLowerPosition(1.0));
    EXPECT_DOUBLE_EQ(view->Range().start, end) << "beyond the axis: its end";
    EXPECT_DOUBLE_EQ(view->Range().end, end) << "the end follows a start above it";
    ASSERT_TRUE(RangePipe().SetSelectedUpperPosition(-1.0));
    EXPECT_DOUBLE_EQ(view->Range().end, 0.0) << "negative: 0";
    EXPECT_DOUBLE_EQ(view->Range().start, 0.0) << "the start follows an end below it";
    // Taken after the two clamped calls, so the refused values below have to leave all three
    // positions exactly here.
    const SelectionRange before = view->Range();
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(RangePipe().SetSelectedUpperPosition(bad));
        EXPECT_FALSE(RangePipe().SetSelectedLowerPosition(bad));
        EXPECT_FALSE(RangePipe().SetSelectedCurrentPosition(bad));
    }
    EXPECT_DOUBLE_EQ(view->Range().start, before.start);
    EXPECT_DOUBLE_EQ(view->Range().end, before.end);
    EXPECT_DOUBLE_EQ(view->Range().middle, before.middle);
    // Start and end coincide at this point, so this also draws a range of no length.
    EXPECT_FALSE(Grab().isNull()) << "and the view draws";
}

TEST_F(SelectionView, AFlatXzImageIsStretchedAndTheDocumentsAspectComesBack) {
    auto* view = Make<CRecordingViewSelectRange>(24, 1, 10, true);
    ASSERT_TRUE(view);
    const double documentAspect = m_owner.image.container->GetDisplayFactors()[2];
    // 512 columns against 10 planes: 512 / 10 = 51.2.
    EXPECT_DOUBLE_EQ(view->StretchFactor(), 51.2);
    const ClipRect image = view->ImageRect();
    EXPECT_EQ(RectWidth(image), 512);
    EXPECT_GT(RectHeight(image), 400) << "10 planes shown stretched";
    // The stretch is applied only while the view lays out or draws. The painter's format is shared
    // with the document, so a stretched aspect left behind would distort other uses of it.
    EXPECT_DOUBLE_EQ(m_owner.painter.GetFormat().m_aspectZ, documentAspect) << "after layout";
    // Grabbing makes the view draw, so the aspect has to be compared once more afterwards.
    const QImage shot = Grab();
    EXPECT_DOUBLE_EQ(m_owner.painter.GetFormat().m_aspectZ, documentAspect) << "after drawing";

    // The axis is z: 3 ... 4.8 micrometres, lines at a quarter, half and three quarters.
    const auto start = view->PositionWindowY(view->Range().start);
    const auto end = view->PositionWindowY(view->Range().end);
    const auto middle = view->PositionWindowY(view->Range().middle);
    ASSERT_TRUE(start && end && middle);
    // 10 planes have 9 steps, so a quarter is 3 + 9 x 0.2 x 0.25 = 3.45 micrometres.
    EXPECT_DOUBLE_EQ(view->Range().start, 3e-6 + 9 * kSelectionVoxel * 0.25);
    EXPECT_NEAR(*start - image.top, RectHeight(image) * 0.25, 3);
    EXPECT_NEAR(*end - image.top, RectHeight(image) * 0.75, 3);
    EXPECT_EQ(shot.pixel(image.left + 200, *start), kSelectionRed);
    EXPECT_EQ(shot.pixel(image.left + 200, *end), kSelectionRed);
    EXPECT_EQ(shot.pixel(image.left + 200, *middle), kSelectionGreen);

    // 512 x 400 is not stretched.
    auto* square = Make<CRecordingViewSelectRange>(24, 400, 1);
    // Make has deleted the first view, so `view` must not be used from here on.
    ASSERT_TRUE(square);
    EXPECT_DOUBLE_EQ(square->StretchFactor(), 1.0);
    EXPECT_EQ(RectHeight(square->ImageRect()), 400);
}

TEST_F(SelectionView, APressTakesTheNearestRangeLineAndTheStartDragsTheEndAlong) {
    auto* view = Make<CRecordingViewSelectRange>(24, 512, 1);
    ASSERT_TRUE(view);
    const ClipRect image = view->ImageRect();
    // The window rows are read before the drag. They stay the original ones while the range itself
    // changes.
    const int start = *view->PositionWindowY(view->Range().start);
    const int end = *view->PositionWindowY(view->Range().end);
    const int x = image.left + 100;

    QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(image.left - 5, start));
    EXPECT_EQ(view->DraggedLine(), RangeLine::kNone) << "outside the image's width";
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(image.left - 5, start));

    QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(x, start + 3));
    EXPECT_EQ(view->DraggedLine(), RangeLine::kStart);
    // 40 pixels below the old end, so the start passes the end and has to push it along to keep
    // start <= end.
    Move(QPoint(x, end + 40), Qt::LeftButton);
    const double dragged = view->Range().start;
    EXPECT_DOUBLE_EQ(view->Range().end, dragged) << "the end is taken along";
    EXPECT_EQ(m_rangeNotices.changes, 0);
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(x, end + 40));
    EXPECT_EQ(view->DraggedLine(), RangeLine::kNone);
    EXPECT_EQ(m_rangeNotices.changes, 1);
    // One pixel is one line here, so the row below the image's top times the voxel size gives the
    // position, to within one voxel.
    EXPECT_NEAR(dragged, -4e-6 + kSelectionVoxel * (end + 40 - image.top), kSelectionVoxel);

    // Start and end now coincide: a tie keeps the start; the middle is picked when nearer.
    const int middle = *view->PositionWindowY(view->Range().middle);
    QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(x, middle - 1));
    EXPECT_EQ(view->DraggedLine(), RangeLine::kMiddle);
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(x, middle - 1));
    // A press and release without a move in between also sends a notice.
    EXPECT_EQ(m_rangeNotices.changes, 2);

    // While the document runs an operation no press takes a line.
    auto* running = new test_support::FakeOperation;
    m_owner.operation = running;
    QTest::mousePress(m_view, Qt::LeftButton, {}, QPoint(x, middle));
    EXPECT_EQ(view->DraggedLine(), RangeLine::kNone);
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, QPoint(x, middle));
    // The owner must forget the operation before the test's reference is released, or it could be
    // left pointing at a deleted object.
    m_owner.operation = nullptr;
    running->Release();
}

} // namespace
} // namespace ostra
