// Counting a displayed channel's histogram.
#include <data-server/analysis/histogram_source.h>

#include <data-server/display/analysis/channel_histograms.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/recording/image_container.h>

#include <algorithm>

namespace ostra {

const CRowBuffer* HistogramMask(CImagePainter& painter, const CImageContainer& container,
                                bool maskMode) {
    const CRowBuffer* mask = painter.GetWorkBufferForKind(
        maskMode ? HistogramMaskKind::kMeasure : HistogramMaskKind::kRegionResult);
    if (!mask || !mask->m_rows)
        return nullptr;
    // A mask of another image, or one made for a section the kernel does not mask, restricts
    // nothing. Its rows are the lines, planes or stacks of plane modes 0, 1 and 2.
    const ImageDimensions d = container.GetDimensions();
    const std::int32_t mode = painter.GetFormat().GetPlaneMode();
    if (mode > 2)
        return nullptr;
    const std::uint32_t rows = mode == 0 ? d.lines : mode == 1 ? d.planes : d.stacks;
    if (mask->m_width < 0 || mask->m_height < 0 ||
        static_cast<std::uint32_t>(mask->m_width) < d.samples ||
        static_cast<std::uint32_t>(mask->m_height) < rows)
        return nullptr;
    return mask;
}

bool ComputeDisplayedHistogram(std::vector<std::int32_t>& bins, CImagePainter& painter,
                               CImageContainer& container, std::int32_t channel, std::int32_t step,
                               bool maskMode, bool quiet) {
    return ComputeChannelHistogram(bins, &painter.GetFormat(), &container, channel,
                                   std::max(step, 1), HistogramMask(painter, container, maskMode),
                                   quiet);
}

} // namespace ostra
