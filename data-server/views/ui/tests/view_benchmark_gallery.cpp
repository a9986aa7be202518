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

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ostra {

namespace {

constexpr std::uint32_t kGalleryBenchSide = 512;
constexpr std::uint32_t kGalleryBenchPlanes = 100;
constexpr int kGalleryBenchRounds = 21;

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

// The process's threads (Linux ids) and the nanoseconds each has run.
std::map<pid_t, std::uint64_t> GalleryThreadRunTimes() {
    std::map<pid_t, std::uint64_t> times;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        std::uint64_t ran = 0;
        if (stat >> ran)
            times[static_cast<pid_t>(std::stol(task.path().filename().string()))] = ran;
    }
    return times;
}

// The thread, other than this one, that ran longest between two readings.
std::optional<pid_t> GalleryBusiestThread(const std::map<pid_t, std::uint64_t>& before,
                                          const std::map<pid_t, std::uint64_t>& after) {
    const auto self = static_cast<pid_t>(syscall(SYS_gettid));
    std::optional<pid_t> busiest;
    std::uint64_t most = 0;
    for (const auto& [thread, ran] : after) {
        const auto was = before.find(thread);
        const std::uint64_t delta = ran - (was == before.end() ? 0 : was->second);
        if (thread != self && delta > most) {
            most = delta;
            busiest = thread;
        }
    }
    return busiest;
}

// The processor a thread last ran on (field 39 of its stat line).
std::optional<int> GalleryThreadProcessor(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
        return std::nullopt;
    // Fields after the name: the state is field 3.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 39 && rest >> field; ++i)
        if (i == 39)
            return std::stoi(field);
    return std::nullopt;
}

bool GalleryPin(pid_t thread, int processor) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    return sched_setaffinity(thread, sizeof one, &one) == 0;
}

// Worker and loop on one processor, the window on another: two threads of one program would
// otherwise be timed on two processors whose speeds, on a shared or virtual machine, differ by
// up to twice for a whole run. Undone when it goes.
class GalleryProcessorPinning {
public:
    GalleryProcessorPinning() { CPU_ZERO(&m_allowed); }
    ~GalleryProcessorPinning() {
        if (m_worker)
            Unpin(*m_worker);
    }
    GalleryProcessorPinning(const GalleryProcessorPinning&) = delete;
    GalleryProcessorPinning& operator=(const GalleryProcessorPinning&) = delete;

    // Pins the worker where it ran and this thread on another allowed processor; false (and
    // nothing pinned) when the system does not let it.
    bool Pin(pid_t worker) {
        if (sched_getaffinity(0, sizeof m_allowed, &m_allowed) != 0)
            return false;
        const std::optional<int> workerCpu = GalleryThreadProcessor(worker);
        if (!workerCpu || !CPU_ISSET(*workerCpu, &m_allowed))
            return false;
        int windowCpu = sched_getcpu();
        for (int cpu = 0; windowCpu == *workerCpu && cpu < CPU_SETSIZE; ++cpu)
            if (cpu != *workerCpu && CPU_ISSET(cpu, &m_allowed))
                windowCpu = cpu;
        if (windowCpu == *workerCpu)
            return false;
        if (!GalleryPin(worker, *workerCpu) || !GalleryPin(0, windowCpu)) {
            Unpin(worker);
            return false;
        }
        m_worker = worker;
        m_workerCpu = *workerCpu;
        m_windowCpu = windowCpu;
        return true;
    }
    bool Pinned() const { return m_worker.has_value(); }
    // This thread on the worker's processor (the loop) or on its own (the window).
    void OnWorkerCpu(bool loop) const {
        if (m_worker)
            (void)GalleryPin(0, loop ? m_workerCpu : m_windowCpu);
    }
    int WorkerCpu() const { return m_workerCpu; }
    int WindowCpu() const { return m_windowCpu; }

private:
    void Unpin(pid_t worker) {
        (void)sched_setaffinity(worker, sizeof m_allowed, &m_allowed);
        (void)sched_setaffinity(0, sizeof m_allowed, &m_allowed);
    }

    cpu_set_t m_allowed;
    std::optional<pid_t> m_worker;
    int m_workerCpu = -1;
    int m_windowCpu = -1;
};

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
    // The worker's rate: a paint whose budget is spent from the start defers every tile; timed
    // from the paint's return until the window has taken every tile.
    std::vector<std::uint32_t> deferred;
    const auto workerPass = [&]() -> std::optional<double> {
        std::int64_t reading = 0;
        view->SetPaintClock([&reading] { return reading++ == 0 ? 0 : 1000; });
        view->repaint();
        deferred = view->LastPaint().deferred;
        const auto passStart = std::chrono::steady_clock::now();
        while (view->WorkerTilesTaken() < deferred.size() &&
               GallerySecondsSince(passStart) < 300.0) {
            // Sleeps only until the worker posts its next tile.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        const double took = GallerySecondsSince(passStart);
        if (deferred.empty() || view->WorkerTilesTaken() < deferred.size())
            return std::nullopt;
        return took;
    };
    // A first pass finds the worker's thread, which then stays where it ran, with the loop
    // beside it.
    const std::map<pid_t, std::uint64_t> beforePass = GalleryThreadRunTimes();
    bool delivered = workerPass().has_value();
    GalleryProcessorPinning pinning;
    if (const std::optional<pid_t> worker =
            GalleryBusiestThread(beforePass, GalleryThreadRunTimes()))
        (void)pinning.Pin(*worker);
    // Worker and loop take turns for many rounds on one processor, so that a change in the
    // machine's load falls on both alike: the goal is the best round of each (what the code
    // costs where nothing else disturbs it), and the median of the rounds' own ratios says how
    // far a busy machine moves it.
    std::vector<double> workerTimes;
    std::vector<double> loopTimes;
    std::vector<double> roundRatios;
    for (int round = 0; delivered && round < kGalleryBenchRounds; ++round) {
        pinning.OnWorkerCpu(false);
        const std::optional<double> pass = workerPass();
        delivered = pass.has_value();
        if (!delivered)
            break;
        pinning.OnWorkerCpu(true);
        start = std::chrono::steady_clock::now();
        for (const std::uint32_t plane : deferred)
            drawTile(plane);
        workerTimes.push_back(*pass);
        loopTimes.push_back(GallerySecondsSince(start));
        roundRatios.push_back(loopTimes.back() / workerTimes.back());
    }
    pinning.OnWorkerCpu(false);
    const double bestWorker =
        workerTimes.empty() ? 0 : *std::min_element(workerTimes.begin(), workerTimes.end());
    const double bestLoop =
        loopTimes.empty() ? 0 : *std::min_element(loopTimes.begin(), loopTimes.end());

    std::printf("gallery: %zu tiles of %d x %d, first paint %.0f ms (%zu drawn at once, %zu "
                "deferred)\n",
                view->Tiles().size(), tile0.width(), tile0.height(), firstPaint * 1e3,
                firstResult.drawn.size(), firstResult.deferred.size());
    std::printf("gallery: first paint / (200 ms + one tile %.1f ms): %.2f (goal <= 1)\n",
                oneTile * 1e3, firstPaint / (0.2 + oneTile));
    if (pinning.Pinned())
        std::printf("gallery: worker and loop on processor %d, window on %d\n", pinning.WorkerCpu(),
                    pinning.WindowCpu());
    else
        std::printf("gallery: worker, loop and window where the system runs them\n");
    std::printf("gallery: every tile deferred, %zu rounds in turn: worker %zu tiles in %.0f ms "
                "best, %.0f ms median; loop on one thread %.0f ms best, %.0f ms median\n",
                workerTimes.size(), deferred.size(), bestWorker * 1e3,
                GalleryMedian(workerTimes) * 1e3, bestLoop * 1e3, GalleryMedian(loopTimes) * 1e3);
    if (delivered && !roundRatios.empty())
        std::printf("gallery: worker rate / loop rate: %.2f (goal >= 0.7), median of the "
                    "rounds' ratios %.2f\n",
                    bestLoop / bestWorker, GalleryMedian(roundRatios));
    else
        std::printf("gallery: the worker did not deliver every deferred tile (%u of %zu)\n",
                    view->WorkerTilesTaken(), deferred.size());
    delete outer;
    document->Release();
    return true;
}

} // namespace ostra
