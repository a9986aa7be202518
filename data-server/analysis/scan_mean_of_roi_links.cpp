// The scan mean-of-regions display's view of its document.
#include <data-server/analysis/scan_mean_of_roi_links.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/analysis/histogram_links.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/container_recording_link.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/views/view_document_links.h>
#include <data-server/views/view_image_info.h>

#include <algorithm>

namespace ostra {

namespace {

// A null container holds no means, so callers can pass the second container unchecked.
bool HoldsMeans(const CImageContainer* container) {
    return container && container->m_scanType == ImageScanKind::kMeanOfRois;
}

// The scan's recording: the data's own; when the scan kept its image beside the means, the
// image's recording is the one that names the regions measured, so the first that uses them.
COleRecording* RecordingOfData(CViewDocumentLinks& links) {
    // Remembers the first recording found, data before image, as the answer when neither uses
    // regions. A result that is not null therefore does not prove that regions were scanned;
    // callers have to look at m_useRois.
    COleRecording* first = nullptr;
    for (CImageContainer* container :
         {ScanMeanOfRoiDataContainer(links), ScanMeanOfRoiImageContainer(links)}) {
        COleRecording* recording =
            container ? RecordingOf(container->GetAcquisitionParameters().get()) : nullptr;
        if (recording && recording->m_useRois != 0)
            return recording;
        if (!first)
            first = recording;
    }
    return first;
}

} // namespace

// The second container wins only when its scan type says that it holds means. Otherwise the
// document's container is returned without a look at its type.
CImageContainer* ScanMeanOfRoiDataContainer(CViewDocumentLinks& links) {
    CImageContainer* second = links.GetSourceContainer();
    return HoldsMeans(second) ? second : links.GetDocumentContainer();
}

// Makes the opposite choice to ScanMeanOfRoiDataContainer, so with two containers present one is
// the data and the other the image.
CImageContainer* ScanMeanOfRoiImageContainer(CViewDocumentLinks& links) {
    CImageContainer* second = links.GetSourceContainer();
    if (!second)
        return nullptr;
    return HoldsMeans(second) ? links.GetDocumentContainer() : second;
}

platform::ComPtr<CVectorOverlayModel> ScanMeanOfRoiList(CViewDocumentLinks& links) {
    COleRecording* recording = RecordingOfData(links);
    // The flag is tested again because RecordingOfData may fall back to a recording without
    // regions.
    if (!recording || recording->m_useRois == 0)
        return {};
    return recording->GetRoiList();
}

// Gathers bars, container and recording into one value, so that the chart and table code needs no
// access to the document's bars.
std::optional<ScanMeanOfRoiData> ReadScanMeanOfRoiData(CViewDocumentLinks& links,
                                                       std::int32_t timePoints) {
    const CScanMeanOfRoiDialogBar* bar = links.Refs().scanMeanOfRoiBar;
    const CChannelsDialogBar* channelsBar = links.Refs().channelsBar;
    CChannelColorSelectModel* colours = channelsBar ? channelsBar->Control() : nullptr;
    CImageContainer* container = ScanMeanOfRoiDataContainer(links);
    if (!bar || !colours || !container)
        return std::nullopt;
    const ImageDimensions d = container->GetDimensions();
    ScanMeanOfRoiData data;
    const platform::ComPtr<CVectorOverlayModel> list = ScanMeanOfRoiList(links);
    // Regions count as scanned only when their list is there; otherwise the planes alone decide
    // how many regions the display has.
    data.rois.useRois = list != nullptr;
    data.rois.hasPlanes = d.planes > 0;
    std::vector<bool> used;
    // Both lists are filled in the same loop, so entry j of each describes element j.
    if (list)
        for (std::int32_t j = 0; j < list->GetNumberElements(); ++j) {
            data.rois.enabled.push_back(list->IsElementEnabled(j));
            used.push_back(bar->IsRoiUsed(j) != 0);
        }
    data.rois.used = std::move(used);
    // The per-region option is asked first and wins over the per-channel one; with neither set,
    // all curves share one chart.
    data.arrangement = bar->IsPerRoi()       ? ScanMeanOfRoiArrangement::PerRegion
                       : bar->IsPerChannel() ? ScanMeanOfRoiArrangement::PerChannel
                                             : ScanMeanOfRoiArrangement::AllInOne;
    data.abscissa.mode = bar->IsScalingTimeRange() ? ScanAbscissa::TimeRange
                         : bar->IsScalingCycles()  ? ScanAbscissa::Cycles
                                                   : ScanAbscissa::Automatic;
    data.abscissa.range = bar->GetTimeRange();
    data.abscissa.cycles = bar->GetCycles();
    COleRecording* recording = RecordingOfData(links);
    // One colour and one name are stored per data channel, also for hidden ones, so a channel
    // number indexes both lists directly.
    for (std::uint32_t c = 0; c < d.channels; ++c) {
        const std::uint32_t colour = colours->GetChannelColor(std::int32_t(c));
        data.channelColours.push_back(colour);
        data.channelNames.push_back(HistogramChannelName(links, std::int32_t(c)));
        // One shown 12-bit channel is enough to widen the intensity scale for all panes and
        // columns; a hidden one has no effect.
        if (colour != 0 && recording &&
            recording->GetDataChannelSampleType(std::int32_t(c)) == SampleType::k12Bit)
            data.wideSamples = true;
    }
    data.mono = bar->IsMonoDiagram() != 0;
    if (links.Commands().IsMeanOfRoisUnitMinutes())
        data.unit = MeanOfRoiTimeUnit::Minutes;
    else if (links.Commands().IsMeanOfRoisUnitHours())
        data.unit = MeanOfRoiTimeUnit::Hours;
    data.times = container->GetStackTimes();
    // A negative limit keeps all stamps, as does one beyond the data. With ten stamps a limit of 4
    // keeps the first four, and 0 leaves none, for which no chart is built.
    if (timePoints >= 0 && std::size_t(timePoints) < data.times.size())
        data.times.resize(std::size_t(timePoints));
    return data;
}

} // namespace ostra
