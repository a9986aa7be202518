// The scan monitor's thread.
#include <data-server/recording/scan_monitor_job.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/hardware/mavik_proxy.h>
#include <data-server/recording/scan_controller_monitor_hardware.h>

namespace ostra {

CScanMonitorJob::CScanMonitorJob(Parts parts) : m_parts(std::move(parts)) {
    // The shape reads the job's own copies, which live as long as the thread's job.
    if (!m_parts.channelBytes.empty())
        m_parts.settings.shape.channelBytes = m_parts.channelBytes;
    if (!m_parts.groupChannels.empty())
        m_parts.settings.shape.groupChannels = m_parts.groupChannels;
}

std::uint32_t CScanMonitorJob::Run() {
    std::uint32_t exitCode = 0;
    try {
        exitCode = Monitor();
    } catch (...) {
        // Creating the hardware client and walking to its scan controller.
        (void)ReportSystemResourceError(StringId::kNoHardwareForScanDisplay);
    }
    if (m_parts.postScanStopped)
        m_parts.postScanStopped();
    m_parts.notices.PostFinal();
    return exitCode;
}

std::uint32_t CScanMonitorJob::Monitor() {
    if (!m_parts.target) {
        (void)ReportInternalError(StringId::kInvalidScanDisplayInformation);
        return 0;
    }
    // The client lives for this call only: it is let go on this thread, before the thread ends.
    auto document = m_parts.createHardwareDocument
                        ? m_parts.createHardwareDocument()
                        : platform::Expected<platform::ComPtr<platform::IDispatch>>(
                              platform::Error{0, "no hardware client"});
    if (!document || !*document) {
        (void)ReportSystemResourceError(StringId::kNoHardwareForScanDisplay);
        return 0;
    }
    CMavikScanControllerDriver controller =
        CMavikDriver(*document)
            .Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>()
            .Step<MavikScanControllerFace, mavik::IHardware::pScanController>();
    if (!controller) {
        (void)ReportSystemResourceError(StringId::kNoHardwareForScanDisplay);
        return 0;
    }
    CScanControllerMonitorHardware hardware(std::move(controller));
    return RunScanMonitor(*this, hardware, *m_parts.target, m_parts.settings);
}

} // namespace ostra
