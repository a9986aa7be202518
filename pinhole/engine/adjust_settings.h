// AdjustSettings: the numbers the adjustment engine works with, one record. The defaults are the
// library's values; the pinhole adjustment program's are ProgramSettings(): other numbers, and
// the rules its steps follow where they differ from the library's (the fields under "the
// program's rules", which the library leaves off).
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

    // ---- the program's rules (off for the library) ----
    // Line reading: a read while no scan runs succeeds without reading; the pending events are
    // handed out before every read; the smoother guards every pivot (SmoothLine); an empty line
    // counts as a line.
    bool bReadWhileIdle = false;
    bool bPumpBeforeRead = false;
    bool bGuardAllPivots = false;
    bool bRetryEmptyLines = true;
    // The full scale of the samples (maxI) and the band of the gain search (T10) and correction.
    std::int32_t lFullScale = 255;
    std::int32_t lCorrectionBand = 20;
    std::int32_t lCorrectionCycles = 80;
    std::int32_t lSearchStageRepeats = 20;
    // The stable intensity: the newest middle sample within dStableBand of the mean of the last
    // lStabilityRing, before lStableDeadlineMs and within lStableCycles lines; fresh lines are
    // awaited at most lFreshLinesDeadlineMs.
    std::int32_t lStabilityRing = 3;
    double dStableBand = 1.0;
    std::int64_t lStableDeadlineMs = 5000;
    std::int32_t lStableCycles = 100;
    std::int64_t lFreshLinesDeadlineMs = 5000;
    // The settling wait after a change: lSettleBaseMs + 5 ms per Airy unit below 16.
    std::int64_t lSettleBaseMs = 20;
    // A drive that hangs excludes the channel and the move goes on (its lines read without a
    // pause); the servos' and the focus's indicators and the Airy value are refreshed around
    // every move; a focus move checks where it arrived.
    bool bDriveTimeoutExcludes = false;
    bool bRefreshAiryAroundMoves = false;
    bool bFocusArrivalChecked = false;
    double dFocusArrivalTolerance = 0.5;
    // A refused write of a drive value: the kind of failure that is shown in a box (with this
    // text) while the move goes on; the other kind leaves the engine. The library boxes the
    // focus write's OLE failures; the program every write's dispatch exceptions.
    // The focus search and the defocusing follow the program's steps.
    bool bProgramSearches = false;
    bool bBoxDispatchExceptions = false;
    bool bBoxServoWrites = false;
    const char* pWriteFailureFormat =
        "OLE Exception\nFollowing call failed :\n    %s;\nReason:\n%s";
};

// The pinhole adjustment program's record for samples of the full scale `maxDac` (255 for 8-bit
// samples): smoothing 1e6, the levels 90 %, 50 % and 20 % of the scale with the 10 % band, the
// ring of three within 5000 ms, the settling time of 20 ms, and its rules.
AdjustSettings ProgramSettings(std::int32_t maxDac = 255);

} // namespace pinhole
