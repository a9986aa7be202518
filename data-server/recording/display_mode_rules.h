// The display modes of a recording document: which window type shows each mode, which mode a
// window type shows, and whether the document's data allow a mode at all.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/recording/display_mode.h>

#include <cstdint>

namespace ostra {

// What decides whether a document may be shown in a display mode.
struct DisplayModeState {
    bool hasDocument = true;
    bool lineScan = false;            // scan type 2 or 7
    bool scanMeanOfRois = false;      // scan type 6
    bool zScan = false;               // scan type 1 or 8
    bool zScanTimeSeries = false;     // scan type 4 or 9
    bool timeSeries = false;          // scan type 3
    bool stackTimeSeries = false;     // scan type 5
    bool animation = false;           // data type 2
    bool preview = false;             // a preview image
    bool modificationRunning = false; // an operation (a scan, say) writes into the document
    bool backgroundImage = false;     // a secondary container exists
    std::int32_t channels = 1;
    std::int32_t timePoints = 1;
    std::int32_t planes = 1;
};

// The flags above for a primary container's scan type and data type.
void SetScanTypeFlags(DisplayModeState& state, std::int32_t scanType, std::int32_t dataType);

// Why `mode` is not available for `state`: the error code of the first rule that refuses it
// (without the quiet flag), or 0 when the mode is available.
ErrorCodeWord DisplayModeRefusal(const DisplayModeState& state, std::int32_t mode);

// Reports the refusal, quietly when probing, and returns whether the mode is available.
bool CanSwitchToDisplayMode(const DisplayModeState& state, std::int32_t mode, bool probing);

} // namespace ostra
