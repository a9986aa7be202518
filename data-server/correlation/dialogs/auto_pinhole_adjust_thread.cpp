// The automatic pinhole adjustment's run on its worker thread.
#include <data-server/correlation/dialogs/auto_pinhole_adjust_thread.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/dialogs/whittaker_smoothing.h>
#include <data-server/correlation/model/fcs_worker_connection.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ostra {
namespace {

using I = IFcsController;

// Class and box bits of the reports below; each call adds the StringId of its message.
constexpr ErrorCodeWord kAutoPinholeAdjustThreadInternalBox =
    ErrorCode::kInternal | ErrorCode::kBoxOk;
constexpr ErrorCodeWord kAutoPinholeAdjustThreadResourcesBox =
    ErrorCode::kSystemResources | ErrorCode::kBoxOk;

// Cuts toward zero for use in messages: 250.9 gives 250. NaN and infinity give 0, since converting
// them to long is undefined.
long Whole(double v) {
    return std::isfinite(v) ? static_cast<long>(std::trunc(v)) : 0L;
}

} // namespace

CAutoPinholeAdjustThread::CAutoPinholeAdjustThread(std::shared_ptr<CAutoPinholeAdjustShared> shared,
                                                   std::shared_ptr<CFcsDialogMailbox> mailbox,
                                                   MavikDocumentFactory createDocument)
    : m_shared(std::move(shared)), m_mailbox(std::move(mailbox)),
      m_createDocument(std::move(createDocument)) {}

// The flag is cleared before the closing command is posted, so whoever handles that command
// already finds running false. The controller is released earlier still, on the thread that used
// it.
std::uint32_t CAutoPinholeAdjustThread::Run() {
    m_shared->running.store(true);
    const bool succeeded = adjust();
    m_controller.Release();
    m_shared->running.store(false);
    (void)m_mailbox->Post(succeeded ? kPinholeAdjustSucceededCommand : kPinholeAdjustFailedCommand);
    return succeeded ? 0 : 1;
}

// True only when the last pass result is a found maximum and each requested axis could be moved to
// it.
bool CAutoPinholeAdjustThread::adjust() {
    CFcsWorkerConnection connection;
    if (!connection.Open(m_createDocument) || !connection.controller) {
        (void)ReportError(kAutoPinholeAdjustThreadResourcesBox |
                          StringId::kFcsNoHardwareForPinholeAdjust);
        return false;
    }
    // The member lets ScanAxis, pollScan and moveAxis reach the controller; the connection itself
    // lives only until this method returns.
    m_controller = connection.controller;
    // A failed call counts as hardware that is not ready.
    if (m_controller.Call<I::IsHardwareOk>().valueOr(0) == 0) {
        (void)ReportError(kAutoPinholeAdjustThreadResourcesBox |
                          StringId::kHardwareErrorNoMeasurement);
        return false;
    }
    const std::int32_t channel = m_shared->channel;
    const auto x = m_controller.Call<I::DetectorPinholePositionX>(channel);
    const auto y = m_controller.Call<I::DetectorPinholePositionY>(channel);
    const auto z = m_controller.Call<I::DetectorPinholePositionZ>(channel);
    const auto d = m_controller.Call<I::DetectorPinholeDiameter>(channel);
    // Catches both a failed call and a value that is not finite, before the four results are
    // dereferenced below.
    for (const auto* read : {&x, &y, &z, &d})
        if (!*read || !std::isfinite(**read)) {
            (void)ReportError(kAutoPinholeAdjustThreadResourcesBox |
                              StringId::kFcsNoHardwareForPinholeAdjust);
            return false;
        }
    // The search starts from where the pinhole stands now; an axis without a found maximum keeps
    // this value.
    m_best = {*x, *y, *z};
    m_diameter = *d;
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->positions = m_best;
        m_shared->snapshot.history = PinholeHistory{};
    }
    PinholePassSettings settings;
    settings.axes = RequestedPinholeAxes(m_shared->axes);
    settings.singlePass = m_shared->singlePass;
    settings.wideFirstScan = m_shared->wideFirstScan;
    // Passing *this lets the passes call back into ScanAxis and HistoryChanged. Those read m_best
    // and m_history without the lock, because only the worker's thread touches them.
    const std::int32_t last =
        RunPinholePasses(settings, m_best, m_history, m_shared->stopRequested, *this);
    (void)m_controller.Call<I::StopMeasure>();
    if (last == kScanMaximumFound) {
        // Only requested axes are moved. A refused or failed move ends the run as a failure,
        // before the new positions are published.
        for (std::int32_t axis = 0; axis < kPinholeAxisCount; ++axis)
            if (settings.axes[static_cast<std::size_t>(axis)] &&
                !moveAxis(axis, m_best[static_cast<std::size_t>(axis)]))
                return false;
        std::lock_guard guard(m_shared->lock);
        m_shared->positions = m_best;
    } else if (last == kScanMaximumAtBorder) {
        (void)ReportError(kAutoPinholeAdjustThreadInternalBox | StringId::kFcsMaximumAtBorder);
    }
    return last == kScanMaximumFound;
}

// Copies the history under the lock and posts after releasing it, so the dialog can take the lock
// as soon as it handles the message.
void CAutoPinholeAdjustThread::HistoryChanged() {
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->snapshot.history = m_history;
    }
    (void)m_mailbox->PostSnapshotChanged();
}

bool CAutoPinholeAdjustThread::mayMoveTo(std::int32_t axis, double position) const {
    if (!m_shared->deviceLimits)
        return true;
    const PinholeDriveRange limit = (*m_shared->deviceLimits)[static_cast<std::size_t>(axis)];
    // A range whose maximum is not above its minimum counts as no limit. Otherwise both ends are
    // allowed: with 0 to 500, 500 passes and 500.1 is refused. NaN fails both comparisons and is
    // refused too.
    if (limit.maximum <= limit.minimum || (position >= limit.minimum && position <= limit.maximum))
        return true;
    (void)ReportError(ErrorCode::kUserInput | ErrorCode::kBoxOk |
                          StringId::kFcsPinholeTargetOutsideLimits,
                      Whole(position), PinholeAxisLetter(axis), m_shared->pinholeName.c_str(),
                      static_cast<long>(limit.minimum), static_cast<long>(limit.maximum));
    return false;
}

// False stands for a target refused by mayMoveTo, which has then reported it, or for a failed Put.
bool CAutoPinholeAdjustThread::moveAxis(std::int32_t axis, double position) {
    if (!mayMoveTo(axis, position))
        return false;
    const std::int32_t channel = m_shared->channel;
    switch (axis) {
    case kAxisX:
        return static_cast<bool>(m_controller.Put<I::DetectorPinholePositionX>(channel, position));
    case kAxisY:
        return static_cast<bool>(m_controller.Put<I::DetectorPinholePositionY>(channel, position));
    default:
        return static_cast<bool>(m_controller.Put<I::DetectorPinholePositionZ>(channel, position));
    }
}

// Scans one axis through the best point known so far: checks the targets, parks the other axes,
// clears the picture, starts the controller's scan and leaves the waiting to pollScan.
std::int32_t CAutoPinholeAdjustThread::ScanAxis(const PinholeScanRequest& request) {
    const std::int32_t axis = request.axis;
    const char* letter = PinholeAxisLetter(axis);
    // A failed query counts as running here, so no scan is started on top of an unknown state. At
    // least two positions are needed for a step to exist.
    if (!m_controller || !letter || request.positions < 2 ||
        m_controller.Call<I::IsPinholeAdjustRunning>().valueOr(1) != 0) {
        (void)ReportError(kAutoPinholeAdjustThreadInternalBox |
                          StringId::kFcsPinholeAdjustInternalError);
        return kScanFailed;
    }
    const auto a = static_cast<std::size_t>(axis);
    const PinholeScanWindow window = ComputePinholeScanWindow(m_shared->ranges[a], m_best[a],
                                                              request.fraction, request.positions);
    // The other axes go to their best positions first, so that the count rates vary with the
    // scanned axis alone.
    for (std::int32_t other = 0; other < kPinholeAxisCount; ++other)
        if (other != axis && !moveAxis(other, m_best[static_cast<std::size_t>(other)]))
            return kScanFailed;
    // There is one step fewer than positions: start 200, step 5 and 21 positions end at 300. The
    // steps are equal, so checking both ends covers the positions between them.
    const double last = window.start + (request.positions - 1) * window.step;
    if (!mayMoveTo(axis, window.start) || !mayMoveTo(axis, last))
        return kScanFailed;
    {
        // Reset before the start, so values of the previous scan are not shown on the new grid.
        // The scanCount set here later caps what pollScan copies.
        std::lock_guard guard(m_shared->lock);
        PinholeScanPicture& scan = m_shared->snapshot.scan;
        scan = PinholeScanPicture{};
        scan.channel = m_shared->channel;
        scan.scanStart = window.start;
        scan.scanStep = window.step;
        scan.scanCount = request.positions;
    }
    const auto started =
        m_controller.Call<I::StartPinholeAdjust>(m_shared->channel, std::string(letter), m_diameter,
                                                 window.start, window.step, request.positions);
    // A failed call and a returned 0 are both treated as a scan that did not start.
    if (!started || *started == 0) {
        (void)ReportError(kAutoPinholeAdjustThreadResourcesBox |
                              StringId::kFcsCannotStartPinholeAdjust,
                          letter, Whole(window.start), Whole(last));
        return kScanFailed;
    }
    return pollScan(axis);
}

// Each turn checks for overload and heat, then whether the scan has ended, then fetches new
// values. A failed query for the end counts as ended here, so a lost controller cannot keep the
// loop going.
std::int32_t CAutoPinholeAdjustThread::pollScan(std::int32_t axis) {
    std::int32_t seen = 0;
    for (;;) {
        const std::int32_t state = m_controller.Call<I::GetMeasureState>().valueOr(0);
        if (state == kFcsStateOverload || state == kFcsStateOverTemperature) {
            (void)ReportError(kAutoPinholeAdjustThreadResourcesBox |
                              (state == kFcsStateOverload ? StringId::kFcsLightTooHigh
                                                          : StringId::kFcsApdTooHot));
            return kScanFailed;
        }
        // Whether it ended is asked first, so that the values of the last step are read too.
        const bool ended = m_controller.Call<I::IsPinholeAdjustRunning>().valueOr(0) == 0;
        const std::int32_t progress = m_controller.Call<I::GetPinholeAdjustProgress>().valueOr(0);
        // Values are fetched only when progress has grown, and they replace the earlier ones: a
        // jump from 3 to 5 needs one read. A failed progress query gives 0 and fetches nothing.
        if (progress > seen) {
            seen = progress;
            const auto data = m_controller.Call<I::GetPinholeAdjustData>();
            const auto values = data ? DoublesOfArray(*data) : std::nullopt;
            if (!values) {
                (void)ReportError(kAutoPinholeAdjustThreadInternalBox |
                                  StringId::kFcsAdjustResultsUnreadable);
                return kScanFailed;
            }
            {
                std::lock_guard guard(m_shared->lock);
                PinholeScanPicture& scan = m_shared->snapshot.scan;
                // No more values than positions were asked for, whatever the program delivers.
                scan.measured.assign(
                    values->begin(),
                    values->begin() +
                        std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(values->size()),
                                                 scan.scanCount));
                // The old curve no longer matches the new values; it stays empty until there are
                // at least two to smooth.
                scan.smoothed.clear();
            }
            // Before the end only a failure counts; a maximum or a border result on partial data
            // is ignored.
            if (progress > 1 && smoothMeasured(axis, false) == kScanFailed)
                return kScanFailed;
            (void)m_mailbox->PostSnapshotChanged();
        }
        // A stop asked for by the dialog is handled like a normal end: what was measured so far
        // still gets its final smoothing and may yield a maximum.
        if (ended || m_shared->stopRequested.load()) {
            const std::int32_t result = smoothMeasured(axis, true);
            (void)m_mailbox->PostSnapshotChanged();
            return result;
        }
        // A stop request seen during this wait, unlike the dialog's flag, ends the scan without a
        // final smoothing.
        if (WaitForStopRequest(kPinholeAdjustPollMs))
            return kScanFailed;
    }
}

std::int32_t CAutoPinholeAdjustThread::smoothMeasured(std::int32_t axis, bool final) {
    ProfileSmoothing smoothing;
    {
        // The lock is held during the smoothing as well, since it works on the shared picture;
        // reporting waits until it is released.
        std::lock_guard guard(m_shared->lock);
        PinholeScanPicture& scan = m_shared->snapshot.scan;
        smoothing =
            SmoothPinholeProfile(scan.measured, scan.scanStart, scan.scanStep, axis == kAxisZ);
        scan.smoothed = smoothing.smoothed;
        scan.gridStart = smoothing.gridStart;
    }
    if (smoothing.result == kScanFailed) {
        // An error of 0 means a failure without a message.
        if (smoothing.error != 0)
            (void)ReportError(smoothing.error);
        return kScanFailed;
    }
    // Only a finished scan may change m_best, so interim curves cannot shift the point that later
    // scans and moves start from.
    if (final && smoothing.result == kScanMaximumFound)
        m_best[static_cast<std::size_t>(axis)] = smoothing.maximumPosition;
    return smoothing.result;
}

} // namespace ostra
