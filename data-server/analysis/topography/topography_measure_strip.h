// The measuring strip of the topography profile pane and its marker table, apart from their
// windows: the buttons with their bitmaps and tooltips, the popup items, the overlay drawing mode
// of each tool, the arrangement of the strip at the pane's right edge, and the texts and column
// widths of the marker table above the diagram.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace ostra {

namespace ProfileStripCommand {
inline constexpr std::int32_t kSelection = 1016;
inline constexpr std::int32_t kLine = 1017;
inline constexpr std::int32_t kRectangle = 1018;
inline constexpr std::int32_t kClosedPolyline = 1019;
inline constexpr std::int32_t kOpenPolyline = 1020;
inline constexpr std::int32_t kCircle = 1021;
inline constexpr std::int32_t kClosedFreeShape = 1022;
inline constexpr std::int32_t kOpenFreeShape = 1023;
inline constexpr std::int32_t kEllipse = 1024;
inline constexpr std::int32_t kDelete = 1028;
inline constexpr std::int32_t kLineWidth = 1346;
inline constexpr std::int32_t kFirstLineWidthItem = 1347;
inline constexpr std::int32_t kColor = 1353;
inline constexpr std::int32_t kMarker = 1354;
inline constexpr std::int32_t kZoom = 1356;
inline constexpr std::int32_t kAutoZoom = 1357;
} // namespace ProfileStripCommand

enum class StripButtonKind { Radio, Push, PushWithPopup };
struct ProfileStripButton {
    std::int32_t command;
    std::int32_t bitmap;
    StripButtonKind kind;
    const char* tooltip;
};
// The fifteen buttons in their order; 1356 starts checked.
std::span<const ProfileStripButton> ProfileStripButtons();

// The line-width popup: items 1347 .. 1352 with bitmaps 6017 .. 6022 (widths 1 .. 6), 2 x 3.
inline constexpr std::int32_t kLineWidthItems = 6;
inline constexpr std::int32_t kLineWidthFirstBitmap = 6017;
// The colour popup: twenty swatches, 4 x 5.
std::span<const std::uint32_t> ProfileStripSwatches();
// The swatch index of a stored colour, none when it is not one of them.
std::optional<std::int32_t> SwatchIndexOf(std::uint32_t color);

// The overlay drawing mode for the radio button that is down (0 for zoom, marker or none);
// `cancel` is false only for selection.
struct OverlayToolMode {
    std::int32_t mode = 0;
    bool cancel = true;
};
OverlayToolMode OverlayModeForCommand(std::optional<std::int32_t> checkedCommand, bool measureMode);

// The strip's layout: rows x columns and its window rectangle in pane coordinates.
struct StripLayout {
    std::int32_t rows = 5, columns = 3;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct StripSize {
    std::int32_t width = 0, height = 0;
};
// `measure(rows, columns)` gives the size the strip needs laid out so.
StripLayout ArrangeProfileStrip(const std::function<StripSize(std::int32_t, std::int32_t)>& measure,
                                std::int32_t paneWidth, std::int32_t paneHeight,
                                std::int32_t diagramMinimumWidth);

// The marker table: 3 rows x 4 columns, values as "%0.2lf " of micrometres and "µm".
std::string MarkerValueText(double metres);
struct MarkerTableTexts {
    // [row][column]; the top-left cell is empty.
    std::array<std::array<std::string, 4>, 3> cells;
};
MarkerTableTexts MakeMarkerTableTexts(double leftX, double rightX, double leftY, double rightY);
// Column widths from the widest text of each column (+ 20 each), widened to fill `available`.
std::array<std::int32_t, 4> MarkerTableColumnWidths(const std::array<std::int32_t, 4>& widestText,
                                                    std::int32_t available);
// Where the cells stand in a table whose top-left corner is (left, top): every cell is its
// column's width by the text height, one pixel of frame between cells.
struct MarkerCellRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const MarkerCellRect&) const = default;
};
struct MarkerTableLayout {
    std::array<std::array<MarkerCellRect, 4>, 3> cells;
    std::int32_t right = 0;  // what the measuring pass reports
    std::int32_t bottom = 0; // top + 3 x height + 4; the diagram starts here
};
MarkerTableLayout LayOutMarkerTable(std::int32_t left, std::int32_t top,
                                    const std::array<std::int32_t, 4>& widths,
                                    std::int32_t textHeight);
// The widest text of each column by `textWidth`.
std::array<std::int32_t, 4>
MarkerTableWidestTexts(const MarkerTableTexts& texts,
                       const std::function<std::int32_t(const std::string&)>& textWidth);

} // namespace ostra
