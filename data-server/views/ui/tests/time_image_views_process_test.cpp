// The time-image and split windows of scans by the offline instrument in a separate mavik, in an
// MDI frame: a two-channel line scan over time opens the x-t window, which follows the scan time
// point by time point until the user pages away; the t-x and split forms show the same lines
// turned; the split window of a scanned plane shows each channel as the painter draws it alone.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_split.h>
#include <data-server/views/ui/recording_view_time_image_forms.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/recording/ole_recording_document.h>

#include <platform/base/cformat.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>
#include <QPainter>
#include <QTest>

#include <set>
#include <thread>
#include <vector>

namespace ostra {
namespace {

using platform::Variant;
using platform::testing::WaitProcessingEvents;
using test_support::Put;

class TimeImagesInFrame : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenWindowsInArea(1000, 700);
    }

    // A line of `samples` over `times` time points in two channels, started; the document.
    void StartLineScan(std::int32_t samples, std::int32_t times) {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Line", samples, 1));
        Put(m_recording.get(), "TimeSeries", Variant(std::int16_t{-1}));
        Put(m_recording.get(), "StacksPerRecord", Variant(times));
        // A time point every 10 ms: the window sees the series grow.
        auto track = m_recording->GetTracks()->At(0);
        ASSERT_TRUE(track);
        Put(track.get(), "TimeBetweenStacks", Variant(0.01));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
    }
    void Show(std::int32_t type) {
        ASSERT_TRUE(m_windows->SwitchToWindowType(type, true, false));
        ASSERT_TRUE(WaitProcessingEvents([&] {
            CRecordingView* view = m_windows->GetActiveWindow();
            return view && view->WindowType() == type && view->isVisible();
        }));
    }
    CRecordingView* View() const { return m_windows->GetActiveWindow(); }
    QImage Grab() const { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    CImagePainter& Painter() const { return *m_windows->GetPainter(); }
    // The window point of a voxel of tile `tile` (the words of the view's tiles).
    QPoint At(CRecordingViewMultipleImage& view, std::size_t tile, std::int32_t sample,
              std::int32_t time) {
        IntPoint p;
        EXPECT_TRUE(view.SelectTile(static_cast<std::uint32_t>(tile)));
        EXPECT_TRUE(Painter().IndicesToWindowPoint(
            sample, 0, 0, time, p, m_doc->GetImageContainer(), view.Tiles()[tile], true));
        return {p.x, p.y};
    }
    // The zoom bar's 1 : 1, not fitted.
    void ShowAtOneToOne(CRecordingView& view) {
        Painter().GetFormat().SetFitFlag(0);
        ASSERT_TRUE(view.OnCommand(ZoomViewCommand::kOneToOne, 0));
        ASSERT_EQ(Painter().GetFormat().GetZoomExponent(), 0);
        ASSERT_EQ(view.ScrollModel().ZoomExponent(), 0);
    }
    // The platform's queue carries the scan's end, Qt's the progress.
    static void BothQueues() {
        platform::testing::ProcessEventsOnce();
        (void)platform::uiQueue().processPending();
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
};

TEST_F(TimeImagesInFrame, TheXtWindowFollowsALineScanUntilTheUserPagesAway) {
    // The series runs for 200 s, longer than the waits below may last together however slowly
    // the test runs: it is still growing when the window is looked at, and is halted at the end.
    ASSERT_NO_FATAL_FAILURE(StartLineScan(512, 20000));
    auto* view = dynamic_cast<CRecordingViewXT*>(View());
    ASSERT_TRUE(view) << "a line scan over time opens the x-t window";
    EXPECT_EQ(view->WindowType(), 3);
    // At 1 : 1 the series is far longer than the window.
    ShowAtOneToOne(*view);
    ASSERT_LT(view->ClientRect().height(), RectHeight(view->ImageRect()));
    const auto clientHeight = [&] { return view->ClientRect().height(); };
    const auto rowOf = [&](std::uint32_t time) {
        return At(*view, 0, 0, static_cast<std::int32_t>(time)).y();
    };
    // Followed: the image moves with the scan and the newest time point stays in sight.
    std::set<std::int32_t> tops;
    int outOfSight = 0;
    ASSERT_TRUE(platform::testing::WaitUntil(
        [&] {
            const std::uint32_t newest = view->Progress().Previous().time;
            if (newest > 0) {
                tops.insert(view->ImageRect().top);
                const std::int32_t y = rowOf(newest);
                outOfSight += y < 0 || y >= clientHeight();
            }
            return tops.size() >= 3;
        },
        BothQueues, std::chrono::milliseconds(kServerWaitMs)))
        << view->Progress().Previous().time << " time points, " << tops.size() << " places, line "
        << view->Progress().Previous().line << " kind " << view->Progress().Previous().kind
        << " notices " << view->Received().scanUpdates << " stacks "
        << m_doc->GetImageContainer()->GetDimensions().stacks << " lines "
        << m_doc->GetImageContainer()->GetDimensions().lines << " grabbed "
        << m_recording->GetTotalNumberBytesGrabbed();
    EXPECT_EQ(outOfSight, 0) << "the newest time point was always in sight";
    // The grab: time points not yet scanned are empty, those scanned show the lines.
    const QImage shot = Grab();
    const std::uint32_t newest = view->Progress().Previous().time;
    const std::int32_t ahead = rowOf(newest + 20);
    const std::int32_t behind = rowOf(newest - 20);
    ASSERT_TRUE(ahead >= 0 && ahead < clientHeight() && behind >= 0 && behind < clientHeight())
        << "the newest time point near the middle";
    int empty = 0;
    int scanned = 0;
    const QRect image = ToQRect(view->Tiles().front()) & view->ClientRect();
    for (int x = image.left(); x <= image.right(); x += 8) {
        empty += shot.pixel(x, ahead) == qRgb(0, 0, 0);
        scanned += shot.pixel(x, behind) != qRgb(0, 0, 0);
    }
    EXPECT_GT(empty, image.width() / 8 - 2);
    EXPECT_GT(scanned, image.width() / 16);

    // Page Up: the previous time point leaves the client and the window stays where it is.
    QTest::keyClick(view, Qt::Key_PageUp);
    const std::int32_t top = view->ImageRect().top;
    const std::uint32_t paged = view->Progress().Previous().time;
    ASSERT_TRUE(
        platform::testing::WaitUntil([&] { return view->Progress().Previous().time > paged + 100; },
                                     BothQueues, std::chrono::milliseconds(kServerWaitMs)));
    EXPECT_EQ(view->ImageRect().top, top) << "no longer follows";
    ASSERT_TRUE(m_recording->Halt());
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    EXPECT_EQ(view->CallsOffUiThread(), 0);
}

TEST_F(TimeImagesInFrame, TheTurnedAndSplitFormsShowTheSameLines) {
    m_area.resize(1600, 1200); // room for the split forms' three tiles
    ASSERT_NO_FATAL_FAILURE(StartLineScan(256, 200));
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    // The colours of time point 100 along its line in the mixed tile of each form.
    std::vector<std::vector<QRgb>> lines;
    for (const std::int32_t type : {3, 4, 5, 6}) {
        SCOPED_TRACE(type);
        ASSERT_NO_FATAL_FAILURE(Show(type));
        auto* view = dynamic_cast<CRecordingViewTimeImages*>(View());
        ASSERT_TRUE(view);
        ASSERT_NO_FATAL_FAILURE(ShowAtOneToOne(*view));
        ASSERT_TRUE(WaitProcessingEvents([&] { return !view->Tiles().empty(); }));
        const std::size_t mixed = view->Tiles().size() - 1;
        EXPECT_EQ(mixed, type >= 5 ? 2u : 0u);
        const QImage shot = Grab();
        std::vector<QRgb> line;
        for (std::int32_t x = 8; x < 256; x += 16) {
            const QPoint at = At(*view, mixed, x, 100);
            ASSERT_TRUE(view->ClientRect().contains(at)) << x;
            line.push_back(shot.pixel(at));
        }
        lines.push_back(line);
    }
    for (std::size_t form = 1; form < lines.size(); ++form)
        EXPECT_EQ(lines[form], lines[0]) << "form " << form;
    int lit = 0;
    for (const QRgb pixel : lines[0])
        lit += pixel != qRgb(0, 0, 0);
    EXPECT_GT(lit, 0) << "the line holds data";
}

TEST_F(TimeImagesInFrame, TheSplitWindowShowsEachChannelAsThePainterDrawsItAlone) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Plane", 256, 256));
    m_doc = NewJob().Start(nullptr, m_recording.get(), true);
    ASSERT_TRUE(m_doc);
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
    ASSERT_TRUE(m_windows);
    ASSERT_NO_FATAL_FAILURE(Show(9));
    auto* view = dynamic_cast<CRecordingViewSplit*>(View());
    ASSERT_TRUE(view) << "type 9 is the split window";
    ASSERT_NO_FATAL_FAILURE(ShowAtOneToOne(*view));
    ASSERT_TRUE(WaitProcessingEvents([&] { return view->Tiles().size() == 3; }));
    const QImage shot = Grab();
    const QRect client = view->ClientRect();
    for (std::size_t tile = 0; tile < 3; ++tile) {
        SCOPED_TRACE(tile);
        const ClipRect rect = view->Tiles()[tile];
        QImage alone(view->size(), QImage::Format_RGB32);
        alone.fill(Qt::black);
        {
            // The painter's own picture: one channel, or all for the mix.
            ASSERT_TRUE(view->Links().DisplayKind().SetPreset(tile < 2 ? 6 : 0,
                                                              static_cast<std::int32_t>(tile)));
            QPainter painter(&alone);
            QtPainterDevice device(painter);
            ASSERT_TRUE(Painter().Draw(
                m_doc->GetImageContainer(), &device, false,
                {client.left(), client.top(), client.right() + 1, client.bottom() + 1}, rect,
                true));
        }
        const QRect shown = ToQRect(rect) & client;
        ASSERT_GT(shown.width() * shown.height(), 1000);
        int different = 0;
        int lit = 0;
        for (int y = shown.top(); y <= shown.bottom(); y += 5)
            for (int x = shown.left(); x <= shown.right(); x += 5) {
                different += shot.pixel(x, y) != alone.pixel(x, y);
                lit += shot.pixel(x, y) != qRgb(0, 0, 0);
            }
        EXPECT_EQ(different, 0);
        EXPECT_GT(lit, 0);
    }
}

TEST_F(TimeImagesInFrame, TheXtWindowShowsTheEventsOfTheSeriesAndTheirPopup) {
    ASSERT_NO_FATAL_FAILURE(StartLineScan(128, 20));
    ASSERT_TRUE(WaitForScanEnd(1, 1));
    auto* view = dynamic_cast<CRecordingViewXT*>(View());
    ASSERT_TRUE(view);
    ASSERT_NO_FATAL_FAILURE(ShowAtOneToOne(*view));
    CTimeStampsAndEvents& table = m_doc->GetImageContainer()->GetTimeStamps();
    ASSERT_EQ(table.GetTimeStampCount(), 20);
    // Two markers and a bleach start, as a client adds them, a moment into time points 4, 9, 15.
    const auto stampOf = [&](std::int32_t t) {
        double stamp = 0;
        EXPECT_TRUE(table.GetTimeStamp(t, stamp));
        return stamp;
    };
    const platform::ComPtr<COleRecordingDocument> client = m_doc->GetOleRecordingDocument();
    ASSERT_TRUE(client);
    const struct {
        std::int32_t time;
        std::int32_t type;
        const char* text;
        QRgb colour;
    } events[] = {
        {4, eEventTypeMarker, "Marker 1", qRgb(255, 0, 0)},
        {9, eEventTypeMarker, "Marker 2", qRgb(255, 0, 0)},
        {15, eEventTypeBleachStart, "Bleach Start", qRgb(0, 128, 0)},
    };
    for (const auto& e : events)
        ASSERT_EQ(client->AddEvent(stampOf(e.time) + 0.001, e.type, e.text), -1) << e.text;
    ASSERT_EQ(table.GetEventCount(), 3);
    view->update();

    ASSERT_TRUE(WaitProcessingEvents([&] { return view->Strips().size() == 1; }));
    const QRect strip = ToQRect(view->Strips()[0]);
    ASSERT_EQ(strip.right() + 1, view->Tiles()[0].left) << "beside the x-t image";
    const QImage shot = Grab();
    const int x = strip.center().x();
    for (const auto& e : events) {
        const int y = At(*view, 0, 0, e.time).y();
        ASSERT_TRUE(view->ClientRect().contains(x, y)) << e.text << " at " << x << "," << y;
        EXPECT_EQ(shot.pixel(x, y), e.colour) << e.text;
        EXPECT_EQ(shot.pixel(x, y - 1), e.colour) << e.text << ": three pixels wide";
        EXPECT_EQ(shot.pixel(x, y + 1), e.colour) << e.text;
        EXPECT_EQ(shot.pixel(x, y + 3), qRgb(255, 255, 255)) << e.text << ": white between";
    }
    EXPECT_EQ(shot.pixel(x, At(*view, 0, 0, 12).y()), qRgb(255, 255, 255)) << "no event there";

    // Resting on the second marker's line shows its popup left of the mouse.
    const QPoint on(x, At(*view, 0, 0, 9).y() + 1);
    QTest::mouseMove(view, on);
    const std::string expected =
        platform::formatC("%10.3lf s : Marker 2", stampOf(9) + 0.001 - stampOf(0));
    ASSERT_EQ(view->EventMarkers().AnnotationText(), expected);
    QPointer<CAnnotationWindow> popup = view->EventMarkers().AnnotationWindow();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry().right() + 1, view->mapToGlobal(on).x());
    EXPECT_EQ(popup->Text(), expected);

    // A worker closes it: the popup waits for the user-interface thread to close itself.
    std::thread worker([&] { view->EventMarkers().CloseAnnotation(); });
    worker.join();
    EXPECT_FALSE(view->EventMarkers().HasAnnotation());
    ASSERT_TRUE(WaitProcessingEvents([&] { return popup.isNull(); }));
    EXPECT_EQ(view->CallsOffUiThread(), 0) << "no view was called off its thread";
}

} // namespace
} // namespace ostra
