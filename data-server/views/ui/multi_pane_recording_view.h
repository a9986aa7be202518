// CMultiPaneRecordingView: the window of an analysis display. It shows no image of its own but a
// tree of panes (CPaneLayout) whose leaves are child windows, typically an image view, a diagram
// and a table. It places the panes on every size change, lets the user drag the splitter bars
// (a halftone bar follows the mouse, the panes are resized by the weight rule on release),
// forwards the overlay bar's commands to the pane its subclass names, and composes the visible
// view panes for bitmaps, pictures, printing and the Copy command's SVG picture.
//
// The subclass makes the pane layout and the child windows in its creation code and fills the
// layout; this class owns the layout and destroys the panes' windows with it. A pane drag
// changes the weights for the life of the view.
//
// User-interface thread only; the Copy command holds the document lock.
#pragma once

#include <data-server/views/pane_layout.h>
#include <data-server/views/ui/recording_view_with_zoom.h>

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ostra {

class CPaneSplitterDrag;
class CPaneWidget;

namespace MultiPaneError {
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
}

class CMultiPaneRecordingView : public CRecordingViewWithZoom {
public:
    CMultiPaneRecordingView(std::int32_t windowType, QWidget* parent);
    ~CMultiPaneRecordingView() override;

    // The pane that takes the overlay commands; the base has none.
    virtual CRecordingView* GetOverlayPane() { return nullptr; }
    // All visible view panes as one SVG picture on the clipboard, followed by the view's own
    // clipboard data.
    virtual void CopyPanesAsMetafile();
    // The copy of the display that command 1011 runs, the one handler every display shares; a
    // display copies otherwise by overriding this alone. Here: CopyPanesAsMetafile.
    void CopyViewToClipboard() override { CopyPanesAsMetafile(); }
    virtual bool KeepsAspectRatio() { return true; }

    // The root of the pane tree, made afresh (the panes' windows stay).
    CPaneLayout& CreatePaneLayout();
    CPaneLayout* PaneLayout() const { return m_layout.get(); }
    // The pane window of `widget` (a child of this view) for a leaf of the layout.
    IPaneWindow* AddPane(QWidget* widget);
    // Shows and moves every pane into the client area.
    void LayoutPanes();
    // The view panes in the layout's leaf order; with `visibleOnly` those shown with a size.
    std::vector<CRecordingView*> ViewPanes(bool visibleOnly) const;
    // The panes that pictures, prints and copies are made of: the visible view panes.
    virtual std::vector<CRecordingView*> PrintPanes() const { return ViewPanes(true); }
    // The dragged bar, while a splitter is dragged.
    const QWidget* DragBar() const;
    bool IsDraggingSplitter() const;

    bool ZoomFrame(bool redraw, std::int32_t step, std::int32_t exponent) override;
    void OnFrameClosing() override;
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    QImage CreateViewBitmap(bool dib) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    std::optional<std::string> AppendIntensityText() override;
    bool GetVoxelAtPoint(const QPoint& point, CRecordingViewState::Position& voxel) override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

protected:
    // The SVG picture on the clipboard, then the view's own clipboard data; "System is low on
    // memory." when there is no picture or the clipboard does not take it. Under the caller's
    // document lock.
    void PutPictureOnClipboard(const std::optional<QByteArray>& svg);

    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // A pane's tile j, the view's tile k.
    struct PaneTile {
        CRecordingView* pane = nullptr;
        std::int32_t tile = 0;
    };
    // The k-th (pane, j) pair over the visible view panes, each pane's tiles counted while
    // `has` answers for them.
    template <class Has>
    std::optional<PaneTile> FindPaneTile(std::int32_t k, const Has& has) const;
    // The union of the visible view panes' rectangles in this view.
    QRect PanesUnion() const;
    ClipRect ClientArea() const;
    // Each visible view pane's print tiles drawn into the picture of size U x 10.
    bool DrawPanesPicture(QPainter& painter, const QRect& panes);

    std::unique_ptr<CPaneLayout> m_layout;
    std::vector<std::unique_ptr<CPaneWidget>> m_panes;
    std::unique_ptr<CPaneSplitterDrag> m_drag;
};

} // namespace ostra
