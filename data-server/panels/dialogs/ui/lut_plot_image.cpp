// The lookup-table editor's off-screen plot.
#include <data-server/panels/dialogs/ui/lut_plot_image.h>

#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/lut_editor_layout.h>

#include <QPainter>
#include <QPolygon>

#include <array>

namespace ostra {

namespace {

// Paints curve and knot plots into a QImage that the caller owns. Both entry points start with
// PreparePlot, which sizes, fills and frames the image, then draw polylines from GetOutputLut and
// finally the knots from GetKnot, so later layers cover earlier ones. Table values run from 0 to
// 255 and are halved to fit the 128 rows, with row 0 at the top.
QColor LutPlotImageFromColorRef(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void DrawLutCurve(QPainter& painter, const std::array<std::uint8_t, 256>& lut,
                  const QColor& colour) {
    // The table index is the x position and the halved value is counted up from the bottom: value
    // 0 lands on row 127, value 255 on row 128 - 127 - 1 = 0.
    QPolygon line(256);
    for (int i = 0; i < 256; ++i)
        line.setPoint(i, i, kLutPlotHeight - lut[std::size_t(i)] / 2 - 1);
    painter.setPen(colour);
    painter.drawPolyline(line);
}

} // namespace

LutPlotColours LutPlotColoursOf(std::int32_t channel, std::uint32_t colorRef) {
    if (channel < 0)
        return {Qt::black, Qt::white};
    // Shifting the whole word moves each byte's lowest bit into the byte below; the mask removes
    // it. 0xFF8040 becomes 0x7FC020 and, masked, 0x7F4020.
    const std::uint32_t half = (colorRef >> 1) & 0x7F7F7F;
    return {LutPlotImageFromColorRef(colorRef),
            colorRef == 0 ? QColor(Qt::white) : LutPlotImageFromColorRef(half)};
}

namespace {

// The framed, filled plot area.
void PreparePlot(QImage& image, const QColor& background) {
    if (image.size() != QSize(kLutPlotWidth, kLutPlotHeight))
        image = QImage(kLutPlotWidth, kLutPlotHeight, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kLutPlotWidth - 1, kLutPlotHeight - 1);
}

void DrawKnots(QPainter& painter, CChannelDisplayTable& table, std::int32_t c,
               const QColor& colour) {
    std::int32_t knot[2] = {0, 0};
    // The knot count is not asked for: the loop ends at the first index that GetKnot refuses.
    for (std::int32_t k = 0; table.GetKnot(c, k, knot); ++k)
        painter.fillRect(knot[0] - 3, kLutPlotHeight - knot[1] / 2 - 3, 6, 6, colour);
}

} // namespace

void DrawPalettePlot(CChannelDisplayTable& table, std::int32_t colour, bool curvesEdited,
                     const QColor& background, QImage& image) {
    PreparePlot(image, background);
    QPainter painter(&image);
    const std::array<QColor, 3> pens{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    const bool asOne = colour >= 3 && curvesEdited;
    std::array<std::uint8_t, 256> lut{};
    for (std::int32_t c = 0; c < (asOne ? 1 : 3); ++c)
        if (table.GetOutputLut(c, lut.data(), true))
            DrawLutCurve(painter, lut, asOne ? QColor(Qt::black) : pens[std::size_t(c)]);
    // With all colours chosen there is no knot set of its own, so channel 0 supplies the knots, in
    // black for the single curve and otherwise in red.
    const std::int32_t knots = colour >= 3 ? 0 : colour;
    DrawKnots(painter, table, knots,
              colour < 3 ? pens[std::size_t(colour)]
              : asOne    ? QColor(Qt::black)
                         : pens[0]);
}

void DrawLutPlot(CChannelDisplayTable& table, std::int32_t channel, const LutPlotColours& colours,
                 const QColor& background, QImage& image) {
    PreparePlot(image, background);
    QPainter painter(&image);
    const std::int32_t c = std::max(channel, 0);
    std::array<std::uint8_t, 256> lut{};
    // The curve alone goes first, so the complete mapping stays visible where the two coincide.
    if (table.GetOutputLut(c, lut.data(), true))
        DrawLutCurve(painter, lut, colours.shape);
    if (table.GetOutputLut(c, lut.data(), false))
        DrawLutCurve(painter, lut, colours.channel);
    DrawKnots(painter, table, c, colours.shape);
}

} // namespace ostra
