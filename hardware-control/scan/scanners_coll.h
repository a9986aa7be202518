// The collection of the galvanometer scanners ("Mavik Scanners") and the operations every
// scanner answers.
#pragma once

#include <hardware-control/scan/scanner_calibration.h>

#include <hardware-control/core/kyr_collection.h>
#include <hardware-control/core/roles/scanner_role.h>

#include <cstdint>
#include <vector>

namespace mavik {

// Gives the scanner collection the same interface as a single scanner, by joining CKyrCollection
// and IScannerRole in one class. The operations are generated by MAVIK_FAMILY_OPERATION from a
// return type, a name and a parameter list. This descriptor ties the family together: the
// constructor hands it to the base class, and the boot registration takes the slot and the
// creation function from it.
extern const FamilyDescriptor kScannerFamily;

// The scanner operations; the collection object answers each with the misuse report and 0.
class CScannerColl : public CKyrCollection, public IScannerRole {
public:
    // Derived from the boot slot, so the table name cannot drift away from the slot.
    static constexpr const char* kTable = TableOf(BootSlot::Scanners);

    // Output parameters keep their names and are listed again after the parameter list, here
    // volts; inputs stay unnamed. A new operation with outputs must follow the same form.
    MAVIK_FAMILY_OPERATION(bool, ArcToVoltage, (double /*angle*/, double& volts), volts)
    MAVIK_FAMILY_OPERATION(double, ReadMaxAngle, ())
    MAVIK_FAMILY_OPERATION(double, ReadUsableAngle, ())
    MAVIK_FAMILY_OPERATION(double, GetScannerFrequencyFromSpeed, (std::int32_t /*speed*/))
    MAVIK_FAMILY_OPERATION(std::int32_t, GetSpeedFromFrequency, (double /*hz*/))
    MAVIK_FAMILY_OPERATION(std::int32_t, GetSpeedCount, ())
    MAVIK_FAMILY_OPERATION(double, GetHighestFrequency, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, GetSpecialCalibrationFreqIndexMax, ())
    MAVIK_FAMILY_OPERATION(std::int32_t, GetSpecialCalibrationCoeffCount, (std::int32_t /*index*/))
    MAVIK_FAMILY_OPERATION(bool, GetSpecialCalibrationCoeff,
                           (std::int32_t /*index*/, std::int32_t& pixelClock, std::int32_t& count,
                            std::vector<ScannerCoefficient>& coefficients),
                           pixelClock, count, coefficients)
    MAVIK_FAMILY_OPERATION(bool, SetSpecialCalibrationCoeff,
                           (std::int32_t /*index*/, std::int32_t /*pixelClock*/,
                            const std::vector<ScannerCoefficient>& /*coefficients*/))
    MAVIK_FAMILY_OPERATION(bool, SetSpecialCalibrationCoeff2DSP,
                           (std::int32_t /*index*/, std::int32_t /*pixelClock*/,
                            const std::vector<ScannerCoefficient>& /*coefficients*/))
    MAVIK_FAMILY_OPERATION(bool, GetCalibrationTable,
                           (std::int32_t & count, std::vector<ScannerCoefficient>& entries), count,
                           entries)

protected:
    // Protected, so the collection is created only through a derived class such as CScannerOle,
    // which passes its own class name.
    explicit CScannerColl(const char* className = "CScannerColl")
        : CKyrCollection(className, kScannerFamily) {}
};

} // namespace mavik
