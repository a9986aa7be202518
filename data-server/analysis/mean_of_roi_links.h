// What the mean-of-ROIs display and its panes read of their document: the bar's arrangement,
// result kind and symbol switch, every channel's colour and name (shown when not black), the
// regions of the image's region overlay (enabled or not), the sample type and the stack times;
// and the raster the regions are measured in.
#pragma once

#include <data-server/analysis/mean_of_roi_masks.h>
#include <data-server/analysis/mean_of_roi_rules.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CImageContainer;
class CVectorOverlayModel;
class CViewDocumentLinks;

// The image container's overlay that holds the display's regions.
inline constexpr std::int32_t kMeanOfRoiRegionOverlay = 4;

// The display's time axis unit, from the program option: 0 seconds, 1 minutes, 2 hours.
enum class MeanOfRoiTimeUnit : std::int32_t { Seconds = 0, Minutes = 1, Hours = 2 };

struct MeanOfRoiDocument {
    MeanOfRoiSelection selection;
    std::vector<std::uint32_t> channelColours; // one per channel, as the channels bar has them
    std::vector<std::string> channelNames;
    std::vector<std::uint32_t> regionColours; // each region's default colour
    bool symbols = false;
    bool area = false;
    bool eightBit = true;
    MeanOfRoiTimeUnit unit = MeanOfRoiTimeUnit::Seconds;
    std::vector<double> times; // the stack times of every time point of the recording
};

// The image's region overlay, made when `make` and there is none yet; null without an image.
CVectorOverlayModel* MeanOfRoiRegions(CViewDocumentLinks& links, bool make);

// None without the bar, the channels bar, the image or its region overlay. `area` is the bar's
// result kind, or, when given, the kind of the results shown (`resultArea`). `timePoints` >= 0
// keeps the times of that many time points: those a running scan has completed.
std::optional<MeanOfRoiDocument> ReadMeanOfRoiDocument(CViewDocumentLinks& links,
                                                       std::optional<bool> resultArea = {},
                                                       std::int32_t timePoints = -1);

// The raster the image's regions are measured in, from its scan kind, size and voxel sizes.
MeanOfRoiRaster MeanOfRoiRasterOf(CViewDocumentLinks& links);

} // namespace ostra
