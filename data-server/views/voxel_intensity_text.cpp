// The intensity read-out of one voxel.
#include <data-server/views/voxel_intensity_text.h>

#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/image_container.h>

namespace ostra {

// Builds the read-out in two steps: the voxel's position in the form the caller chose, then a name
// and value for each channel that passes the filter. Colours and names come from the channels bar,
// values from the container.
std::optional<std::string> VoxelIntensityText(CImageContainer& container,
                                              CChannelColorSelectModel& channels,
                                              const VoxelAtTime& voxel, IntensityPosition position,
                                              std::int32_t onlyChannel) {
    const auto oneBased = [](std::int32_t index) {
        // Widened before adding 1, so the largest 32-bit index does not overflow.
        return std::to_string(std::int64_t{index} + 1);
    };
    std::string text = ", Intensity (" + oneBased(voxel.column) + ",";
    switch (position) {
    case IntensityPosition::kColumnLinePlane:
        text += oneBased(voxel.line) + "," + oneBased(voxel.plane);
        break;
    case IntensityPosition::kColumnLine:
        text += oneBased(voxel.line);
        break;
    case IntensityPosition::kColumnPlane:
        text += oneBased(voxel.plane);
        break;
    case IntensityPosition::kColumnLineTime:
        text += oneBased(voxel.line) + "," + oneBased(voxel.time);
        break;
    case IntensityPosition::kColumnLinePlaneTime:
        text += oneBased(voxel.line) + "," + oneBased(voxel.plane) + "," + oneBased(voxel.time);
        break;
    case IntensityPosition::kColumnTime:
        text += oneBased(voxel.time);
        break;
    }
    text += ")";
    const std::uint32_t count = container.GetDimensions().channels;
    for (std::uint32_t channel = 0; channel < count; ++channel) {
        const int c = static_cast<int>(channel);
        // With kAllShownChannels a colour of 0 hides the channel; otherwise colour is ignored and
        // only the requested index passes.
        if (onlyChannel == kAllShownChannels ? channels.GetChannelColor(c) == 0 : c != onlyChannel)
            continue;
        std::uint32_t value = 0;
        if (!container.GetPixelValue(value, channel, voxel.time, voxel.plane, voxel.line,
                                     voxel.column))
            continue;
        std::string name;
        // The name is asked for only after a value was read, so an unreadable channel cannot
        // discard the text. A missing name discards all of it, including channels already added.
        if (!channels.GetChannelName(name, c))
            return std::nullopt;
        text += " " + name + ": " + std::to_string(value);
    }
    return text;
}

} // namespace ostra
