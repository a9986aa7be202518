// The model of a project window: its items, selection, trackers, modes and commands.
#include <automation/macro-host/project_view_model.h>

#include <automation/interface/kyr7vba_doc_rows.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/macro_editor_link.h>

#include <platform/base/strings.h>
#include <platform/macro/project_image.h>

#include <algorithm>
#include <array>
#include <vector>

namespace kyr7vba {

namespace {

// Each row's rule is what IsEnabled evaluates, and Run refuses a command whose rule fails. Normal
// and Design have opposite rules, so exactly one of them is enabled at a time.
constexpr std::array kViewCommandRows{
    ViewCommand{view_command::kDelete, "&Delete\tDel", ViewCommandRule::Selection, true},
    // F4 is the host window's key for the properties pane; the entry only shows it.
    ViewCommand{view_command::kProperties, "&Show Property Window", ViewCommandRule::Always, true},
    ViewCommand{view_command::kViewCode, "&View Code", ViewCommandRule::Always, true},
    ViewCommand{view_command::kInsertObject, "Insert &New Object...", ViewCommandRule::DesignMode,
                true},
    ViewCommand{view_command::kNormalMode, "&Normal", ViewCommandRule::DesignMode, false},
    ViewCommand{view_command::kDesignMode, "&Design", ViewCommandRule::NormalMode, false},
    ViewCommand{view_command::kToggleMode, "Toggle &Design Mode", ViewCommandRule::Always, false},
    ViewCommand{view_command::kCancel, "Deselect\tEsc", ViewCommandRule::Always, false},
    ViewCommand{view_command::kPrint, "&Print...\tCtrl+P", ViewCommandRule::Always, false},
};

// Every live view, for the updates of all views of a document; and the one guard they share.
std::vector<CProjectViewModel*>& LiveViews() {
    // The pointers do not own the views: the constructor adds a view and the destructor removes
    // it. Nothing here is locked, so views must be created, updated and destroyed on one thread.
    static std::vector<CProjectViewModel*> views;
    return views;
}
// True while some view is inside OnUpdate. Besides stopping nested updates, it makes SwitchMode
// refuse.
bool g_updating = false;

// Marks an update as running for the length of a scope. With nested guards only the outermost has
// entered, and only that one clears the flag, so an inner scope cannot end the outer update early.
class UpdateGuard {
public:
    // The initializer reads the flag before the body sets it; the other way round no guard would
    // ever enter.
    UpdateGuard() : m_entered(!g_updating) { g_updating = true; }
    ~UpdateGuard() {
        if (m_entered)
            g_updating = false;
    }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;
    bool Entered() const { return m_entered; }

private:
    bool m_entered;
};

// Whether the source declares Sub `name` (Private or Public, any letter case).
bool HasSub(std::string_view source, std::string_view name) {
    std::size_t at = 0;
    while (at <= source.size()) {
        // The last line may lack a newline: find then gives npos, min turns it into the source's
        // size, and the next start lies past the end and stops the loop.
        const std::size_t end = std::min(source.find('\n', at), source.size());
        std::string_view line = platform::trim(source.substr(at, end - at));
        for (std::string_view scope : {"Private ", "Public "})
            if (platform::startsWithNoCase(line, scope))
                line = platform::trim(line.substr(scope.size()));
        if (platform::startsWithNoCase(line, "Sub ")) {
            // The name must be followed by "(", a space or the line's end. Looking for
            // "Button1_Click" therefore passes over "Sub Button1_ClickAll()".
            const std::string_view rest = platform::trim(line.substr(4));
            if (platform::startsWithNoCase(rest, name) &&
                (rest.size() == name.size() || rest[name.size()] == '(' ||
                 rest[name.size()] == ' '))
                return true;
        }
        at = end + 1;
    }
    return false;
}

bool InBounds(const ItemRect& rect) {
    // Compared in 64 bits, so the negated limit and the value need no thought about overflow.
    const auto within = [](std::int64_t value) {
        return value >= -kMaxItemExtent && value <= kMaxItemExtent;
    };
    return within(rect.left) && within(rect.top) && rect.width >= 1 && rect.height >= 1 &&
           within(rect.width) && within(rect.height);
}

// The selected item of one view, for the properties pane; always the item selected now.
class CSelectionProperties final : public IPropertiesItem {
public:
    // Keeps a plain reference, so the object must not be used once its view is gone. The view's
    // destructor withdraws it from the editor link for that reason.
    explicit CSelectionProperties(CProjectViewModel& view) : m_view(view) {}

    std::string Name() const override {
        const ControlItem* item = Selected();
        return item ? item->name : std::string();
    }
    std::string KindTitle() const override {
        const ControlItem* item = Selected();
        const ControlItemKindInfo* info = item ? FindControlItemKind(item->kind) : nullptr;
        return info ? info->title : std::string();
    }
    std::string Caption() const override {
        const ControlItem* item = Selected();
        return item ? item->caption : std::string();
    }
    // Edits go through the view's own methods, so the pane gets the same checks, modified flag and
    // updates as other callers.
    platform::Status Rename(std::string_view name) override {
        const auto selected = m_view.Selection();
        return selected ? m_view.RenameItem(*selected, name) : NoSelection();
    }
    platform::Status SetCaption(std::string_view caption) override {
        const auto selected = m_view.Selection();
        return selected ? m_view.SetItemCaption(*selected, caption) : NoSelection();
    }

private:
    // The index is looked up afresh at each call and checked, since the items may have shrunk
    // since it was set. The pointer leads into the document's vector and must not be kept across a
    // change of the items.
    const ControlItem* Selected() const {
        const auto selected = m_view.Selection();
        return selected && *selected < m_view.Items().size() ? &m_view.Items()[*selected] : nullptr;
    }
    static platform::Status NoSelection() {
        return platform::Status::failure(kControlItemRefused, "No control is selected.");
    }

    CProjectViewModel& m_view;
};

} // namespace

std::span<const ViewCommand> ViewCommands() {
    return kViewCommandRows;
}

const ViewCommand* FindViewCommand(std::int32_t id) {
    for (const ViewCommand& row : kViewCommandRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The properties object is handed a view still under construction, which is fine as long as its
// constructor merely stores the reference. Registration comes last, when the members are ready for
// OnUpdate.
CProjectViewModel::CProjectViewModel(platform::ComPtr<CKyr7VbaDoc> document, bool runMode)
    : m_document(std::move(document)), m_design(!runMode),
      m_selectionProperties(std::make_shared<CSelectionProperties>(*this)) {
    LiveViews().push_back(this);
}

CProjectViewModel::~CProjectViewModel() {
    // Leaving the list first keeps later updates away from this view. Publishing the empty
    // selection then takes its properties out of the editor link; the change callback is not
    // called from here.
    std::erase(LiveViews(), this);
    m_selection.reset();
    PublishSelection();
}

std::span<const ControlItem> CProjectViewModel::Items() const {
    return m_document->Items();
}

// Writing through this reference tells nobody. The caller sets the modified flag and notifies the
// views where the change calls for it.
std::vector<ControlItem>& CProjectViewModel::MutableItems() const {
    return m_document->Items();
}

void CProjectViewModel::Changed() const {
    // The editor link is brought up to date before the callback, so a listener that reads it finds
    // the new selection.
    PublishSelection();
    if (m_changed)
        m_changed();
}

void CProjectViewModel::PublishSelection() const {
    const auto app = m_document->Application();
    if (!app)
        return;
    CMacroEditorLink& link = app->EditorLink();
    // With no selection, the link is cleared only if it still shows this view's object. Otherwise
    // a view losing its selection would blank the properties another view has put there.
    if (m_selection)
        link.ShowItemProperties(m_selectionProperties);
    else if (link.ItemProperties() == m_selectionProperties)
        link.ShowItemProperties({});
}

void CProjectViewModel::SetSelection(std::optional<std::size_t> item) {
    if (item && *item >= Items().size())
        item.reset();
    // Normal mode has no selection. InsertItem and OnUpdate keep the same rule, which is why
    // DeleteSelection can do without a mode check of its own.
    if (item && !m_design)
        item.reset();
    // Stopping here when nothing changes spares listeners a needless call, for instance on
    // repeated clicks on the selected item.
    if (m_selection == item)
        return;
    m_selection = item;
    Changed();
}

// The index is not checked here, so callers must pass a valid one. A selected item grows by one
// handle on all sides: with handles of 4, left 10 and width 20 become left 6 and width 28.
ItemRect CProjectViewModel::TrackerRect(std::size_t item) const {
    ItemRect rect = Items()[item].rect;
    if (IsSelected(item)) {
        rect.left -= kTrackerHandleSize;
        rect.top -= kTrackerHandleSize;
        rect.width += 2 * kTrackerHandleSize;
        rect.height += 2 * kTrackerHandleSize;
    }
    return rect;
}

TrackerHit CProjectViewModel::HitTestTracker(std::size_t item, std::int32_t x,
                                             std::int32_t y) const {
    if (item >= Items().size())
        return TrackerHit::Nowhere;
    const ItemRect outer = TrackerRect(item);
    if (!outer.Contains(x, y))
        return TrackerHit::Nowhere;
    // An unselected item has no handles, so any point on it counts as its inside.
    if (!IsSelected(item))
        return TrackerHit::Inside;
    const ItemRect& inner = Items()[item].rect;
    // The handles sit outside the item at its corners and the middles of its sides.
    const auto band = [](std::int32_t v, std::int32_t start, std::int32_t size) {
        if (v < start)
            return 0;
        if (v >= start + size)
            return 2;
        return 1;
    };
    // The bands are 0 before the item, 1 within it and 2 after it. With left 10 and width 20, x =
    // 9 gives 0, 10 to 29 give 1, and 30 gives 2.
    const int column = band(x, inner.left, inner.width);
    const int row = band(y, inner.top, inner.height);
    // Indexed by row, then column, top to bottom and left to right. The outer test has already
    // passed, so bands 0 and 2 can only mean the handle border.
    constexpr std::array<std::array<TrackerHit, 3>, 3> kParts{{
        {TrackerHit::TopLeft, TrackerHit::Top, TrackerHit::TopRight},
        {TrackerHit::Left, TrackerHit::Inside, TrackerHit::Right},
        {TrackerHit::BottomLeft, TrackerHit::Bottom, TrackerHit::BottomRight},
    }};
    return kParts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::optional<std::size_t> CProjectViewModel::HitTestItems(std::int32_t x, std::int32_t y) const {
    std::optional<std::size_t> hit;
    // The loop does not stop at the first hit, so where items overlap the later one in the list
    // wins. The selected item's handles take part too, but a later item beneath them still takes
    // the point.
    for (std::size_t i = 0; i < Items().size(); ++i)
        if (HitTestTracker(i, x, y) != TrackerHit::Nowhere)
            hit = i;
    return hit;
}

// Computes a rectangle from the starting one and the distance moved, without touching any item;
// SetItemRect is what applies a result.
ItemRect CProjectViewModel::Dragged(const ItemRect& from, TrackerHit part, std::int32_t dx,
                                    std::int32_t dy) {
    // The work is done on four edges in 64 bits, because left plus width, or an edge plus a large
    // movement, could overflow 32 bits.
    std::int64_t left = from.left;
    std::int64_t top = from.top;
    std::int64_t right = std::int64_t{from.left} + from.width;
    std::int64_t bottom = std::int64_t{from.top} + from.height;
    switch (part) {
    case TrackerHit::Nowhere:
        return from;
    case TrackerHit::Inside:
        // Moving shifts opposite edges by the same amount, so the size stays; the handle cases
        // below shift just the edges their name mentions.
        left += dx, right += dx, top += dy, bottom += dy;
        break;
    case TrackerHit::TopLeft:
        left += dx, top += dy;
        break;
    case TrackerHit::Top:
        top += dy;
        break;
    case TrackerHit::TopRight:
        right += dx, top += dy;
        break;
    case TrackerHit::Right:
        right += dx;
        break;
    case TrackerHit::BottomRight:
        right += dx, bottom += dy;
        break;
    case TrackerHit::Bottom:
        bottom += dy;
        break;
    case TrackerHit::BottomLeft:
        left += dx, bottom += dy;
        break;
    case TrackerHit::Left:
        left += dx;
        break;
    }
    // No inversion: an edge dragged past the other one stops a pixel short of it.
    left = std::min(left, right - 1);
    top = std::min(top, bottom - 1);
    // Position and size are clamped separately, after the edges are settled. As the size is at
    // least 1 by now, the result meets the limits InBounds asks for.
    const auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(v, -kMaxItemExtent, kMaxItemExtent));
    };
    return ItemRect{clamp(left), clamp(top), clamp(right - left), clamp(bottom - top)};
}

// False means nothing was changed: a bad index, a rectangle outside the limits, or the one the
// item already has. The document is thus not marked modified by a drag that ends where it began.
bool CProjectViewModel::SetItemRect(std::size_t item, const ItemRect& rect) {
    if (item >= Items().size() || !InBounds(rect) || Items()[item].rect == rect)
        return false;
    MutableItems()[item].rect = rect;
    m_document->SetModifiedFlag(true);
    Changed();
    return true;
}

TrackerHit CProjectViewModel::OnLeftButtonDown(std::int32_t x, std::int32_t y) {
    if (!m_design)
        return TrackerHit::Nowhere;
    const std::optional<std::size_t> hit = HitTestItems(x, y);
    SetSelection(hit);
    // Tested again after selecting, because the answer depends on the selection. A first click on
    // an item gives Inside; a handle can be hit only if the item was selected before the click.
    return hit ? HitTestTracker(*hit, x, y) : TrackerHit::Nowhere;
}

std::optional<std::size_t> CProjectViewModel::InsertItem(ControlItemKind kind, std::int32_t x,
                                                         std::int32_t y) {
    const ControlItemKindInfo* info = FindControlItemKind(kind);
    // Inserting needs design mode, a known kind and room in the list. These tests and the bounds
    // test come before the first change, so a refusal leaves the document as it was.
    if (!m_design || !info || Items().size() >= kMaxControlItems)
        return std::nullopt;
    const ItemRect rect{x, y, info->width, info->height};
    if (!InBounds(rect))
        return std::nullopt;
    ControlItem item;
    item.kind = kind;
    item.name = DefaultItemName(MutableItems(), kind);
    // A new item shows its own name until a caption is set; a later rename does not alter the
    // caption.
    item.caption = item.name;
    item.rect = rect;
    MutableItems().push_back(std::move(item));
    m_document->SetModifiedFlag(true);
    const std::size_t index = Items().size() - 1;
    // Set after the item is in the list, so OnUpdate finds the index in range and keeps it.
    m_selection = index;
    UpdateAllViews(*m_document);
    // UpdateAllViews has no effect when this runs inside another update, since OnUpdate returns at
    // once; this call still notifies the view in that case.
    Changed();
    return index;
}

bool CProjectViewModel::DeleteSelection() {
    if (!m_selection)
        return false;
    // Copied because the next line clears the selection it comes from.
    const std::size_t gone = *m_selection;
    m_selection.reset();
    // Other views of the document keep their selection where it still points.
    for (CProjectViewModel* view : LiveViews()) {
        if (view == this || view->m_document.get() != m_document.get() || !view->m_selection)
            continue;
        // Indexes above the deleted one move down by one. If item 2 goes, a view on 2 loses its
        // selection, one on 5 now has 4, and one on 1 is untouched. This must precede the update
        // below, where OnUpdate would catch only an index past the end, not one that has slid to a
        // neighbour.
        if (*view->m_selection == gone)
            view->m_selection.reset();
        else if (*view->m_selection > gone)
            --*view->m_selection;
    }
    MutableItems().erase(MutableItems().begin() + static_cast<std::ptrdiff_t>(gone));
    m_document->SetModifiedFlag(true);
    UpdateAllViews(*m_document);
    Changed();
    return true;
}

platform::Status CProjectViewModel::RenameItem(std::size_t item, std::string_view name) {
    using platform::Status;
    if (item >= Items().size())
        return Status::failure(kControlItemRefused, "No such control.");
    // Keeping the name is a success that neither marks the document modified nor updates views.
    if (Items()[item].name == name)
        return {};
    // An identifier is named in the message, anything else is not repeated.
    if (!platform::macro::isIdentifier(name) || name.size() > kMaxItemTextBytes)
        return Status::failure(kControlItemRefused,
                               "A control's name must begin with a letter and hold only "
                               "letters, digits and underscores.");
    if (!IsFreeItemName(MutableItems(), name, item))
        return Status::failure(kControlItemRefused, "The name \"" + std::string(name) +
                                                        "\" is taken by another control.");
    MutableItems()[item].name = std::string(name);
    m_document->SetModifiedFlag(true);
    // Reaches the other views of the document as well, since they show the same items.
    UpdateAllViews(*m_document);
    return {};
}

platform::Status CProjectViewModel::SetItemCaption(std::size_t item, std::string_view caption) {
    using platform::Status;
    if (item >= Items().size())
        return Status::failure(kControlItemRefused, "No such control.");
    // The limit counts bytes, not characters, so a text with multi-byte characters reaches it
    // sooner.
    if (caption.size() > kMaxItemTextBytes)
        return Status::failure(kControlItemRefused, "A caption holds at most " +
                                                        std::to_string(kMaxItemTextBytes) +
                                                        " bytes.");
    if (Items()[item].caption != caption) {
        MutableItems()[item].caption = std::string(caption);
        m_document->SetModifiedFlag(true);
        UpdateAllViews(*m_document);
    }
    return {};
}

void CProjectViewModel::OnControlEvent(std::size_t item, double value) {
    // Controls act in normal mode only; in design mode an event is dropped before its value is
    // stored.
    if (m_design || item >= Items().size())
        return;
    // Stored before the event fires, so the macro sees the new value. It is kept even for a kind
    // that has no event, and does not set the modified flag.
    MutableItems()[item].value = value;
    const ControlItem& control = Items()[item];
    const ControlItemKindInfo* info = FindControlItemKind(control.kind);
    if (!info || !info->event)
        return;
    // Copies: the event's code may change the items.
    const std::string name = control.name;
    const std::string event = info->event;
    // The macro may also close the document or this view. The local reference keeps the document
    // alive through the call, and no member is used afterwards.
    const platform::ComPtr<CKyr7VbaDoc> keep = m_document;
    keep->FireControlEvent(name, event);
}

// The mode belongs to the document, so a request from one view switches all of its views.
bool CProjectViewModel::RequestMode(bool design) {
    return SwitchMode(*m_document, design);
}

bool CProjectViewModel::SwitchMode(CKyr7VbaDoc& document, bool design) {
    // Controls would vanish under running code.
    if (document.IsRunning() || document.Project().isRunning() || g_updating) {
        // The beep needs the application; without one the request is refused silently.
        if (const auto app = document.Application())
            app->Ui().Beep(0);
        return false;
    }
    // The document changes first, because OnUpdate reads the mode from it and each view then
    // adjusts its own copy.
    document.SetDesignMode(design);
    UpdateAllViews(document);
    return true;
}

void CProjectViewModel::OnUpdate() {
    const UpdateGuard guard;
    // An update started from within another is dropped, not queued. This keeps a listener that
    // edits items during Changed from recursing without end.
    if (!guard.Entered())
        return;
    // The items may have been shortened by something other than DeleteSelection, which adjusts the
    // indexes itself.
    if (m_selection && *m_selection >= Items().size())
        m_selection.reset();
    const bool design = m_document->IsDesignMode();
    if (design != m_design) {
        m_design = design;
        // Entering design mode closes the active controls; leaving it activates them all
        // (IsActive follows the mode). Both clear the selection.
        m_selection.reset();
    }
    // Called even if mode and selection are the same, since names, captions or the items
    // themselves may have changed. It runs under the guard.
    Changed();
}

void CProjectViewModel::UpdateAllViews(const CKyr7VbaDoc& document) {
    // A copy: an update may open or close views.
    const std::vector<CProjectViewModel*> views = LiveViews();
    for (CProjectViewModel* view : views)
        if (view->m_document.get() == &document &&
            std::find(LiveViews().begin(), LiveViews().end(), view) != LiveViews().end())
            view->OnUpdate();
}

// Tells whether a command may run now; an unknown id is simply disabled.
bool CProjectViewModel::IsEnabled(std::int32_t id) const {
    const ViewCommand* command = FindViewCommand(id);
    if (!command)
        return false;
    switch (command->rule) {
    case ViewCommandRule::Always:
        return true;
    case ViewCommandRule::Selection:
        return m_selection.has_value();
    case ViewCommandRule::DesignMode:
        return m_design;
    case ViewCommandRule::NormalMode:
        return !m_design;
    }
    return false;
}

// Returns the name of the selected item's event macro and adds an empty Sub for it to the
// document's module if there is none. An empty result means no selection.
std::string CProjectViewModel::ViewCodeMacro() {
    if (!m_selection)
        return {};
    const ControlItem& item = Items()[*m_selection];
    const ControlItemKindInfo* info = FindControlItemKind(item.kind);
    // Item "Button1" with the event "Change" gives "Button1_Change"; a kind without an event falls
    // back to "Click".
    const std::string macro = item.name + "_" + (info && info->event ? info->event : "Click");
    platform::macro::MacroProject& project = m_document->Project();
    const std::string source = project.moduleSource(kDocumentItemName).value_or("");
    if (!HasSub(source, macro)) {
        std::string grown = source;
        // The text may end in the middle of a line, and the new Sub must start on one of its own
        // for HasSub to find it next time.
        if (!grown.empty() && !grown.ends_with('\n'))
            grown += '\n';
        grown += "\nPrivate Sub " + macro + "()\n\nEnd Sub\n";
        // The modified flag is set only if the project accepts the new source; the name is
        // returned either way.
        if (project.setModuleSource(kDocumentItemName, std::move(grown)))
            m_document->SetModifiedFlag(true);
    }
    return macro;
}

bool CProjectViewModel::Run(std::int32_t id) {
    // Checked again here, so a key or a stale menu entry cannot run a command its rule forbids.
    if (!IsEnabled(id))
        return false;
    switch (id) {
    case view_command::kDelete:
        return DeleteSelection();
    case view_command::kCancel:
        SetSelection(std::nullopt);
        return true;
    case view_command::kNormalMode:
        return RequestMode(false);
    case view_command::kDesignMode:
        return RequestMode(true);
    case view_command::kToggleMode:
        // Asks for the opposite of this view's mode; like the two commands above, it returns false
        // if SwitchMode refuses.
        return RequestMode(!m_design);
    case view_command::kProperties:
        if (const auto app = m_document->Application())
            app->EditorLink().ShowProperties(true);
        return true;
    case view_command::kViewCode: {
        const std::string macro = ViewCodeMacro();
        // With nothing selected there is no macro to open, so the editor is just shown.
        if (macro.empty()) {
            if (const auto app = m_document->Application())
                app->EditorLink().ShowEditor(true);
            return true;
        }
        if (const auto app = m_document->Application())
            app->EditorLink().OpenMacro(m_document->Project(), macro);
        return true;
    }
    // Insert Object and Print have rows in the table but no case here, so false is returned for
    // them even when enabled.
    default:
        return false;
    }
}

} // namespace kyr7vba
