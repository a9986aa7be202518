// The mean-of-line panes' view of their document and job.
#include <data-server/analysis/mean_of_line_links.h>

#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/profile_links.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/views/view_document_links.h>

#include <algorithm>

namespace ostra {

// Gathers what a mean-of-line pane draws from the document's bars, the container and the job's
// result. MeanOfLineShownChannels turns the list of shown channels into flags, which
// ReadMeanOfLineSeries needs to pick curve styles. The series pairs time stamps with result rows
// by position, so both are brought to the same length. The caller holds the job's lock throughout,
// since the result's range, mode and rows must belong together.
std::vector<bool> MeanOfLineShownChannels(CViewDocumentLinks& links) {
    std::vector<bool> shown(std::size_t(std::max(links.ImageInfo().GetChannels(), 0)), false);
    for (const ProfileChannel& channel : ReadShownChannels(links))
        if (channel.channel >= 0 && std::size_t(channel.channel) < shown.size())
            shown[std::size_t(channel.channel)] = true;
    return shown;
}

std::optional<MeanOfLineSeries> ReadMeanOfLineSeries(CViewDocumentLinks& links,
                                                     const CMeanOfLineWorker& job,
                                                     std::int32_t channel) {
    const CMeanOfLineDialogBar* bar = links.Refs().meanOfLineBar;
    CImageContainer* container = links.GetImageContainer();
    if (!bar || !links.Refs().channelsBar || !container)
        return std::nullopt;
    const ImageDimensions dimensions = container->GetDimensions();
    const std::vector<double> stamps = container->GetStackTimes();
    if (dimensions.channels == 0 || dimensions.stacks == 0 || stamps.empty())
        return std::nullopt;
    MeanOfLineSeries series;
    series.lengthMode = job.ResultLengthMode();
    // Channel 0 decides the intensity scale for all channels.
    series.eightBit = dimensions.GetSampleType(0) == SampleType::k8Bit;
    const std::int32_t first = job.ResultFirst();
    // The result may reach past the time stamps at hand: first 2, end 10 and 8 stamps give the six
    // times 2 to 7.
    const std::int32_t end = std::min<std::int32_t>(job.ResultEnd(), std::int32_t(stamps.size()));
    // No usable result yet is not a failure: the series comes back without times, and
    // BuildMeanOfLineDiagram then shows only the grid.
    if (first < 0 || first >= end)
        return series;
    series.times.assign(stamps.begin() + first, stamps.begin() + end);
    const std::vector<bool> shown = MeanOfLineShownChannels(links);
    const bool allInOne = channel < 0;
    const bool mono = bar->IsSymbolMode() != 0;
    for (const ProfileChannel& c : ReadShownChannels(links)) {
        if (!allInOne && c.channel != channel)
            continue;
        // A shown channel without a result row gets no curve.
        std::optional<std::vector<double>> row = job.GetResultRow(c.channel);
        if (!row)
            continue;
        // Cuts a longer row and fills a shorter one with zeros, so that each time has one value.
        row->resize(series.times.size());
        // The bars-present flag is simply true, as a missing bar has already ended the call above.
        series.curves.push_back(
            {c.channel, c.name, std::move(*row),
             MeanOfLineCurveStyleOf(c.channel, shown, c.colour, mono, allInOne, true), c.colour});
        if (!allInOne)
            series.titleSuffix = " " + c.name;
    }
    return series;
}

} // namespace ostra
