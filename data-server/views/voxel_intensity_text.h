// The intensity part of an image window's position read-out: ", Intensity (x,y,z)" of a voxel
// (1-based) and " name: value" for every channel shown in a colour on the channels bar, at the
// time point that is displayed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

class CChannelColorSelectModel;
class CImageContainer;

struct VoxelAtTime {
    std::int32_t column = 0;
    std::int32_t line = 0;
    std::int32_t plane = 0;
    std::int32_t time = 0;
};

// The position the read-out names: column, line and plane; or, in the plain image window, column
// and line, or column and plane for images of one line per plane; the gallery adds column, line
// and time (time galleries) and all four (time-and-z galleries).
enum class IntensityPosition : std::int32_t {
    kColumnLinePlane,
    kColumnLine,
    kColumnPlane,
    kColumnLineTime,
    kColumnLinePlaneTime,
    kColumnTime, // the time images: column and time point
};

// Every channel shown in a colour, or one channel named whatever its colour (a split window's
// channel tile).
inline constexpr std::int32_t kAllShownChannels = -1;

// A channel whose value cannot be read is left out; none when a named channel has no name.
std::optional<std::string>
VoxelIntensityText(CImageContainer& container, CChannelColorSelectModel& channels,
                   const VoxelAtTime& voxel,
                   IntensityPosition position = IntensityPosition::kColumnLinePlane,
                   std::int32_t onlyChannel = kAllShownChannels);

} // namespace ostra
