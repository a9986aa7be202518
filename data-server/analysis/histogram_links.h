// What the histogram display's panes read of their document through a view's links: whether the
// image, the painter and both bars are there, the bar's options, the slice bar's plane and time
// point, a channel's name and sample range, and the painter's indices for a histogram.
#pragma once

#include <data-server/analysis/histogram_bins.h>

#include <cstdint>
#include <string>

namespace ostra {

class CViewDocumentLinks;

// "Invalid parameter for 3D diagram drawing.": a pane without its image, painter or bars.
inline constexpr std::uint32_t kHistogramPaneUnbound = 0x04007055;

// The image container, the painter, the channels bar and the histogram bar are all there.
bool HistogramLinksReady(CViewDocumentLinks& links);

// The step (at least 1) and the ignore options of the histogram bar; defaults without one.
HistogramBinOptions HistogramBarOptions(const CViewDocumentLinks& links);
bool HistogramMaskMode(const CViewDocumentLinks& links);

// The slice bar's 1-based positions less 1; 0 and 0 without a slice bar.
struct HistogramSlice {
    std::int32_t plane = 0;
    std::int32_t time = 0;
};
HistogramSlice SliceBarPosition(const CViewDocumentLinks& links);
// -1 stands for the slice bar's position; the result lies inside the image.
HistogramSlice ResolveHistogramSlice(CViewDocumentLinks& links, std::int32_t plane,
                                     std::int32_t time);

// The painter's column and line to 0, its plane and time point to the ones given.
void SetHistogramIndices(CViewDocumentLinks& links, const HistogramSlice& slice);

// The channels bar's name of the channel, else its number from 1.
std::string HistogramChannelName(CViewDocumentLinks& links, std::int32_t channel);

// Samples per line x lines of the image.
std::int64_t HistogramPlanePixels(CViewDocumentLinks& links);

} // namespace ostra
