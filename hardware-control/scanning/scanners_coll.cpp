// The collection of the galvanometer scanners.
#include <hardware-control/scanning/scanners_coll.h>

#include <hardware-control/scanning/scanner.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

// Creates scanner items and gives the fallback answer to the scanner operations. Each operation
// reports its own name through FamilyStub, then returns 0 or false with its outputs reset, so a
// call that lands here has no effect on calibration data. The operations are virtual, so these
// bodies run only for an object whose class does not override them. The table name handed to the
// base constructor ties the collection to its database table.
CScannerColl::CScannerColl(const char* className)
    : CKyrCollection(className, "CScannerColl", kTable) {}

// A type other than kGalvo gives null, so a caller must test the pointer before using it.
platform::ComPtr<CKyrCollection> CScannerColl::CreateItem(std::int32_t hardwareType) {
    if (hardwareType == hwtype::kGalvo)
        return platform::makeCom<CScanner>();
    return nullptr;
}

bool CScannerColl::ArcToVoltage(double, double& volts) {
    FamilyStub("ArcToVoltage()");
    // The output is written although the call fails, so a caller that ignores the result reads 0 V
    // and not an unset variable.
    volts = 0.0;
    return false;
}

double CScannerColl::ReadMaxAngle() {
    FamilyStub("ReadMaxAngle()");
    return 0.0;
}

double CScannerColl::ReadUsableAngle() {
    FamilyStub("ReadUsableAngle()");
    return 0.0;
}

double CScannerColl::GetScannerFrequencyFromSpeed(std::int32_t) {
    FamilyStub("GetScannerFrequencyFromSpeed()");
    return 0.0;
}

std::int32_t CScannerColl::GetSpeedFromFrequency(double) {
    FamilyStub("GetSpeedFromFrequency()");
    return 0;
}

std::int32_t CScannerColl::GetSpeedCount() {
    FamilyStub("GetSpeedCount()");
    // A loop over the speeds runs zero times on this answer.
    return 0;
}

double CScannerColl::GetHighestFrequency() {
    FamilyStub("GetHighestFrequency()");
    return 0.0;
}

std::int32_t CScannerColl::GetSpecialCalibrationFreqIndexMax() {
    FamilyStub("GetSpecialCalibrationFreqIndexMax()");
    return 0;
}

std::int32_t CScannerColl::GetSpecialCalibrationCoeffCount(std::int32_t) {
    FamilyStub("GetSpecialCalibrationCoeffCount()");
    return 0;
}

bool CScannerColl::GetSpecialCalibrationCoeff(std::int32_t, std::int32_t& pixelClock,
                                              std::int32_t& count,
                                              std::vector<ScannerCoefficient>& coefficients) {
    FamilyStub("GetSpecialCalibrationCoeff()");
    pixelClock = 0;
    count = 0;
    // Whatever the caller's vector held is dropped, so its size agrees with the count of 0.
    coefficients.clear();
    return false;
}

bool CScannerColl::SetSpecialCalibrationCoeff(std::int32_t, std::int32_t,
                                              const std::vector<ScannerCoefficient>&) {
    FamilyStub("SetSpecialCalibrationCoeff()");
    return false;
}

bool CScannerColl::SetSpecialCalibrationCoeff2DSP(std::int32_t, std::int32_t,
                                                  const std::vector<ScannerCoefficient>&) {
    FamilyStub("SetSpecialCalibrationCoeff2DSP()");
    return false;
}

bool CScannerColl::GetCalibrationTable(std::int32_t& count,
                                       std::vector<ScannerCoefficient>& entries) {
    FamilyStub("GetCalibrationTable()");
    count = 0;
    entries.clear();
    return false;
}

} // namespace mavik
