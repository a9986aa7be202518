// The region editor dialog and the dialog that names a new region list.
#include <data-server/overlay/ui/roi_editor_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>
#include <data-server/ui/window_position.h>

#include <platform/base/paths.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/message_box.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace ostra {
namespace {

using namespace RoiEditorId;

// Runs a modeless dialog that edits the regions of the list its session hands out, showing them
// through a window of rows that starts at m_firstRow. User input arrives in routeCommand and
// OnCommand, changes the list model and then asks the views to redraw. Changes made elsewhere
// arrive through EditorPipe, and RefreshAll copies the model back into the controls. m_modified
// tracks unsaved edits, and m_selectedEntry indexes both m_entries and the list box. Programmatic
// control updates are shielded by signal blockers or m_refreshing, so that they are not taken for
// user input.
constexpr unsigned kTools[] = {kSelect, kRectangle, kBezier, kEllipse, kCircle, kPolyline};
// The bitmaps of the tools in that order, of the remove button and of line width 1 (the
// widths 2 to 6 follow it).
constexpr int kToolBitmaps[] = {6004, 6006, 6010, 6012, 6009, 6007};
constexpr int kRemoveBitmap = 6016;

// The drawing mode of each tool button.
std::int32_t modeOfTool(unsigned id) {
    switch (id) {
    case kRectangle:
        return OverlayMode::kRectangle;
    case kBezier:
        return OverlayMode::kClosedBezier;
    case kEllipse:
        return OverlayMode::kEllipse;
    case kCircle:
        return OverlayMode::kCircle;
    case kPolyline:
        return OverlayMode::kClosedPolyline;
    default:
        return OverlayMode::kSelect;
    }
}

// The row (0 … 5) and column (0 centre x, 1 centre y, 2 width, 3 height) of a row edit field.
bool rowField(unsigned id, std::int32_t& row, std::int32_t& column) {
    // Each column owns kRows consecutive ids, so the distance from its first id is the row:
    // kFirstWidth + 2 gives row 2, column 2. For other ids the outputs stay untouched.
    const unsigned firsts[] = {kFirstCenterX, kFirstCenterY, kFirstWidth, kFirstHeight};
    for (std::int32_t c = 0; c < 4; ++c)
        if (id >= firsts[c] && id < firsts[c] + CRoiEditorDialog::kRows) {
            row = std::int32_t(id - firsts[c]);
            column = c;
            return true;
        }
    return false;
}

// Callers build strings from the result, which a null pointer would not allow, so a lacking text
// becomes an empty one.
const char* text(std::uint32_t id) {
    const char* t = OverlayText(id);
    return t ? t : "";
}

void registerEditor() {
    using namespace platform;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.cx = 290;
    t.cy = 232;
    t.title = "ROIs";
    auto add = [&](const char* cls, const char* title, unsigned id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, int(id), x, y, cx, cy, style, 0, {}});
    };
    add(kButtonClass, " ROI Lists", 9540, 3, 140, 284, 70, WS_CHILD | BS_GROUPBOX);
    add(kButtonClass, " Interactive ROI Definition", 9541, 3, 3, 284, 134, WS_CHILD | BS_GROUPBOX);
    // The remove button shares the tool bar but is not in kTools, because it acts at once and
    // never stays pressed. Buttons start at 8, 28 and so on up to 128, leaving a gap before the
    // colour button at 155.
    const unsigned tools[] = {kSelect, kRectangle, kBezier,   kEllipse,
                              kCircle, kPolyline,  kRemoveRoi};
    for (int i = 0; i < 7; ++i)
        add(kButtonClass, "", tools[i], 8 + 20 * i, 8, 18, 16, tab | BS_OWNERDRAW);
    add(kButtonClass, "", kColor, 155, 8, 24, 16, tab | BS_OWNERDRAW);
    add(kButtonClass, "", kLineWidth, 182, 8, 24, 16, tab | BS_OWNERDRAW);
    const char* headings[] = {"Type", "Center Position", "Dimension", "X", "Y", "X", "Y"};
    const int headingX[] = {30, 90, 180, 90, 135, 180, 225};
    // The first three headings form the upper line at 28; the X and Y pairs stand below them at
    // 37, over the columns of edit fields.
    for (int i = 0; i < 7; ++i)
        add(kStaticClass, headings[i], kHeadings[i], headingX[i], i < 3 ? 28 : 37, 45, 8, visible);
    const char* types[] = {"Rectangle", "Bezier", "Polyline", "Ellipse", "Cycle", "Rectangle"};
    for (unsigned r = 0; r < 6; ++r) {
        // Rows start at 47, 61 and so on up to 117, so the last one ends at 129, level with the
        // scroll bar's lower end. The numbers and type names set here are placeholders that
        // RefreshRows replaces.
        const int y = 47 + 14 * int(r);
        add(kButtonClass, std::to_string(r + 1).c_str(), kFirstCheck + r, 8, y, 20, 12,
            tab | BS_AUTOCHECKBOX);
        add(kStaticClass, types[r], kTypeTexts[r], 30, y + 2, 55, 8, visible);
        // The ids must run on by row within each column, since rowField and the refresh methods
        // compute them that way.
        add(kEditClass, "", kFirstCenterX + r, 90, y, 42, 12, tab);
        add(kEditClass, "", kFirstCenterY + r, 135, y, 42, 12, tab);
        add(kEditClass, "", kFirstWidth + r, 180, y, 42, 12, tab);
        add(kEditClass, "", kFirstHeight + r, 225, y, 42, 12, tab);
    }
    add(kScrollBarClass, "", kScrollBar, 272, 47, 10, 82, visible);
    add(kButtonClass, "Fit Frame Size to Bounding Rectangle of all ROIs", kFitFrame, 8, 130, 260,
        10, tab | BS_AUTOCHECKBOX);
    add(kListBoxClass, "", kListBox, 8, 150, 190, 56, tab);
    add(kButtonClass, "A&dd to Lists", kAddList, 205, 150, 76, 14, tab);
    add(kButtonClass, "R&emove", kRemoveList, 205, 168, 76, 14, tab);
    add(kButtonClass, "&Close", kIdClose, 205, 214, 76, 14, tab | BS_DEFPUSHBUTTON);
    add(kButtonClass, "Test", kTest, 8, 214, 40, 14, WS_CHILD);
    registerDialogTemplate(kTemplate, t);

    DialogTemplate name;
    name.cx = 200;
    name.cy = 60;
    name.title = "Add ROI List";
    name.items = {
        {kStaticClass, "&ROI List Name :", 0, 7, 9, 60, 8, visible, 0, {}},
        {kEditClass, "", int(kListName), 70, 7, 120, 12, tab, 0, {}},
        {kButtonClass, "&OK", 1, 45, 38, 50, 14, tab | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", 2, 105, 38, 50, 14, tab, 0, {}},
    };
    registerDialogTemplate(kAddListTemplate, name);
}

} // namespace

// Entry point to the file-local layouts. The dialog constructors below name their layouts only by
// id.
void RegisterRoiEditorTemplates() {
    registerEditor();
}

// --- CAddRoiListDialog -------------------------------------------------------------------------

CAddRoiListDialog::CAddRoiListDialog(QWidget* owner) : CExtendedDialog(kAddListTemplate, owner) {}

// The field is read after the modal loop has ended and whatever the answer was, so callers check
// the result before they use the name.
int CAddRoiListDialog::DoModal() {
    const int result = CExtendedDialog::DoModal();
    m_name = GetItemText(kListName).value_or("");
    return result;
}

// --- CRoiEditorDialog --------------------------------------------------------------------------

bool CRoiEditorDialog::EditorPipe::OnRoiListChanged() {
    m_dialog.OnRoiListChanged();
    return true;
}

bool CRoiEditorDialog::EditorPipe::OnRoiEditEnded() {
    m_dialog.OnToolReleased();
    return true;
}

// Starts from the stored choices, each with a default and a permitted range. The colour and width
// ranges match the clamps in OnColorPicked and OnLineWidthPicked.
CRoiEditorDialog::CRoiEditorDialog(QWidget* parent) : CExtendedDialog(kTemplate, parent) {
    m_color = GetProfileLong(kRoiEditorFlagsSection, RoiEditorFlags::kColor, kAutomaticRoiColor,
                             kAutomaticRoiColor, 0xFFFFFF);
    m_lineWidth = GetProfileLong(kRoiEditorFlagsSection, RoiEditorFlags::kLineWidth, 3, 1, 6);
    // The key "ReducedMemory" holds the fit-frame choice. OnCommand and OnRoiListChanged write the
    // same key, so a change of the name must be made in all three places.
    m_fitFrame = GetProfileLong(kRoiEditorFlagsSection, "ReducedMemory", 0, 0, 1) != 0;
}

CRoiEditorDialog::~CRoiEditorDialog() = default;

// The list is asked for afresh on each use and not kept, so the dialog does not hold on to a list
// that the session has replaced. The result is null without a session, and callers must check it.
CVectorOverlayModel* CRoiEditorDialog::GetEditedRoiList() {
    return m_session ? m_session->GetEditedRoiList(m_bleach, m_bleachIndex) : nullptr;
}

std::int32_t CRoiEditorDialog::RoiCount() {
    CVectorOverlayModel* list = GetEditedRoiList();
    return list ? list->GetNumberElements() : 0;
}

void CRoiEditorDialog::DetachSession(const IRoiEditorSession& session) {
    // A session that is no longer the current one may detach late; it must not close the dialog
    // under its successor.
    if (m_session != &session)
        return;
    // Cleared before closing, so that nothing run by the close can reach the departing session.
    m_session = nullptr;
    if (isVisible())
        close();
}

bool CRoiEditorDialog::Show(IRoiEditorSession* session, bool bleach, std::int32_t bleachIndex) {
    // Must be worked out before the members are overwritten below.
    const bool changed = bleach != m_bleach || bleachIndex != m_bleachIndex;
    m_session = session;
    m_bleach = bleach;
    m_bleachIndex = bleachIndex;
    // The session and target are already stored here because OnInitDialog fills the controls from
    // them.
    if (!isVisible() && !CreateModeless())
        return false;
    if (changed) {
        OnRoiListChanged();
        ApplyLineWidth();
        SetCaption();
    }
    show();
    raise();
    return true;
}

bool CRoiEditorDialog::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    // Filling and binding the controls is no user edit, so the flag is put back at the end
    // whatever the steps between do to it.
    const bool modified = m_modified;
    if (auto* bar = qobject_cast<QScrollBar*>(platform::findControl(this, int(kScrollBar))))
        bar->setOrientation(Qt::Vertical);
    SetCheck(kFitFrame, m_fitFrame ? 1 : 0);
    FillListBox();
    RestoreWindowPosition(this, kRoiEditorSection);
    // Rows 2 to 6 sit below row 1 at the height of its fields.
    const unsigned firsts[] = {kFirstCenterX, kFirstCenterY, kFirstWidth, kFirstHeight};
    for (unsigned column = 0; column < 4; ++column) {
        // Row 1's field gives both position and pitch: at a height of 20, the field of row 4 (r =
        // 3) lies 60 below it. Fields in a column therefore touch.
        const QRect first = GetItemRect(firsts[column]);
        for (unsigned r = 1; r < unsigned(kRows); ++r)
            MoveItem(firsts[column] + r, first.translated(0, int(r) * first.height()));
    }
    // Same order as firsts and as the column numbers of rowField. The bindings get the addresses
    // of the array elements, so these arrays must stay in place while the dialog lives.
    std::array<double, kRows>* columns[] = {&m_centerX, &m_centerY, &m_width, &m_height};
    for (unsigned column = 0; column < 4; ++column)
        for (unsigned r = 0; r < unsigned(kRows); ++r) {
            // Centres may be negative, down to -99999, while widths and heights start at 0.
            const bool centre = column < 2;
            if (!BindDoubleControl(&(*columns[column])[r], firsts[column] + r, 0, 0, 0.01, 1.0,
                                   centre ? -99999 : 0, 99999, 1, 10))
                return ReportOverlayError(OverlayError::kCannotInitDialog);
        }
    if (auto* bar = qobject_cast<QScrollBar*>(platform::findControl(this, int(kScrollBar))))
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) { OnScroll(value); });
    if (auto* box = qobject_cast<QListWidget*>(platform::findControl(this, int(kListBox))))
        connect(box, &QListWidget::itemSelectionChanged, this, [this] { OnListSelection(); });
    RefreshAll();
    // Opening the dialog applies the stored colour and line width to the whole list, not just to
    // new elements.
    ApplyColorToAll();
    ApplyLineWidth();
    SetCaption();
    RedrawButtons();
    m_modified = modified;
    return true;
}

// Also decides whether the fit-frame box is shown, which it is not for bleach regions; hence the
// call in Show when the target changes.
void CRoiEditorDialog::SetCaption() {
    setWindowTitle(QString::fromStdString(text(m_bleach ? OverlayStringId::kBleachRegionsCaption
                                                        : OverlayStringId::kEditRoiCaption)));
    ShowItem(kFitFrame, !m_bleach);
}

void CRoiEditorDialog::AskViewsToRedraw() {
    m_pipe.EnterRoiMode();
    m_pipe.RefreshRoiDisplay();
}

bool CRoiEditorDialog::routeCommand(unsigned id, int notification, QWidget* control) {
    // A row field acts only when the framework took a new value from it.
    const auto before = std::tuple(m_centerX, m_centerY, m_width, m_height);
    const bool handled = CExtendedDialog::routeCommand(id, notification, control);
    std::int32_t row = 0, column = 0;
    if (notification == EN_KILLFOCUS && rowField(id, row, column) && !m_refreshing &&
        before != std::tuple(m_centerX, m_centerY, m_width, m_height))
        OnRowEdited(id);
    return handled;
}

bool CRoiEditorDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (std::find(std::begin(kTools), std::end(kTools), id) != std::end(kTools)) {
        OnTool(id);
        return true;
    }
    if (id >= kFirstCheck && id < kFirstCheck + unsigned(kRows)) {
        OnRowCheck(std::int32_t(id - kFirstCheck));
        return true;
    }
    switch (id) {
    case kRemoveRoi:
        OnRemoveRoi();
        return true;
    case kFitFrame:
        // The choice goes to the profile even without a session, so the next dialog starts with
        // it.
        m_fitFrame = GetCheck(kFitFrame) != 0;
        WriteProfileLong(kRoiEditorFlagsSection, "ReducedMemory", m_fitFrame ? 1 : 0);
        if (m_session)
            m_session->SetFitFramesizeToROIs(m_fitFrame);
        return true;
    case kColor:
        OpenColorPicker();
        return true;
    case kLineWidth:
        OpenLineWidthPicker();
        return true;
    case kColorPicked:
        // The command carries no value of its own; it is read from the picker, if there still is
        // one.
        if (m_colorPicker)
            OnColorPicked(m_colorPicker->Value());
        return true;
    case kLineWidthPicked:
        if (m_lineWidthPicker)
            OnLineWidthPicked(m_lineWidthPicker->Value());
        return true;
    case kAddList:
        SaveRoiList();
        return true;
    case kRemoveList:
        OnRemoveList();
        return true;
    // Cancelling takes the normal close path, so closeEvent still saves the window position.
    case kIdCancel:
        close();
        return true;
    default:
        return CExtendedDialog::OnCommand(id, notification, control);
    }
}

void CRoiEditorDialog::closeEvent(QCloseEvent* event) {
    // Saved under the section that OnInitDialog restores from, and before the base class handles
    // the close.
    SaveWindowPosition(this, kRoiEditorSection);
    CExtendedDialog::closeEvent(event);
}

void CRoiEditorDialog::RedrawButtons() {
    // At most one tool is drawn pressed, the one whose id equals m_pressedTool; OnToolReleased
    // sets that to 0 to release them.
    for (std::size_t i = 0; i < std::size(kTools); ++i)
        DrawButton(kTools[i], kToolBitmaps[i], nullptr, 0, kTools[i] == m_pressedTool);
    DrawButton(kRemoveRoi, kRemoveBitmap, nullptr, 0, false);
    const QRect color = GetItemRect(kColor);
    // The swatch is painted at the button's size but from the origin, since the button's rectangle
    // is relative to the dialog.
    const QImage swatch = CreateColorSwatchBitmap(QRect(QPoint(0, 0), color.size()), m_color);
    DrawButton(kColor, 0, &swatch, 0, false);
    // The width bitmaps are consecutive from width 1, so width 3 uses the first number plus 2.
    DrawButton(kLineWidth, kFirstLineWidthBitmap + m_lineWidth - 1, nullptr, 0, false);
}

// A picker drops down beside its button; one of each kind at a time.
void CRoiEditorDialog::OpenColorPicker() {
    delete m_colorPicker.data();
    m_colorPicker = new CRoiColorPicker(this);
    const QRect button = GetItemRect(kColor);
    // The picker is placed in screen coordinates, hence the mapping of the button's corner. One
    // that cannot be created is deleted at once.
    if (!CDropDownPicker::Create(*m_colorPicker, this, kColorPicked, m_color,
                                 QRect(mapToGlobal(button.topLeft()), button.size())))
        delete m_colorPicker.data();
}

void CRoiEditorDialog::OpenLineWidthPicker() {
    delete m_lineWidthPicker.data();
    m_lineWidthPicker = new CLineWidthPicker(this);
    const QRect button = GetItemRect(kLineWidth);
    if (!CDropDownPicker::Create(*m_lineWidthPicker, this, kLineWidthPicked, m_lineWidth,
                                 QRect(mapToGlobal(button.topLeft()), button.size())))
        delete m_lineWidthPicker.data();
}

void CRoiEditorDialog::OnToolReleased() {
    m_pressedTool = 0;
    RedrawButtons();
}

void CRoiEditorDialog::OnTool(unsigned id) {
    CVectorOverlayModel* list = GetEditedRoiList();
    m_pressedTool = id;
    if (!list) {
        QApplication::beep();
    } else if (id == kSelect) {
        list->SetDrawingMode(OverlayMode::kSelect, false);
    } else {
        list->SetDrawingMode(modeOfTool(id), true);
        // Chosen after the mode is set, so that the element about to be drawn gets its own colour.
        ApplyNextColor();
    }
    RedrawButtons();
    AskViewsToRedraw();
}

// Sets the colour for the next element only. In automatic mode a list of two uses default colour
// 2, the one ApplyColorToAll would give to that element by its index.
void CRoiEditorDialog::ApplyNextColor() {
    CVectorOverlayModel* list = GetEditedRoiList();
    if (!list)
        return;
    if (m_color != kAutomaticRoiColor)
        list->SetColor(OverlayColor(m_color), false);
    else
        list->SetColor(GetRoiDefaultColor(list->GetNumberElements()), false);
}

void CRoiEditorDialog::ApplyColorToAll() {
    CVectorOverlayModel* list = GetEditedRoiList();
    if (!list)
        return;
    if (m_color != kAutomaticRoiColor) {
        list->SetColor(OverlayColor(m_color), true);
    } else {
        // With three elements the next one is given default colour 3 and the existing ones get 0,
        // 1 and 2, so colours follow the position in the list.
        const std::int32_t n = list->GetNumberElements();
        list->SetColor(GetRoiDefaultColor(n), false);
        for (std::int32_t i = 0; i < n; ++i)
            list->SetElementColor(i, GetRoiDefaultColor(i));
    }
    AskViewsToRedraw();
}

// Unlike ApplyColorToAll this does not ask the views to redraw; OnLineWidthPicked does that
// itself.
void CRoiEditorDialog::ApplyLineWidth() {
    if (CVectorOverlayModel* list = GetEditedRoiList())
        list->SetLineWidth(m_lineWidth, true);
}

void CRoiEditorDialog::OnColorPicked(std::int32_t color) {
    // The lower bound is the automatic value, so that choice passes through the clamp unchanged.
    m_color = std::clamp(color, kAutomaticRoiColor, 0xFFFFFF);
    WriteProfileLong(kRoiEditorFlagsSection, RoiEditorFlags::kColor, m_color);
    RedrawButtons();
    ApplyColorToAll();
}

void CRoiEditorDialog::OnLineWidthPicked(std::int32_t width) {
    m_lineWidth = std::clamp(width, 1, 6);
    WriteProfileLong(kRoiEditorFlagsSection, RoiEditorFlags::kLineWidth, m_lineWidth);
    ApplyLineWidth();
    RedrawButtons();
    AskViewsToRedraw();
}

void CRoiEditorDialog::OnRemoveRoi() {
    CVectorOverlayModel* list = GetEditedRoiList();
    if (!list)
        return;
    list->RemoveElement(-1);
    // A removal shifts the later elements down by one and may take away a row or the scroll bar,
    // so everything is refreshed.
    RefreshAll();
    AskViewsToRedraw();
}

void CRoiEditorDialog::OnRoiListChanged() {
    CVectorOverlayModel* list = GetEditedRoiList();
    // Without a list there is nothing to edit, so the dialog closes before any control is touched.
    if (!list) {
        close();
        return;
    }
    // Once an element is finished the dialog returns to the select tool, so drawing another takes
    // a new click on a tool.
    if (list->ReadFlag(OverlayFlag::kFinishedElement, true))
        OnTool(kSelect);
    if (auto* box = qobject_cast<QListWidget*>(platform::findControl(this, int(kListBox)))) {
        // Unblocked, clearing the selection would run OnListSelection, which could ask the user to
        // save.
        const QSignalBlocker quiet(box);
        box->clearSelection();
    }
    // The edited list no longer stands for a stored file, so no entry counts as selected.
    m_selectedEntry = -1;
    m_modified = true;
    RefreshAll();
    if (m_session) {
        // The session's setting wins over the dialog's own and is copied to the member, the
        // profile and the check box.
        m_fitFrame = m_session->GetFitFramesizeToROIs();
        WriteProfileLong(kRoiEditorFlagsSection, "ReducedMemory", m_fitFrame ? 1 : 0);
        SetCheck(kFitFrame, m_fitFrame ? 1 : 0);
    }
}

void CRoiEditorDialog::RefreshAll() {
    // The scroll bar comes first because it settles m_firstRow, from which RefreshRows reads.
    RefreshScrollBar();
    RefreshVisibility();
    RefreshRows();
    RefreshButtons();
}

void CRoiEditorDialog::RefreshRows() {
    CVectorOverlayModel* list = GetEditedRoiList();
    if (!list)
        return;
    // Tells routeCommand that changes in the fields come from here; otherwise a refresh could be
    // written back to the list as an edit.
    m_refreshing = true;
    for (std::int32_t r = 0; r < kRows; ++r) {
        const std::int32_t index = m_firstRow + r;
        // Rows past the end keep their old contents; RefreshVisibility hides them.
        if (index >= list->GetNumberElements())
            break;
        const unsigned check = kFirstCheck + unsigned(r);
        SetCheck(check, list->IsElementEnabled(index) ? 1 : 0);
        // Numbers are counted from 1 over the whole list: with m_firstRow 4, the second row shows
        // element 5 as 6. Texts are set only when they differ.
        const std::string number = std::to_string(index + 1);
        if (GetItemText(check).value_or("") != number)
            SetItemText(check, number.c_str());
        CSafeString name;
        if (list->GetElementTypeName(name, index) &&
            GetItemText(kTypeTexts[r]).value_or("") != name.GetString())
            SetItemText(kTypeTexts[r], name.GetString());
        // Writes straight into the bound arrays; RefreshBinding then brings the values into the
        // fields.
        list->GetElementCenterAndSize(index, m_centerX[std::size_t(r)], m_centerY[std::size_t(r)],
                                      m_width[std::size_t(r)], m_height[std::size_t(r)]);
        for (unsigned first : {kFirstCenterX, kFirstCenterY, kFirstWidth, kFirstHeight})
            RefreshBinding(first + unsigned(r));
    }
    m_refreshing = false;
}

void CRoiEditorDialog::RefreshScrollBar() {
    CVectorOverlayModel* list = GetEditedRoiList();
    (void)m_rowTable.Build(list, CRoiRowTable::Source::kAllElements);
    (void)m_rowTable.EnsureVisible(list ? list->GetIndexOfCurrentElement() : -1);
    const std::int32_t first = m_rowTable.FirstVisible();
    if (auto* bar = qobject_cast<QScrollBar*>(platform::findControl(this, int(kScrollBar)))) {
        const RoiScrollBarState state = m_rowTable.ScrollBar();
        // Setting the value would otherwise call OnScroll while this refresh is still under way.
        const QSignalBlocker quiet(bar);
        // Qt's maximum is the last first row: the range's maximum − page + 1.
        bar->setRange(state.minimum, std::max(0, state.maximum - state.page + 1));
        bar->setPageStep(state.page);
        bar->setValue(first);
    }
    if (first != m_firstRow) {
        m_firstRow = first;
        RefreshRows();
    }
}

void CRoiEditorDialog::RefreshVisibility() {
    const std::int32_t count = RoiCount();
    // Only a count crossing the bar's threshold changes what is shown.
    if (m_shownCount >= 0 && std::min(m_shownCount, kRows + 1) == std::min(count, kRows + 1))
        return;
    m_shownCount = count;
    BeginDeferPositions();
    for (unsigned heading : kHeadings)
        ShowItem(heading, count >= 1);
    for (std::int32_t r = 0; r < kRows; ++r) {
        const bool shown = count > r;
        ShowItem(kFirstCheck + unsigned(r), shown);
        ShowItem(kTypeTexts[r], shown);
        for (unsigned first : {kFirstCenterX, kFirstCenterY, kFirstWidth, kFirstHeight})
            ShowItem(first + unsigned(r), shown);
    }
    ShowItem(kScrollBar, count > kRows);
    EndDeferPositions();
}

void CRoiEditorDialog::RefreshButtons() {
    EnableItem(kAddList, RoiCount() > 0);
    EnableItem(kRemoveList, m_selectedEntry >= 0);
}

void CRoiEditorDialog::OnScroll(int value) {
    (void)m_rowTable.Build(GetEditedRoiList(), CRoiRowTable::Source::kAllElements);
    (void)m_rowTable.SetFirstVisible(m_firstRow);
    if (!m_rowTable.SetFirstVisible(value))
        return;
    m_firstRow = m_rowTable.FirstVisible();
    RefreshRows();
}

void CRoiEditorDialog::OnRowCheck(std::int32_t row) {
    CVectorOverlayModel* list = GetEditedRoiList();
    if (!list)
        return;
    if (auto* box = qobject_cast<QListWidget*>(platform::findControl(this, int(kListBox)))) {
        const QSignalBlocker quiet(box);
        box->clearSelection();
    }
    m_modified = true;
    // The check box has already changed by now, so its state is copied to the element that the row
    // stands for.
    list->SetElementEnabled(m_firstRow + row, GetCheck(kFirstCheck + unsigned(row)) != 0);
    AskViewsToRedraw();
}

void CRoiEditorDialog::OnRowEdited(unsigned editId) {
    CVectorOverlayModel* list = GetEditedRoiList();
    std::int32_t row = 0, column = 0;
    if (!list || !rowField(editId, row, column))
        return;
    const std::int32_t index = m_firstRow + row;
    const auto r = std::size_t(row);
    // Figures with equal sides take the edited side for both: typing width 20 over a height of 10
    // gives 20 by 20. Editing a centre leaves the sides alone.
    if (list->HasElementEqualSides(index)) {
        if (column == 2)
            m_height[r] = m_width[r];
        else if (column == 3)
            m_width[r] = m_height[r];
    }
    list->SetElementCenterAndSize(index, m_centerX[r], m_centerY[r], m_width[r], m_height[r]);
    m_modified = true;
    // Reads the values back, so the fields show what the model made of the input.
    RefreshRows();
    AskViewsToRedraw();
}

void CRoiEditorDialog::FillListBox() {
    auto* box = qobject_cast<QListWidget*>(platform::findControl(this, int(kListBox)));
    m_entries.clear();
    for (const std::string& path : ListRoiListFiles()) {
        CRoiListFile entry;
        // Files that cannot be opened are left out. The box is filled from m_entries in the same
        // order, so a box row is also an index into m_entries.
        if (entry.OpenListFile(path))
            m_entries.push_back(std::move(entry));
    }
    if (!box)
        return;
    const QSignalBlocker quiet(box);
    box->clear();
    for (const CRoiListFile& entry : m_entries)
        box->addItem(QString::fromStdString(entry.Name()));
    // The list may have become shorter; an index past its end would select nothing valid.
    if (m_selectedEntry >= std::int32_t(m_entries.size()))
        m_selectedEntry = -1;
    if (m_selectedEntry >= 0)
        box->setCurrentRow(m_selectedEntry);
}

void CRoiEditorDialog::OnListSelection() {
    auto* box = qobject_cast<QListWidget*>(platform::findControl(this, int(kListBox)));
    CVectorOverlayModel* list = GetEditedRoiList();
    if (!box)
        return;
    const std::int32_t chosen = box->currentRow();
    // Asks only when there are unsaved changes and at least one region to lose. Cancel keeps the
    // edited list and drops the selection; No goes on and gives up the changes.
    if (m_modified && list && list->GetNumberElements() > 0) {
        const int answer = platform::messageBox(text(OverlayStringId::kSaveModifiedList), {},
                                                platform::MB_YESNOCANCEL);
        if (answer == platform::IDCANCEL) {
            const QSignalBlocker quiet(box);
            box->clearSelection();
            m_selectedEntry = -1;
            RefreshButtons();
            return;
        }
        if (answer == platform::IDYES && !SaveRoiList())
            return;
    }
    m_selectedEntry = chosen;
    RefreshButtons();
    if (chosen < 0 || std::size_t(chosen) >= m_entries.size() || !list)
        return;
    std::vector<std::byte> block;
    if (!m_entries[std::size_t(chosen)].Read(&block, false))
        return;
    list->LoadFromMemory(block, 1.0, 1.0);
    RefreshAll();
    RefreshRows();
    AskViewsToRedraw();
    // Cleared last, since OnRoiListChanged sets the flag if loading is reported back through the
    // pipe.
    m_modified = false;
}

// On cancel the caller's string is left as it was.
bool CRoiEditorDialog::AskListName(std::string& name) {
    CAddRoiListDialog ask(this);
    if (ask.DoModal() != kIdOk)
        return false;
    name = ask.Name();
    return true;
}

bool CRoiEditorDialog::SaveRoiList() {
    CVectorOverlayModel* list = GetEditedRoiList();
    if (!list)
        return false;
    std::int64_t size = 0;
    // The size comes back through the argument, and a null block is reported as lack of memory.
    const std::unique_ptr<std::byte[]> block = list->SaveToMemory(size);
    if (!block)
        return ReportOverlayError(OverlayError::kLowMemory);
    std::string name;
    if (!AskListName(name))
        return true;
    std::string path;
    if (!WriteNewRoiList(name, {block.get(), std::size_t(size)}, path))
        return false;
    if (m_session)
        m_session->RaiseRoiFilesChanged();
    m_modified = false;
    m_selectedEntry = -1;
    FillListBox();
    // The new file's place in the refilled list is not known beforehand, so it is found by the
    // path WriteNewRoiList gave, ignoring case. Without a match nothing is selected.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (QString::fromStdString(m_entries[i].Path())
                .compare(QString::fromStdString(path), Qt::CaseInsensitive) == 0)
            m_selectedEntry = std::int32_t(i);
    if (auto* box = qobject_cast<QListWidget*>(platform::findControl(this, int(kListBox)))) {
        // Blocked so that selecting the file just saved does not load it again.
        const QSignalBlocker quiet(box);
        box->setCurrentRow(m_selectedEntry);
    }
    RefreshButtons();
    return true;
}

void CRoiEditorDialog::OnRemoveList() {
    if (m_selectedEntry < 0 || std::size_t(m_selectedEntry) >= m_entries.size())
        return;
    // A copy, because FillListBox below clears the entries.
    const std::string path = m_entries[std::size_t(m_selectedEntry)].Path();
    if (path.empty())
        return;
    std::error_code error;
    // The error_code form does not throw. The outcome is not read; the refill below lists the
    // files as they then are.
    std::filesystem::remove(path, error);
    // Reset before the refill, which would otherwise select whichever entry moved into the old
    // index: after removing entry 1 of three, that is the former entry 2.
    m_selectedEntry = -1;
    FillListBox();
    RefreshButtons();
    if (m_session)
        m_session->RaiseRoiFilesChanged();
}

} // namespace ostra
