// The mean-of-line display's calculation job.
#include <data-server/analysis/mean_of_line_worker.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/analysis/threshold_statistics.h>
#include <data-server/display/display_format.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <new>
#include <utility>

namespace ostra {

namespace {

// Computes one row of values per channel on a worker thread and hands the finished matrix to the
// display. Start fills the request members while no run is active, so Run and ComputeChannel read
// them without a lock. Run works in a private matrix that readers cannot see until Publish moves
// it in under m_resultLock, and only then calls PostNotice. Paths that cannot deliver a result go
// through FreeResult, which leaves zero rows.
constexpr std::int32_t kXtPlaneMode = 2;

// The job's private copy of the view's format, thresholds included.
class JobFormat final : public CDisplayFormat {
public:
    void OnFormatChanged(bool) override {}
};

// Returns null as soon as one copying step fails; Start reports that as low memory and frees the
// result.
std::unique_ptr<CDisplayFormat> CopyFormat(const CDisplayFormat& source, std::int32_t channels) {
    auto copy = std::make_unique<JobFormat>();
    if (!copy->CopyFrom(&source))
        return nullptr;
    // The request is in samples and time points whatever the view shows: rows are time points.
    copy->m_formatWord = (copy->m_formatWord & ~FormatWord::kPlaneModeMask) | kXtPlaneMode;
    for (std::int32_t c = 0; c < channels; ++c) {
        if (!copy->SetChannelLowerThreshold(c, source.GetChannelLowerThreshold(c)) ||
            !copy->SetChannelUpperThreshold(c, source.GetChannelUpperThreshold(c)))
            return nullptr;
    }
    return copy;
}

} // namespace

CMeanOfLineWorker::CMeanOfLineWorker() = default;

CMeanOfLineWorker::~CMeanOfLineWorker() = default;

// Takes m_resultLock itself, so the caller must not hold it. Zero rows make GetResultRow return
// none for every channel and keep Start from treating a repeated request as already answered.
void CMeanOfLineWorker::FreeResult() {
    const std::lock_guard lock(m_resultLock);
    m_values.clear();
    m_values.shrink_to_fit();
    m_rows = 0;
    m_first = 0;
    m_end = 0;
}

// The range and mode are stored with the values because Start may overwrite m_request and
// m_lengthMode while readers still use this matrix. Moving the vector keeps the time under the
// lock short.
void CMeanOfLineWorker::Publish(std::vector<double> values, std::int32_t rows) {
    const std::lock_guard lock(m_resultLock);
    m_values = std::move(values);
    m_rows = rows;
    m_first = m_request.top;
    m_end = m_request.bottom;
    m_resultLength = m_lengthMode;
}

void CMeanOfLineWorker::PostNotice() {
    if (m_notify && !m_abandoned.load())
        m_notify();
}

// Rows lie one after another: with first 3 and end 8 the width is 5, so channel 2 occupies values
// 10 to 14. The row is returned as a copy and stays valid after Unlock.
std::optional<std::vector<double>> CMeanOfLineWorker::GetResultRow(std::int32_t channel) const {
    if (channel < 0 || channel >= m_rows)
        return std::nullopt;
    const auto width = static_cast<std::size_t>(m_end - m_first);
    const auto begin = m_values.begin() + static_cast<std::ptrdiff_t>(width * std::size_t(channel));
    return std::vector<double>(begin, begin + static_cast<std::ptrdiff_t>(width));
}

// The flag is set before the stop is requested, so a run that reacts to the stop already finds its
// notice suppressed.
void CMeanOfLineWorker::Abandon() {
    m_abandoned.store(true);
    (void)RequestStop();
}

// The zero fill matters: blocks the kernel refuses are never written and read as 0.
std::vector<double> CMeanOfLineWorker::AllocateResult(std::size_t count) {
    return std::vector<double>(count, 0.0);
}

// Stopping comes first because the request members written below are read by Run without a lock.
bool CMeanOfLineWorker::Start(const MeanOfLineSource& source, bool force) {
    (void)StopAndExit(kStopTimeoutMs);
    SetStep(1.0);
    const std::int32_t channels =
        source.container ? static_cast<std::int32_t>(source.container->GetDimensions().channels)
                         : 0;
    if (channels < 1) {
        FreeResult();
        return true;
    }
    // The mode is not part of the rectangle, so a change of mode alone has to force a new
    // computation.
    if (m_hasRequest && source.lengthMode != m_lengthMode)
        force = true;
    if (!source.format) {
        FreeResult();
        return false;
    }
    const ImageDimensions dimensions = source.container->GetDimensions();
    const std::optional<MeanOfLineRect> rect = MeanOfLineRequestRect(
        source.format->m_formatWord, source.knots, static_cast<std::int32_t>(dimensions.samples),
        static_cast<std::int32_t>(dimensions.stacks));
    if (!rect) {
        FreeResult();
        return false;
    }
    std::int32_t rows = 0;
    {
        const std::lock_guard lock(m_resultLock);
        rows = m_rows;
    }
    // After FreeResult `rows` is 0 while `channels` is at least 1, so an equal request is computed
    // again.
    if (m_hasRequest && *rect == m_request && !force && channels == rows)
        return true;
    m_format = CopyFormat(*source.format, channels);
    if (!m_format) {
        ReportError(AnalysisError::kLowMemory);
        FreeResult();
        return false;
    }
    m_request = *rect;
    m_channels = channels;
    m_view = source.view;
    m_lengthMode = source.lengthMode;
    m_notify = source.notify;
    m_hasRequest = true;
    m_container = source.container;
    if (!Create() || !SetObject(0, source.container)) {
        FreeResult();
        return false;
    }
    SetPriority(-1);
    m_busy.store(true);
    return CWorkerThread::Start();
}

// False means only that a stop was requested; a refusal by the kernel returns true so that the
// remaining channels still run.
bool CMeanOfLineWorker::ComputeChannel(std::int32_t channel, double* row) {
    std::vector<double> lengths, means;
    // For time points 100 to 400 the blocks are 100 to 356 and 356 to 400; the second is written
    // at offset 256 of the row, since offsets count from the request's top.
    for (std::int32_t top = m_request.top; top < m_request.bottom; top += kRowsPerBlock) {
        if (WaitForStopRequest(0))
            return false;
        const RoiRect block{m_request.left, top, m_request.right,
                            std::min(top + kRowsPerBlock, m_request.bottom)};
        // A channel the kernel refuses keeps its zeroed row; the kernel reports quietly.
        if (!ComputeRowMeans(m_format.get(), m_container, channel, 0, 0, block, &lengths, &means,
                             true))
            return true;
        const std::vector<double>& values = m_lengthMode ? lengths : means;
        std::copy(values.begin(), values.end(), row + (top - m_request.top));
    }
    return true;
}

std::uint32_t CMeanOfLineWorker::Run() {
    if (!m_view) {
        FreeResult();
        SetFinished(true);
        PostNotice();
        return 0;
    }
    const std::int32_t height = m_request.Rows();
    if (height <= 0 || m_channels == 0) {
        FreeResult();
        return 0;
    }
    // With 4 channels the step is 0.25, and one step is made after each finished channel.
    SetStep(1.0 / m_channels);
    SetProgressText(FindResourceText(StringId::kCalculatingCaption));
    const auto width = static_cast<std::size_t>(height);
    std::vector<double> values;
    try {
        values = AllocateResult(std::size_t(m_channels) * width);
    } catch (const std::bad_alloc&) {
        // A failed allocation still posts the notice, so the display learns that the old result is
        // gone.
        ReportError(AnalysisError::kLowMemory);
        FreeResult();
        SetFinished(true);
        PostNotice();
        return 0;
    }
    for (std::int32_t c = 0; c < m_channels; ++c) {
        // Each channel writes to its own stretch of the matrix. On a stop the partly filled matrix
        // is dropped unpublished.
        if (WaitForStopRequest(0) || !ComputeChannel(c, values.data() + width * std::size_t(c))) {
            SetFinished(true);
            return 1;
        }
        StepBy(1);
    }
    // Publishing precedes the notice, so whoever handles the notice finds the new matrix in place.
    Publish(std::move(values), m_channels);
    m_computations.fetch_add(1);
    PostNotice();
    SetFinished(true);
    return 1;
}

} // namespace ostra
