// The bar diagram of one channel's histogram: the shown bins as bars in the channel's colour over
// an intensity axis labelled bin x step, a frequency axis scaled as the display's scaling says,
// and two footer lines naming the largest frequency and the range of the intensities found.
// A rebuild keeps the displayed ranges of both axes (a zoom) unless it is told to reset them.
#pragma once

#include <data-server/analysis/histogram_bins.h>
#include <data-server/analysis/histogram_scaling.h>

#include <cstdint>
#include <span>
#include <string>

namespace ostra {

class CDiagramWithText;

namespace HistogramDiagramStyle {
inline constexpr const char* kFooterFont = "MS Sans Serif";
inline constexpr std::int32_t kFontSize = 9;
// Wanted intervals on the frequency axis; Fixed cuts its range into exactly as many.
inline constexpr std::int32_t kFrequencyTicks = 6;
} // namespace HistogramDiagramStyle

struct HistogramDiagramInput {
    // The channel's frequencies as the kernel counted them.
    std::span<const std::int32_t> bins;
    HistogramBinOptions options;
    // 4096 for 12-bit data, 256 for 8-bit data.
    std::int32_t intensityRange = 256;
    // Samples per line x lines: the plane that ignore rare values takes 4 % of.
    std::int64_t planePixels = 0;
    HistogramScaling scaling;
    // The largest shown frequency of all the image's channels (Maximum for all channels).
    std::int32_t allChannelsMaximum = 0;
    std::string channelName;
    std::uint32_t barColour = 0x0000FF; // COLORREF
    bool resetZoom = true;
};

// Builds the diagram anew in `diagram` (cleared first). False, reported (quietly when asked),
// when no bin is shown or memory runs out (0x13007005); the diagram is left as far as it was
// built. `onlyBars` (when given) tells whether everything but the bars looks as before: the same
// axes with the same displayed ranges and the same texts, so that drawing the plot again is
// enough.
bool BuildHistogramDiagram(CDiagramWithText& diagram, const HistogramDiagramInput& input,
                           bool quiet, bool* onlyBars = nullptr);

// The bars of the first curve take `colour` as their fill; false when there is none or it had it.
bool SetHistogramBarColour(CDiagramWithText& diagram, std::uint32_t colour);

} // namespace ostra
