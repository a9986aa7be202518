// The histogram table's columns.
#include <data-server/analysis/histogram_table.h>

#include <data-server/analysis/table_renderer.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_data.h>

#include <algorithm>
#include <memory>

namespace ostra {

// Appends the intensity column first and then one frequency column per channel in the order given,
// so a row means the same intensity across the table. A step below 1 counts as 1, as it does when
// the displayed histogram is counted, which keeps the intensities in line with the bins. The first
// failure ends the work.
bool AddHistogramColumns(CTableRenderer& table, std::span<const HistogramTableChannel> channels,
                         std::int32_t step, bool quiet) {
    // The intensities hold no rows of their own: the frequency columns give the table its rows.
    auto intensities = std::make_unique<CDiagramData>();
    (void)intensities->SetImplicitValues(0.0, std::max(step, 1), 0);
    intensities->SetValid(1);
    auto intensityAxis = std::make_unique<CDiagramAxisInteger>();
    (void)intensityAxis->SetTitle(FindResourceText(StringId::kHistogramIntensity));
    if (!table.AddColumn(intensities, std::move(intensityAxis), quiet))
        return false;
    for (const HistogramTableChannel& channel : channels) {
        auto frequencies = std::make_unique<CDiagramData>();
        // An empty channel passes a count of 0, and its column is still added, so the order of the
        // columns keeps matching that of the channels.
        if (!frequencies->CopyInts(channel.bins.data(),
                                   static_cast<std::int32_t>(channel.bins.size()), quiet))
            return false;
        frequencies->SetValid(1);
        // max_element returns the end iterator for an empty vector, which must not be
        // dereferenced, hence the 0.
        const std::int32_t largest =
            channel.bins.empty() ? 0 : *std::max_element(channel.bins.begin(), channel.bins.end());
        auto axis = std::make_unique<CDiagramAxisInteger>();
        const std::string title =
            std::string(FindResourceText(StringId::kAbsoluteFrequency)) + "\n" + channel.name;
        (void)axis->SetTitle(title.c_str());
        (void)axis->SetRange(0.0, largest);
        if (!table.AddColumn(frequencies, std::move(axis), quiet))
            return false;
    }
    return true;
}

} // namespace ostra
