// The mean-of-line job beside its kernel calls, and the user-interface thread while it runs.
#include <data-server/analysis/tests/mean_of_line_benchmark.h>

#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/tests/best_of.h>
#include <data-server/display/analysis/threshold_statistics.h>
#include <data-server/display/display_format.h>
#include <data-server/recording/image_container.h>

#include <QCoreApplication>

#include <algorithm>
#include <thread>
#include <vector>

namespace ostra::test_support {

namespace {

constexpr int kMeanOfLineBenchmarkSide = 2048;
constexpr int kMeanOfLineBenchmarkChannels = 2;
constexpr std::int64_t kForever = -1;

struct XtFormat final : CDisplayFormat {
    XtFormat() {
        m_formatWord = 0x20b2;
        for (int c = 0; c < kMeanOfLineBenchmarkChannels; ++c) {
            (void)SetChannelLowerThreshold(c, 40);
            (void)SetChannelUpperThreshold(c, 200);
        }
    }
    void OnFormatChanged(bool) override {}
};

} // namespace

MeanOfLineJobTimes MeasureMeanOfLineJob(int rounds) {
    MeanOfLineJobTimes times;
    times.side = kMeanOfLineBenchmarkSide;
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types(kMeanOfLineBenchmarkChannels, SampleType::k8Bit);
    if (!image->Allocate(kMeanOfLineBenchmarkChannels, kMeanOfLineBenchmarkSide, 1, 1,
                         kMeanOfLineBenchmarkSide, types, AllocationKind::kCommitted, nullptr)) {
        image->Release();
        return times;
    }
    std::vector<std::uint8_t> row(kMeanOfLineBenchmarkSide);
    for (int c = 0; c < kMeanOfLineBenchmarkChannels; ++c)
        for (int t = 0; t < kMeanOfLineBenchmarkSide; ++t) {
            for (int x = 0; x < kMeanOfLineBenchmarkSide; ++x)
                row[std::size_t(x)] = static_cast<std::uint8_t>((x * (c + 3) + 11 * t) & 0xFF);
            (void)image->WriteLine(c, t, 0, 0, kMeanOfLineBenchmarkSide, SampleType::k8Bit,
                                   row.data());
        }
    const XtFormat format;
    // Pairs enough that one of them meets a quiet moment on a busy machine: the job takes some
    // 15 to 30 ms.
    const int n = std::max(1, rounds / 2);
    auto* job = new CMeanOfLineWorker;
    const int view = 0;
    const MeanOfLineSource source{image, &format, std::nullopt, &view, false, {}};
    // In turns, so that both meet the same load; the kernels on a thread of their own started
    // and joined, as the job's run is, so that both pay the same hand-over to another core.
    times.kernels = 1e300;
    times.job = 1e300;
    for (int i = 0; i < n; ++i) {
        times.kernels = std::min(times.kernels, BestOfMicroseconds(1, [&] {
                                     std::thread kernels([&] {
                                         std::vector<double> lengths, means;
                                         for (int c = 0; c < kMeanOfLineBenchmarkChannels; ++c)
                                             (void)ComputeRowMeans(&format, image, c, 0, 0,
                                                                   {0, 0, kMeanOfLineBenchmarkSide,
                                                                    kMeanOfLineBenchmarkSide},
                                                                   &lengths, &means, true);
                                     });
                                     kernels.join();
                                 }));
        times.job = std::min(times.job, BestOfMicroseconds(1, [&] {
                                 if (job->Start(source, true))
                                     (void)job->WaitUntilEnded(kForever);
                             }));
    }
    // A no-op posted while the job runs.
    bool answered = false;
    if (job->Start(source, true)) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { answered = true; }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        times.uiFree = answered;
        (void)job->WaitUntilEnded(kForever);
    }
    job->Release();
    image->Release();
    return times;
}

} // namespace ostra::test_support
