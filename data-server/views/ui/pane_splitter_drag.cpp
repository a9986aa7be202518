// Dragging the splitters of a pane tree.
#include <data-server/views/ui/pane_splitter_drag.h>

#include <data-server/views/ui/pane_drag_bar.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <utility>

namespace ostra {

namespace {

PanePoint PointOf(const QPoint& p) {
    return {p.x(), p.y()};
}

// The splitter bars on a Qt painter, in the palette's colours.
class QtSplitterCanvas final : public ISplitterCanvas {
public:
    QtSplitterCanvas(QPainter& painter, const QPalette& palette)
        : m_painter(painter), m_palette(palette) {}
    // A fill through QPainter reports no error, so this returns true for every strip and
    // DrawPaneSplitters can ignore the layout's result.
    bool FillStrip(const ClipRect& strip, SplitterShade shade) override {
        m_painter.fillRect(ToQRect(strip), Colour(shade));
        return true;
    }

private:
    QColor Colour(SplitterShade shade) const {
        switch (shade) {
        case SplitterShade::kBlack:
            return Qt::black;
        case SplitterShade::kLight:
            return m_palette.color(QPalette::Light);
        case SplitterShade::kFace:
            return m_palette.color(QPalette::Button);
        case SplitterShade::kDark:
            return m_palette.color(QPalette::Dark);
        }
        // Reached only by a shade that has no case above; it is drawn black.
        return Qt::black;
    }
    // Painter and palette are held by reference, so the canvas must not outlive the drawing call
    // that supplies them.
    QPainter& m_painter;
    const QPalette& m_palette;
};

} // namespace

void DrawPaneSplitters(QPainter& painter, const QPalette& palette, CPaneLayout& layout,
                       const ClipRect& area) {
    QtSplitterCanvas canvas(painter, palette);
    (void)layout.DrawSplitters(area, canvas);
}

// The bar is made once and reused by every drag. As a child of the view it is deleted with it, so
// m_bar must not be used after the view is gone.
CPaneSplitterDrag::CPaneSplitterDrag(QWidget& view)
    : m_view(view), m_bar(new CPaneDragBar(&view)) {}

const QWidget* CPaneSplitterDrag::Bar() const {
    return m_node ? m_bar : nullptr;
}

// m_node points into a layout, so this has to run before a further move or release when that
// layout goes. No pane changes its share.
void CPaneSplitterDrag::Cancel() {
    m_node = nullptr;
    m_bar->hide();
}

// A null splitter, or one whose direction the layout cannot give, hands the cursor back to what
// the view inherits.
void CPaneSplitterDrag::SetSplitCursor(CPaneLayout& layout, const CPaneLayout* splitter) {
    std::int32_t direction = CPaneLayout::kSideBySide;
    if (!splitter || !layout.GetSplitterDirection(direction, splitter)) {
        m_view.unsetCursor();
        return;
    }
    m_view.setCursor(direction == CPaneLayout::kSideBySide ? Qt::SplitHCursor : Qt::SplitVCursor);
}

bool CPaneSplitterDrag::Press(CPaneLayout& layout, const QPoint& at, const ClipRect& area) {
    const PanePoint point = PointOf(at);
    CPaneLayout* splitter = layout.HitTestSplitter(point, area);
    ClipRect bar;
    if (!splitter || !layout.GetSplitterRectAt(splitter, bar, &point, area))
        return false;
    // State changes only once the hit test and the rectangle have both succeeded, so a failed
    // press leaves no half-started drag.
    m_node = splitter;
    m_rect = ToQRect(bar);
    m_bar->ShowAt(m_rect);
    return true;
}

void CPaneSplitterDrag::Move(CPaneLayout& layout, const QPoint& at, bool buttonHeld,
                             const ClipRect& area) {
    const PanePoint point = PointOf(at);
    if (!buttonHeld) {
        SetSplitCursor(layout, layout.HitTestSplitter(point, area));
        return;
    }
    // The button went down somewhere other than on a bar, so there is nothing to drag.
    if (!m_node)
        return;
    SetSplitCursor(layout, m_node);
    ClipRect bar;
    if (!layout.GetSplitterRectAt(m_node, bar, &point, area))
        return;
    // The bar is shown again only when its rectangle changed, which spares a redraw for moves that
    // leave it in place.
    if (ToQRect(bar) != m_rect) {
        m_rect = ToQRect(bar);
        m_bar->ShowAt(m_rect);
    }
}

bool CPaneSplitterDrag::Release(CPaneLayout& layout, const QPoint& at, const ClipRect& area) {
    if (!m_node)
        return false;
    // The drag ends before the layout is asked to move the splitter, so IsDragging is false
    // afterwards even when MoveSplitter refuses.
    const CPaneLayout* splitter = std::exchange(m_node, nullptr);
    m_bar->hide();
    return layout.MoveSplitter(splitter, PointOf(at), area);
}

} // namespace ostra
