// A galvanometer scanner of "Mavik Scanners": its angle and voltage limits from the row, its
// speed table and harmonic corrections (downloaded to the signal processor at boot).
#pragma once

#include <hardware-control/scan/scanner_ole.h>

#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/dsp/offline_scanner_model.h>

#include <memory>
#include <string>

namespace mavik {

class CDsp;
class ILinkOperations;

// Threads: boot and automation calls on the user-interface thread; the scan controller's
// callbacks only use the conversions, which read the speed table.
class CScanner : public CScannerOle {
public:
    CScanner();
    ~CScanner() override;

    void ReadFieldsData() override;
    bool Init() override;

    bool ArcToVoltage(double angle, double& volts) override;
    double ReadMaxAngle() override;
    double ReadUsableAngle() override;
    double GetScannerFrequencyFromSpeed(std::int32_t speed) override;
    std::int32_t GetSpeedFromFrequency(double hz) override;
    std::int32_t GetSpeedCount() override;
    double GetHighestFrequency() override;
    std::int32_t GetSpecialCalibrationFreqIndexMax() override;
    std::int32_t GetSpecialCalibrationCoeffCount(std::int32_t index) override;
    bool GetSpecialCalibrationCoeff(std::int32_t index, std::int32_t& pixelClock,
                                    std::int32_t& count,
                                    std::vector<ScannerCoefficient>& coefficients) override;
    bool SetSpecialCalibrationCoeff(std::int32_t index, std::int32_t pixelClock,
                                    const std::vector<ScannerCoefficient>& coefficients) override;
    bool
    SetSpecialCalibrationCoeff2DSP(std::int32_t index, std::int32_t pixelClock,
                                   const std::vector<ScannerCoefficient>& coefficients) override;
    bool GetCalibrationTable(std::int32_t& count,
                             std::vector<ScannerCoefficient>& entries) override;

    std::int32_t GetDeadPositions() const { return m_deadPositions; }
    double GetDeadLineTime() const { return m_deadLineTime; }
    char GetAxis() const { return m_limits.axis; }

private:
    void makeCalibration();
    // The signal processor the scanner's corrections go to; null when there is none.
    CDsp* signalProcessor();

    ScannerLimits m_limits;
    std::string m_linkName;
    std::string m_dacName;
    std::int32_t m_deadPositions = 44;
    double m_deadLineTime = 15.0;
    // How the offline instrument's scanner follows its drive.
    OfflineScannerResponse m_simulated;
    platform::ComPtr<CDACsColl> m_dac;
    ILinkOperations* m_link = nullptr; // the signal-processor link, owned by the root
    std::unique_ptr<CScannerCalibration> m_calibration;
};

} // namespace mavik
