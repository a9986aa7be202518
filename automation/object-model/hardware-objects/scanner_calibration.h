// The scanner calibration and the signal processor's phase, for the scanner-calibration dialog:
// operations on the current scanner of a CMavikScanner and the current signal processor of a
// CMavikDSPs. Each answers 0 (and leaves its outputs alone) without a current item.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <cstdint>

namespace kyr7vba {

// The special calibration frequencies of one scan speed; the three tables arrive as arrays.
struct SpecialCalibration {
    std::int32_t pixelClock = 0;
    std::int32_t coefficientCount = 0;
    platform::Variant frequencies;
    platform::Variant amplitudes;
    platform::Variant phases;
};

std::int16_t ReadSpecialCalibrationFreq(const CMavikScanner& scanners, std::int32_t speedIndex,
                                        SpecialCalibration& calibration);
std::int16_t WriteSpecialCalibrationFreq(const CMavikScanner& scanners, std::int32_t speedIndex,
                                         const SpecialCalibration& calibration);
std::int16_t WriteSpecialCalibrationFreqToDsp(const CMavikScanner& scanners,
                                              std::int32_t speedIndex,
                                              const SpecialCalibration& calibration);
// The calibration table; its pixel clock is not part of it and stays as it was.
std::int16_t ReadCalibrationTable(const CMavikScanner& scanners, SpecialCalibration& table);

// The phase `nr` of the current signal processor; 0.0 without one.
double GetPhase(const CMavikDSPs& dsps, std::int16_t nr);
// TRUE once passed on to a current signal processor.
bool SetPhase(const CMavikDSPs& dsps, double x, double y);

} // namespace kyr7vba
