// The contents of the line-scan display's panes: the chart of one scanned line (intensity against
// the pixel index, one curve per shown channel in its colour halved, two marker lines, header
// "Line Scan"), what a rebuild keeps of the chart before it, the marker table's texts and the
// table's columns (pixel, position and one intensity column per shown channel).
//
// A rebuild keeps the displayed ranges only while the line length and the intensity range stay
// as they were; the markers are kept unless asked otherwise, clamped into the new line.
#pragma once

#include <data-server/analysis/profile_diagram.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ostra {

class CDiagramWithText;
class CTableRenderer;

// The Y axis' full scale: 4096 for 12-bit data, else 256.
std::int32_t LinescanFullScale(bool twelveBit);

// What a rebuild carries over: the profile's memory (displayed ranges, markers) and the full
// ranges of both axes, which decide whether the zoom can stay.
struct LinescanDiagramMemory {
    ProfileDiagramMemory kept;
    struct FullRanges {
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    };
    std::optional<FullRanges> full;
};
LinescanDiagramMemory RememberLinescanDiagram(const CDiagramWithText& diagram, bool freshAxes,
                                              bool freshMarkers);

struct LinescanDiagramInput {
    std::span<const ProfileCurve> curves; // shown channels in order, each the line's n samples
    std::int32_t samples = 0;             // n, the samples per line
    bool twelveBit = false;
    bool markersShown = false;
    std::int32_t markerMode = ProfileMarkerMode::kZoom;
    LinescanDiagramMemory memory;
};

// Whether the remembered zoom survives a line of `samples` samples and that full scale.
bool LinescanKeepsZoom(const LinescanDiagramMemory& memory, std::int32_t samples,
                       std::int32_t fullScale);

// Builds the chart anew in `diagram` (cleared first): axes and grid always, a curve per shown
// channel. False, reported as `quiet` says, when memory runs out; what was added stays.
bool BuildLinescanDiagram(CDiagramWithText& diagram, const LinescanDiagramInput& input, bool quiet);

// The existing curves' values replaced by a new line of each shown channel, without touching
// axes or markers; false, nothing changed, when the chart's curves are not those of `curves`
// (their number or colours: the channel choice changed since the build) or a curve's length
// differs.
bool RefillLinescanCurves(CDiagramWithText& diagram, std::span<const ProfileCurve> curves);

// The marker table: distances in micrometres from the pixel indices at the markers.
std::optional<MarkerTableTexts> LinescanMarkerTableTexts(const CDiagramWithText& diagram,
                                                         std::span<const std::string> names,
                                                         double voxelSizeX);

// The pixel column (0..n), the position column (µm, 2 decimals) and an intensity column per
// curve. False, reported as `quiet` says, when memory runs out; the columns added so far stay.
bool AddLinescanColumns(CTableRenderer& table, std::span<const ProfileCurve> curves,
                        std::int32_t samples, double voxelSizeX, bool quiet);

// The intensity columns (from column 2 on) refilled with a new line; false when the table has
// another number of them or a column's length differs.
bool RefillLinescanColumns(CTableRenderer& table, std::span<const ProfileCurve> curves);

} // namespace ostra
