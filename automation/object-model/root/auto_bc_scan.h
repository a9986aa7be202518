// The automatic brightness-and-contrast search scan of one track: the recording is switched to a
// single quick frame (no time series, no special mode, one plane, one average) for the search
// and put back as it was afterwards, also when a step on the way fails.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

class CKyrLinks;

// What the search changes, as it was before.
struct AutoBCSavedSettings {
    std::int32_t multiplexOrder = 0;
    std::int32_t timeSeries = 0;
    std::string scanMode;
    std::string specialScanMode;
    std::int32_t scanDirection = 0;
    double frameSpacing = 0.0;
    std::int32_t framesPerStack = 0;
    std::int32_t samplingNumber = 0;
};

// The scan mode the search scans in: a point or z scan becomes a line, a stack a plane; a line,
// line selection or plane stays.
std::string AutoBCScanMode(const std::string& mode);

// Runs the search on the track of multiplex order `multiplexOrder` (from 0) of the current
// recording and answers the data server's document. None without the login, after a failed scan
// check, when a running scan does not stop, and for a missing, bleach or ratio track; the
// recording is then left as it was.
platform::ComPtr<platform::IDispatch> StartAutoBC(CKyrLinks& links, std::int32_t multiplexOrder);

} // namespace kyr7vba
