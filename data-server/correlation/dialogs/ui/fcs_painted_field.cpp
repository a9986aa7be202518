// The correlation dialogs' owner-drawn fields.
#include <data-server/correlation/dialogs/ui/fcs_painted_field.h>

#include <data-server/printing/chart/chart_rect.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <platform/ui/control_id.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ostra {

// An empty painter is allowed; paintEvent then draws nothing of its own.
CFcsPaintedField::CFcsPaintedField(QWidget* parent, Painter painter)
    : QWidget(parent), m_painter(std::move(painter)) {
    // Without tracking Qt sends moves only while a button is held, and onMove would miss plain
    // hovering.
    setMouseTracking(true);
}

// The dialog owns the new field as its Qt parent, so callers keep the pointer but must not delete
// it.
CFcsPaintedField* CFcsPaintedField::Replace(QWidget* dialog, int id, Painter painter) {
    QWidget* place = platform::findControl(dialog, id);
    if (!place)
        return nullptr;
    auto* field = new CFcsPaintedField(dialog, std::move(painter));
    field->setGeometry(place->geometry());
    // The placeholder gives up the id before the field takes it, so a later lookup by that id
    // finds the field and not the hidden item.
    platform::setControlId(*place, 0);
    place->hide();
    platform::setControlId(*field, id);
    field->show();
    return field;
}

void CFcsPaintedField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_painter)
        m_painter(painter, rect());
}

void CFcsPaintedField::mousePressEvent(QMouseEvent* event) {
    if (onPress)
        onPress(*event);
}

void CFcsPaintedField::mouseMoveEvent(QMouseEvent* event) {
    if (onMove)
        onMove(*event);
}

void CFcsPaintedField::mouseReleaseEvent(QMouseEvent* event) {
    if (onRelease)
        onRelease(*event);
}

// The light lines come last and so own the two corners they share with the dark ones. QRect's
// corner points lie inside the rectangle, so the frame stays within it.
void DrawSunkenFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
    painter.save();
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}

QRect DrawChartArea(QPainter& painter, const QRect& rect, const QPalette& palette,
                    CDiagram* chart) {
    painter.fillRect(rect, palette.color(QPalette::Button));
    DrawSunkenFrame(painter, rect, palette);
    // A 100 by 60 rectangle leaves 92 by 52. One of 8 pixels or less in either direction leaves
    // nothing, and the function returns before it makes a picture.
    const QRect inner = rect.adjusted(4, 4, -4, -4);
    if (!chart || !chart->XAxis || !chart->YAxis || inner.isEmpty())
        return inner;
    QImage picture(inner.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends this painter before the picture is drawn to the screen.
        QPainter off(&picture);
        ChartRect area{0, 0, inner.width(), inner.height()};
        (void)chart->Draw(off, area, true);
        // The chart grows to the right and downward where its labels need room (the plot and
        // its last tick label show how far): drawn again that much smaller, it fits.
        const int labelsRight = chart->PlotRect.right + chart->XLabelSize.width() / 2 + 2;
        // With an inner width of 200, a plot ending at 190 and a label 30 wide, the label reaches
        // 190 + 15 + 2 = 207; overX is 7 and the second pass gets a width of 193.
        const int overX = std::max(0, std::max(area.right, labelsRight) - inner.width());
        const int overY = std::max(0, area.bottom - inner.height());
        if (overX > 0 || overY > 0) {
            // The first attempt is still in the picture and would show through the smaller chart.
            picture.fill(Qt::white);
            ChartRect smaller{0, 0, inner.width() - overX, inner.height() - overY};
            (void)chart->Draw(off, smaller, true);
        }
    }
    painter.drawImage(inner.topLeft(), picture);
    return inner;
}

} // namespace ostra
