// The correlation controller's shared context: error report, waits, device lookups and leases.
#include <hardware-control/correlation/fcs_controller_context.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_object.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace mavik {

// Gives the controller's parts one place to report errors, wait and look up devices. Reports go
// through a reporter pointer guarded by a mutex, while waits and lookups read services that stay
// fixed after construction. Only the reporter's address is kept, so DetachReporter must run before
// the reporter is destroyed.
FcsControllerContext::FcsControllerContext(FcsControllerServices services, CKyrObject& reporter)
    : m_services(std::move(services)), m_reporter(&reporter) {}

void FcsControllerContext::ReportError(std::string_view text) {
    // Held through the call below, so DetachReporter cannot return while a report is still inside
    // the reporter. The mutex is not re-entrant: the reporter must not come back here on the same
    // thread.
    std::lock_guard guard(m_reporterMutex);
    if (m_reporter) {
        m_reporter->ReportError(text);
    }
}

void FcsControllerContext::ReportErrorF(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Cuts longer text to 1023 characters plus the terminating null.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    ReportError(buffer);
}

void FcsControllerContext::DetachReporter() {
    std::lock_guard guard(m_reporterMutex);
    m_reporter = nullptr;
}

std::int64_t FcsControllerContext::Scaled(std::int64_t ms) const {
    const double value = static_cast<double>(ms) * m_services.waitScale;
    // The cast drops fractions: 3 ms at scale 0.5 gives 1. 5 ms at scale 0.1 would give 0 and is
    // lifted to 1, while a wait of 0 stays 0.
    return value < 1.0 && ms > 0 ? 1 : static_cast<std::int64_t>(value);
}

void FcsControllerContext::SleepMs(std::int64_t ms) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(Scaled(ms)));
}

DeviceHandle<ICorrelationProcessorRole> FcsControllerContext::Dsp() {
    return m_services.devices->Find<ICorrelationProcessorRole>(BootSlot::Dsps,
                                                               kSignalProcessorName);
}

DeviceHandle<IStageRole> FcsControllerContext::Stage() {
    return m_services.devices->FindFirst<IStageRole>(BootSlot::Stage);
}

DeviceHandle<IFocusRole> FcsControllerContext::Focus() {
    return m_services.devices->FindFirst<IFocusRole>(BootSlot::Focus);
}

} // namespace mavik
