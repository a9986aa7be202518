// The scan job's worker thread: the scan monitor with a hardware client of its own (the
// session's client is never used off the UI thread), and the notices that tell the UI thread
// the scan stopped.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/scan_progress_notices.h>

#include <platform/automation/dispatch.h>
#include <platform/base/result.h>

#include <functional>
#include <memory>
#include <vector>

namespace ostra {

class CScanMonitorJob : public CSharedObjectThread {
public:
    // A new "Mavik.Document" client, created on the monitor's thread.
    using HardwareDocumentFactory =
        std::function<platform::Expected<platform::ComPtr<platform::IDispatch>>()>;

    struct Parts {
        HardwareDocumentFactory createHardwareDocument;
        std::unique_ptr<IScanMonitorTarget> target; // null: the job has no document to fill
        ScanMonitorSettings settings; // its shape's spans are pointed at the two lists below
        std::vector<std::int32_t> channelBytes;
        std::vector<std::int32_t> groupChannels;
        std::function<void()> postScanStopped; // posts the session's scan-stopped notice
        CScanProgressNotices notices{{}};
    };

    explicit CScanMonitorJob(Parts parts);

protected:
    ~CScanMonitorJob() override = default;
    // 1 when the acquisition ended by itself, 0 after a stop request or a failure (reported).
    // Either way the scan-stopped notice and the final redraw are posted.
    std::uint32_t Run() override;

private:
    std::uint32_t Monitor();

    Parts m_parts;
};

} // namespace ostra
