// What the correlation window manager asks of the windows it drives: a view of a correlation
// window (its hooks), the frame (its views, bars and geometry) and the window system that makes
// frames. The program implements them with Qt widgets; tests with plain objects.
//
// Geometry is in pixels, in the coordinates of the frame's placement area: the MDI client's for
// an MDI child, the screen's for a top-level frame.
#pragma once

#include <data-server/correlation/model/fcs_window_manager.h>
#include <data-server/correlation/presentation/fcs_frame_placement.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

class CFcsDialogBarWithPipes;
class IBarResources;
class CFcsOperation;
class CFcsStatusBar;
class CFcsWindowManager;

using FcsViewType = FcsViewKind;

// The five bars of a correlation window, the status bar first.
enum class FcsBar : int { Status, ViewSelect, Correlation, Table, Print };
inline constexpr int kFcsBarCount = 5;

// The hooks of a view of a correlation window, all on the user-interface thread.
class IFcsView {
public:
    virtual ~IFcsView() = default;
    virtual FcsViewType ViewType() const = 0;
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void UpdateContents() {}
    virtual void OnNewData() {}
    virtual void EnterAndUpdate() {}
    // A background operation's progress (null: none); the frame's timer path and the posted
    // notices of the operations come here.
    virtual std::int32_t OnOperationUpdate(CFcsOperation* /*operation*/) { return 0; }
    // The client size the view wants; none: it leaves the frame as it is.
    virtual std::optional<ControlSize> GetPreferredSize() { return std::nullopt; }
    // A command routed from the frame (a bar's, the status bar's Stop, the document's).
    virtual void OnCommand(std::uint32_t /*command*/) {}
    virtual bool SetDiagrams(bool, bool, bool, bool) { return false; }
    virtual bool BeginReport() { return false; }
    virtual bool AddReportEntry(std::int32_t, std::int32_t, std::int32_t) { return false; }
    virtual bool FinishReport(std::int32_t) { return false; }
};

// The frame window of a correlation document.
class IFcsFrameWindow {
public:
    virtual ~IFcsFrameWindow() = default;
    virtual bool IsWindow() const = 0;
    virtual bool IsMinimizedOrMaximized() const = 0;
    virtual bool IsMinimized() const = 0;
    // The stacking position among all frames (higher: nearer the top).
    virtual std::int64_t StackingRank() const = 0;

    // ---- views ----
    // A new hidden view of the type in the frame, its initial update run; null on failure.
    virtual IFcsView* CreateView(FcsViewType type) = 0;
    virtual void DestroyView(IFcsView& view) = 0;
    // The frame's active view (null clears it), with activation notices.
    virtual void SetActiveView(IFcsView* view) = 0;
    // The view becomes the frame's pane, is shown and takes the focus.
    virtual void ShowViewAsPane(IFcsView& view) = 0;
    virtual void HideView(IFcsView& view) = 0;
    virtual void FocusView(IFcsView& view) = 0;
    // The view's client area with its scroll bars.
    virtual FrameRect ViewFullClientRect(IFcsView& view) const = 0;
    virtual bool ViewHasBorder(IFcsView& view) const = 0;

    // ---- geometry ----
    virtual FrameRect WindowRect() const = 0;
    virtual void MoveWindow(const FrameRect& rect) = 0;
    // The union of the pane windows; empty when the bars leave the view no room.
    virtual FrameRect PaneRect() const = 0;
    // Lays bars and view out again for the frame's size.
    virtual void RecalcLayout() = 0;
    // Off: the frame is not drawn while the manager rearranges it.
    virtual void SetRedraw(bool on) = 0;
    virtual void InvalidateAll() = 0;
    virtual FcsPlacementSurface PlacementSurface() const = 0;
    virtual std::int32_t CaptionHeight() const = 0;
    virtual std::int32_t HorizontalScrollBarHeight() const = 0;
    virtual std::int32_t VerticalScrollBarWidth() const = 0;

    // ---- bars ----
    virtual bool CreateStatusBar(CFcsStatusBar& bar) = 0;
    // The right-hand bar's window, hidden, docked at the right; false on failure.
    virtual bool CreateBarWindow(FcsBar which, CFcsDialogBarWithPipes& bar) = 0;
    virtual bool IsBarWindow(FcsBar which) const = 0;
    virtual bool IsBarVisible(FcsBar which) const = 0;
    virtual void ShowBarWindow(FcsBar which, bool show) = 0;
    virtual std::int32_t BarLayoutHeight(FcsBar which) = 0;
    virtual void SetBarLength(FcsBar which, std::int32_t length) = 0;

    // Queues the command to the frame, which routes it to the active view.
    virtual void PostCommand(std::int32_t command) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Shown, raised above the other windows and active.
    virtual void BringToTop() = 0;
    // The frame is closed (hidden now, destroyed later); it tells the manager when it goes.
    virtual void Close() = 0;
    // The manager goes first: the frame lets go of the bars' and views' windows at once, closes
    // and calls the manager no more.
    virtual void DetachManager() = 0;
};

// Makes frames. The frame's client creation attaches it: it calls
// CFcsWindowManager::AttachFrame with the view type; a frame whose attach failed is destroyed.
class IFcsWindowSystem {
public:
    virtual ~IFcsWindowSystem() = default;
    // The pictures and texts the bars' buttons need.
    virtual const IBarResources& BarResources() const = 0;
    virtual bool CreateFrame(CFcsWindowManager& manager, FcsViewType type, bool hosted,
                             const std::string& title, bool visible) = 0;
};

} // namespace ostra
