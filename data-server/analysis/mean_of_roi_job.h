// CMeanOfRoiJob: the time course of every region of interest of a recording, computed on a
// worker thread. For each channel, region and time point of one plane it yields the mean display
// value of the region's pixels inside the channel's thresholds, or their area. A start keeps the
// values of regions whose mask did not change, as long as the image is the same one: a growing
// time series then measures only its new time points, the edit of one region only that region.
//
// Start, GetSeries and the destructor run on the user-interface thread; Run on the worker. Start
// changes the inputs only after the running pass has stopped; the results are swapped under the
// job's lock, which GetSeries copies under. Stops are cooperative: the stop request is polled
// before and after every value, and a stopped pass leaves the previous results in place.
#pragma once

#include <data-server/analysis/mean_of_roi_masks.h>
#include <data-server/core/matrix_block.h>
#include <data-server/core/worker_thread.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ostra {

// What the job measures: the image, its thresholds and lookup tables, held for as long as the
// job keeps the source.
class IMeanOfRoiSource {
public:
    virtual ~IMeanOfRoiSource() = default;
    virtual std::int32_t ChannelCount() = 0;
    // The current count: it grows while a time series is scanned.
    virtual std::int32_t TimePointCount() = 0;
    // Changes whenever the image is replaced by another one (not when it grows).
    virtual std::uint64_t ImageIdentity() = 0;
    // The mean, or the area when `area`, of the region's pixels inside the channel's thresholds;
    // false (quietly) when the kernel fails.
    virtual bool Measure(std::int32_t channel, std::int32_t time, std::int32_t plane,
                         const MeanOfRoiMask& mask, bool area, double* value) = 0;
};

struct MeanOfRoiStart {
    std::shared_ptr<IMeanOfRoiSource> source;
    std::vector<MeanOfRoiMask> masks; // one per region, enabled or not
    bool recomputeAll = false;
    bool area = false;
    std::int32_t plane = 0;
    // Called on the worker when a pass has ended; the display posts command 1160 from it.
    std::function<void()> notify;
};

class CMeanOfRoiJob final : public CSharedObjectThread {
public:
    static constexpr std::int32_t kDoneCommand = 1160;
    static constexpr std::uint32_t kCalculatingMessage = 186;

    CMeanOfRoiJob() = default;

    // Stops a running pass, takes the inputs and starts a new one. False (and the job emptied)
    // without channels, time points or regions, or when no thread can be had.
    bool Start(MeanOfRoiStart start);
    // A copy of the row of the channel and region; `count` gets the result time-point count.
    // Empty without results or for a channel or region outside them.
    std::vector<double> GetSeries(std::int32_t channel, std::int32_t region,
                                  std::int32_t* count = nullptr) const;
    bool HasResults() const;
    bool ResultIsArea() const;

protected:
    ~CMeanOfRoiJob() override;
    std::uint32_t Run() override;

private:
    struct Results {
        MatrixBlock<double> values; // row channel * regions + region, column time point
        std::int32_t regions = 0;
        std::int32_t channels = 0;
        std::int32_t timePoints = 0;
        bool area = false;
        std::uint64_t image = 0;
    };
    void freeData();
    void publish(Results results);
    void endPass();

    mutable std::mutex m_lock; // guards m_results
    Results m_results;

    // Inputs of the next pass: written by Start only while no pass runs.
    std::shared_ptr<IMeanOfRoiSource> m_source;
    std::vector<MeanOfRoiMask> m_masks;
    std::vector<bool> m_unchanged;
    std::int32_t m_channels = 0;
    std::int32_t m_plane = 0;
    bool m_started = false;
    bool m_recomputeAll = true;
    bool m_area = false;
    std::uint64_t m_image = 0;
    std::function<void()> m_notify;
};

} // namespace ostra
