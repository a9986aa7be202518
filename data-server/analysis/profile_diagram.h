// The contents of the profile display's diagram and table panes: the chart of intensity against
// distance (one curve per shown channel in its colour with the components halved, two marker
// lines, header "Profile"), what a rebuild keeps of the chart before it (the displayed ranges, the
// marker indices), the marker table's texts, the legend's texts and the table's columns.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CDiagramWithText;
class CTableRenderer;

namespace ProfileDiagramStyle {
inline constexpr const char* kHeaderFont = "MS Sans Serif";
inline constexpr std::int32_t kHeaderSize = 12;
inline constexpr std::uint32_t kGridColour = 0xD0D0D0;
inline constexpr std::int32_t kAxisFontSize = 9;
inline constexpr std::int32_t kIntensityTicks = 6;
} // namespace ProfileDiagramStyle

// Each of red, green and blue halved (truncated): white becomes 0x7F7F7F.
std::uint32_t HalvedColour(std::uint32_t colour);

// One shown channel's profile.
struct ProfileCurve {
    std::vector<std::int32_t> values;
    std::uint32_t colour = 0; // the channel colour, COLORREF
    std::string name;
};

// Diagram marker modes: 0 zoom, 1 drag marker 1, 2 drag marker 2.
namespace ProfileMarkerMode {
inline constexpr std::int32_t kZoom = 0;
inline constexpr std::int32_t kMarker1 = 1;
inline constexpr std::int32_t kMarker2 = 2;
} // namespace ProfileMarkerMode

// The chart's mouse mode for a marker mode: 1 rubber-band zoom, 2 or 3 the markers.
std::int32_t ChartMouseModeOf(std::int32_t markerMode);

// What a rebuild carries over from the chart before it.
struct ProfileDiagramMemory {
    struct Ranges {
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    };
    std::optional<Ranges> ranges;           // the displayed ranges, unless the zoom is reset
    std::optional<std::int32_t> leftMarker; // the marker indices, unless the markers are reset
    std::optional<std::int32_t> rightMarker;
};
ProfileDiagramMemory RememberProfileDiagram(const CDiagramWithText& diagram, bool resetZoom,
                                            bool resetMarkers);

struct ProfileDiagramInput {
    std::span<const ProfileCurve> curves; // shown channels in order
    double step = 0;                      // metres between samples, of the first curve
    std::int32_t fullScale = 256;         // 256 for 8-bit recordings, else 4096
    bool markersShown = false;
    std::int32_t markerMode = ProfileMarkerMode::kZoom;
    ProfileDiagramMemory memory;
};

// Builds the chart anew in `diagram` (cleared first): without curves only the header and the Y
// axis. False, reported as `quiet` says, when memory runs out; the diagram is then cleared.
bool BuildProfileDiagram(CDiagramWithText& diagram, const ProfileDiagramInput& input, bool quiet);

// The marker lines shown or hidden as the bar says, and the chart's mouse mode.
void ApplyProfileMarkerMode(CDiagramWithText& diagram, bool markersShown, std::int32_t markerMode);

// The X values (metres) at the left and right markers; none without X data.
struct MarkerDistances {
    double first = 0;
    double second = 0;
};
std::optional<MarkerDistances> ProfileMarkerDistances(const CDiagramWithText& diagram);

// The marker table: a heading row, the Distance row and a row per shown channel, each of four
// cells (name, "Marker 1", "Marker 2", "Difference"). `measure` holds the texts the column widths
// are measured with (the distances in "%0.0lf" form). None without X or Y data for each row.
struct MarkerTableTexts {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<std::string>> measure;
};
std::optional<MarkerTableTexts> ProfileMarkerTableTexts(const CDiagramWithText& diagram,
                                                        std::span<const std::string> names);

// How a chart's X values read as distances in its marker table: the Distance row shows
// X · metresPerX in micrometres, the column widths are measured with X · measurePerX ("%0.0lf").
// The profile's X values are metres (1, 1e6), a line scan's pixel indices (the voxel size, 1).
struct MarkerDistanceScale {
    double metresPerX = 1.0;
    double measurePerX = 1e6;
};
std::optional<MarkerTableTexts> ChartMarkerTableTexts(const CDiagramWithText& diagram,
                                                      std::span<const std::string> names,
                                                      const MarkerDistanceScale& scale);
// A marker table's number: what "%0.<decimals>lf" writes in the C locale, without the format's
// parsing (a table that follows a live line writes a dozen of them at every refill).
std::string MarkerTableNumber(double value, int decimals);

// The curves' Y vectors added in the order given, each a line in its channel colour halved;
// false when one cannot be added (those before it stay).
bool AddHalvedCurves(CDiagramWithText& diagram, std::span<const ProfileCurve> curves, bool quiet);

// The remembered markers (clamped by the chart) and displayed ranges set again, the scales
// calculated.
void RestoreProfileDiagramMemory(CDiagramWithText& diagram, const ProfileDiagramMemory& memory);

// The legend below the chart: "name" and ten blanks per shown channel in its halved colour;
// none for a recording of one channel.
struct LegendEntry {
    std::string text;
    std::uint32_t colour = 0;
    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};
std::vector<LegendEntry> ProfileLegendEntries(std::span<const ProfileCurve> curves,
                                              std::int32_t recordingChannels);

// The decimals of the table's Distance column: 1 for vx above 1 µm, 2 above 0.1 µm, else 3.
std::int32_t ProfileDistanceDecimals(double vx);

// The Distance column (i · step) and a column "Intensity <name>" per curve. False, reported as
// `quiet` says, when memory runs out; the columns added so far stay.
bool AddProfileColumns(CTableRenderer& table, std::span<const ProfileCurve> curves, double step,
                       std::int32_t fullScale, double vx, bool quiet);

} // namespace ostra
