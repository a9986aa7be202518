// The z-scan's model: the set-up rules (start and end drag each other, positions 2..100, the run
// uses one position more than entered), the positions of the profile, the marker index of a
// focus position and the focus position of a marker, the warning text, and what the run dialog
// and its worker share.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

inline constexpr double kDefaultZScanMaximumPosition = 0.01; // m
inline constexpr std::int32_t kMinimumZScanPositions = 2;
inline constexpr std::int32_t kMaximumZScanPositions = 100;
// The warning is asked when the range reaches more than this above the current focus.
inline constexpr double kZScanWarningHeight = 0.001; // m

// The set-up rule after the start changed: an end below it becomes the start. True when the end
// changed.
bool AfterZScanStartChanged(double& start, double& end);
// After the end changed: a start above it becomes the end. True when the start changed.
bool AfterZScanEndChanged(double& start, double& end);

// The run's number of positions for the number entered.
std::int32_t ZScanRunPositions(std::int32_t entered);
// Whether the range reaches more than 1 mm above the current focus position.
bool ZScanNeedsWarning(double start, double end, double currentFocus);

// Position i of the profile: start + (end - start) x i / (count - 1).
double ZScanPosition(double start, double end, std::int32_t count, std::int32_t i);
// The marker index of focus position z, trunc((z - start) x (count - 1) / (end - start)); none
// for fewer than 2 positions or a range of at most 1e-10.
std::optional<std::int32_t> ZScanMarkerIndex(double z, double start, double end,
                                             std::int32_t count);
// Where the focus goes for marker index i (the start for fewer than 2 positions).
double ZScanFocusTarget(double start, double end, std::int32_t count, std::int32_t marker);

// "Z-Scan from %.3lf mm to %.3lf mm. " of the two positions in metres.
std::string ZScanRangeText(double start, double end);

// The profile so far, as the worker delivered it.
struct ZScanSnapshot {
    std::vector<double> values;
    std::int32_t progress = 0;
};

struct CZScanShared {
    std::int32_t channel = 0;
    std::int32_t positionCount = 0;
    double start = 0.0;
    double end = 0.0;

    std::mutex lock; // the Part's Lock: guards snapshot
    ZScanSnapshot snapshot;
};

} // namespace ostra
