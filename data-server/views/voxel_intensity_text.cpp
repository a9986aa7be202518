// The intensity read-out of one voxel.
#include <data-server/views/voxel_intensity_text.h>

#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/image_container.h>

namespace ostra {

std::optional<std::string> VoxelIntensityText(CImageContainer& container,
                                              CChannelColorSelectModel& channels,
                                              const VoxelAtTime& voxel) {
    std::string text = ", Intensity (" + std::to_string(std::int64_t{voxel.column} + 1) + "," +
                       std::to_string(std::int64_t{voxel.line} + 1) + "," +
                       std::to_string(std::int64_t{voxel.plane} + 1) + ")";
    const std::uint32_t count = container.GetDimensions().channels;
    for (std::uint32_t channel = 0; channel < count; ++channel) {
        const int c = static_cast<int>(channel);
        if (channels.GetChannelColor(c) == 0)
            continue;
        std::uint32_t value = 0;
        if (!container.GetPixelValue(value, channel, voxel.time, voxel.plane, voxel.line,
                                     voxel.column))
            continue;
        std::string name;
        if (!channels.GetChannelName(name, c))
            return std::nullopt;
        text += " " + name + ": " + std::to_string(value);
    }
    return text;
}

} // namespace ostra
