// The correlation unit's temperature supervision.
#include <hardware-control/correlation/fcs_temperature_worker.h>

#include <hardware-control/core/roles/temperature_sensor_role.h>
#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_lighting.h>

namespace mavik {

namespace {
// Runs one polling thread that compares the unit's temperature with the sensor's limit and
// switches the lighting veto at each crossing. Ensure checks for the sensor and launches run; Stop
// ends it. run reports through two atomics, a lasting level and a pulse, which TakeOverTemperature
// combines from another thread without a lock.
constexpr std::int64_t kTemperatureStopMs = 5000;
} // namespace

FcsTemperatureWorker::FcsTemperatureWorker(FcsControllerContext& context, FcsLighting& lighting)
    : m_context(context), m_lighting(lighting) {}

bool FcsTemperatureWorker::Ensure() {
    if (m_worker) {
        return true;
    }
    if (!m_context.Devices().Find<ITemperatureSensorRole>(BootSlot::TemperatureSensors,
                                                          kFcsTemperatureSensorName)) {
        m_context.ReportError("No temperature sensor available");
        return false;
    }
    m_worker = std::make_unique<CFcsWorkerThread>("FCS temperature");
    if (!m_worker->Create([this](platform::StopToken& stop) { run(stop); }, m_context.Lease()) ||
        !m_worker->Resume()) {
        // Dropping the worker lets a later Ensure try again, since an existing m_worker counts as
        // a running supervision.
        m_worker.reset();
        m_context.ReportError("Low on memory");
        return false;
    }
    return true;
}

void FcsTemperatureWorker::Stop() {
    if (m_worker) {
        (void)m_worker->Stop(kTemperatureStopMs);
        m_worker.reset();
    }
}

bool FcsTemperatureWorker::TakeOverTemperature() {
    // The exchange reads and clears in one step, so a pulse set by the worker meanwhile stays for
    // the next call. It also shows an excursion that ended between two calls.
    const bool pulse = m_overTemperaturePulse.exchange(false);
    return pulse || m_overTemperature.load();
}

void FcsTemperatureWorker::run(platform::StopToken& stop) {
    DeviceHandle<ITemperatureSensorRole> sensor = m_context.Devices().Find<ITemperatureSensorRole>(
        BootSlot::TemperatureSensors, kFcsTemperatureSensorName);
    double limit = 0.0;
    if (!sensor || !sensor->GetTemperatureLimit(limit)) {
        m_context.ReportError("No temperature sensor available");
        m_lighting.SetLightingDisabled(true);
        m_overTemperature.store(true);
        m_overTemperaturePulse.exchange(true);
        return;
    }
    while (!stop.stopRequested()) {
        double temperature = 0.0;
        // A failed read counts as too hot. The limit itself is still allowed: with a limit of 40,
        // 40.0 passes and 40.1 does not.
        if (!sensor->GetTemperature(temperature) || temperature > limit) {
            m_overTemperaturePulse.exchange(true);
            // Only the change of level touches the lighting, so repeated hot readings do not stack
            // vetoes.
            if (!m_overTemperature.load()) {
                m_lighting.SetLightingDisabled(true);
                m_overTemperature.store(true);
            }
        } else if (m_overTemperature.load()) {
            m_lighting.SetLightingDisabled(false);
            m_overTemperature.store(false);
        }
        if (stop.waitForStop(m_context.Scaled(1000))) {
            break;
        }
    }
}

} // namespace mavik
