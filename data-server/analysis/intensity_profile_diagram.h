// The profile of the intensity profile display: the kernel's end points inside the region (along
// the line at one time point, or over time at one line position), the axes and values the
// profile gives, and the diagram and table built from them.
//
// The region's exclusive ends are kept within 0 ... count and its starts and slice positions
// within 0 ... count - 1, so that a region over all T time points gives T values, a region of
// one time point its one value, and a one-line region at the last line a profile.
#pragma once

#include <data-server/analysis/intensity_profile_view_rules.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

class CDiagramWithText;
class CImageContainer;
class CTableRenderer;

namespace IntensityProfileStyle {
inline constexpr std::uint32_t kGridColour = 0xD0D0D0;
inline constexpr std::int32_t kAxisFontSize = 9;
inline constexpr std::int32_t kIntensityTicks = 6;
inline constexpr std::int32_t kDistanceDecimals = 2;
inline constexpr std::int32_t kTimeDecimals = 3;
inline constexpr std::int32_t kIntensityDecimals = 1;
} // namespace IntensityProfileStyle

// What the bar says about the profile, as it shows it (1-based), and the recording's extents.
struct IntensityProfileRequest {
    IntensityProfileRegion region;
    std::int32_t timeSlicePoint = 1;    // the time point of a time slice
    std::int32_t spotSlicePosition = 1; // the line position of a spot slice
    bool timeSlice = true;              // along the line; otherwise over time
    std::int32_t samplesPerLine = 0;
    std::int32_t timePoints = 0;
};

// The clamped 0-based indexes and the kernel's end points (x along the line, t the time point;
// y and z 0); `empty` when the end does not lie past the start (nothing to extract).
struct IntensityProfilePlan {
    bool timeSlice = true;
    std::int32_t first = 0, last = 0;   // line edges
    std::int32_t tfirst = 0, tlast = 0; // time edges
    std::int32_t timePoint = 0;
    std::int32_t spot = 0;
    double fromX = 0, fromT = 0, toX = 0, toT = 0;
    bool empty = true;
};
IntensityProfilePlan PlanIntensityProfile(const IntensityProfileRequest& request);

// The full intensity range of a channel's sample type: 256 for 8 bits, else 4096.
std::int32_t IntensityFullScale(std::int32_t sampleType);

// A profile ready for the diagram and the table. Distances in metres along the line (implicit:
// xStart + i * xStep), or the stack times in seconds.
struct IntensityProfileSeries {
    bool timeSlice = true;
    double xMin = 0, xMax = 0;
    double xStart = 0, xStep = 0; // distances
    std::vector<double> times;    // times
    std::vector<std::int32_t> values;
    std::int32_t fullScale = 4096;
};
// From the kernel's values (and step length s for a time slice): distances from
// n first s / (last - first) to n last s / (last - first); or min(n, tlast - tfirst) values
// at the stack times from tfirst. None for an empty plan or a profile without values.
std::optional<IntensityProfileSeries>
MakeIntensityProfileSeries(const IntensityProfilePlan& plan, std::span<const std::int32_t> values,
                           double step, std::span<const double> stackTimes, std::int32_t fullScale);

// The profile of `channel` in `container` as the request asks: the plan, the stack times, the
// kernel (errors reported as `quiet` says) and the series. None when there is nothing to show.
std::optional<IntensityProfileSeries>
ComputeIntensityProfile(CImageContainer* container, std::int32_t channel,
                        const IntensityProfileRequest& request, bool quiet);

// The diagram anew in `diagram` (cleared first): the grid always, the axes and the curve (line
// only, in the channel's colour halved) when there is a series. False, reported as `quiet` says,
// when memory runs out; what was built stays.
bool BuildIntensityProfileDiagram(CDiagramWithText& diagram, const IntensityProfileSeries* series,
                                  std::uint32_t colour, bool quiet);

// The X column ("Distance" in µm with 2 decimals, or "Time" in s with 3) and the "Intensity"
// column (1 decimal). False, reported as `quiet` says, when memory runs out.
bool AddIntensityProfileColumns(CTableRenderer& table, const IntensityProfileSeries& series,
                                bool quiet);

} // namespace ostra
