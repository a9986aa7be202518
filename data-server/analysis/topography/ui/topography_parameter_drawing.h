// The roughness and volume table of the topography image panes: computed from the topography
// display image at the bar's cut level, measured and drawn cell by cell with raised exponents
// (the flat pane below its image, the relief pane in its bottom strip, both in their print
// parts), and copied to the clipboard.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/topography/topography_parameter_table.h>

#include <QPoint>
#include <QSize>

#include <array>
#include <optional>

class QPainter;

namespace ostra {

class CImageContainer;
class CTopographyDialogBar;

// The table of channel 0 of `display` at the cut level of the bar's base level and level
// slider, with the groups the bar shows; none while neither "Roughn." nor "Volume" is down, or
// when the parameters cannot be computed.
std::optional<TopographyParameterTable> TopographyParametersOf(CImageContainer* display,
                                                               const CTopographyDialogBar* bar);

// The shown columns' widths (0 for hidden ones) and the rows' common height at a text size
// (below 0: the screen).
struct TopographyParameterLayout {
    std::array<int, kTopographyParameterColumns> widths{};
    int rowHeight = 0;
    QSize Size() const;
};
std::optional<TopographyParameterLayout>
MeasureTopographyParameters(QPainter& painter, const TopographyParameterTable& table, double size);
// The table with its top-left corner at `origin`: value columns right-aligned, the others
// left-aligned. False (nothing drawn) when a cell cannot be measured.
bool DrawTopographyParameters(QPainter& painter, const TopographyParameterTable& table,
                              const QPoint& origin, double size);

// The table's print part: its screen size x 12 wide and x 10 high, drawn at 8 times the screen
// size.
inline constexpr int kTopographyTablePrintWidth = 12;
inline constexpr int kTopographyTablePrintHeight = 10;
inline constexpr double kTopographyTablePrintSize = 8.0;
inline QSize TopographyTablePrintExtent(const QSize& screen) {
    return {screen.width() * kTopographyTablePrintWidth,
            screen.height() * kTopographyTablePrintHeight};
}

// "Copy parameters to clipboard": the table's text as plain text; false when there is none.
bool CopyTopographyParameters(CImageContainer* display, const CTopographyDialogBar* bar);

} // namespace ostra
