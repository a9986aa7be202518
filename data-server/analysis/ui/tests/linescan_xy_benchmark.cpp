// The line-scan xy window's paint with and without the profiles, the image shown whole at 1 : 1.
#include <data-server/analysis/ui/tests/linescan_xy_benchmark.h>

#include <data-server/analysis/tests/best_of.h>
#include <data-server/analysis/ui/linescan_view_xy.h>
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace ostra::test_support {

namespace {

// Times one repaint of the line-scan xy window with the scan's profiles and one without, against
// fakes of the document, bars and frame. A three-channel select image and a line scan of four time
// points are filled with computed patterns and handed to the fake owner, whose bars are set before
// the view is created. The view is then shown and painted once, and only after that does the
// timing start. If an image, the bars or the view can't be made, the result goes back with its
// initial zeros.
constexpr int kLinescanXyBenchmarkSide = 2048;
constexpr int kLinescanXyBenchmarkChannels = 3;
// Must not exceed kLinescanXyBenchmarkSide: the scan's lines are built in the row buffer sized for
// the select image.
constexpr int kScanSamples = 2048;
constexpr int kWindow = 2100; // the whole image at 1 : 1

} // namespace

LinescanXyPaintTimes MeasureLinescanXyPaint(int rounds) {
    LinescanXyPaintTimes times;
    FakeImageOverlays overlays;
    FakeViewOwner owner;
    owner.painter.SetContainerOverlaySource(&overlays);
    CImageContainer* select = owner.image.MakeImage(
        kLinescanXyBenchmarkChannels, 1, 1, kLinescanXyBenchmarkSide, kLinescanXyBenchmarkSide);
    if (!select)
        return times;
    select->SetVoxelSize(1e-7, 1e-7, 1e-7);
    std::vector<std::uint8_t> row(kLinescanXyBenchmarkSide);
    for (int c = 0; c < kLinescanXyBenchmarkChannels; ++c)
        for (int y = 0; y < kLinescanXyBenchmarkSide; ++y) {
            // Each channel gets diagonal stripes of another slope, in values 0 to 127: channel 1
            // at x = 50, y = 100 gives 250 & 127 = 122.
            for (int x = 0; x < kLinescanXyBenchmarkSide; ++x)
                row[std::size_t(x)] = static_cast<std::uint8_t>((x + y * (c + 1)) & 0x7F);
            (void)select->WriteLine(c, 0, 0, y, kLinescanXyBenchmarkSide, SampleType::k8Bit,
                                    row.data());
        }
    // The select image moves to the source slot and the scan made next is the document's own
    // image, as after a line scan.
    owner.image.source = select;
    owner.image.container = nullptr;
    CImageContainer* scan =
        owner.image.MakeImage(kLinescanXyBenchmarkChannels, 4, 1, 1, kScanSamples);
    if (!scan)
        return times;
    // Across the middle row: the scan's field covers the image's width.
    scan->SetVoxelSize(kLinescanXyBenchmarkSide * 1e-7 / kScanSamples, 1e-7, 1e-7);
    scan->m_scanType = ImageScanKind::kLine;
    for (int c = 0; c < kLinescanXyBenchmarkChannels; ++c)
        for (int t = 0; t < 4; ++t) {
            // A ramp one step higher every 8 samples, shifted per channel and time point so that
            // the curves differ. Channel 2 at time point 3 starts at 83 and wraps to 0 at x =
            // 1384.
            for (int x = 0; x < kScanSamples; ++x)
                row[std::size_t(x)] = static_cast<std::uint8_t>((x / 8 + 40 * c + t) & 0xFF);
            (void)scan->WriteLine(c, t, 0, 0, kScanSamples, SampleType::k8Bit, row.data());
        }
    // Red is the low byte, so these are red, green and blue. None is 0, which would hide the
    // channel and its curve.
    const std::uint32_t colours[kLinescanXyBenchmarkChannels] = {0x0000FF, 0x00FF00, 0xFF0000};
    owner.channelControl.SetChannelCount(kLinescanXyBenchmarkChannels);
    for (int c = 0; c < kLinescanXyBenchmarkChannels; ++c)
        (void)owner.channelControl.SetChannelColor(c, colours[c]);
    owner.bars.slice.SetTimeRange(1, 4);
    CLinscanXyDialogBar& bar = owner.bars.linscanXy;
    if (!bar.FillStrips(EveryBarResource()) || !owner.bars.zoom.FillStrips(EveryBarResource()))
        return times;
    (void)owner.bars.zoom.SetAuto(false);
    owner.bars.zoom.SetZoomStep(0);
    CRecordingViewFactory factory;
    factory.Register(CLinescanViewXY::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CLinescanViewXY(parent);
                     });
    FakeViewFrame frame;
    frame.resize(kWindow, kWindow);
    // Declared after the frame, so the view is destroyed first and leaves its parent before the
    // frame deletes its children.
    std::unique_ptr<CLinescanViewXY> view(dynamic_cast<CLinescanViewXY*>(
        factory.Create(CLinescanViewXY::kWindowType, owner, &frame)));
    if (!view)
        return times;
    view->setGeometry(0, 0, kWindow, kWindow);
    frame.active = view.get();
    frame.show();
    // Painting needs the window on the screen: the repaints below are real ones.
    const QDeadlineTimer exposed(10000);
    // windowHandle() is null until the native window exists, hence the test before isExposed().
    while (!(frame.windowHandle() && frame.windowHandle()->isExposed()) && !exposed.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    view->OnInitialUpdate();
    view->ShowDisplayBars();
    view->OnSwitchComplete();
    view->repaint(); // the picture rendered once; both paints below draw it from the cache

    // The two paints take turns, so that both see the machine as it is.
    times.withProfiles = 1e300;
    // Larger than any real time, so the first round replaces it; with no rounds both stay at this
    // value.
    times.without = 1e300;
    for (int i = 0; i < rounds; ++i) {
        (void)bar.SetCheck(LinscanXyButton::kSetLine, true);
        // repaint() paints before it returns, where update() would only queue the paint and leave
        // it untimed.
        times.withProfiles =
            std::min(times.withProfiles, BestOfMicroseconds(1, [&] { view->repaint(); }));
        // Spline down without a recorded path draws no profiles.
        (void)bar.SetCheck(LinscanXyButton::kSpline, true);
        times.without = std::min(times.without, BestOfMicroseconds(1, [&] { view->repaint(); }));
    }
    // Set only once the measurement is done, so a side of 0 tells the caller that the set-up
    // failed.
    times.side = kLinescanXyBenchmarkSide;
    times.channels = kLinescanXyBenchmarkChannels;
    return times;
}

} // namespace ostra::test_support
