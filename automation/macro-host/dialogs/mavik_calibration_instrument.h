// The scanner calibration's instrument: the hardware program's scan controller, scanners and
// signal processor, and the current recording configuration with a backup of the data server,
// as a calibration run needs them. A read-back is set up on the configuration and started, and
// the configuration (its name too) and the scanner phases are put back whatever happened.
#pragma once

#include <automation/macro-host/dialogs/scanner_calibration.h>
#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

namespace platform {
class Clock;
}

namespace kyr7vba {

struct CalibrationInstrumentLinks {
    platform::ComPtr<platform::IDispatch> dataServer;
    platform::ComPtr<platform::IDispatch> configuration;
    const CDispatchDriver<HardwareFace>* hardware = nullptr;
    // Null: the system clock (the wait for a halted scan).
    platform::Clock* clock = nullptr;
};

class CMavikCalibrationInstrument : public ICalibrationInstrument {
public:
    explicit CMavikCalibrationInstrument(CalibrationInstrumentLinks links);

    bool IsScanningOrBleaching() override;
    std::optional<int> CurrentScanSpeed() override;
    bool StartReadback(int samples, int speedIndex, int axis) override;
    platform::Variant ReadbackVector(std::int32_t& positions) override;
    bool LoadCoefficients(int axis, int speedIndex, int pixelClock,
                          const CoefficientSet& set) override;
    bool StoreCoefficients(int axis, int speedIndex, int pixelClock,
                           const CoefficientSet& set) override;
    std::optional<StoredCalibration> ReadStoredCoefficients(int axis, int speedIndex) override;
    void RestoreScanSettings(int savedSpeed) override;

    // The x scanner's frequency response, when it has all its rows.
    std::optional<ScannerResponse> ReadResponse();

private:
    bool SelectScanner(int axis);
    bool SetUpReadback(int samples, int speedIndex, int axis);
    double ObservationTimeOfSpeed(int speed);

    CalibrationInstrumentLinks m_links;
    CDispatchDriver<OstraFace> m_ostra;
    CDispatchDriver<OleRecordingFace> m_config;
    CMavikScancontrol m_scan;
    CMavikScanner m_scanners;
    CMavikDSPs m_dsps;
};

} // namespace kyr7vba
