// CFcsMultiPaneView: a correlation view made of panes (child CFcsViews) arranged by a pane tree
// with draggable splitters. It passes its hooks and its commands (all but save, export and the
// method information, which would run once per pane) to every pane in the tree's order, key
// presses to the pane that last had the focus, and puts a picture of its visible panes on the
// clipboard for "Copy Graphs" (SVG drawn at ten times the screen's scale, and a bitmap).
//
// A splitter drag shows a halftone bar that follows the mouse; on release the two neighbours of
// the splitter get new shares and SavePaneProportions keeps them if the view wants to.
#pragma once

#include <data-server/correlation/presentation/ui/fcs_view.h>
#include <data-server/views/pane_layout.h>

#include <QPointer>

#include <memory>
#include <vector>

namespace ostra {

class CPaneSplitterDrag;
class CPaneWidget;

class CFcsMultiPaneView : public CFcsView {
public:
    CFcsMultiPaneView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent);
    ~CFcsMultiPaneView() override;

    // The panes made and placed; false when they cannot be (the view is then not used).
    bool Create();
    virtual bool CreatePanes() { return false; }
    virtual bool ApplyPaneVisibility() { return true; }
    virtual void SavePaneProportions() {}

    CPaneLayout& Layout() { return *m_layout; }
    // The pane window of a pane (a child of this view) for a leaf of the layout; the pane's
    // initial update runs.
    IPaneWindow* AddPane(CFcsView* pane);
    // The panes in the layout's depth-first order.
    std::vector<CFcsView*> Panes() const;
    // Shows and moves every pane into the client area and repaints.
    void LayoutPanes();
    void DestroyPanes();
    CFcsView* FocusedPane() const { return m_focused; }
    void SetFocusedPane(CFcsView* pane) { m_focused = pane; }
    bool IsDraggingSplitter() const;

    // Command 1368: false when no pane can draw (nothing happens then).
    bool CopyGraphs();

    void UpdateContents() override;
    void EnterAndUpdate() override;
    void OnNewData() override;
    std::int32_t OnOperationUpdate(CFcsOperation* operation) override;
    void OnCommand(std::uint32_t command) override;
    bool HandleKeyDown(QKeyEvent& event) override;
    bool HandleKeyUp(QKeyEvent& event) override;

protected:
    bool HandleOwnCommand(std::int32_t command) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    ClipRect ClientArea() const;

    std::unique_ptr<CPaneLayout> m_layout;
    std::vector<std::unique_ptr<CPaneWidget>> m_paneWindows;
    QPointer<CFcsView> m_focused;
    std::unique_ptr<CPaneSplitterDrag> m_drag;
};

} // namespace ostra
