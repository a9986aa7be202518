// The z-scan's run on its worker thread.
#include <data-server/correlation/dialogs/z_scan_thread.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_worker_connection.h>

#include <algorithm>
#include <cstddef>

namespace ostra {
namespace {

using I = IFcsController;
constexpr ErrorCodeWord kZScanThreadInternalBox = ErrorCode::kInternal | ErrorCode::kBoxOk;
constexpr ErrorCodeWord kZScanThreadResourcesBox = ErrorCode::kSystemResources | ErrorCode::kBoxOk;

} // namespace

CZScanThread::CZScanThread(std::shared_ptr<CZScanShared> shared,
                           std::shared_ptr<CFcsDialogMailbox> mailbox,
                           MavikDocumentFactory createDocument)
    : m_shared(std::move(shared)), m_mailbox(std::move(mailbox)),
      m_createDocument(std::move(createDocument)) {}

// Every path through here ends with the posted end command, also when there are too few positions
// or the connection fails, so whoever waits on the mailbox learns that the run is over. The
// thread's result is 0 even after a reported error.
std::uint32_t CZScanThread::Run() {
    if (m_shared->positionCount < kMinimumZScanPositions) {
        (void)ReportError(kZScanThreadInternalBox | StringId::kFcsZScanInternalError);
    } else {
        CFcsWorkerConnection connection;
        if (!connection.Open(m_createDocument) || !connection.controller)
            (void)ReportError(kZScanThreadResourcesBox | StringId::kFcsNoHardwareForZScan);
        else
            scan(connection.controller);
        // Reached after a failed Open as well as after a scan.
        connection.Release();
    }
    (void)m_mailbox->Post(kZScanEndedCommand);
    return 0;
}

// The two refusals at the top return without StopMeasure, because nothing has been started here
// yet; from StartZScan on, each way out calls it.
void CZScanThread::scan(const CMavikFcsControllerDriver& controller) {
    // A call that fails counts as hardware that is not ready.
    if (controller.Call<I::IsHardwareOk>().valueOr(0) == 0) {
        (void)ReportError(kZScanThreadResourcesBox | StringId::kHardwareErrorNoMeasurement);
        return;
    }
    // The default is 1 here: a failed call counts as a scan already running, and no second one is
    // started.
    if (controller.Call<I::IsZScanRunning>().valueOr(1) != 0) {
        (void)ReportError(kZScanThreadInternalBox | StringId::kFcsZScanInternalError);
        return;
    }
    const auto started = controller.Call<I::StartZScan>(m_shared->channel, m_shared->positionCount,
                                                        m_shared->start, m_shared->end);
    if (!started || *started == 0) {
        (void)ReportError(kZScanThreadResourcesBox | StringId::kFcsCannotStartZScan);
        (void)controller.Call<I::StopMeasure>();
        return;
    }
    // Highest progress handed over so far. Reports of 0, 3, 3 and 5 give two snapshots, one at 3
    // and one at 5.
    std::int32_t seen = 0;
    for (;;) {
        const std::int32_t state = controller.Call<I::GetMeasureState>().valueOr(0);
        if (state == kFcsStateOverload || state == kFcsStateOverTemperature) {
            (void)ReportError(kZScanThreadResourcesBox |
                              (state == kFcsStateOverload ? StringId::kFcsLightTooHigh
                                                          : StringId::kFcsApdTooHot));
            break;
        }
        // Whether it ended is asked first, so that the values of the last step are read too.
        const bool ended = controller.Call<I::IsZScanRunning>().valueOr(0) == 0;
        const std::int32_t progress = controller.Call<I::GetZScanProgress>().valueOr(0);
        if (progress > seen) {
            seen = progress;
            const auto data = controller.Call<I::GetZScanData>();
            const auto values = data ? DoublesOfArray(*data) : std::nullopt;
            if (!values) {
                (void)ReportError(kZScanThreadInternalBox | StringId::kFcsAdjustResultsUnreadable);
                break;
            }
            {
                // Values and progress change under one lock, so a reader that takes it gets a
                // matching pair. The calls to the controller stay outside it, and the mailbox is
                // told only after the lock is released.
                std::lock_guard guard(m_shared->lock);
                // No more values than positions were asked for, whatever the program delivers.
                m_shared->snapshot.values.assign(
                    values->begin(),
                    values->begin() +
                        std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(values->size()),
                                                 m_shared->positionCount));
                m_shared->snapshot.progress = progress;
            }
            (void)m_mailbox->PostSnapshotChanged();
        }
        // A failed IsZScanRunning counts as ended, so a lost connection leaves the loop instead of
        // being polled on. Otherwise the wait is both the pause between two polls and the test for
        // a stop request.
        if (ended || WaitForStopRequest(kZScanPollMs))
            break;
    }
    (void)controller.Call<I::StopMeasure>();
}

} // namespace ostra
