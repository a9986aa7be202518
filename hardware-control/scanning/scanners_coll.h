// The collection of the galvanometer scanners ("Mavik Scanners") and the operations every
// scanner answers.
#pragma once

#include <hardware-control/scanning/scanner_calibration.h>

#include <hardware-control/core/kyr_collection.h>

#include <cstdint>
#include <vector>

namespace mavik {

// The scanner operations; the collection object answers each with the misuse report and 0.
class CScannerColl : public CKyrCollection {
public:
    // The constructor passes this name to the base class; being static, it also serves lookups by
    // table without a collection at hand.
    static constexpr const char* kTable = "Mavik Scanners";

    // The result is in volts only when this returns true; the plain-value operations below have no
    // such flag, and there a 0 may stand for a misreported call.
    virtual bool ArcToVoltage(double angle, double& volts);
    virtual double ReadMaxAngle();
    virtual double ReadUsableAngle();
    virtual double GetScannerFrequencyFromSpeed(std::int32_t speed);
    virtual std::int32_t GetSpeedFromFrequency(double hz);
    virtual std::int32_t GetSpeedCount();
    virtual double GetHighestFrequency();
    virtual std::int32_t GetSpecialCalibrationFreqIndexMax();
    virtual std::int32_t GetSpecialCalibrationCoeffCount(std::int32_t index);
    // On success or failure the outputs replace what the caller passed in, so do not pass a vector
    // whose contents are still needed.
    virtual bool GetSpecialCalibrationCoeff(std::int32_t index, std::int32_t& pixelClock,
                                            std::int32_t& count,
                                            std::vector<ScannerCoefficient>& coefficients);
    virtual bool SetSpecialCalibrationCoeff(std::int32_t index, std::int32_t pixelClock,
                                            const std::vector<ScannerCoefficient>& coefficients);
    virtual bool SetSpecialCalibrationCoeff2DSP(std::int32_t index, std::int32_t pixelClock,
                                                const std::vector<ScannerCoefficient>& coefficients);
    virtual bool GetCalibrationTable(std::int32_t& count, std::vector<ScannerCoefficient>& entries);

protected:
    // Protected, so only a derived class can build one. A derived class passes its own name, which
    // reaches the base collection in place of the default.
    explicit CScannerColl(const char* className = "CScannerColl");

    platform::ComPtr<CKyrCollection> CreateItem(std::int32_t hardwareType) override;
};

} // namespace mavik
