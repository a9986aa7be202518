// CDiagramPane: the window of a diagram. It owns a CDiagramWithText, which has no window of its
// own, draws it into a picture of the pane's size (the first time and after changes of axes,
// texts or size in full, for new data the plot area alone) and shows that picture. Mouse
// presses, moves and releases go to the diagram in the coordinates of that drawing: a drag
// zooms with a rubber band or moves a marker line, as the diagram's MouseMode says, and the
// pointer becomes the east-west arrow over a marker that can be grabbed.
//
// Live data that are to show at once may skip the picture: RedrawDataOnWindow draws the plot
// area straight onto the window at its next paint, and the picture catches up when it is next
// read or shown in part.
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
    // RedrawDataOnWindow, and the plot area shown at once.
    void RedrawDataNow();
    // After new data that the window is to show next: the plot area drawn straight onto the
    // window when it is painted (everything the first time), the picture brought up to date
    // when it is next needed.
    void RedrawDataOnWindow();
    // What the pane shows.
    const QImage& Surface();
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
    // The plot area of the picture drawn again if the window got newer data than it holds.
    void bringPictureUpToDate();
    // The plot area drawn on the picture (over the last such drawing where that pays).
    void drawDataOnPicture();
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
    QRect m_dataChanged;        // the pixels the last plot-only redraw changed
    bool m_dataPending = false; // RedrawDataOnWindow waits for the window's next paint
    bool m_plotBehind = false;  // the window's plot area shows newer data than the picture
};

} // namespace ostra
