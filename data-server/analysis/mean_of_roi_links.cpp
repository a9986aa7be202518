// The mean-of-ROIs display's view of its document.
#include <data-server/analysis/mean_of_roi_links.h>

#include <data-server/analysis/histogram_links.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/views/view_document_links.h>

#include <algorithm>

namespace ostra {

namespace {

// The first mode that answers yes wins. None, when no mode does, makes the selection not
// computable and asks for no diagrams.
MeanOfRoiArrangement ArrangementOf(const CMeanOfRoiDialogBar& bar) {
    if (bar.IsAllInOneDiagram())
        return MeanOfRoiArrangement::AllInOne;
    if (bar.IsDiagramPerChannel())
        return MeanOfRoiArrangement::PerChannel;
    if (bar.IsDiagramPerRoi())
        return MeanOfRoiArrangement::PerRegion;
    return MeanOfRoiArrangement::None;
}

MeanOfRoiTimeUnit UnitOf(CViewDocumentLinks& links) {
    // Seconds, the option's default, also where no options answer.
    if (links.Commands().IsMeanOfRoisUnitMinutes())
        return MeanOfRoiTimeUnit::Minutes;
    return links.Commands().IsMeanOfRoisUnitHours() ? MeanOfRoiTimeUnit::Hours
                                                    : MeanOfRoiTimeUnit::Seconds;
}

} // namespace

CVectorOverlayModel* MeanOfRoiRegions(CViewDocumentLinks& links, bool make) {
    CImageContainer* container = links.GetImageContainer();
    if (!container)
        return nullptr;
    // Only the making variant may add an overlay to the image; ReadMeanOfRoiDocument asks for the
    // other, so reading the document does not create one.
    return make ? container->GetVectorOverlay(kMeanOfRoiRegionOverlay)
                : container->FindVectorOverlay(kMeanOfRoiRegionOverlay);
}

// Collects a snapshot by value, so the result stays usable when the bars or the overlay change
// later. All the sources are looked up first and a missing one ends the read before anything is
// gathered. The channel vectors share one index, the channel number, and the region vectors
// another, the element number.
std::optional<MeanOfRoiDocument> ReadMeanOfRoiDocument(CViewDocumentLinks& links,
                                                       std::optional<bool> resultArea,
                                                       std::int32_t timePoints) {
    const CMeanOfRoiDialogBar* bar = links.Refs().meanOfRoiBar;
    const CChannelsDialogBar* channelsBar = links.Refs().channelsBar;
    CChannelColorSelectModel* colours = channelsBar ? channelsBar->Control() : nullptr;
    CImageContainer* container = links.GetImageContainer();
    CVectorOverlayModel* regions = MeanOfRoiRegions(links, false);
    if (!bar || !colours || !container || !regions)
        return std::nullopt;
    MeanOfRoiDocument doc;
    doc.selection.layout = ArrangementOf(*bar);
    const std::int32_t channels = std::max(links.ImageInfo().GetChannels(), 0);
    for (std::int32_t c = 0; c < channels; ++c) {
        const std::uint32_t colour = colours->GetChannelColor(c);
        doc.channelColours.push_back(colour);
        doc.channelNames.push_back(HistogramChannelName(links, c));
        // Hidden channels keep their entry, so positions still equal channel numbers: colours
        // 0xFF, 0 and 0xFF00 give shown, hidden, shown.
        doc.selection.shownChannels.push_back(colour != 0);
    }
    const std::int32_t count = regions->GetNumberElements();
    for (std::int32_t k = 0; k < count; ++k) {
        doc.selection.enabledRegions.push_back(regions->IsElementEnabled(k));
        // The colour follows from the region's index alone, so disabling one region does not
        // recolour the others.
        doc.regionColours.push_back(GetRoiDefaultColor(k));
    }
    doc.symbols = bar->IsSymbolMode() != 0;
    // Results already computed keep the kind they were computed with, even if the bar has since
    // been switched to the other one.
    doc.area = resultArea.value_or(bar->IsAreaMode() != 0);
    doc.eightBit = links.ImageInfo().GetWidestSampleType() == SampleType::k8Bit;
    doc.unit = UnitOf(links);
    doc.times = container->GetStackTimes();
    // Only ever shortens the list, so no zero times are appended: of 5 stack times, a limit of 3
    // keeps the first 3, a limit of 7 keeps all 5, and 0 keeps none. The default of -1 sets no
    // limit.
    if (timePoints >= 0 && std::size_t(timePoints) < doc.times.size())
        doc.times.resize(std::size_t(timePoints));
    return doc;
}

MeanOfRoiRaster MeanOfRoiRasterOf(CViewDocumentLinks& links) {
    const IViewImageInfo& info = links.ImageInfo();
    // The X and Z voxel sizes are enough, since the vertical scale is their ratio for sections and
    // stays 1 for the other scan kinds.
    return MeanOfRoiRasterFor(info.GetScanKind(), info.GetSamples(), info.GetLines(),
                              info.GetPlanes(), info.GetVoxelSizeX(), info.GetVoxelSizeZ());
}

} // namespace ostra
