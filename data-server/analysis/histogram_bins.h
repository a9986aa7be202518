// Which bins of a channel's histogram the histogram display shows and what it says about them.
// A histogram holds the frequencies of groups of `step` intensities (bin b counts b x step ...
// (b + 1) x step - 1). The bar's options leave out the first bin (ignore black), the last bin
// (ignore highest) and zero the rare bins (ignore rare values: below 4 % of the plane's pixels).
// Intensities named in the texts are bin x step.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

struct HistogramBinOptions {
    std::int32_t step = 1; // taken as at least 1
    bool ignoreBlack = false;
    bool ignoreHighest = false;
    bool ignoreRare = false;

    std::int32_t Step() const { return step < 1 ? 1 : step; }
};

// The bins from `first` on, `count` of them.
struct ShownBins {
    std::int32_t first = 0;
    std::int32_t count = 0;
};

// From 1 with ignore black, up to the one before the last with ignore highest; none when that
// leaves no bin.
std::optional<ShownBins> ShownBinRange(std::int32_t binCount, const HistogramBinOptions& options);

// The whole part of 4 % of a plane of `pixels` pixels: bins below it are rare.
std::int32_t RareFrequencyLimit(std::int64_t pixels);
// Every bin below the limit becomes 0.
void ZeroRareBins(std::vector<std::int32_t>& bins, std::int64_t pixels);

// The largest frequency over the shown bins (0 when none are shown).
std::int32_t LargestShownFrequency(std::span<const std::int32_t> bins,
                                   const HistogramBinOptions& options);

// What the footer lines tell of the shown bins, intensities as bin x step.
struct HistogramSummary {
    std::int32_t largestFrequency = 0;
    std::int32_t largestAt = 0;   // the lowest intensity that has it
    bool anyValue = false;        // a shown bin is not 0
    std::int32_t lowestFound = 0; // the first and last bins that are not 0
    std::int32_t highestFound = 0;
};
HistogramSummary SummariseShownBins(std::span<const std::int32_t> bins, const ShownBins& shown,
                                    std::int32_t step);

// "Maximum frequency is %ld at Intensity = %ld ."
std::string LargestFrequencyLine(const HistogramSummary& summary);
// "Values found from Minimum = %ld  to Maximum = %ld ." or "No values found."
std::string ValuesFoundLine(const HistogramSummary& summary);

// The intensities of a channel's samples: 4096 for 12-bit data, 256 for 8-bit data.
std::int32_t HistogramIntensityRange(std::int32_t sampleType);

} // namespace ostra
