// The histogram bar's layout.
#include <data-server/panels/bars/histogram_bar_layout.h>

#include <algorithm>

namespace ostra {

namespace {

constexpr int kMargin = 4;

// A rectangle of the size whose horizontal centre is `centre`.
ControlRect CentredAt(int centre, int top, ControlSize size) {
    // Halving rounds down, so an odd width reaches one pixel further right: width 21 about centre
    // 50 runs from 40 to 61.
    return ControlRect::FromSize({centre - size.width / 2, top}, size);
}

} // namespace

// Rows are stacked from the top, each starting from the bottom of what lies above, and a second
// pass spreads any spare height. Rectangles that a mode does not use keep their defaults.
HistogramBarLayout LayOutHistogramBar(const HistogramBarSizes& s, bool withChannels, int minWidth,
                                      int minHeight, bool scatter) {
    // Scatter mode rules the channel row out, so the two optional blocks never appear together.
    withChannels = withChannels && !scatter;
    const ControlSize results = scatter ? s.scatterResults : s.results;
    int f = std::max({s.labelStep.width, s.labelLow.width, s.labelHigh.width});
    // The threshold caption spans two columns and the 4 pixels between them. Subtracting 3 instead
    // of 4 rounds the half up: a caption of 101 gives f = 49, and 2 * 49 + 4 = 102 still holds it.
    if (2 * f + 4 < s.labelThreshold.width)
        f = (s.labelThreshold.width - 3) / 2;
    f = std::max({f, s.edit.width, s.slider.width});
    const int colorStrips = std::max(s.lowColors.width, s.highColors.width);
    const int sourceRow = s.sourceLabel.width + s.sourceList.width + s.swatch.width + 2 * kMargin;
    // The content is as wide as its widest row; the 8 is two gaps of 4 between three columns.
    const int w = std::max({3 * std::max(f, colorStrips) + 8, s.options.width, s.tools.width,
                            results.width, s.title.width, withChannels ? s.channels.width : 0,
                            scatter ? std::max(sourceRow, s.inverseMask.width) : 0});
    const int a = std::max(minWidth, w + 8);
    const int x0 = (a - w) / 2;
    // The column centres for a bar as wide as its content (w + 8); a wider bar moves the block
    // of columns to its middle rather than squeezing the columns together.
    const int narrow = w + 8;
    // Half the extra width, the same amount by which x0 grows: for w = 308 and a bar 336 wide,
    // shift is 10 and x0 is 14 instead of 4.
    const int shift = (a - narrow) / 2;
    const std::array<int, 3> centres{shift + (2 * (2 * narrow - w)) / 12, shift + (6 * w) / 12,
                                     shift + (14 * w - 4 * narrow) / 12};
    // Midway between the second and third centres: with w = 308 and no shift these are 154 and
    // 254, and this is 204.
    const int thresholdCentre = shift + (2 * (5 * w - narrow)) / 12;

    HistogramBarLayout l;
    const auto full = [&](int top, int height) {
        return ControlRect::FromSize({x0, top}, {w, height});
    };
    l.title = full(kMargin, s.title.height);
    l.options = full(l.title.bottom + kMargin, s.options.height);
    l.labelThreshold = CentredAt(thresholdCentre, l.options.bottom + kMargin, s.labelThreshold);
    const int labelsTop = l.labelThreshold.bottom;
    const std::array<ControlSize, 3> labelSizes{s.labelStep, s.labelLow, s.labelHigh};
    // Captions may differ in height, so all three sliders start below the tallest one.
    int labelsBottom = labelsTop;
    for (int i = 0; i < 3; ++i) {
        l.labels[i] = CentredAt(centres[i], labelsTop, labelSizes[i]);
        labelsBottom = std::max(labelsBottom, l.labels[i].bottom);
    }
    for (int i = 0; i < 3; ++i)
        l.sliders[i] = CentredAt(centres[i], labelsBottom, s.slider);
    const int editsTop = labelsBottom + s.slider.height;
    for (int i = 0; i < 3; ++i)
        l.edits[i] = CentredAt(centres[i], editsTop, s.edit);
    // Both colour strips are drawn as wide as the edit fields; their own widths only helped to set
    // w.
    l.lowColors = CentredAt(centres[1], l.edits[1].bottom, {s.edit.width, s.lowColors.height});
    l.highColors = CentredAt(centres[2], l.edits[2].bottom, {s.edit.width, s.highColors.height});
    int bottom = std::max(l.lowColors.bottom, l.highColors.bottom);
    if (withChannels) {
        l.channels = full(bottom + kMargin, s.channels.height);
        bottom = l.channels.bottom;
    }
    if (scatter) {
        // Label at the left, swatch at the right, the list between them takes what is left.
        bottom = l.edits[0].bottom;
        const int rowHeight = std::max(s.sourceLabel.height, s.sourceList.height);
        // The list gets at least its natural width because w covers the whole row. With label 50,
        // list 80, swatch 20, w = 158 and x0 = 4, it starts at 58, the swatch at 142, and 80
        // pixels remain.
        const int listLeft = x0 + s.sourceLabel.width + kMargin;
        const int swatchLeft = x0 + w - s.swatch.width;
        for (std::size_t i = 0; i < 3; ++i) {
            const int top = bottom + kMargin;
            l.sourceLabels[i] = ControlRect::FromSize({x0, top}, {s.sourceLabel.width, rowHeight});
            l.sourceLists[i] = ControlRect::FromSize(
                {listLeft, top}, {swatchLeft - kMargin - listLeft, s.sourceList.height});
            l.swatches[i] =
                ControlRect::FromSize({swatchLeft, top}, {s.swatch.width, s.sourceList.height});
            bottom = top + rowHeight;
        }
        l.inverseMask = full(bottom + kMargin, s.inverseMask.height);
        bottom = l.inverseMask.bottom + kMargin;
    }
    // No margin is added here, so the results touch the row above; the scatter block has already
    // added its own to bottom.
    l.results = full(bottom, results.height);
    l.tools = full(l.results.bottom + kMargin, s.tools.height);
    int height = l.tools.bottom + kMargin;

    // Spare height is dealt out in sixths. With 60 to spare the captions and sliders move down 10,
    // the sliders grow by 30, the edits move 40, the results 50 and the tools 60. Title and
    // options stay put.
    if (minHeight >= height) {
        const int spare = minHeight - height;
        // Multiplying before dividing keeps small amounts: with 5 to spare, three sixths is 2, not
        // 0. Rounding down also means the slider's shift plus growth never exceeds the edits'
        // shift, so they cannot collide.
        const auto part = [spare](int sixths) { return spare * sixths / 6; };
        l.labelThreshold = l.labelThreshold.Offset(0, part(1));
        for (int i = 0; i < 3; ++i) {
            l.labels[i] = l.labels[i].Offset(0, part(1));
            l.sliders[i] = l.sliders[i].Offset(0, part(1));
            l.sliders[i].bottom += part(3);
            l.edits[i] = l.edits[i].Offset(0, part(4));
        }
        l.lowColors = l.lowColors.Offset(0, part(4));
        l.highColors = l.highColors.Offset(0, part(4));
        if (withChannels)
            l.channels = l.channels.Offset(0, part(5));
        if (scatter) {
            for (std::size_t i = 0; i < 3; ++i) {
                l.sourceLabels[i] = l.sourceLabels[i].Offset(0, part(5));
                l.sourceLists[i] = l.sourceLists[i].Offset(0, part(5));
                l.swatches[i] = l.swatches[i].Offset(0, part(5));
            }
            l.inverseMask = l.inverseMask.Offset(0, part(5));
        }
        l.results = l.results.Offset(0, part(5));
        // The tools take the whole spare height, which keeps the margin below them at the new
        // bottom edge.
        l.tools = l.tools.Offset(0, part(6));
        height = minHeight;
    }
    // Both minimums are lower bounds only: content that needs more room makes the returned size
    // larger than asked for.
    l.size = {a, height};
    return l;
}

} // namespace ostra
