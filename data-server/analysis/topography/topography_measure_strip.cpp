/*
 * Supplies the strip's tables and the arithmetic behind the strip and the marker table, without
 * keeping state or touching a window. Sizes that depend on fonts or controls come in through the
 * callbacks `measure` and `textWidth`. For the marker table the results chain: the texts are made
 * first, the widest text of each column is taken from them, the column widths follow from that,
 * and the cells are laid out last from the final widths.
 */
#include <data-server/analysis/topography/topography_measure_strip.h>

#include <algorithm>
#include <cstdio>

namespace ostra {

namespace {
using K = StripButtonKind;
namespace C = ProfileStripCommand;

// The count of fifteen is also built into ArrangeProfileStrip: 5 x 3 and 15 x 1 hold them exactly,
// 8 x 2 leaves one place free. A button added here needs those grids changed too.
constexpr std::array<ProfileStripButton, 15> kButtons{{
    {C::kZoom, 6071, K::Radio, "Diagram Zoom"},
    {C::kMarker, 6069, K::Radio, "Marker 1"},
    {C::kSelection, 6004, K::Radio, "Selection mode"},
    {C::kLine, 6005, K::Radio, "Line drawing mode"},
    {C::kRectangle, 6006, K::Radio, "Rectangle drawing mode"},
    {C::kOpenPolyline, 6008, K::Radio, "Open polyline drawing mode"},
    {C::kClosedPolyline, 6007, K::Radio, "Closed polyline drawing mode"},
    {C::kOpenFreeShape, 6011, K::Radio, "Open  free shape curve drawing mode"},
    {C::kClosedFreeShape, 6010, K::Radio, "Closed free shape curve drawing mode"},
    {C::kEllipse, 6012, K::Radio, "Ellipse  drawing mode"},
    {C::kCircle, 6009, K::Radio, "Circle drawing mode"},
    {C::kDelete, 6016, K::Push, "Delete drawing elements"},
    {C::kLineWidth, 6017, K::PushWithPopup, "Seclect line width"},
    {C::kColor, 6017, K::PushWithPopup, "Select colors"},
    {C::kAutoZoom, 6072, K::Push, "Diagram autozoom"},
}};

// The position in this array is the index that SwatchIndexOf returns, so reordering the colours
// changes which index a stored colour gets.
constexpr std::array<std::uint32_t, 20> kSwatches{0x00FFFF, 0x00C0C0, 0x00FF00, 0x00C000, 0x008000,
                                                  0x0000FF, 0x0000C0, 0x000080, 0x800080, 0xFF00FF,
                                                  0xFFFF00, 0x808000, 0xFF0000, 0xC00000, 0x800000,
                                                  0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};

struct ToolMode {
    std::int32_t command;
    std::int32_t mode;
};
// Selection, zoom and marker have no entry: OverlayModeForCommand answers selection before it
// searches here, and the other two fall through to mode 0.
constexpr std::array<ToolMode, 11> kToolModes{{
    {C::kClosedPolyline, 2},
    {C::kOpenPolyline, 3},
    {C::kClosedFreeShape, 4},
    {C::kOpenFreeShape, 5},
    {1025, 6},
    {1026, 7},
    {C::kEllipse, 8},
    {C::kCircle, 9},
    {C::kRectangle, 10},
    {C::kLine, 11},
    {1034, 14},
}};
} // namespace

std::span<const ProfileStripButton> ProfileStripButtons() {
    return kButtons;
}
std::span<const std::uint32_t> ProfileStripSwatches() {
    return kSwatches;
}

// Only an exact match counts: 0x00FF00 gives index 2, while 0x00FF01 gives none.
std::optional<std::int32_t> SwatchIndexOf(std::uint32_t color) {
    const auto it = std::find(kSwatches.begin(), kSwatches.end(), color);
    if (it == kSwatches.end())
        return std::nullopt;
    return std::int32_t(it - kSwatches.begin());
}

// Outside measure mode the checked button is ignored. An empty `checked` compares unequal to every
// command, so it needs no test of its own and ends at mode 0. In measure mode 1017 gives mode 11
// and 1356 gives mode 0, both with cancel set.
OverlayToolMode OverlayModeForCommand(std::optional<std::int32_t> checked, bool measureMode) {
    if (!measureMode)
        return {0, true};
    if (checked == C::kSelection)
        return {1, false};
    for (const ToolMode& tool : kToolModes)
        if (checked == tool.command)
            return {tool.mode, true};
    return {0, true};
}

// Goes from wide to narrow: three columns become two when their height + 2 is under two thirds of
// the pane, and two become one when theirs is under half. With rows 24 high and a pane of 200, 5
// rows give 3 * 122 = 366 < 400, so 8 x 2 is taken; 2 * 194 = 388 is not below 200, so it stays. A
// pane of 400 goes on to 15 x 1.
StripLayout ArrangeProfileStrip(const std::function<StripSize(std::int32_t, std::int32_t)>& measure,
                                std::int32_t cx, std::int32_t cy,
                                std::int32_t diagramMinimumWidth) {
    StripLayout layout;
    StripSize size = measure(5, 3);
    if (3 * (size.height + 2) < 2 * cy) {
        layout.rows = 8;
        layout.columns = 2;
        size = measure(8, 2);
    }
    // Tests the size measured last. If the first test failed, this one fails too for any pane
    // height from 0 up, so one column is reached only through two.
    if (2 * (size.height + 2) < cy) {
        layout.rows = 15;
        layout.columns = 1;
        size = measure(15, 1);
    }
    // The diagram's minimum width wins over keeping the strip inside the pane. With a strip 60
    // wide and a minimum of 200, a pane of 500 gives shift 438 and right edge 500; a pane of 240
    // gives shift 200 and right edge 262, beyond the pane.
    const std::int32_t shift =
        cx < (size.width + 2) + diagramMinimumWidth ? diagramMinimumWidth : cx - (size.width + 2);
    layout.left = -2 + shift;
    layout.right = size.width + 2 + shift;
    layout.top = -2;
    // The strip covers at least the pane's full height, and more when its buttons need more.
    layout.bottom = std::max(size.height + 2, cy);
    return layout;
}

// 1.234e-5 gives "12.34 µm". The unit is appended as UTF-8 bytes, and snprintf cuts a number too
// long for the buffer instead of overrunning it.
std::string MarkerValueText(double metres) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2lf ", metres * 1e6);
    return std::string(text) + "\xC2\xB5m";
}

// Differences are marker 2 minus marker 1, so they can be negative. They are taken before
// rounding: 1.004 and 2.006 µm show as 1.00 and 2.01, with a difference of 1.00.
MarkerTableTexts MakeMarkerTableTexts(double leftX, double rightX, double leftY, double rightY) {
    MarkerTableTexts t;
    t.cells[0] = {"", "Marker 1", "Marker 2", "Difference"};
    t.cells[1] = {"Distance", MarkerValueText(leftX), MarkerValueText(rightX),
                  MarkerValueText(rightX - leftX)};
    t.cells[2] = {"z", MarkerValueText(leftY), MarkerValueText(rightY),
                  MarkerValueText(rightY - leftY)};
    return t;
}

// When the padded columns already need `available` or more they are left as they are, so the table
// may come out wider than the space.
std::array<std::int32_t, 4> MarkerTableColumnWidths(const std::array<std::int32_t, 4>& widest,
                                                    std::int32_t available) {
    std::array<std::int32_t, 4> w{};
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        w[i] = widest[i] + 20;
        sum += w[i];
    }
    if (sum < available) {
        const std::int32_t extra = (available - sum) / 4;
        w[0] += extra;
        w[1] += extra;
        w[2] += extra;
        // The last column takes the remainder of the division, so the sum meets `available`
        // exactly: padded widths 50, 60, 60, 70 and 303 available give extra 15 and 65, 75, 75,
        // 88.
        w[3] += available - sum - 3 * extra;
    }
    return w;
}

// A text height of 16 and top 0 put the rows at 1, 18 and 35 and the bottom at 52.
MarkerTableLayout LayOutMarkerTable(std::int32_t left, std::int32_t top,
                                    const std::array<std::int32_t, 4>& widths, std::int32_t h) {
    MarkerTableLayout layout;
    std::int32_t x = left + 1;
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t r = 0; r < 3; ++r)
            layout.cells[r][c] = {x, top + 1 + std::int32_t(r) * (h + 1), widths[c], h};
        x += widths[c] + 1;
    }
    // Four columns have five frame lines of one pixel, and three rows have four; hence + 5 here
    // and + 4 below.
    layout.right = left + widths[0] + widths[1] + widths[2] + widths[3] + 5;
    layout.bottom = top + 3 * h + 4;
    return layout;
}

// The widths carry no margin yet; MarkerTableColumnWidths adds it. The maximum starts at 0, so no
// column gets a negative width.
std::array<std::int32_t, 4>
MarkerTableWidestTexts(const MarkerTableTexts& texts,
                       const std::function<std::int32_t(const std::string&)>& textWidth) {
    std::array<std::int32_t, 4> widest{};
    for (const auto& row : texts.cells)
        for (std::size_t c = 0; c < 4; ++c)
            widest[c] = std::max(widest[c], textWidth(row[c]));
    return widest;
}

} // namespace ostra
