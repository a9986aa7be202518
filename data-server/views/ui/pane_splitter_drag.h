// CPaneSplitterDrag: dragging a splitter of a pane tree in the view that holds the panes. A
// press on a bar starts the drag and shows a halftone bar under the mouse; moves follow it with
// the sizing cursor of the split's direction; the release gives the splitter's two neighbours
// their new shares. DrawPaneSplitters paints the tree's bars in the palette's colours.
#pragma once

#include <data-server/views/pane_layout.h>

#include <QRect>

class QPainter;
class QPalette;
class QPoint;
class QWidget;

namespace ostra {

class CPaneDragBar;

class CPaneSplitterDrag {
public:
    // The dragged bar becomes a child of `view`, whose cursor the drag sets.
    explicit CPaneSplitterDrag(QWidget& view);

    // True when the press lies on a bar: the drag starts.
    bool Press(CPaneLayout& layout, const QPoint& at, const ClipRect& area);
    // Without a button held the cursor shows what a press would drag.
    void Move(CPaneLayout& layout, const QPoint& at, bool buttonHeld, const ClipRect& area);
    // True when the splitter moved (the caller lays the panes out again).
    bool Release(CPaneLayout& layout, const QPoint& at, const ClipRect& area);
    // Forgets a drag whose layout went.
    void Cancel();

    bool IsDragging() const { return m_node != nullptr; }
    // The dragged bar while a drag is on, else null.
    const QWidget* Bar() const;

private:
    void SetSplitCursor(CPaneLayout& layout, const CPaneLayout* splitter);

    QWidget& m_view;
    CPaneDragBar* m_bar;
    const CPaneLayout* m_node = nullptr;
    QRect m_rect;
};

void DrawPaneSplitters(QPainter& painter, const QPalette& palette, CPaneLayout& layout,
                       const ClipRect& area);

} // namespace ostra
