// The plain image window offscreen with the real painter and a test owner: the crop tool on the
// window (the Crop button, the picture of its rectangle, drags with the mouse, the cursors and
// what reaches the crop pipe), the scan parameters' areas, band-by-band repaints of a running
// scan with the painter's clip region, slices from the slice bar and the Animate dialog, the
// test pattern and the read-out.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_xy.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <gtest/gtest.h>

#include <QCursor>
#include <QPaintEvent>
#include <QTest>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using XyFrame = test_support::FakeViewFrame;

// What reaches the top of the crop pipe.
class CropLog final : public CCropPipe {
public:
    // One call as it arrived, with lengths in metres. The two flags tell a press of Crop from the
    // end of a drag.
    struct Area {
        double rotation, x, y, width, height;
        bool switchedOn, afterDrag;
    };
    // Records the area and reports success, so the view carries on as if a receiver had accepted
    // it. The scan field pointer is ignored.
    bool CropScanField(const ScanField*, double rotation, double x, double y, double width,
                       double height, bool switchedOn, bool afterDrag) override {
        areas.push_back({rotation, x, y, width, height, switchedOn, afterDrag});
        return true;
    }
    // Called when a side handle changes the width alone; such a change is kept apart from the full
    // areas.
    bool SetScanFieldWidth(const ScanField*, double width) override {
        widths.push_back(width);
        return true;
    }
    bool SetScanFieldHeight(const ScanField*, double height) override {
        heights.push_back(height);
        return true;
    }
    bool SetCropDocument(CRecordingDocument*) override { return ++begun, true; }
    std::vector<Area> areas;
    std::vector<double> widths;
    std::vector<double> heights;
    int begun = 0;
};

// The paints the view receives: their rectangles and the painter's clip region meanwhile.
class PaintLog final : public QObject {
public:
    // Keeps a reference to the painter, so the log must not outlive it. The tests declare the log
    // as a local variable, and Qt removes the event filter when the log is destroyed.
    explicit PaintLog(CImagePainter& painter) : m_painter(painter) {}
    // An event filter runs before the widget handles the event, so the clip region is read as it
    // stands for this paint. Returning false lets the view paint as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const CDisplayFormat& f = m_painter.GetFormat();
            paints.push_back({static_cast<QPaintEvent*>(e)->rect(), f.IsClipRegionValid(),
                              f.GetClipLines().first, f.GetClipLines().end});
        }
        return false;
    }
    // The line range is half open: a first band of 100 lines is 0 to 100, and the next one starts
    // at 100.
    struct Paint {
        QRect rect;
        bool clipped;
        std::int32_t firstLine, endLine;
    };
    std::vector<Paint> paints;

private:
    CImagePainter& m_painter;
};

// A scan job as the monitor leaves it.
class FakeScanJob final : public CSharedObjectThread {
public:
    // Sets the operation kind of a scan, so the view can take this object for a scan job although
    // no thread is started here.
    FakeScanJob() { m_operationKind.store(CScanJob::kScanOperationKind); }
    void At(std::int32_t line, std::int32_t plane = 0, std::int32_t time = 0) {
        SetCounter(ScanProgressCounter::kLine, line);
        SetCounter(ScanProgressCounter::kPlane, plane);
        SetCounter(ScanProgressCounter::kTimePoint, time);
        SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    }
    using CSharedObjectThread::Release;
};

// In metres. 512 pixels are 102.4 µm across, and the middle half of 256 pixels is 51.2 µm.
constexpr double kVoxel = 0.2e-6;

// Each test calls Make itself because the number of planes and time points varies, and wraps the
// call so that a failed set-up ends the test before the view is used.
class XyView : public ::testing::Test {
protected:
    // A 512 x 512 plane (or stack) of two 8-bit channels at 0.2 µm.
    void Make(std::uint32_t planes = 1, std::uint32_t times = 1) {
        // The container takes time points before planes, the reverse of Make's own parameters:
        // Make(3, 4) gives 3 planes and 4 time points.
        CImageContainer* image = m_owner.image.MakeImage(2, times, planes, 512, 512);
        ASSERT_TRUE(image);
        image->SetVoxelSize(kVoxel, kVoxel, 1e-6);
        m_owner.painter.SetContainerOverlaySource(&m_overlays);
        CDisplayFormat& format = m_owner.painter.GetFormat();
        format.SetChannelValue(0, 0xFFFFFF);
        format.SetFitFlag(0);
        format.SetZoomExponent(0);
        // Registers the view in the shared factory, which the next statement asks for type 2.
        RegisterXyView();
        m_frame.resize(600, 600);
        m_view = dynamic_cast<CRecordingViewXY*>(
            CRecordingViewFactory::Instance().Create(2, m_owner, &m_frame));
        ASSERT_TRUE(m_view) << "type 2 is the xy view";
        m_view->setGeometry(0, 0, 600, 600);
        m_view->Pipes().crop.SetPeer(&m_crop);
        m_frame.active = m_view;
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        ASSERT_TRUE(m_view->RecalcLayout(false, nullptr));
        // Brings the bars in line with the new image; the slice test reads the Animate dialog's
        // count without any further command.
        m_view->ShowDisplayBars();
        m_view->RefreshDisplayState();
    }
    // The view goes first, while the crop log, the owner and the frame still exist. The log is
    // declared after the frame, so leaving the view to its parent would destroy the log before it.
    // Deleting a child also takes it out of its parent's list, and a null pointer from a failed
    // Make does no harm.
    ~XyView() override { delete m_view; }

    CDialogBarSelectDialogBar& Select() { return m_owner.bars.select; }
    void PressCrop(bool down) {
        (void)Select().SetCropCheck(down);
        // The view reads the button's new state while handling the command, so the check has to be
        // set first.
        ASSERT_TRUE(m_view->OnCommand(SelectBarButton::kCrop, 0));
    }
    // The window point of an image point in pixels.
    QPoint At(double x, double y) const {
        // Correct at zoom 1 alone, where image and window pixels are the same size. The rectangle
        // is read on each call, so a changed layout is followed.
        const ClipRect& r = m_view->ImageRect();
        return {r.left + static_cast<int>(std::lround(x)),
                r.top + static_cast<int>(std::lround(y))};
    }
    // A fixed format lets pixels be compared with qRgb values and whole pictures with each other.
    QImage Grab() { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    test_support::FakeImageOverlays m_overlays;
    FakeViewOwner m_owner;
    XyFrame m_frame;
    CropLog m_crop;
    CRecordingViewXY* m_view = nullptr;
};

TEST_F(XyView, CropShowsItsFirstSideBlueAndTheOthersRedOverTheMiddleHalfAndSendsIt) {
    ASSERT_NO_FATAL_FAILURE(Make());
    PressCrop(true);
    // The first press places a rectangle over pixels 128 to 384 both ways: 256 pixels of 0.2 µm
    // make 51.2 µm.
    ASSERT_EQ(m_crop.areas.size(), 1u);
    const CropLog::Area& on = m_crop.areas[0];
    EXPECT_NEAR(on.width, 51.2e-6, 1e-12);
    EXPECT_NEAR(on.height, 51.2e-6, 1e-12);
    EXPECT_TRUE(on.switchedOn);
    EXPECT_FALSE(on.afterDrag);
    EXPECT_EQ(m_crop.begun, 1) << "the document becomes the crop source";
    EXPECT_EQ(m_owner.mouseMode, MouseMode::kCrop);

    const QImage shot = Grab();
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    // The samples on the sides sit at 200 rather than 256 because the cross line runs through the
    // middle and would hide the side's own colour.
    EXPECT_EQ(shot.pixel(At(200, 128)), blue) << "the first scan line's side";
    EXPECT_EQ(shot.pixel(At(200, 384)), red);
    EXPECT_EQ(shot.pixel(At(128, 200)), red);
    EXPECT_EQ(shot.pixel(At(384, 200)), red);
    // Half a side is 128 pixels, so the line reaches from the top side at 128 up to the image's
    // edge. Row 40 is on that part, outside the rectangle.
    EXPECT_EQ(shot.pixel(At(256, 40)), red) << "the cross line sticks out half a side";
    EXPECT_EQ(shot.pixel(At(200, 200)), qRgb(0, 0, 0)) << "the image inside";

    // Up: the image's full size centred on the specimen origin; the rectangle stays.
    PressCrop(false);
    ASSERT_EQ(m_crop.areas.size(), 2u);
    EXPECT_NEAR(m_crop.areas[1].width, 102.4e-6, 1e-12);
    EXPECT_NEAR(m_crop.areas[1].x, 0.0, 1e-12);
    EXPECT_NEAR(m_crop.areas[1].y, 0.0, 1e-12);
    EXPECT_NE(Grab().pixel(At(200, 128)), blue) << "no rectangle while Crop is up";
    PressCrop(true);
    // The third press adds a third area. Its width of 51.2 µm shows that the full-size area sent
    // on release didn't replace the stored rectangle.
    EXPECT_NEAR(m_crop.areas[2].width, 51.2e-6, 1e-12) << "the previous rectangle again";
}

TEST_F(XyView, DraggingACornerWithTheMouseResizesAboutTheCentreAndSendsTheAreaOnRelease) {
    ASSERT_NO_FATAL_FAILURE(Make());
    PressCrop(true);
    // Drops the area sent by pressing Crop, so that the counts below cover the drag alone.
    m_crop.areas.clear();
    // Corner A at (128, 128) to (64, 64): the rectangle grows to 256 + 128 pixels.
    QTest::mousePress(m_view, Qt::LeftButton, {}, At(128, 128));
    EXPECT_EQ(m_view->CropTool().ActiveHandle(), 0);
    // Built by hand so that the move carries the held left button, as it does in a real drag.
    QMouseEvent move(QEvent::MouseMove, At(64, 64), m_view->mapToGlobal(At(64, 64)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view, &move);
    EXPECT_TRUE(m_crop.areas.empty()) << "nothing is sent while dragging";
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, At(64, 64));
    ASSERT_EQ(m_crop.areas.size(), 1u);
    // Both corners move 64 pixels away from the centre, so the side becomes 384 pixels, or 76.8
    // µm.
    EXPECT_NEAR(m_crop.areas[0].width, 384 * kVoxel, 1e-9);
    EXPECT_NEAR(m_crop.areas[0].height, 384 * kVoxel, 1e-9);
    EXPECT_FALSE(m_crop.areas[0].switchedOn);
    EXPECT_TRUE(m_crop.areas[0].afterDrag);
    EXPECT_EQ(m_view->CropTool().ActiveHandle(), kCropNoHandle);
    // The enlarged rectangle runs from 64 to 448, so its blue side is now in row 64.
    EXPECT_EQ(Grab().pixel(At(200, 64)), qRgb(0, 0, 255)) << "the first side moved up";

    // A side sends its width alone.
    QTest::mousePress(m_view, Qt::LeftButton, {}, At(64, 256));
    // (64, 256) is the middle of the enlarged rectangle's left side, which has a handle of its
    // own. Press and release without a move between them are enough to send the width.
    EXPECT_EQ(m_view->CropTool().ActiveHandle(), 9);
    QTest::mouseRelease(m_view, Qt::LeftButton, {}, At(64, 256));
    EXPECT_EQ(m_crop.widths.size(), 1u);
}

TEST_F(XyView, TheCursorNamesTheHandleUnderTheMouse) {
    ASSERT_NO_FATAL_FAILURE(Make());
    PressCrop(true);
    // Several points lie on more than one part, so the table also fixes which part wins. (256,
    // 128) is on both the top side and the vertical arm, and the side's cursor is expected; at
    // (256, 256) the arms win over the inside. (256, 60) is above the rectangle, where the arm
    // sticks out.
    const struct {
        const char* what;
        QPoint at;
        Qt::CursorShape shape;
    } cases[] = {
        {"a corner", At(384, 384), Qt::SizeAllCursor},
        {"inside: moves", At(200, 300), Qt::SizeAllCursor},
        {"the centre: the arms meet there", At(256, 256), Qt::OpenHandCursor},
        {"a cross arm", At(256, 60), Qt::OpenHandCursor},
        {"a side at angle 0", At(128, 256), Qt::SizeHorCursor},
        {"the top side", At(256, 128), Qt::SizeVerCursor},
        {"outside", At(10, 10), Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        QTest::mouseMove(m_view, c.at);
        EXPECT_EQ(m_view->cursor().shape(), c.shape) << c.what;
    }
}

TEST_F(XyView, TheScanParametersMoveTheRectangleButNotWithValuesThatAreNotFinite) {
    ASSERT_NO_FATAL_FAILURE(Make());
    // While Crop is up there is no rectangle to move, so even valid values are refused.
    EXPECT_FALSE(m_view->Pipes().crop.SetCropFrame(0, 0, 0, 10e-6, 10e-6)) << "Crop is up";
    PressCrop(true);
    // A copy to compare with: a refused call must leave the rectangle as it was, not half changed.
    const CropPoint a = m_view->CropTool().CornerA();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Three rows hold a value that isn't finite, in different positions. The last is finite
    // throughout, but its side of 1e-11 m is too small and is refused as well.
    for (const auto& bad :
         {std::array{nan, 0.0, 0.0, 10e-6, 10e-6}, std::array{0.0, 0.0, 0.0, nan, 10e-6},
          std::array{0.0, inf, 0.0, 10e-6, 10e-6}, std::array{0.0, 0.0, 0.0, 10e-6, 1e-11}}) {
        EXPECT_FALSE(m_view->Pipes().crop.SetCropFrame(bad[0], bad[1], bad[2], bad[3], bad[4]));
        EXPECT_EQ(m_view->CropTool().CornerA(), a);
    }
    // A 10 µm square about the specimen origin, which lies at the image's centre.
    ASSERT_TRUE(m_view->Pipes().crop.SetCropFrame(0, 0, 0, 10e-6, 10e-6));
    // The tool's corners are in metres from the image's corner, and the centre lies at 51.2 µm.
    // Half of the 10 µm side either way gives 46.2 µm and 56.2 µm.
    EXPECT_NEAR(m_view->CropTool().CornerA().x, 51.2e-6 - 5e-6, 1e-12);
    EXPECT_NEAR(m_view->CropTool().CornerB().y, 51.2e-6 + 5e-6, 1e-12);

    // Clearing releases Crop and forgets the rectangle.
    m_view->Pipes().crop.ClearCropFrame();
    // Clearing does more than hide the rectangle: the button in the select bar is released too.
    EXPECT_FALSE(Select().IsCropChecked());
    EXPECT_FALSE(m_view->IsCropShown());
}

TEST_F(XyView, AScanRedrawsOnlyTheNewBandWithTheClipRegionSet) {
    ASSERT_NO_FATAL_FAILURE(Make());
    PaintLog log(m_owner.painter);
    // Installed after Make, so the paints of showing the window aren't counted.
    m_view->installEventFilter(&log);
    auto* job = new FakeScanJob;
    job->At(100);
    // The bands are painted inside this call: the test never runs the event loop, yet finds the
    // paints in the log.
    m_view->OnScanProgress(job);
    job->At(160);
    m_view->OnScanProgress(job);
    m_view->OnScanProgress(job); // the same line again
    // Gives up the reference the test got from creating the job; the job isn't used after this
    // point.
    job->Release();
    ASSERT_EQ(log.paints.size(), 2u) << "one band per notice, none for the same line";
    const QRect image = ToQRect(m_view->ImageRect());
    for (const auto& p : log.paints)
        EXPECT_TRUE(p.clipped);
    // The first notice covers the lines from 0 to 100; the second starts where the first ended, so
    // the view has to remember the last line drawn.
    EXPECT_EQ(log.paints[0].firstLine, 0);
    EXPECT_EQ(log.paints[0].endLine, 100);
    EXPECT_EQ(log.paints[1].firstLine, 100);
    EXPECT_EQ(log.paints[1].endLine, 160);
    EXPECT_LE(log.paints[1].rect.top(), image.top() + 100);
    EXPECT_GE(log.paints[1].rect.top(), image.top() + 98);
    EXPECT_LE(log.paints[1].rect.height(), 63) << "only the 60 new lines";
    EXPECT_FALSE(m_owner.painter.GetFormat().IsClipRegionValid()) << "closed after the band";

    // A null job means that the scan has ended.
    m_view->OnScanProgress(nullptr);
    EXPECT_EQ(m_view->Received().scanEnds, 1);
    EXPECT_TRUE(m_view->TakeLinesArrived())
        << "the lines after the last notice: the whole picture is rendered again";
}

TEST_F(XyView, SlicesFollowTheSliceBarAndTheAnimateDialog) {
    ASSERT_NO_FATAL_FAILURE(Make(3, 4));
    CSliceDialogBar& slice = m_owner.bars.slice;
    CAnimateDialog& animate = m_owner.bars.animate;
    EXPECT_EQ(animate.GetCount(), 12) << "planes x time points";

    PaintLog log(m_owner.painter);
    m_view->installEventFilter(&log);
    // The slider command with the bar still on the shown slice must cost no paint.
    m_view->OnCommand(SliceBarControl::kPlaneSlider, 0);
    EXPECT_TRUE(log.paints.empty()) << "the slice shown already";

    slice.SetPlaneIndex(3, true);
    slice.SetTimeIndex(2, true);
    m_view->OnCommand(SliceBarControl::kPlaneSlider, 0);
    // The bar counts from 1 and the view from 0, so plane 3 and time 2 on the bar become plane 2
    // and time 1.
    EXPECT_EQ(m_view->Slice(), (XySlice{2, 1}));
    EXPECT_EQ(m_owner.painter.GetFormat().GetPlaneIndex(), 2);
    // Animate counts planes fastest and starts at 1: 3 planes times time 1, plus plane 2, plus 1
    // is position 6 of 12.
    EXPECT_EQ(animate.GetCurrent(), 3 * 1 + 2 + 1);
    EXPECT_FALSE(log.paints.empty());

    // Animate position 8: plane (8 - 1) mod 3, time (8 - 1) / 3.
    animate.SetCurrentIndex(7);
    // Taken before the command, since earlier steps may already have counted updates.
    const int updates = m_owner.animationUpdates;
    m_view->OnCommand(RecordingViewCommand::kShowAnimateSlice, 0);
    EXPECT_EQ(m_view->Slice(), (XySlice{1, 2}));
    // The bar follows the dialog and shows plane 1 and time 2 counted from 1.
    EXPECT_EQ(slice.GetPlaneIndex(), 2);
    EXPECT_EQ(slice.GetTimeIndex(), 3);
    EXPECT_EQ(m_owner.animationUpdates, updates + 1)
        << "the animation thread follows the play state";

    // Takes an index from 0: 11 = 3 * 3 + 2, so this is the last plane of the last time point.
    m_view->ShowSliceByIndex(11);
    EXPECT_EQ(m_view->Slice(), (XySlice{2, 3}));
}

TEST_F(XyView, BitmapsOfAnotherSliceAreItsPictureAtZoomOneAndLeaveTheShownSlice) {
    ASSERT_NO_FATAL_FAILURE(Make(5));
    // Plane p is bright in lines 60 p to 60 p + 29 alone.
    const std::vector<std::uint8_t> bright(512, 255);
    for (std::int64_t plane = 0; plane < 5; ++plane)
        for (std::int64_t line = plane * 60; line < plane * 60 + 30; ++line)
            ASSERT_TRUE(m_owner.image.container->WriteLine(0, 0, plane, line, 512,
                                                           SampleType::k8Bit, bright.data()));
    // Moves the window to a plane and cuts the image out of a grab. The window's own drawing is
    // thus the reference for the bitmaps.
    const auto pictureOf = [&](std::int32_t plane) {
        m_view->SetPosition(0, 0, plane, 0, 0);
        return Grab().copy(ToQRect(m_view->ImageRect()));
    };
    const QImage plane3 = pictureOf(3);
    const QImage plane4 = pictureOf(4);
    // If the planes looked alike, the comparisons below would pass for the wrong plane too.
    ASSERT_NE(plane3, plane4);
    // Taken last, which leaves the window on plane 1; the later checks expect it to stay there.
    const QImage plane1 = pictureOf(1);
    const QImage window = Grab();
    // The bitmap comes as RGB888 and the grab as RGB32; images of different formats have to be
    // converted before they can be compared pixel for pixel.
    const auto rgb32 = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_RGB32);
    };

    const QImage at = m_view->CreateImageBitmapAt(0, 3);
    ASSERT_FALSE(at.isNull());
    EXPECT_EQ(at.format(), QImage::Format_RGB888);
    EXPECT_EQ(at.size(), QSize(512, 512)) << "zoom 1";
    EXPECT_EQ(rgb32(at), plane3);
    EXPECT_EQ(m_view->Slice(), (XySlice{1, 0}));
    // Rendering another plane must leave the format's plane index as it was, or the next paint
    // would draw the wrong slice.
    EXPECT_EQ(m_owner.painter.GetFormat().GetPlaneIndex(), 1);
    EXPECT_EQ(Grab(), window) << "the window draws the slice it shows";

    EXPECT_EQ(rgb32(m_view->CreateImageBitmap()), plane1);
    // Plane 99 is beyond the last plane, 4, and gives that plane instead of an empty picture.
    EXPECT_EQ(rgb32(m_view->CreateImageBitmapAt(0, 99)), plane4) << "kept inside the image";
    EXPECT_EQ(rgb32(m_view->RenderAt(0, 3)), plane3) << "the visible part, all of it here";
    EXPECT_EQ(Grab(), window);
}

TEST_F(XyView, TheReadOutNamesColumnAndLineAndTheShownChannelsUnderTheCursor) {
    ASSERT_NO_FATAL_FAILURE(Make());
    CImageContainer* image = m_owner.image.container;
    for (const auto& [channel, value] : {std::pair{0, 200}, std::pair{1, 17}}) {
        std::vector<std::uint8_t> line(512);
        line[11] = static_cast<std::uint8_t>(value);
        ASSERT_TRUE(image->WriteLine(channel, 0, 0, 33, 512, SampleType::k8Bit, line.data()));
    }
    CChannelColorTable& colors = m_owner.image.colors;
    (void)colors.SetChannelColor(0, 0x0000FF);
    (void)colors.SetChannelColor(1, 0x00FF00);
    (void)colors.SetChannelName(0, "Ch1");
    (void)colors.SetChannelName(1, "Ch2");
    // Connects the channel control to the image before the read-out is asked for the channels'
    // names and values.
    m_owner.channelControl.ContainerPipe().SetPeer(&m_owner.image);
    QCursor::setPos(m_view->mapToGlobal(At(11, 33)));
    EXPECT_EQ(m_view->AppendIntensityText().value_or("none"),
              ", Intensity (12,34) Ch1: 200 Ch2: 17");
    (void)colors.SetChannelColor(1, 0);
    EXPECT_EQ(m_view->AppendIntensityText().value_or("none"), ", Intensity (12,34) Ch1: 200")
        << "a channel shown black is left out";
    QCursor::setPos(m_view->mapToGlobal(QPoint(-20, -20)));
    EXPECT_FALSE(m_view->AppendIntensityText()) << "not over the view";
}

TEST_F(XyView, PipeBConvertsSpecimenPositionsToImagePointsAndGivesThePositionUnderTheCursor) {
    ASSERT_NO_FATAL_FAILURE(Make());
    CFcsPositionPipe& pipe = m_view->Pipes().fcsPosition;
    double x = 0, y = 0, z = 0;
    // Start values that can't be valid indices, so a result that wasn't written would be noticed.
    std::int32_t sample = -1, line = -1;
    double spacing = 0;
    // Tested without a position first: the conversion has to fail instead of assuming an origin.
    m_owner.image.container->ClearPosition();
    EXPECT_FALSE(pipe.ConvertPositionToImage(sample, line, spacing, 0, 0, 0))
        << "no specimen geometry without the image's position";
    m_owner.image.container->SetPosition(1e-3, 2e-3, 0);
    QCursor::setPos(m_view->mapToGlobal(At(100, 200)));
    ASSERT_TRUE(pipe.GetSelectedPosition(x, y, z));
    SpecimenPoint voxel;
    ASSERT_TRUE(m_view->VoxelToSpecimen(100, 200, 0, voxel));
    EXPECT_DOUBLE_EQ(x, voxel.x);
    EXPECT_DOUBLE_EQ(y, voxel.y);

    // The middle of the voxel is half a pixel from either border, so a rounding error in the two
    // conversions can't tip the result into pixel 99 or 199.
    ASSERT_TRUE(m_view->VoxelToSpecimen(100.5, 200.5, 0, voxel)) << "the voxel's middle";
    ASSERT_TRUE(pipe.ConvertPositionToImage(sample, line, spacing, voxel.x, voxel.y, voxel.z));
    EXPECT_EQ(sample, 100);
    EXPECT_EQ(line, 200);
    EXPECT_DOUBLE_EQ(spacing, kVoxel);
}

TEST_F(XyView, TheTestPatternAddsAGridAndThreeCircles) {
    ASSERT_NO_FATAL_FAILURE(Make());
    m_view->OnCommand(XyViewCommand::kTestPattern, 0);
    // With false the call returns null if the image has no overlay, so the assertion shows that
    // the command made one.
    CVectorOverlayModel* model = m_owner.painter.GetOverlayModel(m_owner.image.container, false);
    ASSERT_TRUE(model);
    // Two sets of 25 grid lines and three circles make 53 elements.
    EXPECT_EQ(model->GetNumberElements(), 25 + 25 + 3);
}

// What the view sends up the position pipe, in order.
class PositionsAbove final : public CFcsPositionPipe {
public:
    // Each handler adds its own word and reports success, so the tests can check which calls came
    // and in what order.
    bool UpdateRazCoordinatesToOverlay() override { return heard.push_back("changed"), true; }
    bool TakeSelectedPosition() override { return heard.push_back("picked"), true; }
    bool OnPositionsChanged() override { return heard.push_back("ended"), true; }
    std::vector<std::string> heard;
};

TEST_F(XyView, PipeBShowsMarksInPickModeTellsOfPicksAndScansAndBurnsIntoANewOverlay) {
    ASSERT_NO_FATAL_FAILURE(Make());
    PositionsAbove above;
    CFcsPositionPipe& pipe = m_view->Pipes().fcsPosition;
    pipe.SetPeer(&above);
    // Adopting takes over the reference that came with creation without adding another, so the
    // marks are released when the pointer goes out of scope.
    auto marks = platform::ComPtr<CVectorOverlayModel>::adopt(new CVectorOverlayModel());
    const OverlayPoint arm[2] = {{10, 20}, {50, 20}};
    ASSERT_TRUE(marks->AddElement(OverlayMode::kLine, 2, arm));
    // Set on the source so that the check after the transfer can show that the flag is carried
    // over with the element.
    ASSERT_TRUE(marks->SetElementMovable(0, false));

    m_view->OnScanProgress(nullptr);
    EXPECT_TRUE(above.heard.empty()) << "no marks shown: a scan's end is the view's own";
    // Pick mode is entered before the marks are shown; it changes the view's mouse mode, and
    // leaving that mode later ends the selection.
    ASSERT_TRUE(pipe.EnterPositionMode());
    EXPECT_EQ(m_view->GetMouseMode(), MouseMode::kPositionEdit);
    ASSERT_TRUE(pipe.ShowPositionCursor(marks.get()));
    EXPECT_EQ(m_view->Links().Overlay().GetEditModel(OverlayEditMode::kPosition), marks.get());
    // The whole list is compared: showing the marks sends one pick at once, and nothing was sent
    // before it.
    EXPECT_EQ(above.heard, std::vector<std::string>{"picked"}) << "the pick under the cursor";
    m_view->OnScanProgress(nullptr);
    EXPECT_EQ(above.heard.back(), "changed") << "the marks are placed anew after a scan";

    // Makes sure that the image has no overlay yet, so the one found after the transfer must have
    // been made by it.
    ASSERT_EQ(m_owner.painter.GetOverlayModel(m_owner.image.container, false), nullptr);
    ASSERT_TRUE(pipe.TransferPositions(marks.get())) << "the image's overlay is made for them";
    CVectorOverlayModel* image = m_owner.painter.GetOverlayModel(m_owner.image.container, false);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetNumberElements(), 1);
    EXPECT_FALSE(image->IsElementMovable(0));
    // A null model is refused and reported as a failure.
    EXPECT_FALSE(pipe.TransferPositions(nullptr));

    m_view->SetMouseMode(MouseMode::kNone);
    EXPECT_EQ(above.heard.back(), "ended") << "leaving pick mode ends the selection";
}

} // namespace
} // namespace ostra
