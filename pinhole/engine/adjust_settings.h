// AdjustSettings: the numbers the adjustment engine works with, one record. The defaults are the
// library's values; a program that adjusts with other numbers hands the engine its own record.
#pragma once

#include <array>
#include <cstdint>

namespace pinhole {

struct FactorRow {
    double airyLimit = 0.0; // a limit within +-0.0001 of 0 ends the table
    double factor = 0.0;
};

struct AdjustSettings {
    // Line reading.
    double dSmoothFactor = 10000.0;
    bool bDoubleScan = true;
    std::int32_t lEmptyLineRetries = 50; // an empty line is read again this often
    std::int64_t lEmptyLinePauseMs = 50;
    std::int32_t lSettleTries = 40;
    std::int64_t lSettlePauseMs = 20;
    double dSettleTolerance = 2.0;
    std::int64_t lRedrawPauseMs = 50;

    // Intensity levels (samples 0 .. 255) and the tolerance of the gain search.
    std::int32_t lIntensityHigh = 204;
    std::int32_t lIntensityMiddle = 153;
    std::int32_t lIntensityLow = 51;
    std::int32_t lIntensityTolerance = 38;
    std::int32_t lFineGainCorrections = 5;
    std::int64_t lGainBusyPollMs = 10;
    std::int64_t lGainPauseMs = 50;

    // Drives.
    std::int64_t lDriveTimeoutMs = 10000;
    std::int64_t lDrivePollMs = 50;

    // Procedure.
    bool bTuning = true;
    bool bFixedFocus = false;
    double dFactorStart = 0.5;
    std::array<FactorRow, 10> pFactorTable{
        {{6.0, 0.7}, {2.0, 0.8}, {1.5, 0.9}, {1.0, 0.9}, {0.0, 0.0}}};
    std::int32_t lMaxPass = 10; // the passes end after pass lMaxPass + 1
};

} // namespace pinhole
