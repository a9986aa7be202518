// mavik on the simulated instrument: booted in mode 1 like the instrument, with the simulated
// scan-controller board in place of the real one. It is chosen by naming the board "simulated":
// the environment variable KYR_DEVICE_SCSI or the value "SCSI" of HKEY_LOCAL_MACHINE
// "Software\Vebo Halmo Moru GmbH\Mavik\Devices" (device_names.h). The other devices are those of
// the configuration database; rows with the status "Dummy" answer as on the offline instrument.
//
// While the board scans for a booted root, a timer on the user-interface thread hands its light
// source what the devices of the model report: each pinhole's diameter, position and Airy unit,
// the gain of the detector behind it, the focus position and whether a laser line is on.
#pragma once

#include <hardware-control/core/links/link_environment.h>
#include <hardware-control/dsp/simulated_instrument_board.h>

#include <QTimer>

#include <memory>

namespace mavik {

class CKyr;

// True when the scan-controller board is configured as "simulated".
bool SimulatedBoardConfigured();

class CSimulatedInstrument {
public:
    static constexpr int kFeedIntervalMs = 5;

    CSimulatedInstrument();
    ~CSimulatedInstrument();
    CSimulatedInstrument(const CSimulatedInstrument&) = delete;
    CSimulatedInstrument& operator=(const CSimulatedInstrument&) = delete;

    // The root's link environment, whose board is the simulated instrument's.
    std::shared_ptr<LinkEnvironment> MakeLinkEnvironment() const;
    // Starts feeding the light source (on the thread of the program's event loop).
    void Start();
    // Reads the devices of `root` once (what the timer does).
    void Feed(CKyr& root);

    const std::shared_ptr<SimulatedLightSource>& Source() const { return m_source; }

private:
    std::shared_ptr<SimulatedLightSource> m_source;
    const CKyr* m_parametersOf = nullptr; // the root whose database the parameters came from
    std::unique_ptr<QTimer> m_timer;
};

} // namespace mavik
