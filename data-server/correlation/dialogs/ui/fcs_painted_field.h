// CFcsPaintedField: an owner-drawn control of the correlation dialogs. It takes the place and id
// of a placeholder item of the dialog's description and paints through the dialog's callback;
// mouse presses, moves and releases go to the dialog's callbacks too. Also the drawing helpers
// the fields share: a sunken frame, and a chart drawn inside it.
#pragma once

#include <QWidget>

#include <functional>

class QMouseEvent;
class QPainter;

namespace ostra {

class CDiagram;

class CFcsPaintedField : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    using Mouse = std::function<void(QMouseEvent&)>;

    explicit CFcsPaintedField(QWidget* parent, Painter painter);

    // The field in place of the dialog's item `id` (which is hidden and loses the id); null when
    // the dialog has no such item.
    static CFcsPaintedField* Replace(QWidget* dialog, int id, Painter painter);

    Mouse onPress;
    Mouse onMove;
    Mouse onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Painter m_painter;
};

// A sunken frame of one pixel along the rectangle's edges.
void DrawSunkenFrame(QPainter& painter, const QRect& rect, const QPalette& palette);
// The chart area of the adjustment and z-scan dialogs: a sunken frame and, inset by 4 pixels,
// the chart drawn through an off-screen picture, or the button face when there is no chart.
// The inner rectangle is returned (mouse positions for the chart are relative to its corner).
QRect DrawChartArea(QPainter& painter, const QRect& rect, const QPalette& palette, CDiagram* chart);

} // namespace ostra
