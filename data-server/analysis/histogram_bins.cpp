// The shown bins of a histogram and the texts about them.
#include <data-server/analysis/histogram_bins.h>

#include <data-server/core/string_table.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ostra {

namespace {

// Narrows a histogram to the bins its options show and describes them in numbers and text.
// ShownBinRange sets the range that LargestShownFrequency searches and that SummariseShownBins
// takes from its caller; the two line functions then format the summary. ZeroRareBins changes the
// bins in place, so it affects any summary made after it.
constexpr double kRareShare = 0.04;

const char* TextOf(std::uint32_t id) {
    const char* text = FindResourceText(id);
    return text ? text : "";
}

// The text of a format with two whole numbers.
std::string FormatTwo(std::uint32_t formatId, std::int32_t a, std::int32_t b) {
    char text[160];
    // The resource's format must read two long values, hence the casts. Text beyond 159 characters
    // is cut.
    std::snprintf(text, sizeof text, TextOf(formatId), static_cast<long>(a), static_cast<long>(b));
    return text;
}

} // namespace

std::optional<ShownBins> ShownBinRange(std::int32_t binCount, const HistogramBinOptions& options) {
    const std::int32_t first = options.ignoreBlack ? 1 : 0;
    const std::int32_t end = binCount - (options.ignoreHighest ? 1 : 0);
    // With 256 bins and both ends ignored the range starts at 1 and holds 254 bins. A single bin
    // with one end ignored leaves none.
    if (end - first < 1)
        return std::nullopt;
    return ShownBins{first, end - first};
}

std::int32_t RareFrequencyLimit(std::int64_t pixels) {
    // The cap comes before the narrowing cast, which could not hold a larger value. 262144 pixels
    // give 10485.76, cut to 10485; a negative count is taken as 0.
    return static_cast<std::int32_t>(
        std::min(std::trunc(static_cast<double>(std::max<std::int64_t>(pixels, 0)) * kRareShare),
                 2147483647.0));
}

void ZeroRareBins(std::vector<std::int32_t>& bins, std::int64_t pixels) {
    const std::int32_t limit = RareFrequencyLimit(pixels);
    // A bin equal to the limit stays. Below 25 pixels the limit is 0, so no count is cleared.
    for (std::int32_t& bin : bins)
        if (bin < limit)
            bin = 0;
}

std::int32_t LargestShownFrequency(std::span<const std::int32_t> bins,
                                   const HistogramBinOptions& options) {
    const std::optional<ShownBins> shown =
        ShownBinRange(static_cast<std::int32_t>(bins.size()), options);
    if (!shown)
        return 0;
    const auto begin = bins.begin() + shown->first;
    // A range that exists has at least one bin, so max_element has an element to point to.
    return *std::max_element(begin, begin + shown->count);
}

HistogramSummary SummariseShownBins(std::span<const std::int32_t> bins, const ShownBins& shown,
                                    std::int32_t step) {
    HistogramSummary s;
    // A step below 1 counts as 1, so that bins don't all fall on intensity 0.
    const std::int32_t width = std::max(step, 1);
    bool first = true;
    for (std::int32_t i = 0; i < shown.count; ++i) {
        const std::int32_t bin = shown.first + i;
        const std::int32_t frequency = bins[static_cast<std::size_t>(bin)];
        // The intensity is where the bin starts: bin 3 with step 16 stands for 48.
        const std::int32_t intensity = bin * width;
        // Ties keep the lowest intensity.
        if (first || frequency > s.largestFrequency) {
            s.largestFrequency = frequency;
            s.largestAt = intensity;
            first = false;
        }
        // Empty bins are skipped only after the maximum is updated, so an all-zero range reports
        // frequency 0 at its first bin while anyValue stays false.
        if (frequency == 0)
            continue;
        if (!s.anyValue)
            s.lowestFound = intensity;
        s.anyValue = true;
        s.highestFound = intensity;
    }
    return s;
}

std::string LargestFrequencyLine(const HistogramSummary& summary) {
    return FormatTwo(StringId::kHistogramLargestFrequency, summary.largestFrequency,
                     summary.largestAt);
}

std::string ValuesFoundLine(const HistogramSummary& summary) {
    if (!summary.anyValue)
        return TextOf(StringId::kHistogramNoValuesFound);
    return FormatTwo(StringId::kHistogramValuesFound, summary.lowestFound, summary.highestFound);
}

std::int32_t HistogramIntensityRange(std::int32_t sampleType) {
    // Every sample type other than 12-bit gets 256.
    return sampleType == SampleType::k12Bit ? 4096 : 256;
}

} // namespace ostra
