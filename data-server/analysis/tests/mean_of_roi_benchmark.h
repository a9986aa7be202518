// The mean-of-ROIs job's restart after one new time point beside a recompute of everything, on
// the same image: 20 regions, 2 channels, 500 time points.
#pragma once

#include <data-server/analysis/mean_of_roi_job.h>
#include <data-server/analysis/mean_of_roi_source.h>
#include <data-server/analysis/tests/best_of.h>
#include <data-server/display/analysis/region_masks.h>
#include <data-server/display/display_format.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace ostra::test_support {

// Times one analysis job in two situations on a synthetic 8-bit image: measuring everything again,
// and restarting after the series has grown by one time point. The measuring function fills the
// image, lays out the region masks and wraps the real source in one whose time-point count it can
// set. The full passes run first; then each round makes an untimed pass at 499 points and a timed
// one at 500. If the image can't be allocated, both times come back as 0.
struct MeanOfRoiRestartTimes {
    double oneNewTimePoint = 0; // microseconds
    double recomputeAll = 0;
};

namespace mean_of_roi_benchmark {

constexpr std::int32_t kRegions = 20, kChannels = 2, kTimePoints = 500, kSide = 256;
constexpr std::int32_t kRegionSide = 40;

struct Format final : CDisplayFormat {
    Format() { m_formatWord = 0xA0; }
    void OnFormatChanged(bool) override {}
};

// The recording's source with a time-point count the benchmark sets: a series that grows.
class Growing final : public IMeanOfRoiSource {
public:
    explicit Growing(std::shared_ptr<IMeanOfRoiSource> inner) : m_inner(std::move(inner)) {}
    // Changed only between passes, after the wait for the last one has returned, so a pass sees
    // one count throughout.
    std::atomic<std::int32_t> timePoints{kTimePoints};
    std::int32_t ChannelCount() override { return m_inner->ChannelCount(); }
    std::int32_t TimePointCount() override { return timePoints; }
    std::uint64_t ImageIdentity() override { return m_inner->ImageIdentity(); }
    bool Measure(std::int32_t c, std::int32_t t, std::int32_t z, const MeanOfRoiMask& m, bool area,
                 double* value) override {
        return m_inner->Measure(c, t, z, m, area, value);
    }

private:
    std::shared_ptr<IMeanOfRoiSource> m_inner;
};

} // namespace mean_of_roi_benchmark

inline MeanOfRoiRestartTimes MeasureMeanOfRoiRestart(int rounds) {
    using namespace mean_of_roi_benchmark;
    MeanOfRoiRestartTimes times;
    CImageContainer* container = new CImageContainer;
    const std::int32_t types[kChannels] = {SampleType::k8Bit, SampleType::k8Bit};
    if (!container->Allocate(kChannels, kTimePoints, 1, kSide, kSide, types,
                             AllocationKind::kCommitted, nullptr)) {
        container->Release();
        return times;
    }
    std::vector<std::uint8_t> line(kSide);
    for (std::int32_t c = 0; c < kChannels; ++c)
        for (std::int32_t t = 0; t < kTimePoints; ++t)
            for (std::int32_t y = 0; y < kSide; ++y) {
                for (std::int32_t x = 0; x < kSide; ++x)
                    line[std::size_t(x)] = std::uint8_t((x * 7 + y * 3 + t + c * 50) & 0xFF);
                (void)container->WriteLine(c, t, 0, y, kSide, SampleType::k8Bit, line.data());
            }
    std::vector<MeanOfRoiMask> masks(kRegions);
    for (std::int32_t i = 0; i < kRegions; ++i) {
        MeanOfRoiMask& mask = masks[std::size_t(i)];
        // Five columns 50 apart and four rows 60 apart: region 19 starts at (200, 180) and ends at
        // (240, 220), inside the 256-pixel side, and no two regions overlap.
        const std::int32_t left = (i % 5) * 50, top = (i / 5) * 60;
        mask.rect = {left, top, left + kRegionSide, top + kRegionSide};
        mask.bits.assign(std::size_t(RoiBitStride(kRegionSide) * kRegionSide), 0xFF);
    }
    Format format;
    auto source = std::make_shared<Growing>(MakeMeanOfRoiSource(container, format));
    CMeanOfRoiJob* job = new CMeanOfRoiJob;
    const auto pass = [&](bool all) {
        (void)job->Start({source, masks, all, false, 0, {}});
        (void)job->WaitUntilEnded(-1);
    };
    // A tenth of the rounds, but at least one: 50 rounds give 5 full passes, 5 rounds give 1.
    times.recomputeAll = BestOfMicroseconds(std::max(1, rounds / 10), [&] { pass(true); });
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        // Untimed: puts the job back to results for 499 points, so that the timed pass has one
        // point to add.
        source->timePoints = kTimePoints - 1;
        pass(false);
        source->timePoints = kTimePoints;
        // One run per measurement, since a second run at 500 points would find nothing new and
        // report too short a time. The minimum is therefore kept across rounds here.
        best = std::min(best, BestOfMicroseconds(1, [&] { pass(false); }));
    }
    times.oneNewTimePoint = best;
    job->Release();
    container->Release();
    return times;
}

} // namespace ostra::test_support
