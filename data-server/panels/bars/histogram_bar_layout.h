// The layout of the histogram bar: title, options strip, the "Threshold" label over three columns
// (step, low, high) of label, vertical slider and field, the threshold colour strips under the low
// and high fields, the channel strip, the result text and the tools strip. Spare height is spread
// in sixths: the sliders grow by half of it and the tools strip ends about 4 pixels above the
// bottom.
//
// In the two-channel (scatter) mode the threshold columns, their colour strips and the channel
// strip give way, below the step's column, to three rows of a label ("Source 1", "Source 2",
// "Mask"), a list and a colour swatch, and the mask-complement strip; the result text then holds
// the nine lines of the scatter statistics.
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
    // The two-channel mode's controls.
    ControlSize sourceLabel;    // the widest of "Source 1", "Source 2" and "Mask"
    ControlSize sourceList;     // the widest and tallest of the three lists
    ControlSize swatch;         // the widest of the three swatches
    ControlSize inverseMask;    // the mask-complement strip
    ControlSize scatterResults; // the nine result lines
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
    // The two-channel mode's rows (source 1, source 2, mask); empty outside it.
    std::array<ControlRect, 3> sourceLabels;
    std::array<ControlRect, 3> sourceLists;
    std::array<ControlRect, 3> swatches;
    ControlRect inverseMask;
};

HistogramBarLayout LayOutHistogramBar(const HistogramBarSizes& sizes, bool withChannels,
                                      int minWidth, int minHeight, bool scatter = false);

} // namespace ostra
