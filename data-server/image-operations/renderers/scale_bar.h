// The colour scale bar of a depth-coded image: the tick step that lets the labels fit, the
// bar's geometry, and the bar, ticks and labels drawn below the image into one channel.
#pragma once

#include <data-server/image-operations/renderers/text_rasteriser.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

// The font size and bar height of a scale bar under an image `samples` wide.
std::int32_t ScaleBarFontSize(std::uint32_t samples);
std::int32_t ScaleBarHeight(std::uint32_t samples);

// The label of depth `value` micrometres with `decimals` decimals, without and with the unit.
std::string ScaleLabel(double value, std::int32_t decimals);
std::string ScaleLabelWithUnit(double value, std::int32_t decimals, std::int32_t width);
inline constexpr const char* kScaleUnit = " \xC2\xB5m"; // " µm"

struct ScaleStep {
    bool scale = false;    // false: the range is too small for a scale
    bool accepted = false; // false: no step let the labels fit (2 ticks, 2 decimals, step R)
    double step = 0.0;
    std::int32_t decimals = 2;
    std::int32_t ticks = 2;
};
// The tick step of a range of `range` micrometres on a bar `width` pixels wide; false when a
// label could not be measured.
bool FindScaleStep(double range, std::int32_t width, std::int32_t fontSize, CTextRasteriser& text,
                   ScaleStep& step);

// What a scale bar spans: the result's width and lines, the lines of the image above it, the
// depth range, the font size and bar height.
struct ScaleBarFrame {
    std::int32_t width = 0;
    std::int32_t lines = 0;
    std::int32_t imageLines = 0;
    double range = 0.0;
    std::int32_t fontSize = 8;
    std::int32_t barHeight = 10;
};

// The bar between columns x0 and x1 - 1 and lines top and bottom - 1, with its ticks.
struct ScaleBarLayout {
    ScaleStep step;
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    double spacing = 0.0;    // between ticks, pixels
    std::int32_t margin = 0; // half the width of the label of 0
};
bool ComputeScaleBarLayout(const ScaleBarFrame& frame, CTextRasteriser& text,
                           ScaleBarLayout& layout);

// The lines of one channel below the image, from frame.imageLines on, black at first.
struct ScaleBarCanvas {
    std::int32_t width = 0;
    std::int32_t firstLine = 0;
    std::int32_t lines = 0;
    std::vector<std::uint16_t> samples;
    ScaleBarCanvas(std::int32_t w, std::int32_t first, std::int32_t count);
    void Set(std::int32_t x, std::int32_t y, std::uint16_t v); // y in result lines; clipped
    std::uint16_t At(std::int32_t x, std::int32_t y) const;
};

// Draws the bar, its ticks and labels with `colour` as gradient and `white` for the rest. False
// when a text could not be drawn: the rest is drawn all the same.
bool DrawScaleBar(ScaleBarCanvas& canvas, const ScaleBarFrame& frame, const ScaleBarLayout& layout,
                  const std::vector<std::uint16_t>& colour, bool twelveBit, CTextRasteriser& text);

} // namespace ostra
