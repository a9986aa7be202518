// The layout of the histogram bar: title, options strip, the "Threshold" label over three columns
// (step, low, high) of label, vertical slider and field, the threshold colour strips under the low
// and high fields, the channel strip, the result text and the tools strip. Spare height is spread
// in sixths: the sliders grow by half of it and the tools strip ends about 4 pixels above the
// bottom.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <array>

namespace ostra {

// What the bar's window measured.
struct HistogramBarSizes {
    ControlSize title;
    ControlSize options;
    ControlSize tools;
    ControlSize lowColors;
    ControlSize highColors;
    ControlSize channels; // empty without channel buttons
    ControlSize labelThreshold;
    ControlSize labelStep;
    ControlSize labelLow;
    ControlSize labelHigh;
    ControlSize edit;   // the widest and tallest of the three fields
    ControlSize slider; // the widest and tallest of the three sliders
    ControlSize results;
};

// Columns 0, 1, 2: step, low threshold, high threshold.
struct HistogramBarLayout {
    ControlSize size;
    ControlRect title;
    ControlRect options;
    ControlRect labelThreshold;
    std::array<ControlRect, 3> labels;
    std::array<ControlRect, 3> sliders;
    std::array<ControlRect, 3> edits;
    ControlRect lowColors;
    ControlRect highColors;
    ControlRect channels; // empty when the bar has no channel buttons
    ControlRect results;
    ControlRect tools;
};

HistogramBarLayout LayOutHistogramBar(const HistogramBarSizes& sizes, bool withChannels,
                                      int minWidth, int minHeight);

} // namespace ostra
