// The plain image window's scan-following and crop-drag steps beside their baselines.
#include <data-server/views/ui/tests/view_benchmark_xy.h>

#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_xy.h>
#include <data-server/views/ui/tests/view_benchmark_timing.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ostra {

namespace {

// Measures two interactive steps of the plain image window against their baselines: progress
// notices against full repaints, and crop drags against line scrolls. A generated image is shown
// at 1 : 1, and the window is then driven directly, with a fake scan job for the notices and
// synthetic mouse events for the drag. The measurements share one view and run in a fixed order,
// each undoing what would disturb the next: the job is withdrawn before the full repaints, and the
// mouse button is released before the scrolling. The shared timing helper supplies the figures,
// which are printed and not checked.
constexpr std::uint32_t kXySide = 2048;
constexpr std::int32_t kNoticeLines = 16;

// Each line is written once per channel with a pattern cut to 8 bits: at x = 200, y = 100 the
// first channel holds 200 ^ 100 = 172 and the second 200 + 200 = 400, stored as 144.
bool FillXyImage(CImageContainer& image) {
    const std::vector<std::int32_t> types(2, SampleType::k8Bit);
    if (!image.Allocate(2, 1, 1, kXySide, kXySide, types, AllocationKind::kCommitted, nullptr))
        return false;
    image.SetVoxelSize(0.1e-6, 0.1e-6, 1e-6);
    std::vector<std::uint8_t> line(kXySide);
    for (std::uint32_t y = 0; y < kXySide; ++y)
        for (std::int64_t channel = 0; channel < 2; ++channel) {
            for (std::uint32_t x = 0; x < kXySide; ++x)
                line[x] = static_cast<std::uint8_t>(channel == 0 ? x ^ y : x + 2 * y);
            if (!image.WriteLine(channel, 0, 0, y, kXySide, SampleType::k8Bit, line.data()))
                return false;
        }
    return true;
}

// A scan job as the monitor leaves it, at the line it has reached.
class BenchmarkScanJob final : public CSharedObjectThread {
public:
    BenchmarkScanJob() { m_operationKind.store(CScanJob::kScanOperationKind); }
    // Moves the job by hand to a line count; the view learns of it only when OnScanProgress is
    // called with the job.
    void AtLine(std::int32_t line) {
        SetCounter(ScanProgressCounter::kLine, line);
        SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    }
    using CSharedObjectThread::Release;
};

// Counts the paints of a window.
class XyPaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            // Summed in 64 bits because 1600 x 1200 is 1,920,000 pixels, and 1119 such paints
            // would already overflow 32 bits.
            pixels += static_cast<std::int64_t>(static_cast<QPaintEvent*>(e)->rect().width()) *
                      static_cast<QPaintEvent*>(e)->rect().height();
        }
        // False lets the event go on to the view; true would swallow the very painting being
        // timed.
        return false;
    }
    int paints = 0;
    std::int64_t pixels = 0;
};

// sendEvent returns after the view has handled the event, so the handler's work falls inside the
// timed step and the event can live on the stack.
void SendXyMouse(QWidget* view, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                 Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

} // namespace

bool RunXyBenchmark(int repeats) {
    test_support::FakeRecordingWindowHost host;
    auto* document = new CRecordingDocument(std::make_unique<CRecordingWindowManager>(host));
    auto& windows = static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    if (!FillXyImage(*document->GetImageContainer()) ||
        !windows.ShowWindowOfType(*document, RecordingWindowType::kXy, 0, true)) {
        document->Release();
        return false;
    }
    auto* view = dynamic_cast<CRecordingViewXY*>(windows.GetActiveWindow());
    if (!view) {
        document->Release();
        return false;
    }
    CDisplayFormat& format = windows.GetPainter()->GetFormat();
    // Fitting is switched off and the zoom exponent set to 0 for 1 : 1, before the window is sized
    // and laid out.
    format.SetFitFlag(0);
    format.SetZoomExponent(0);
    QWidget* outer = windows.Frame()->Outer();
    outer->resize(outer->size() - view->size() + QSize(1600, 1200));
    QCoreApplication::processEvents();
    view->Relayout();
    // The top of the image in the window: the bands come in there.
    view->OnScrollMessage(ScrollBar::Vertical, ScrollCode::kTop, 0);
    view->repaint();

    // A notice of 16 new lines each, down the visible part of the image and over again.
    auto* job = new BenchmarkScanJob;
    // Rounds the client height down to whole notices: 1190 rows give 74 * 16 = 1184 lines. The
    // minimum of two notices keeps the wrap below working in a very low client.
    const std::int32_t visibleLines =
        std::max<std::int32_t>(view->ClientRect().height() / kNoticeLines, 2) * kNoticeLines;
    std::int32_t line = 0;
    XyPaintCounter counter;
    // Filters the view only while notices are timed, so the full repaints do not enter the printed
    // band count.
    view->installEventFilter(&counter);
    const double notice = view_benchmark::MicrosecondsPer(repeats * 4, [&] {
        line = line + kNoticeLines > visibleLines - kNoticeLines ? 0 : line + kNoticeLines;
        job->AtLine(line + kNoticeLines);
        view->OnScanProgress(job);
    });
    view->removeEventFilter(&counter);
    view->OnScanProgress(nullptr);
    job->Release();
    const double full = view_benchmark::MicrosecondsPer(repeats, [&] {
        view->RenderAgain();
        view->repaint();
    });

    // A crop corner dragged a pixel to and fro, the cached picture and the crop lines repainted,
    // beside a scroll by one line and back.
    CDialogBarSelectDialogBar* select = windows.GetViewReferences().selectBar;
    // The command below is sent even when there is no select bar.
    if (select)
        (void)select->SetCropCheck(true);
    (void)view->OnCommand(SelectBarButton::kCrop, 0);
    view->repaint();
    const QRect image = ToQRect(view->ImageRect());
    // A quarter in from the top left: for an image of 2048 x 2048 at (0, 0) this is (512, 512),
    // where the press is meant to catch a crop handle.
    const QPoint corner = image.topLeft() + QPoint(image.width() / 4, image.height() / 4);
    SendXyMouse(view, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    // Read while the button is down; a miss does not stop the benchmark but is marked in the
    // printed drag line.
    const bool dragging = view->CropTool().ActiveHandle() != kCropNoHandle;
    bool forth = true;
    const double drag = view_benchmark::MicrosecondsPer(repeats, [&] {
        // The first move goes to the corner itself, the next to one pixel up and left, and so on
        // in turn, so the crop never drifts however many steps are run.
        forth = !forth;
        SendXyMouse(view, QEvent::MouseMove, corner + (forth ? QPoint(-1, -1) : QPoint()),
                    Qt::NoButton, Qt::LeftButton);
        view->repaint();
    });
    // Ends the drag before the scroll steps, which would otherwise run with the button still held.
    SendXyMouse(view, QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
    // Down comes first because the view was scrolled to the top, where a step up has no room.
    bool down = true;
    const double scroll = view_benchmark::MicrosecondsPer(repeats, [&] {
        view->OnScrollMessage(ScrollBar::Vertical,
                              down ? ScrollCode::kLineDown : ScrollCode::kLineUp, 0);
        down = !down;
        view->repaint();
    });

    // The mean paint size tells bands from full paints: 16 lines across 1600 pixels are 25,600
    // pixels, the whole client 1,920,000. With no paint counted, 0 is printed instead of dividing
    // by zero.
    std::printf("xy: notice of %d new lines:      %.0f us (%d band paints of %.0f pixels each)\n",
                kNoticeLines, notice, counter.paints,
                counter.paints ? static_cast<double>(counter.pixels) / counter.paints : 0.0);
    std::printf("xy: full repaint, rendered again: %.0f us\n", full);
    std::printf("xy: notice / full: %.3f (goal <= 0.05)\n", notice / full);
    std::printf("xy: crop drag step%s:  %.0f us\n", dragging ? "" : " (no handle hit)", drag);
    std::printf("xy: scroll step by a line: %.0f us\n", scroll);
    std::printf("xy: drag / scroll: %.2f (goal <= 2)\n", drag / scroll);
    delete outer;
    document->Release();
    return true;
}

} // namespace ostra
