// The line-scan display's scan refill beside its rebuild.
#include <data-server/analysis/ui/tests/linescan_benchmark.h>

#include <data-server/analysis/tests/best_of.h>
#include <data-server/analysis/ui/linescan_diagram_view.h>
#include <data-server/analysis/ui/recording_view_linescan.h>
#include <data-server/printing/chart/direct_image_target.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QWindow>

#include <memory>
#include <vector>

namespace ostra::test_support {

namespace {

// Times three ways of bringing the same plot up to date, on a view built from fakes around a
// computed image. The refill runs first through the pane's own scan report; the pixel floor then
// reads the plot geometry and saved background the chart holds after it; the rebuild comes last,
// so it can't disturb what the floor reads. Each figure is the best of the given rounds, and a
// figure that can't be measured stays 0.
constexpr int kRefillSamples = 2048;
constexpr int kRefillChannels = 4;
constexpr int kRefillTimes = 64;

// The least any redraw of this plot costs: its background copied back as the refill copies it
// and the curves' pixels written as the refill writes them, on an image the window's size;
// nothing else (no mapping of values, no window system, no marker table). The curves' points
// are mapped here once, with the chart's axes.
double MeasurePixelFloor(int rounds, const CDiagram& chart, QSize window) {
    // Without a saved background or axes there is nothing to copy or map, and 0 stands for not
    // measured.
    if (!chart.BackBuffer || chart.BackBuffer->under.isNull() || !chart.XAxis || !chart.YAxis)
        return 0;
    const ChartRect plot = chart.PlotRect;
    const CDiagramAxis& xAxis = *chart.XAxis;
    const CDiagramAxis& yAxis = *chart.YAxis;
    // The two lists run in parallel: curves[c] is drawn in colours[c].
    std::vector<std::vector<QPoint>> curves;
    std::vector<QRgb> colours;
    for (const auto& y : chart.YData) {
        std::vector<QPoint> points;
        for (std::int32_t i = y->FirstIndex; i <= y->LastIndex; ++i) {
            // Spreads the index linearly over the plot. With left 50, width 800 and a scale of 0
            // to 2047, index 1024 lands at 450.
            const double x = plot.left + (i - xAxis.ScaledMin) * plot.Width() /
                                             (xAxis.ScaledMax - xAxis.ScaledMin);
            // Window rows count downwards, so the height is taken off the bottom. With bottom 500,
            // height 400 and a scale of 0 to 250, value 125 lands at 300.
            const double v = plot.bottom - (y->GetValue(i) - yAxis.ScaledMin) * plot.Height() /
                                               (yAxis.ScaledMax - yAxis.ScaledMin);
            points.emplace_back(static_cast<int>(x), static_cast<int>(v));
        }
        curves.push_back(std::move(points));
        // QRgb keeps alpha in the top byte; 0xFF there makes the colour opaque.
        colours.push_back(0xFF000000u | static_cast<QRgb>(y->Color));
    }
    QImage image(window, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Gives nothing if the painter can't be written to directly, and then there is no floor to
    // report.
    std::optional<DirectImageTarget> target = DirectImageTarget::Of(painter);
    if (!target)
        return 0;
    const PlotBackBuffer& buffer = *chart.BackBuffer;
    // What is inside the lambda is timed; the mapping and the image were prepared before. Copying
    // the background first wipes the curves of the round before, so the rounds do equal work.
    return BestOfMicroseconds(rounds, [&] {
        target->CopyImage(buffer.under, QPoint(plot.left, plot.top), buffer.underRows);
        for (std::size_t c = 0; c < curves.size(); ++c)
            target->Polyline(curves[c].data(), curves[c].size(), colours[c]);
    });
}

} // namespace

// Needs a running QApplication, as it shows real widgets. If the image or the view can't be made,
// the result comes back with its zeros, samples and channels included.
LinescanRefillTimes MeasureLinescanRefill(int rounds) {
    LinescanRefillTimes times;
    FakeImageOverlays overlays;
    FakeViewOwner owner;
    owner.painter.SetContainerOverlaySource(&overlays);
    CImageContainer* image =
        owner.image.MakeImage(kRefillChannels, kRefillTimes, 1, 1, kRefillSamples);
    if (!image)
        return times;
    std::vector<std::uint8_t> row(kRefillSamples);
    for (int c = 0; c < kRefillChannels; ++c)
        for (int t = 0; t < kRefillTimes; ++t) {
            // Channel c climbs c + 1 per sample and wraps at 256: for channel 1, time 3, sample
            // 200, 400 + 21 = 421 becomes 165. The 7 per time point gives the 64 lines different
            // values, so a refill has new curves to draw.
            for (int x = 0; x < kRefillSamples; ++x)
                row[std::size_t(x)] = static_cast<std::uint8_t>((x * (c + 1) + 7 * t) & 0xFF);
            (void)image->WriteLine(c, t, 0, 0, kRefillSamples, SampleType::k8Bit, row.data());
        }
    // None is black, since a black channel would be left out of the chart and its curve not
    // measured.
    const std::uint32_t colours[kRefillChannels] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (int c = 0; c < kRefillChannels; ++c)
        (void)owner.image.colors.SetChannelColor(c, colours[c]);
    owner.channelControl.SetChannelCount(kRefillChannels);
    // The bar counts time points from one. Marker 1 is selected next so that the marker table is
    // part of what a refill redraws.
    owner.bars.slice.SetTimeRange(1, kRefillTimes);
    (void)owner.bars.linscanDiagram.SelectMarker1();
    CRecordingViewFactory factory;
    factory.Register(CRecordingViewLinescan::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CRecordingViewLinescan(parent);
                     });
    FakeViewFrame frame;
    frame.resize(900, 700);
    // Declared after the frame, so it is destroyed first and takes itself out of the frame's
    // children; the other way round it would be deleted twice.
    std::unique_ptr<CRecordingViewLinescan> view(dynamic_cast<CRecordingViewLinescan*>(
        factory.Create(CRecordingViewLinescan::kWindowType, owner, &frame)));
    if (!view)
        return times;
    view->setGeometry(0, 0, 900, 700);
    frame.active = view.get();
    frame.show();
    // Painting needs the window on the screen: the repaints below are real ones.
    const QDeadlineTimer exposed(10000);
    // There is no window handle until the native window exists. After ten seconds the loop gives
    // up and the measurement goes on.
    while (!(frame.windowHandle() && frame.windowHandle()->isExposed()) && !exposed.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    view->OnInitialUpdate();
    view->ShowDisplayBars();
    view->OnSwitchComplete();
    CLinescanDiagramView* diagram = view->DiagramPane();

    // Counted by references: it is given up with Release below, not with delete.
    auto* job = new FakeOperation;
    job->m_operationKind = CScanJob::kScanOperationKind;
    job->SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    job->SetCounter(ScanProgressCounter::kCompleted, 1);
    int newest = 0;
    times.refill = BestOfMicroseconds(rounds, [&] {
        // Every report brings a newer line: the counts only grow, by passes past the last line.
        ++newest;
        // With 64 time points, newest 63 is pass 1, time point 64, and newest 64 is pass 2, time
        // point 1. So the report moves on even where the time point starts again.
        job->SetCounter(ScanProgressCounter::kCompleted, 1 + newest / kRefillTimes);
        job->SetCounter(ScanProgressCounter::kTimePoint, 1 + newest % kRefillTimes);
        // Goes straight to the diagram pane, so work the view does for its other panes isn't
        // timed.
        diagram->OnScanProgress(job);
    });
    job->Release();
    times.floor = MeasurePixelFloor(rounds, diagram->DiagramWindow().Diagram(), frame.size());
    times.rebuild = BestOfMicroseconds(rounds, [&] {
        (void)diagram->BuildDiagram(false, false, true);
        // repaint draws before it returns, while update would leave the painting to a later event
        // outside the timing.
        diagram->repaint();
        diagram->DiagramWindow().repaint();
    });
    times.samples = kRefillSamples;
    times.channels = kRefillChannels;
    return times;
}

} // namespace ostra::test_support
