/*
 * Draws a carrier map from the geometry and marks the map object supplies, and lets the user drag
 * a band over it in a widget. The painting function only reads the map, so any widget can use it
 * with its own painter. In the view, mouse events go to the map, the map reports changed areas
 * through the callback given at attaching, and that callback schedules the repaint. Loading
 * attaches the map to the widget's current size first.
 */
#include <correlation-module/ui/carrier_map_painter.h>

#include <QMouseEvent>
#include <QPainter>

namespace fluctor {

namespace {

// Built from width and height, since QRect's own right() and bottom() lie one pixel inside left +
// width and top + height.
QRect ToQt(const MapRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// Text whose bottom centre lies at (x, y).
void DrawBottomCentred(QPainter& painter, int x, int y, const QString& text) {
    // For (200, 100) the box starts at (150, 50) and is 100 wide and 50 high, so its bottom centre
    // is the given point.
    const QRect box(x - 50, y - 50, 100, 50);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
}

} // namespace

void PaintCarrierMap(QPainter& painter, const CCarrierMap& map) {
    painter.save();
    painter.fillRect(ToQt(map.DrawingRect()), QColor(192, 192, 192));
    const int count = map.ChamberCount();
    const QColor marked(0, 128, 0);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    for (int i = 0; i < count; ++i) {
        const QRect square = ToQt(map.ChamberRect(i));
        // A one-pixel outline reaches one pixel beyond the rectangle's size, so the rectangle is
        // made one smaller: a 10-pixel square is drawn as 9 and covers exactly 10.
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        const ChamberMark mark = map.Mark(i);
        // The fill stays one pixel inside the square to keep the black outline. A mark other than
        // Measure or Current is filled white and looks like an unmarked chamber.
        if (mark != ChamberMark::None)
            painter.fillRect(square.adjusted(1, 1, -1, -1),
                             mark == ChamberMark::Measure || mark == ChamberMark::Current
                                 ? marked
                                 : QColor(Qt::white));
    }
    if (count > 0) {
        painter.setPen(Qt::black);
        // Labels every n-th row, starting with the n-th: a step of 2 with 8 rows gives the indices
        // 1, 3, 5 and 7. The step must be at least 1 for the loop to advance.
        for (int j = map.RowLabelStep() - 1; j < map.Rows(); j += map.RowLabelStep()) {
            const QString label = QString::fromStdString(map.RowLabel(j));
            // j * Columns() is the row's first chamber; row 2 of a map with 12 columns takes
            // chamber 24. The 7 pixels move the text's bottom below the centre, so that the label
            // sits roughly level with the row.
            const int y = map.ChamberCentrePixels(j * map.Columns()).y + 7;
            DrawBottomCentred(painter, map.LeftLabelX(), y, label);
            DrawBottomCentred(painter, map.RightLabelX(), y, label);
        }
        // Here k serves both as column and as chamber index, since the first row's chambers come
        // first. The labels count from 1.
        for (int k = map.ColumnLabelStep() - 1; k < map.Columns(); k += map.ColumnLabelStep()) {
            const QString label = QString::number(k + 1);
            const int x = map.ChamberCentrePixels(k).x;
            DrawBottomCentred(painter, x, map.TopLabelY(), label);
            DrawBottomCentred(painter, x, map.BottomLabelY(), label);
        }
    }
    const MapRect band = map.BandRect();
    if (!band.isEmpty()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(ToQt(band).adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

CCarrierMapView::CCarrierMapView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 80);
}

void CCarrierMapView::AttachToWidget() {
    // The layout uses the widget's size at this moment, so the widget should have its final size
    // before Load. Repaints are grown by one pixel on each side to take in lines on the edge.
    m_map.Attach({0, 0, width(), height()}, {},
                 [this](const MapRect& r, bool) { update(ToQt(r).adjusted(-1, -1, 1, 1)); });
}

void CCarrierMapView::Load(const CarrierGeometry& carrier) {
    AttachToWidget();
    m_map.Load(carrier);
    update();
}

void CCarrierMapView::Load(CFcsDataServer& server) {
    AttachToWidget();
    m_map.Load(server);
    update();
}

void CCarrierMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintCarrierMap(painter, m_map);
}

void CCarrierMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_banding = true;
    const QPoint p = event->position().toPoint();
    m_map.BeginBand(p.x(), p.y());
}

void CCarrierMapView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_banding)
        return QWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    m_map.TrackBand(p.x(), p.y());
}

void CCarrierMapView::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a drag does not end the band.
    if (!m_banding || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_banding = false;
    const QPoint p = event->position().toPoint();
    // The band is applied before the signal, so receivers already see the new marks. The signal
    // follows each finished band, even one that changed nothing.
    m_map.EndBand(p.x(), p.y(), m_bandMarks);
    emit marksChanged();
}

} // namespace fluctor
