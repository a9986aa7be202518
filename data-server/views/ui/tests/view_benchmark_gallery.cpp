// The gallery window's first paint and tile worker beside their baselines.
#include <data-server/views/ui/tests/view_benchmark_gallery.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/gallery_model.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/painter_format_records.h>
#include <data-server/views/ui/recording_view_gallery.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace ostra {

namespace {

constexpr std::uint32_t kGalleryBenchSide = 512;
constexpr std::uint32_t kGalleryBenchPlanes = 100;
constexpr int kGalleryBenchRounds = 5;

double GalleryMedian(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double GallerySecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool FillGalleryStack(CImageContainer& image) {
    const std::vector<std::int32_t> types(2, SampleType::k8Bit);
    if (!image.Allocate(2, 1, kGalleryBenchPlanes, kGalleryBenchSide, kGalleryBenchSide, types,
                        AllocationKind::kCommitted, nullptr))
        return false;
    image.SetVoxelSize(0.2e-6, 0.2e-6, 1e-6);
    std::vector<std::uint8_t> line(kGalleryBenchSide);
    for (std::uint32_t z = 0; z < kGalleryBenchPlanes; ++z)
        for (std::uint32_t y = 0; y < kGalleryBenchSide; ++y)
            for (std::int64_t channel = 0; channel < 2; ++channel) {
                for (std::uint32_t x = 0; x < kGalleryBenchSide; ++x)
                    line[x] = static_cast<std::uint8_t>(channel == 0 ? (x ^ y) + z : x + 2 * y);
                if (!image.WriteLine(channel, 0, z, y, kGalleryBenchSide, SampleType::k8Bit,
                                     line.data()))
                    return false;
            }
    return true;
}

} // namespace

bool RunGalleryBenchmark() {
    test_support::FakeRecordingWindowHost host;
    auto* document = new CRecordingDocument(std::make_unique<CRecordingWindowManager>(host));
    auto& windows = static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    if (!FillGalleryStack(*document->GetImageContainer()) ||
        !windows.ShowWindowOfType(*document, RecordingWindowType::kGallery, 0, true)) {
        document->Release();
        return false;
    }
    auto* view = dynamic_cast<CRecordingViewGallery*>(windows.GetActiveWindow());
    if (!view) {
        document->Release();
        return false;
    }
    CDisplayFormat& format = windows.GetPainter()->GetFormat();
    format.SetFitFlag(0);
    format.SetZoomExponent(-1);
    QWidget* outer = windows.Frame()->Outer();
    outer->resize(outer->size() - view->size() + QSize(1600, 1200));
    QCoreApplication::processEvents();
    (void)view->RecalcLayout(true, nullptr);
    view->UpdateScrollSizes();
    // Show every tile at once: the frame as large as the whole gallery, so that a paint reaches
    // every tile.
    const QRect content = ToQRect(view->ImageRect());
    const QSize wanted(content.width() + content.left() * 2, content.height() + content.top() * 2);
    outer->resize(outer->size() - view->size() + wanted);
    QCoreApplication::processEvents();
    view->resize(wanted);
    (void)view->RecalcLayout(true, nullptr);
    QCoreApplication::processEvents();

    // One tile drawn into an image, for the budget's allowance.
    const QRect tile0 = ToQRect(view->Tiles()[0]);
    CImagePainter loopPainter;
    (void)loopPainter.CopyFrom(*windows.GetPainter());
    CImageContainer* container = document->GetImageContainer();
    const auto drawTile = [&](std::uint32_t plane) {
        IPainterDisplayKind kind;
        kind.Bind(&loopPainter);
        (void)kind.SetPreset(GalleryFormatPreset(GalleryKind::kOther, kGalleryZ));
        IPainterIndices indices;
        indices.Bind(&loopPainter);
        indices.SetPlaneIndex(static_cast<std::int32_t>(plane));
        QImage image(tile0.size(), QImage::Format_RGB32);
        QPainter qp(&image);
        QtPainterDevice device(qp);
        const ClipRect rect{0, 0, tile0.width(), tile0.height()};
        (void)loopPainter.Draw(container, &device, false, rect, rect, true);
    };
    auto start = std::chrono::steady_clock::now();
    drawTile(0);
    const double oneTile = GallerySecondsSince(start);

    start = std::chrono::steady_clock::now();
    view->repaint();
    const double firstPaint = GallerySecondsSince(start);
    const GalleryPaintResult firstResult = view->LastPaint();
    // The worker's rate: a paint whose budget is spent from the start defers every tile. Worker
    // and loop take turns for a few rounds; the medians keep a busy machine's spikes out.
    std::vector<double> workerTimes;
    std::vector<double> loopTimes;
    std::uint32_t taken = 0;
    std::uint32_t deferred = 0;
    for (int round = 0; round < kGalleryBenchRounds; ++round) {
        std::int64_t reading = 0;
        view->SetPaintClock([&reading] { return reading++ == 0 ? 0 : 1000; });
        view->repaint();
        const GalleryPaintResult paint = view->LastPaint();
        deferred = static_cast<std::uint32_t>(paint.deferred.size());
        start = std::chrono::steady_clock::now();
        while (view->WorkerTilesTaken() < deferred && GallerySecondsSince(start) < 300.0) {
            // Sleeps only until the worker posts its next tile.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        workerTimes.push_back(GallerySecondsSince(start));
        taken = view->WorkerTilesTaken();
        if (taken < deferred)
            break;

        start = std::chrono::steady_clock::now();
        for (const std::uint32_t plane : paint.deferred)
            drawTile(plane);
        loopTimes.push_back(GallerySecondsSince(start));
    }
    const double worker = GalleryMedian(workerTimes);
    const double loop = GalleryMedian(loopTimes);

    std::printf("gallery: %zu tiles of %d x %d, first paint %.0f ms (%zu drawn at once, %zu "
                "deferred)\n",
                view->Tiles().size(), tile0.width(), tile0.height(), firstPaint * 1e3,
                firstResult.drawn.size(), firstResult.deferred.size());
    std::printf("gallery: first paint / (200 ms + one tile %.1f ms): %.2f (goal <= 1)\n",
                oneTile * 1e3, firstPaint / (0.2 + oneTile));
    std::printf("gallery: every tile deferred, median of %zu rounds: worker %u tiles in %.0f ms, "
                "loop on one thread %.0f ms\n",
                workerTimes.size(), taken, worker * 1e3, loop * 1e3);
    if (deferred > 0 && worker > 0 && loop > 0)
        std::printf("gallery: worker rate / loop rate: %.2f (goal >= 0.7)\n",
                    (taken / worker) / (deferred / loop));
    delete outer;
    document->Release();
    return true;
}

} // namespace ostra
