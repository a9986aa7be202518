// The x-t window's scan-following steps beside a full repaint.
#include <data-server/views/ui/tests/view_benchmark_time.h>

#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_time_image_forms.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace ostra {

namespace {

// Times scan-progress notices in an x-t window against full repaints of the same view. A generated
// line series fills the document's image, a window is opened on it, and a fake scan job is moved
// along by hand, its counters being what the view gets with each notice. Three measurements share
// that one view, so their order matters: the pass over the whole series, then notices that stay in
// sight where that pass left the window, then full repaints. Everything runs on the calling
// thread, and the results are printed, not checked.
constexpr std::uint32_t kTimeSamples = 512;
constexpr std::uint32_t kTimePoints = 20000;
// Stepping from 8 in eights while below 20000 gives 2499 notices, the last at time point 19992.
constexpr std::uint32_t kNoticeTimePoints = 8;
constexpr std::int32_t kTimeBenchmarkWindowType = 3; // x-t

double TimeSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two channels get different patterns, cut to 8 bits: at x = 300, t = 5 the first holds 300 ^
// 5 = 297, stored as 41, and the second 300 + 10 = 310, stored as 54. A failed allocation or line
// write ends the filling with false.
bool FillTimeImage(CImageContainer& image) {
    const std::vector<std::int32_t> types(2, SampleType::k8Bit);
    if (!image.Allocate(2, kTimePoints, 1, 1, kTimeSamples, types, AllocationKind::kCommitted,
                        nullptr))
        return false;
    image.m_scanType = 2; // a line scan
    image.SetVoxelSize(0.1e-6, 0.1e-6, 1e-6);
    std::vector<std::uint8_t> line(kTimeSamples);
    for (std::uint32_t t = 0; t < kTimePoints; ++t)
        for (std::int64_t channel = 0; channel < 2; ++channel) {
            for (std::uint32_t x = 0; x < kTimeSamples; ++x)
                line[x] = static_cast<std::uint8_t>(channel == 0 ? x ^ t : x + 2 * t);
            if (!image.WriteLine(channel, t, 0, 0, kTimeSamples, SampleType::k8Bit, line.data()))
                return false;
        }
    return true;
}

class TimeBenchmarkScanJob final : public CSharedObjectThread {
public:
    // The view is handed this object as if it were a running scan, so it has to carry the
    // operation kind of one; the benchmark starts no thread for it.
    TimeBenchmarkScanJob() { m_operationKind.store(CScanJob::kScanOperationKind); }
    void AtTime(std::uint32_t time) {
        SetCounter(ScanProgressCounter::kTimePoint, static_cast<std::int32_t>(time));
        SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    }
    using CSharedObjectThread::Release;
};

} // namespace

bool RunTimeImageBenchmark(int repeats) {
    // Declared before the document because the window manager is built on it; it stays alive until
    // the function returns, after the document's release.
    test_support::FakeRecordingWindowHost host;
    auto* document = new CRecordingDocument(std::make_unique<CRecordingWindowManager>(host));
    auto& windows = static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    if (!FillTimeImage(*document->GetImageContainer()) ||
        !windows.ShowWindowOfType(*document, kTimeBenchmarkWindowType, 0, true)) {
        document->Release();
        return false;
    }
    // The cast yields null both when there is no active window and when it is of another class;
    // either ends the benchmark.
    auto* view = dynamic_cast<CRecordingViewXT*>(windows.GetActiveWindow());
    if (!view) {
        document->Release();
        return false;
    }
    windows.GetPainter()->GetFormat().SetFitFlag(0);
    (void)view->OnCommand(ZoomViewCommand::kOneToOne, 0);
    QWidget* outer = windows.Frame()->Outer();
    // Outer size minus view size is what the frame adds around the view. If that is 20 x 60, the
    // outer widget becomes 820 x 1060 and leaves 800 x 1000 for the view.
    outer->resize(outer->size() - view->size() + QSize(800, 1000));
    QCoreApplication::processEvents();
    view->Relayout();
    // repaint() paints before it returns, so the first picture is not charged to the timed pass.
    view->repaint();

    // The whole series, 8 time points a notice, the window following.
    auto* job = new TimeBenchmarkScanJob;
    std::int32_t moves = 0;
    ClipRect was = view->ImageRect();
    const auto start = std::chrono::steady_clock::now();
    std::int32_t notices = 0;
    for (std::uint32_t t = kNoticeTimePoints; t < kTimePoints; t += kNoticeTimePoints) {
        job->AtTime(t);
        view->OnScanProgress(job);
        ++notices;
        // A changed top edge means that the window moved along with the scan during this notice.
        if (view->ImageRect().top != was.top)
            ++moves;
        was = view->ImageRect();
    }
    const double following = TimeSecondsSince(start) * 1e6 / notices;
    view->OnScanProgress(nullptr);

    // Notices in sight: from the time point at one edge of the client towards the other.
    const QRect client = view->ClientRect();
    // Both stay -1 when no time point lies in sight; steps is then -1 and the timed rounds are
    // skipped.
    std::int32_t first = -1;
    std::int32_t last = -1;
    for (std::uint32_t t = 0; t < kTimePoints; t += kNoticeTimePoints) {
        IntPoint at;
        if (!view->Links().Draw().IndicesToWindowPoint(0, 0, 0, static_cast<std::int32_t>(t), at))
            continue;
        // QRect::bottom() is the last row itself: for a client of 1000 rows from 0 it is 999, so
        // rows 2 to 996 are accepted.
        if (at.y >= client.top() + 2 && at.y < client.bottom() - 2) {
            if (first < 0)
                first = static_cast<std::int32_t>(t);
            last = static_cast<std::int32_t>(t);
        }
    }
    double inSight = 1e300;
    // With first = 1000 and last = 1800 this gives 99 steps, the final one at 1792, a notice short
    // of the last time point in sight.
    const std::int32_t steps = (last - first) / static_cast<std::int32_t>(kNoticeTimePoints) - 1;
    for (int round = 0; round < 5 && steps > 0; ++round) {
        // Each round starts over with a null notice and one at `first`, both before the clock
        // starts, so that the timed notices bring 8 new time points each.
        view->OnScanProgress(nullptr);
        job->AtTime(static_cast<std::uint32_t>(first));
        view->OnScanProgress(job); // from time point 0: not timed
        const auto from = std::chrono::steady_clock::now();
        for (std::int32_t i = 1; i <= steps; ++i) {
            job->AtTime(static_cast<std::uint32_t>(
                first + i * static_cast<std::int32_t>(kNoticeTimePoints)));
            view->OnScanProgress(job);
        }
        inSight = std::min(inSight, TimeSecondsSince(from) * 1e6 / steps);
    }
    view->OnScanProgress(nullptr);
    job->Release();
    double full = 1e300;
    for (int round = 0; round < 5; ++round) {
        const auto from = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i) {
            // Without rendering again, the repaint could reuse the existing picture. `repeats`
            // must be positive, as the round's time is divided by it.
            view->RenderAgain();
            view->repaint();
        }
        full = std::min(full, TimeSecondsSince(from) * 1e6 / repeats);
    }

    std::printf("x-t: following %u x %u, %u time points a notice: %.0f us a notice (%d moves)\n",
                kTimeSamples, kTimePoints, kNoticeTimePoints, following, moves);
    std::printf("x-t: notice of %u new time points in sight: %.0f us\n", kNoticeTimePoints,
                inSight);
    std::printf("x-t: full repaint, rendered again: %.0f us\n", full);
    std::printf("x-t: notice / full: %.3f (goal <= 0.05)\n", inSight / full);
    // The frame is deleted while the document and its window manager still exist; `windows` must
    // not be used after the release.
    delete outer;
    document->Release();
    return true;
}

} // namespace ostra
