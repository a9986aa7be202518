// The topography window's decisions that need no window: which of its seven panes show for the
// bar's display and diagram choices, what each command of the bar, the panes and the job makes
// the window do, the threshold dialog's range for the chosen channel, the profile line the
// profile and table panes are given, and the cut level of the parameter table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace ostra {

// The panes of the window, by layout index; they are made in the order 1, 0, 2, 3, 4, 5, 6.
namespace TopographyPane {
inline constexpr std::int32_t kRelief = 0;
inline constexpr std::int32_t kIsoLines = 1;
inline constexpr std::int32_t kProfile = 2;
inline constexpr std::int32_t kZHistogram = 3;
inline constexpr std::int32_t kCurveOfTp = 4;
inline constexpr std::int32_t kGradientHistogram = 5;
inline constexpr std::int32_t kTable = 6;
inline constexpr std::int32_t kCount = 7;
} // namespace TopographyPane

inline constexpr std::array<std::int32_t, TopographyPane::kCount> kTopographyPaneCreationOrder{
    1, 0, 2, 3, 4, 5, 6};
inline constexpr std::array<std::int32_t, TopographyPane::kCount> kTopographyPaneProportions{
    60, 60, 25, 25, 25, 25, 15};

// True for the relief choices "Profiles", "Grid", "Filled" and "Shaded".
bool IsTopographyReliefChoice(std::int32_t displayChoice);

// Pane visibility by layout index: the relief for a relief choice, else the iso-line pane; the
// one diagram pane of the diagram choice ("Off" or anything else: none); the table when "Show"
// is down.
std::array<bool, TopographyPane::kCount>
TopographyPaneVisibility(std::int32_t displayChoice, std::int32_t diagramChoice, bool showTable);

// What a command makes the window do.
enum class TopographyAction : std::uint8_t {
    None,
    RecomputeSurface,
    Refilter,
    SurfaceReady,
    ManualTilt, // tilt bars shown or hidden, then the surface made ready again
    TiltEnded,  // tilt bars shown or hidden
    Channel,    // threshold range, then a new surface
    ShowThresholds,
    IsoLines,
    ProfileWidth,
    BaseLevel,
    Level,
    Parameters, // "Roughn." or "Volume"
    DisplayChoice,
    DiagramChoice,
    ShowTable,
    CopyTable,
    SaveTable,
    ProfilePosition,
    ProfileLine,
    LineMode,
    LineWidth,
    LineColour,
    Measure,
    Scaling,
    Markers,
    DocumentChanged, // 4057
    TablesChanged,   // 4059
    Relief,          // a 2.5-D command
    Zoom,
};

struct TopographyCommandRow {
    std::int32_t id;
    TopographyAction action;
};

// The dispatch table, one row per command id.
std::span<const TopographyCommandRow> TopographyCommands();
// The action of a command; None for one the window leaves to its base.
TopographyAction TopographyActionOf(std::int32_t id);

// The threshold dialog's levels for a channel of `bitsPerSample`: 4096 for 12 bits, else 256.
std::int32_t TopographyThresholdLevels(std::int32_t bitsPerSample);

struct TopographyLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TopographyLine&) const = default;
};

// The profile line: with the horizontal mode (and "Profile") from (p - 1, 0) to (p - 1, h); with
// the vertical mode from (0, h - q) to (w, h - q); otherwise the line drawn in the iso-line pane,
// and none (the panes keep theirs) when nothing is drawn.
struct TopographyProfileInput {
    bool horizontal = false;
    bool vertical = false;
    std::int32_t horizontalPosition = 1; // p
    std::int32_t verticalPosition = 1;   // q
    std::int32_t width = 0;              // w
    std::int32_t height = 0;             // h
    std::optional<TopographyLine> drawn;
};
std::optional<TopographyLine> TopographyProfileLine(const TopographyProfileInput& in);

// What the iso-line pane paints for a display choice: the image, whether iso-lines are drawn,
// their colour (0x00BBGGRR) and whether the background is black, and whether the height legend
// stands beside the image.
enum class TopographyImageKind : std::uint8_t { Display, SurfaceIntensity, Gradient };
struct TopographyImageChoice {
    TopographyImageKind image = TopographyImageKind::SurfaceIntensity;
    bool isoLines = false;
    std::uint32_t lineColour = 0;
    bool blackBackground = false;
    bool legend = false;
};
// 1309 "Height" (2D), 1335 "Height", 1336 "Intensity", 1334 "Black" (Iso-Lines), 1311
// "Gradient"; any other choice the surface intensity without iso-lines.
TopographyImageChoice TopographyImageChoiceOf(std::int32_t displayChoice);

// The flat pane's print zoom: the first of the zoom steps 0, -1, -2, -3, -4 (a factor 2^step)
// at which the image covers at most 4,410,000 pixels; -4 when none does.
std::int32_t TopographyPrintZoomStep(std::int64_t samples, std::int64_t lines);

// The flat pane's zoom factor: fit to the pane (the image's larger ratio that still fits, above
// 0) or 2^step from the zoom bar. 1 for an empty image or pane.
double TopographyZoomFactor(bool fit, std::int32_t step, std::int32_t samples, std::int32_t lines,
                            std::int32_t paneWidth, std::int32_t paneHeight);

// The parameter table's cut level: base + trunc(fraction x (255 - base)), base 0 .. 250.
std::int32_t TopographyCutLevel(std::int32_t baseLevel, double fraction);

} // namespace ostra
