// The arithmetic of the two automatic adjustments that run as repeated scans: one evaluation of
// automatic brightness and contrast for a detection channel (from its histogram, its detector
// gain and the thresholds), and one step of the automatic phase (DDS) correction state table.
// Headless and free of devices: the scan controller applies what a step asks for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace mavik::scan {

using Histogram = std::array<std::uint32_t, 256>;

// At most this many evaluations; the adjustment then ends as finished.
inline constexpr std::int32_t kAutoBcMaxPasses = 12;

// One channel of a running adjustment (the working table).
struct AutoBcChannel {
    bool finished = false;
    bool lastPass = false;
    double lastGain = 0.0;
    std::int32_t lowestBin = 0;
    std::int32_t highestBin = 0;
    std::int32_t low = 0;    // 0-255
    std::int32_t high = 255; // 0-255
};

// A threshold in percent of full scale as 0-255 units (truncated).
std::int32_t ThresholdUnits(double percent);

// What the channel's settings need beyond the working table.
struct AutoBcChannelInput {
    double gain = 0.0; // detector gain at its current voltage
    double amplifierOffsetFirstImage = 0.0;
    double gainPercent = 100.0; // final gain in percent of the found one
    bool pmtM = false;          // a detector that only takes one pass
    bool onlyHighVoltage = false;
    std::int32_t lines = 512; // of the grab store: fewer than 10 count 1 pixel as noise
};

// The settings one evaluation changes (each for first and last image); unset: unchanged.
struct AutoBcChannelStep {
    std::optional<double> detectorGain;
    std::optional<double> amplifierGain;
    std::optional<double> amplifierOffset;
    bool needsAnotherPass = false;
};

// Lowest and highest populated bins (0, 0 when none is populated).
void PopulatedRange(const Histogram& histogram, std::int32_t lines, std::int32_t& lowest,
                    std::int32_t& highest);

AutoBcChannelStep EvaluateAutoBcChannel(AutoBcChannel& channel, const Histogram& histogram,
                                        const AutoBcChannelInput& input);

// ---- phase correction ----

// States: 0 idle, 1-7 X correction (scan at 0 degrees), 11-17 Y correction (scan at 90).
enum class DdsAction { ScanAgain, ScanAgainAt90, Ok, Failed };

struct DdsStep {
    std::int32_t state = 0;
    double correctionX = 0.0;
    double correctionY = 0.0;
    DdsAction action = DdsAction::Failed;
};

// One row of the state table: the state after a run whose estimate was `valid` (phase `d`).
DdsStep EvaluateDdsStep(std::int32_t state, bool valid, double d, double correctionX,
                        double correctionY);

// The correction scan: samples doubled up to more than 510, lines from the line rate.
struct DdsScanSize {
    std::int32_t samples = 0;
    std::int32_t lines = 0;
};
// False when the recording has no samples.
bool DdsCorrectionScanSize(std::int32_t recordingSamples, double lineRate, DdsScanSize& size);

} // namespace mavik::scan
