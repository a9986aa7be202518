// The window a scan is shown in: the type of a new scan document's window, and which of the
// window manager's "ensure" operations a reused document goes through, by scan kind and mode.
#pragma once

#include <cstdint>
#include <string_view>

namespace ostra {

class IRecordingWindowManager;

// What each scan entry passes on to the job.
enum class ScanKind : std::int32_t {
    Single = 0,
    Continuous = 1,
    AutoBC = 2,
    PlaneAndSelectLine = 3,
    VerticalPlaneAndSelectRange = 4,
    MeanOfRois = 5,
    Fast = 6,
    ReadBack = 7,
};

// Continuous, fast and read-back scans repeat until halted.
bool IsContinuousScan(ScanKind kind);

// What the choice depends on besides the kind.
struct ScanWindowInputs {
    ScanKind kind = ScanKind::Single;
    std::string_view scanMode;
    bool timeSeries = false;
    std::int32_t acquiringChannels = 1;
    std::int32_t planesPerVolume = 1;
};

std::int32_t NewScanDocumentWindowType(const ScanWindowInputs& scan);

// Keeps the current window when it fits the scan and otherwise switches; false when the
// window manager cannot (the scan then goes to a new document).
bool EnsureScanWindow(IRecordingWindowManager& windows, const ScanWindowInputs& scan);

} // namespace ostra
