// The fixed pixel clock a client asks for the next grab (the pinhole adjustment measures the
// mean pixel value that way): the clock, the integrators' mode, and the detectors held still
// while the grab runs, each amplifier's gain correction given back after it.
#pragma once

#include <hardware-control/devices/amplifier/amplifier_coll.h>
#include <hardware-control/devices/integrator/integrators_coll.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace mavik {

// The detectors a grab at a fixed pixel clock holds still.
struct FixedClockDetectors {
    std::vector<platform::ComPtr<CIntegratorsColl>> integrators;
    std::vector<platform::ComPtr<CAmplifierColl>> amplifiers;
};

// The signal of the offline instrument's integrators relative to a full one: integrated for
// `microseconds` in the range that `mode` selects (9 + range; lower modes count as range 0), whose
// full scale is reached at 3.3, 9, 32 and 100 us; at most 1.
double SimulatedIntegratorResponse(double microseconds, std::int32_t mode);

// Every integrator and amplifier of the program's root (none without one); on the
// user-interface thread, where the root's families are looked up.
FixedClockDetectors FixedClockDetectorsOfRoot();

// States: off --Request--> requested --PrepareDetectors--> holding --RestoreDetectors--> off.
// A Request while holding ends with the grab that holds. The detectors are kept by counted
// reference from Request until the restore.
// Threads: Request on the user-interface thread, the rest on the grab thread; one mutex.
class FixedPixelClock {
public:
    void Request(double pixelClock, std::int32_t integratorMode, FixedClockDetectors detectors);
    bool IsRequested() const;
    double GetPixelClock() const;
    std::int32_t GetIntegratorMode() const;

    // The integrators take the requested mode; each amplifier's gain correction is kept and
    // set to 1. False (and nothing done) when no fixed clock was requested.
    bool PrepareDetectors();
    // Gives back the kept corrections and ends the fixed clock.
    void RestoreDetectors();

private:
    mutable std::mutex m_mutex;
    bool m_requested = false;
    double m_pixelClock = 0.0;
    std::int32_t m_integratorMode = 0;
    FixedClockDetectors m_detectors;
    // The amplifiers whose corrections are held, with the correction each had.
    std::vector<std::pair<platform::ComPtr<CAmplifierColl>, double>> m_held;
};

} // namespace mavik
