/*
 * Carries out one measuring pass at a time and hands out its results. Start ends the previous
 * pass, marks in m_unchanged the regions whose mask equals that of the start before, and launches
 * the worker. Run fills a new matrix beside the old one, copying or measuring value by value, and
 * publish swaps it in only once it is complete, so a reader gets the old matrix or the new one but
 * no mixture. m_lock covers the results alone; the inputs depend on Start stopping the worker
 * before it writes them.
 */
#include <data-server/analysis/mean_of_roi_job.h>

#include <data-server/core/error_report.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace ostra {

namespace {

constexpr ErrorCodeWord kLowMemory = 0x13007005;
constexpr int kBelowNormal = -1;

} // namespace

CMeanOfRoiJob::~CMeanOfRoiJob() {
    // The worker uses the members below, so it is stopped here, before they are destroyed.
    StopAndExit(kDefaultStopTimeoutMs);
    freeData();
}

bool CMeanOfRoiJob::Start(MeanOfRoiStart start) {
    StopAndExit(kDefaultStopTimeoutMs);
    SetStep(1.0);

    const std::int32_t channels = start.source ? start.source->ChannelCount() : 0;
    const std::int32_t timePoints = start.source ? start.source->TimePointCount() : 0;
    const auto regions = std::int32_t(start.masks.size());
    if (channels <= 0 || timePoints <= 0 || regions == 0) {
        freeData();
        m_masks.clear();
        m_unchanged.clear();
        m_source.reset();
        return false;
    }

    bool recomputeAll = start.recomputeAll;
    // Before the first start m_area and m_plane hold only their defaults, so they are not compared
    // then.
    if (m_started && (start.area != m_area || start.plane != m_plane))
        recomputeAll = true;
    const std::uint64_t image = start.source->ImageIdentity();
    std::int32_t resultRegions = 0;
    {
        std::lock_guard lock(m_lock);
        if (m_results.values && m_results.image != image)
            recomputeAll = true;
        resultRegions = m_results.values ? m_results.regions : 0;
    }

    std::vector<bool> unchanged(start.masks.size(), false);
    // Has to run before m_masks is overwritten below, as it compares the previous start's masks
    // with the new ones. With recomputeAll set the loop body is skipped and every flag stays
    // false. The test against resultRegions keeps Run from reading a row that the old matrix
    // lacks.
    for (std::int32_t j = 0; j < regions && !recomputeAll; ++j)
        unchanged[std::size_t(j)] =
            j < resultRegions && std::size_t(j) < m_masks.size() &&
            SameRegionMask(m_masks[std::size_t(j)], start.masks[std::size_t(j)]);

    m_masks = std::move(start.masks);
    m_unchanged = std::move(unchanged);
    m_source = std::move(start.source);
    m_channels = channels;
    m_plane = start.plane;
    m_area = start.area;
    m_recomputeAll = recomputeAll;
    m_image = image;
    m_notify = std::move(start.notify);
    m_started = true;

    if (!Create()) {
        freeData();
        m_source.reset();
        return false;
    }
    SetPriority(kBelowNormal);
    return CWorkerThread::Start();
}

std::vector<double> CMeanOfRoiJob::GetSeries(std::int32_t channel, std::int32_t region,
                                             std::int32_t* count) const {
    std::lock_guard lock(m_lock);
    // The count is set even when the channel or region is refused and the returned row is empty.
    if (count != nullptr)
        *count = m_results.timePoints;
    if (!m_results.values || channel < 0 || region < 0 || channel >= m_results.channels ||
        region >= m_results.regions)
        return {};
    const double* row = m_results.values.get()[channel * m_results.regions + region];
    return {row, row + m_results.timePoints};
}

bool CMeanOfRoiJob::HasResults() const {
    std::lock_guard lock(m_lock);
    return m_results.values != nullptr;
}

bool CMeanOfRoiJob::ResultIsArea() const {
    std::lock_guard lock(m_lock);
    return m_results.area;
}

void CMeanOfRoiJob::freeData() {
    // Declared before the lock, so it is destroyed after it: the old matrix is freed once m_lock
    // has been released.
    Results none;
    std::lock_guard lock(m_lock);
    std::swap(m_results, none);
}

void CMeanOfRoiJob::publish(Results results) {
    std::lock_guard lock(m_lock);
    std::swap(m_results, results);
}

void CMeanOfRoiJob::endPass() {
    // Finished is set before the callback, so the callback already finds the pass ended. m_lock is
    // not held here, which lets the callback call GetSeries or HasResults; the mutex is not
    // recursive.
    SetFinished(true);
    if (m_notify)
        m_notify();
}

std::uint32_t CMeanOfRoiJob::Run() {
    if (!m_source || m_unchanged.empty()) {
        freeData();
        endPass();
        return 0;
    }
    const auto regions = std::int32_t(m_masks.size());
    const std::int32_t channels = m_channels;
    // Read again rather than taken from Start, so stacks added in between are included; the count
    // then stays fixed for this pass.
    const std::int32_t timePoints = m_source->TimePointCount();
    if (timePoints <= 0) {
        freeData();
        SetFinished(true);
        return 1;
    }

    // Only this thread writes the results while a pass runs, so it reads them without the lock.
    const Results& old = m_results;
    const bool haveOld = old.values != nullptr;
    const auto reusable = [&](std::int32_t channel, std::int32_t region) {
        return haveOld && m_unchanged[std::size_t(region)] && channel < old.channels;
    };

    // Counts the values to be measured, so that the steps add up to 1. With 2 channels, 3 regions
    // of which one changed, and 10 old time points grown to 12, each channel needs 12 + 2 + 2 = 16
    // values, 32 in all, and a step is 1/32.
    std::int64_t toCompute = 0;
    for (std::int32_t j = 0; j < channels; ++j)
        for (std::int32_t k = 0; k < regions; ++k)
            if (!reusable(j, k))
                toCompute += timePoints;
            else if (old.timePoints < timePoints)
                toCompute += timePoints - old.timePoints;
    if (toCompute > 0)
        SetStep(1.0 / double(toCompute));
    m_messageId = kCalculatingMessage;

    Results fresh;
    fresh.values.reset(AllocDoubleMatrix(channels * regions, timePoints));
    if (!fresh.values) {
        ReportError(kLowMemory);
        freeData();
        endPass();
        return 0;
    }
    // Values that are not written later, such as those of a null mask, stay 0.
    for (std::int32_t row = 0; row < channels * regions; ++row)
        std::fill_n(fresh.values.get()[row], timePoints, 0.0);

    for (std::int32_t i = 0; i < timePoints; ++i)
        for (std::int32_t j = 0; j < channels; ++j)
            for (std::int32_t k = 0; k < regions; ++k) {
                double& value = fresh.values.get()[j * regions + k][i];
                if (reusable(j, k) && i < old.timePoints) {
                    // The old matrix is indexed with its own region count, which may differ from
                    // the new one: with 3 old and 4 new regions, channel 1, region 0 moves from
                    // row 3 to row 4.
                    value = old.values.get()[j * old.regions + k][i];
                    continue;
                }
                if (WaitForStopRequest(0)) {
                    // Returning here drops the partly filled matrix and leaves m_results as it
                    // was; m_notify is not called.
                    SetFinished(true);
                    return 1;
                }
                const MeanOfRoiMask& mask = m_masks[std::size_t(k)];
                if (!mask.IsNull())
                    (void)m_source->Measure(j, i, m_plane, mask, m_area, &value);
                Advance(1.0);
                if (WaitForStopRequest(0)) {
                    SetFinished(true);
                    return 1;
                }
            }

    fresh.regions = regions;
    fresh.channels = channels;
    fresh.timePoints = timePoints;
    fresh.area = m_area;
    fresh.image = m_image;
    publish(std::move(fresh));
    endPass();
    return 1;
}

} // namespace ostra
