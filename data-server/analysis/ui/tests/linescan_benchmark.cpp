// The line-scan display's scan refill beside its rebuild.
#include <data-server/analysis/ui/tests/linescan_benchmark.h>

#include <data-server/analysis/tests/best_of.h>
#include <data-server/analysis/ui/linescan_diagram_view.h>
#include <data-server/analysis/ui/recording_view_linescan.h>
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
#include <QWindow>

#include <memory>
#include <vector>

namespace ostra::test_support {

namespace {

constexpr int kRefillSamples = 2048;
constexpr int kRefillChannels = 4;
constexpr int kRefillTimes = 64;

} // namespace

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
            for (int x = 0; x < kRefillSamples; ++x)
                row[std::size_t(x)] = static_cast<std::uint8_t>((x * (c + 1) + 7 * t) & 0xFF);
            (void)image->WriteLine(c, t, 0, 0, kRefillSamples, SampleType::k8Bit, row.data());
        }
    const std::uint32_t colours[kRefillChannels] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (int c = 0; c < kRefillChannels; ++c)
        (void)owner.image.colors.SetChannelColor(c, colours[c]);
    owner.channelControl.SetChannelCount(kRefillChannels);
    owner.bars.slice.SetTimeRange(1, kRefillTimes);
    (void)owner.bars.linscanDiagram.SelectMarker1();
    CRecordingViewFactory factory;
    factory.Register(CRecordingViewLinescan::kWindowType,
                     [](std::int32_t, QWidget* parent) -> CRecordingView* {
                         return new CRecordingViewLinescan(parent);
                     });
    FakeViewFrame frame;
    frame.resize(900, 700);
    std::unique_ptr<CRecordingViewLinescan> view(dynamic_cast<CRecordingViewLinescan*>(
        factory.Create(CRecordingViewLinescan::kWindowType, owner, &frame)));
    if (!view)
        return times;
    view->setGeometry(0, 0, 900, 700);
    frame.active = view.get();
    frame.show();
    // Painting needs the window on the screen: the repaints below are real ones.
    const QDeadlineTimer exposed(10000);
    while (!(frame.windowHandle() && frame.windowHandle()->isExposed()) && !exposed.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    view->OnInitialUpdate();
    view->ShowDisplayBars();
    view->OnSwitchComplete();
    CLinescanDiagramView* diagram = view->DiagramPane();

    auto* job = new FakeOperation;
    job->m_operationKind = CScanJob::kScanOperationKind;
    job->SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    job->SetCounter(ScanProgressCounter::kCompleted, 1);
    int newest = 0;
    times.refill = BestOfMicroseconds(rounds, [&] {
        // Every report brings a newer line: the counts only grow, by passes past the last line.
        ++newest;
        job->SetCounter(ScanProgressCounter::kCompleted, 1 + newest / kRefillTimes);
        job->SetCounter(ScanProgressCounter::kTimePoint, 1 + newest % kRefillTimes);
        diagram->OnScanProgress(job);
    });
    job->Release();
    times.rebuild = BestOfMicroseconds(rounds, [&] {
        (void)diagram->BuildDiagram(false, false, true);
        diagram->repaint();
        diagram->DiagramWindow().repaint();
    });
    times.samples = kRefillSamples;
    times.channels = kRefillChannels;
    return times;
}

} // namespace ostra::test_support
