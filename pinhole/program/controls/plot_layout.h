// The adjustment curve plot as geometry: where BuildLayout puts the grid, the six caption boxes,
// the slider tracks with their middle halves and the ten value widgets for a plot of W x H
// pixels; the layers' rectangles of sliders, labels and the message box; the pixel a slider
// value moves its marker to; the points a scan line is drawn through. The plot widget draws
// what these say.
#pragma once

#include <pinhole/program/controls/colorref.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

struct PlotRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    friend bool operator==(const PlotRect&, const PlotRect&) = default;
};

struct PlotPoint {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// The plot's fixed colours.
inline constexpr ColorRef kPlotBackground = 0x204000;
inline constexpr ColorRef kPlotGrid = 0x20AA00;
inline constexpr ColorRef kPlotCaptionText = 0x00FF00;
inline constexpr ColorRef kPlotFocusTrack = 0x326414;
inline constexpr ColorRef kPlotPositionTrack = 0x145064;
inline constexpr ColorRef kPlotMarker = 0x00FFFF;
inline constexpr ColorRef kPlotMessageBox = 0x40A060;
inline constexpr ColorRef kPlotCurvePen = 0xFFFF00;

struct PlotCaptionBox {
    PlotRect box; // rounded 15 x 15
    std::string caption;
    PlotPoint at;
    bool rising = false;
};

struct PlotTrack {
    PlotRect track; // rounded 10 x 10
    ColorRef brush = 0;
};

// A moving marker over a track: a layer of w x h at (x, y) plus its offset; its value scale.
struct PlotSlider {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t pixelAtMinimum = 0, pixelAtMaximum = 0;
    double minimum = 0.0, maximum = 0.0;
    bool upright = false;
};

// A value text: a layer at (x, y) with the text it shows first.
struct PlotLabel {
    std::int32_t x = 0, y = 0;
    std::string text;
    bool horizontal = true;
};

enum class PlotWidget : std::uint8_t {
    FocusLabel,
    FocusSlider,
    YLabel,
    YSlider,
    XLabel,
    XSlider,
    AiryLabel,
    AirySlider,
    IntensityLabel,
    ChannelLabel
};

struct PlotLayout {
    std::vector<std::int32_t> columnLines; // x of each vertical grid line
    std::vector<std::int32_t> rowLines;    // y of each horizontal grid line
    std::vector<PlotCaptionBox> boxes;     // focus, Y, X, Airy, intensity, channel
    std::vector<PlotTrack> tracks;         // focus, Airy, Y, X
    PlotRect yMiddle, xMiddle;             // the middle halves of the Y and X tracks
    // The widgets in the order they are created: label, slider, label, slider ... (PlotWidget).
    std::vector<PlotLabel> labels;   // focus, Y, X, Airy, intensity, channel
    std::vector<PlotSlider> sliders; // focus, Y, X, Airy
};

// BuildLayout's geometry for a plot of width x height with the given grid (no lines for 0).
PlotLayout BuildPlotLayout(std::int32_t width, std::int32_t height, std::int32_t columns,
                           std::int32_t rows);

// A value as the plot's texts show it: rounded half away from zero to the decimals, fixed.
std::string PlotValueText(double value, int decimals);

// A slider layer's rectangle on the plot: upright ones are offset by (0, -h/2), others by
// (-w/2, 0).
PlotRect SliderRect(const PlotSlider& slider);
// The value clamped into the slider's range, or nothing for a NaN value or an empty range.
std::optional<double> ClampSliderValue(const PlotSlider& slider, double value);
// p_min + (p_max - p_min)(v - min)/(max - min), truncated toward zero, for a clamped value;
// nothing where ClampSliderValue gives nothing.
std::optional<std::int32_t> SliderPixel(const PlotSlider& slider, double value);
// Whether a new value moves the marker: not within 0.0001 of the current one.
bool SliderValueChanges(double current, double value);
// Moves the slider's position to the value's pixel (y for upright, x otherwise): false, and
// nothing moved, where SliderPixel gives nothing.
bool MoveSlider(PlotSlider& slider, double value);

// A label's layer: 60 x 12 per line, offset (0, 0); rising ones 12 per line x 60, offset
// (0, -60).
PlotRect LabelRect(const PlotLabel& label, std::string_view text);

// The message box for lines of the given widths whose last line is `lineHeight` high: its
// margin (half that height), width (widest + 2 margins) and height ((height + 1) per line + 2
// margins), centred in the client.
struct PlotMessageBox {
    PlotRect box;
    std::int32_t margin = 0;
    std::int32_t lineHeight = 0;
};
PlotMessageBox MessageBoxFor(std::span<const std::int32_t> lineWidths, std::int32_t lineHeight,
                             std::int32_t clientWidth, std::int32_t clientHeight);

// The curve's points for a range of `count` samples: a = H/(max - min), base = trunc(max a),
// point i = (trunc(W/count i), base - trunc(a sample i)) for the samples there are, at most
// `count` (a count of 0 counts as 1). Empty for an empty range; a NaN sample, or one whose point
// would leave the 32-bit range, lies on the base line.
std::vector<PlotPoint> CurvePoints(std::int32_t width, std::int32_t height, std::int32_t minimum,
                                   std::int32_t maximum, std::int32_t count,
                                   std::span<const double> samples);

} // namespace irisett
