// The starting settings of an export.
#include <data-server/files/dialogs/export_defaults.h>

#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>

#include <algorithm>

namespace ostra {
namespace {

// Turns a recording's image container into the starting state of an export; a refusal is reported
// before `settings` or `input` is touched. The container's dimensions, colour table and channel
// names are read in turn, and ChooseChannelsByColor and SortRatioChannels write the resulting
// channel choices into `settings`. The plane and time point counts and the names also stay in
// `input` for the later choice of content.
constexpr ErrorCodeWord kNoImageData =
    ErrorCode::kBoxOk | ErrorCode::kInternal | StringId::kNoImageData;
constexpr ErrorCodeWord kMeansOfRegions =
    ErrorCode::kBoxOk | ErrorCode::kUserInput | StringId::kCannotExportScanMeanOfRois;
// The scan type of a container holding the means of regions.
constexpr std::int32_t kRoiMeanScanType = 6;

} // namespace

bool InitExportSettings(CImageContainer* container, ExportSettings& settings,
                        ExportDialogInput& input) {
    if (container == nullptr || container->IsEmpty(false)) {
        ReportError(kNoImageData);
        return false;
    }
    if (container->m_scanType == kRoiMeanScanType) {
        ReportError(kMeansOfRegions);
        return false;
    }
    const ImageDimensions size = container->GetDimensions();
    const auto channels = static_cast<std::int32_t>(size.channels);
    // The stored content is not matched against what is available here; ProposedExportContent does
    // that from `input`.
    settings.content = static_cast<ExportContent>(GetProfileLong("Export", "Series", 1, 0, 6));
    // The reset withdraws every optional content, and only the series is decided below.
    input = {};
    SetAvailable(input.available, ExportContent::kSeries, size.planes > 1 || size.stacks > 1);
    input.planes = static_cast<std::int32_t>(size.planes);
    input.timePoints = static_cast<std::int32_t>(size.stacks);

    std::vector<std::uint32_t> colors;
    const CChannelColorTable* table = container->GetChannelColorTable();
    for (std::int32_t channel = 0; table != nullptr && channel < channels; ++channel)
        colors.push_back(table->GetChannelColor(channel));
    // Without a table the empty list hands the channels to red, green and blue in order.
    ChooseChannelsByColor(table != nullptr ? colors : std::vector<std::uint32_t>{}, channels,
                          settings);

    // Only names given to channels mark wavelength and ratio channels.
    input.channelNames.assign(static_cast<std::size_t>(channels), std::string());
    // The smaller count keeps the writes inside `channelNames` when the table names more channels
    // than the image has.
    const std::int32_t named = table != nullptr ? std::min(table->GetNameCount(), channels) : 0;
    for (std::int32_t channel = 0; channel < named; ++channel) {
        CSafeString name;
        if (table->GetChannelName(name, channel) && name.GetString() != nullptr)
            input.channelNames[static_cast<std::size_t>(channel)] = name.GetString();
    }
    SortRatioChannels(input.channelNames, settings);
    return true;
}

} // namespace ostra
