// The pinhole adjustment program's numbers and rules for the shared engine.
#include <pinhole/engine/adjust_settings.h>

#include <pinhole/shared/utility.h>

namespace pinhole {

// For a maxDac of 255 the levels are 230 high, 127 middle and 51 low, with a tolerance of 26. The
// searches derive their own bounds from these.
AdjustSettings ProgramSettings(std::int32_t maxDac) {
    AdjustSettings settings;
    settings.dSmoothFactor = 1000000.0;
    settings.lFullScale = maxDac;
    settings.lIntensityHigh = RoundHalfAway(maxDac * 0.9);
    // Integer division drops the half, so 255 gives 127; a fifth above it is 152.4.
    settings.lIntensityMiddle = maxDac / 2;
    settings.lIntensityLow = RoundHalfAway(maxDac * 0.2);
    settings.lIntensityTolerance = RoundHalfAway(maxDac * 0.1);
    settings.bReadWhileIdle = true;
    settings.bPumpBeforeRead = true;
    settings.bGuardAllPivots = true;
    settings.bRetryEmptyLines = false;
    settings.lStabilityRing = 3;
    settings.lStableDeadlineMs = 5000;
    settings.lSettleBaseMs = 20;
    settings.lDriveTimeoutMs = 10000;
    settings.lDrivePollMs = 0;
    settings.bDriveTimeoutExcludes = true;
    settings.bRefreshAiryAroundMoves = true;
    settings.bFocusArrivalChecked = true;
    settings.bProgramSearches = true;
    settings.bBoxDispatchExceptions = true;
    settings.bBoxServoWrites = true;
    // Takes two strings, the failed call first and then the reason. Being a literal, it outlives
    // every copy of the settings.
    settings.pWriteFailureFormat = "OLE Dispatch Exception\nCall failed :\n    %s;\nReason:\n%s";
    return settings;
}

} // namespace pinhole
