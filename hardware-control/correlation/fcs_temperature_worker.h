// The supervision of the correlation unit's temperature: a worker that reads the unit's sensor
// every second and vetoes the light while the temperature lies above the sensor's limit (or
// cannot be read), and the over-temperature that the photon stream's data path takes.
#pragma once

#include <hardware-control/correlation/fcs_worker_thread.h>

#include <platform/sync/worker_thread.h>

#include <atomic>
#include <memory>

namespace mavik {

class FcsControllerContext;
class FcsLighting;

// States: off --Ensure--> watching --Stop--> off. A sensor that cannot be read at the start
// vetoes the light for good and marks over-temperature.
//
// Invariant: the worker holds one lighting veto exactly while m_overTemperature is set.
//
// Threads: Ensure and Stop on the automation thread (the grab thread's plan for the display
// too); the worker; TakeOverTemperature on the grab thread.
class FcsTemperatureWorker {
public:
    FcsTemperatureWorker(FcsControllerContext& context, FcsLighting& lighting);

    // Starts the supervision unless it runs; false (reported) without the sensor or a thread.
    bool Ensure();
    void Stop();
    // Takes the over-temperature pulse (leaving it clear) and tells whether it was set or the
    // over-temperature persists.
    bool TakeOverTemperature();

private:
    void run(platform::StopToken& stop);

    FcsControllerContext& m_context;
    FcsLighting& m_lighting;
    std::unique_ptr<CFcsWorkerThread> m_worker; // created, stopped and deleted by automation
    std::atomic<bool> m_overTemperature{false};
    std::atomic<bool> m_overTemperaturePulse{false};
};

} // namespace mavik
