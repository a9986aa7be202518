// CKyr7VbaView's model: the controls of one project window (the document's items), the
// selected one, the trackers of design mode and the view's commands. Headless; the window
// (ui/project_view.h) paints it and feeds it the mouse and the keys.
//
// Modes: in design mode the items are things to select, move and resize with a tracker, and
// "Insert New Object..." adds more; in normal mode every control is active and its events run
// the document module's `<Name>_<Event>`.
//
// Invariants:
//   1. The selection, when set, is an index into the document's items; it is never set in
//      normal mode.
//   2. The design state is the one the last OnUpdate saw; at construction the opposite of the
//      application's run mode.
//   3. OnUpdate never runs nested: one guard is shared by every view of every project.
//   4. While the view has a selection, the editor's properties pane edits that item (the view
//      that changed its selection last wins); the pane lets go of it when the selection or the
//      view goes.
// User-interface thread only.
#pragma once

#include <automation/macro-host/control_items.h>

#include <platform/automation/unknown.h>
#include <platform/base/result.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace kyr7vba {

class CKyr7VbaDoc;
class IPropertiesItem;

inline constexpr std::int32_t kTrackerHandleSize = 6;

namespace view_command {
inline constexpr std::int32_t kDelete = 32772;
inline constexpr std::int32_t kViewCode = 32779;
inline constexpr std::int32_t kProperties = 32780;
inline constexpr std::int32_t kInsertObject = 57856;
inline constexpr std::int32_t kCancel = 32768;
inline constexpr std::int32_t kNormalMode = 32781;
inline constexpr std::int32_t kDesignMode = 32782;
inline constexpr std::int32_t kToggleMode = 32783;
inline constexpr std::int32_t kPrint = 57607;
} // namespace view_command

enum class ViewCommandRule { Always, Selection, DesignMode, NormalMode };

struct ViewCommand {
    std::int32_t id;
    // The menu text, "\t" and its keys.
    const char* text;
    ViewCommandRule rule;
    // Listed in the context menu.
    bool inContextMenu;
};

// The view's commands in menu order.
std::span<const ViewCommand> ViewCommands();
const ViewCommand* FindViewCommand(std::int32_t id);

// Where a point lies on a tracker.
enum class TrackerHit {
    Nowhere,
    Inside,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left
};

class CProjectViewModel {
public:
    CProjectViewModel(platform::ComPtr<CKyr7VbaDoc> document, bool runMode);
    ~CProjectViewModel();
    CProjectViewModel(const CProjectViewModel&) = delete;
    CProjectViewModel& operator=(const CProjectViewModel&) = delete;

    CKyr7VbaDoc& Document() const { return *m_document; }
    std::span<const ControlItem> Items() const;
    bool IsDesignMode() const { return m_design; }
    // In normal mode every control is active; in design mode none is.
    bool IsActive(std::size_t item) const { return !m_design && item < Items().size(); }

    // ---- selection and trackers ----
    std::optional<std::size_t> Selection() const { return m_selection; }
    bool IsSelected(std::size_t item) const { return m_selection == item; }
    void SetSelection(std::optional<std::size_t> item);
    // The tracker's rectangle: the item's, grown by the handles outside when it is selected.
    ItemRect TrackerRect(std::size_t item) const;
    TrackerHit HitTestTracker(std::size_t item, std::int32_t x, std::int32_t y) const;
    // The last item in document order whose tracker is hit.
    std::optional<std::size_t> HitTestItems(std::int32_t x, std::int32_t y) const;
    // The rectangle a drag of that tracker part by (dx, dy) gives the item; sizes stay >= 1.
    static ItemRect Dragged(const ItemRect& from, TrackerHit part, std::int32_t dx,
                            std::int32_t dy);
    // Gives the item its new place; a change marks the document modified. False when nothing
    // changed or the place is out of bounds.
    bool SetItemRect(std::size_t item, const ItemRect& rect);
    // A left press in design mode: selects what is there (or nothing) and returns the tracker
    // part it hit. Normal mode leaves the click to the controls and returns Nowhere.
    TrackerHit OnLeftButtonDown(std::int32_t x, std::int32_t y);

    // ---- items ----
    // A new item of that kind at the point, with the next free default name and the name as
    // caption, selected. Only in design mode; nullopt otherwise.
    std::optional<std::size_t> InsertItem(ControlItemKind kind, std::int32_t x, std::int32_t y);
    // Deletes the selected item; false without one.
    bool DeleteSelection();
    // A new name (an identifier no other item has, without regard to case) or caption (at most
    // kMaxItemTextBytes) for the item; a refusal says why and changes nothing.
    platform::Status RenameItem(std::size_t item, std::string_view name);
    platform::Status SetItemCaption(std::size_t item, std::string_view caption);
    // A control's value changed in normal mode: kept, and its event fired.
    void OnControlEvent(std::size_t item, double value);

    // ---- modes ----
    // Switches the project to design or normal mode and updates every view of it; refused
    // (false) while code of the project runs, or while another switch is under way.
    bool RequestMode(bool design);
    // The same for the document, from any of its windows or the host's menus; a refused switch
    // beeps.
    static bool SwitchMode(CKyr7VbaDoc& document, bool design);
    // Brings the view to the document's design state: entering design mode deselects;
    // leaving it deselects and activates every control.
    void OnUpdate();
    // Every view of the document, once each.
    static void UpdateAllViews(const CKyr7VbaDoc& document);

    // ---- commands ----
    bool IsEnabled(std::int32_t id) const;
    // Delete, View Code, Esc and the mode switches; false when disabled or not one of those.
    bool Run(std::int32_t id);
    // The macro that View Code opens: `<Name>_<Event>` of the selection, created when missing.
    std::string ViewCodeMacro();

    // Called after every change the window must show.
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    std::vector<ControlItem>& MutableItems() const;
    // Tells the window, and hands the selection to the properties pane.
    void Changed() const;
    void PublishSelection() const;

    platform::ComPtr<CKyr7VbaDoc> m_document;
    bool m_design;
    std::optional<std::size_t> m_selection;
    std::function<void()> m_changed;
    // The selection as the properties pane sees it; the pane holds it weakly.
    std::shared_ptr<IPropertiesItem> m_selectionProperties;
};

} // namespace kyr7vba
