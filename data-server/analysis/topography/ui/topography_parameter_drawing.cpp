// The topography image panes' parameter table: computed, measured, drawn and copied.
#include <data-server/analysis/topography/ui/topography_parameter_drawing.h>

#include <data-server/analysis/topography/topography_roughness.h>
#include <data-server/analysis/topography/topography_view_rules.h>
#include <data-server/analysis/topography/ui/text_with_exponent.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/recording/image_container.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>

#include <algorithm>

namespace ostra {

// Turns the height statistics of a display image into a table of text cells and measures, draws or
// copies that table. Drawing measures first with the same painter and size, so the grid fits the
// very text it then draws. Copying computes the table afresh from the image and the bar instead of
// reusing a drawn one. A parameter that cannot be computed or a cell that cannot be measured ends
// in an empty result or false before anything is drawn or copied.
std::optional<TopographyParameterTable> TopographyParametersOf(CImageContainer* display,
                                                               const CTopographyDialogBar* bar) {
    if (!display || !bar || (!bar->IsRoughness() && !bar->IsVolume()))
        return std::nullopt;
    const ImageDimensions d = display->GetDimensions();
    if (d.samples == 0 || d.lines == 0)
        return std::nullopt;
    TopographyRoughness p;
    double rdr = 0.0;
    // The cut level goes into the height roughness only; the area ratio takes none, so moving the
    // level slider cannot change it.
    const std::int32_t level = TopographyCutLevel(bar->ZThreshold(), bar->GetFillLevelFraction());
    if (!ComputeHeightRoughness(display, 0, level, p) ||
        !ComputeDevelopedAreaRatio(display, 0, rdr))
        return std::nullopt;
    return MakeTopographyParameterTable(p, rdr, bar->IsRoughness() != 0, bar->IsVolume() != 0);
}

QSize TopographyParameterLayout::Size() const {
    int width = 0;
    // Hidden columns keep width 0 and add nothing: shown columns of 40 and 60 give a width of 100.
    for (int w : widths)
        width += w;
    return {width, rowHeight * kTopographyParameterRows};
}

std::optional<TopographyParameterLayout>
MeasureTopographyParameters(QPainter& painter, const TopographyParameterTable& table, double size) {
    TopographyParameterLayout layout;
    for (int c = 0; c < kTopographyParameterColumns; ++c) {
        if (!table.shown[std::size_t(c)])
            continue;
        for (const auto& row : table.cells) {
            QRect cell;
            // Measuring only: the text's extent comes back in `cell`, which starts out empty.
            if (!DrawTextWithExponent(painter, cell, row[std::size_t(c)], false, true, size))
                return std::nullopt;
            layout.widths[std::size_t(c)] = std::max(layout.widths[std::size_t(c)], cell.width());
            // One height serves the whole table, so a single tall cell makes all rows taller.
            layout.rowHeight = std::max(layout.rowHeight, cell.height());
        }
    }
    return layout;
}

bool DrawTopographyParameters(QPainter& painter, const TopographyParameterTable& table,
                              const QPoint& origin, double size) {
    const std::optional<TopographyParameterLayout> layout =
        MeasureTopographyParameters(painter, table, size);
    if (!layout)
        return false;
    int x = origin.x();
    for (int c = 0; c < kTopographyParameterColumns; ++c) {
        const int width = layout->widths[std::size_t(c)];
        if (!table.shown[std::size_t(c)] || width == 0)
            continue;
        for (int r = 0; r < kTopographyParameterRows; ++r) {
            // Rows lie on a fixed grid: with an origin at y 100 and a row height of 14, row 2
            // starts at 128.
            QRect cell(x, origin.y() + r * layout->rowHeight, width, layout->rowHeight);
            (void)DrawTextWithExponent(painter, cell, table.cells[std::size_t(r)][std::size_t(c)],
                                       TopographyParameterTable::RightAligned(c), false, size);
        }
        x += width;
    }
    return true;
}

bool CopyTopographyParameters(CImageContainer* display, const CTopographyDialogBar* bar) {
    const std::optional<TopographyParameterTable> table = TopographyParametersOf(display, bar);
    if (!table)
        return false;
    const std::string text = TopographyParametersText(*table);
    if (text.empty())
        return false;
    QApplication::clipboard()->setText(QString::fromUtf8(text.c_str()));
    return true;
}

} // namespace ostra
