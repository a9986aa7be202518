// CDiagramPane: the window of a diagram. It owns a CDiagramWithText, which has no window of its
// own, draws it into a picture of the pane's size (the first time and after changes of axes,
// texts or size in full, for new data the plot area alone) and shows that picture. Mouse
// presses, moves and releases go to the diagram in the coordinates of that drawing: a drag
// zooms with a rubber band or moves a marker line, as the diagram's MouseMode says, and the
// pointer becomes the east-west arrow over a marker that can be grabbed.
//
// The rubber band is an inverted outline on the picture, drawn twice to erase it, so that the
// plot does not have to be drawn again while the mouse moves.
#pragma once

#include <data-server/printing/chart/diagram_with_text.h>

#include <QImage>
#include <QRect>
#include <QWidget>

namespace ostra {

class CDiagramPane : public QWidget {
    Q_OBJECT
public:
    explicit CDiagramPane(QWidget* parent = nullptr);

    CDiagramWithText& Diagram() { return m_diagram; }
    // After a change of axes, texts or size: everything is drawn again.
    void RedrawAll();
    // After new data: the plot area alone (everything the first time).
    void RedrawData();
    // RedrawData, and the pixels it changed shown at once.
    void RedrawDataNow();
    // What the pane shows.
    const QImage& Surface() const { return m_surface; }
    // The pixels the plot-only redraw covers, in the pane's coordinates; empty before the
    // first drawing.
    QRect PlotArea() const;

signals:
    // A rubber band changed the axes' displayed ranges.
    void zoomed();
    // A marker line was grabbed or dragged to another index.
    void markerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ChartRect drawingRect() const;
    bool zooming() const;
    void ensureSurface();
    // The rubber band's outline on the picture: erased, then drawn where the diagram has it.
    void moveOutline();
    // An outline rectangle as the pixels it touches.
    static QRect OutlinePixels(const ChartRect& outline);

    CDiagramWithText m_diagram;
    QImage m_surface;
    ChartRect m_outline; // the outline on the picture now; empty when none
    bool m_dragging = false;
    // The picture holds the last plot-only redraw and nothing drawn since: the next one
    // restores only what that one drew.
    bool m_dataDrawnLast = false;
    QRect m_dataChanged; // the pixels the last plot-only redraw changed
};

} // namespace ostra
