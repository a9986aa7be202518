// mavik on the simulated instrument: booted in mode 1 like the instrument, with the simulated
// scan-controller board in place of the real one. It is chosen by naming the board "simulated":
// the environment variable KYR_DEVICE_SCSI or the value "SCSI" of HKEY_LOCAL_MACHINE
// "Software\Vebo Halmo Moru GmbH\Mavik\Devices" (device_names.h). The other devices are those of
// the configuration database; rows with the status "Dummy" answer as on the offline instrument.
//
// The board's light source learns from the devices themselves what it depends on (each
// pinhole's diameter, position and Airy unit, the gain of the detector behind it, the focus
// position and whether a laser line is on): simulated_device_feed.h.
//
// For the tests of its clients, its focus drive can be made to fail: the REG_SZ value
// "Focus Fault" under HKEY_LOCAL_MACHINE "Software\Vebo Halmo Moru GmbH\Mavik\Simulated
// Instrument" is "Busy" (the drive reports a move in progress for ever) or "Stuck" (it takes
// every move and stays); any other value, or none, is no fault. The value is read at every
// question of the drive, so a change takes effect at once, in a mavik already running.
#pragma once

#include <hardware-control/core/links/link_environment.h>
#include <hardware-control/dsp/simulated_instrument_board.h>

#include <memory>

namespace mavik {

class CSimulatedDeviceFeed;

// True when the scan-controller board is configured as "simulated".
bool SimulatedBoardConfigured();

// While it lives, the process's hardware grabs and device notices go to its light source (one
// simulated instrument a process).
class CSimulatedInstrument {
public:
    CSimulatedInstrument();
    ~CSimulatedInstrument();
    CSimulatedInstrument(const CSimulatedInstrument&) = delete;
    CSimulatedInstrument& operator=(const CSimulatedInstrument&) = delete;

    // The root's link environment, whose board is the simulated instrument's.
    std::shared_ptr<LinkEnvironment> MakeLinkEnvironment() const;

    const std::shared_ptr<SimulatedLightSource>& Source() const { return m_source; }

private:
    std::shared_ptr<SimulatedLightSource> m_source;
    std::shared_ptr<CSimulatedDeviceFeed> m_feed;
};

} // namespace mavik
