// The filter dialog's window and its name dialog.
#include <data-server/image-operations/dialogs/ui/filter_dialog_window.h>

#include <data-server/image-operations/dialogs/ui/calculation_form.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <string>

namespace ostra {

namespace {

using FilterDialogWindowD = CFilterDialog;
using calculation_form::kTab;
using calculation_form::kVisible;

// Lays out the filter dialog's form and keeps its controls in step with the CFilterDialog behind
// it, which holds the filter list, the selection and the parameters. Number fields are bound
// straight to those parameters, while list choices and button clicks are passed to the dialog
// object. After such a change the window asks that object again which controls to show and enable,
// and repaints. The repaint matters because hidden number fields are replaced by values painted at
// their places. A small modal window supplies the name for a filter being added.
constexpr int kCellWidth = 24, kCellHeight = 12, kCellStepX = 26, kCellStepY = 15;

// All positions below the source group are relative to y, so a change in the height of the
// recording groups moves the whole lower part along.
platform::DialogTemplate FilterDialogWindowDescribeForm(const CFilterDialog& dialog,
                                                        bool modeless) {
    using namespace platform;
    calculation_form::Form form("Filter");
    // Below the source group with room for its box's thumbnail.
    const int y = form.AddRecordingGroups(dialog) + 10;
    // The filter list, the kernel size and the sharpness divisor at the left.
    form.Add(kStaticClass, "&Filter list", unsigned(-1), 10, y + 4, 80, 10, kVisible);
    form.Add(kListBoxClass, "", FilterDialogWindowD::kFilterList, 10, y + 14, 120, 104, kTab);
    form.Add(kStaticClass, "Kernel Size :", FilterDialogWindowD::kSizeLabel, 10, y + 124, 80, 10,
             kVisible);
    constexpr const char* sizes[3] = {"&3 x 3", "&5 x 5", "&7 x 7"};
    // WS_GROUP on the first radio alone makes the three one group, in which checking one clears
    // the others.
    for (std::size_t i = 0; i < 3; ++i)
        form.Add(kButtonClass, sizes[i], FilterDialogWindowD::kSizeRadios[i], 10 + int(i) * 40,
                 y + 136, 38, 10, kTab | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
    form.Add(kStaticClass, "&Divisor", FilterDialogWindowD::kSharpnessLabel, 10, y + 156, 40, 10,
             kVisible);
    form.Add(kEditClass, "", FilterDialogWindowD::kSharpnessEdit, 52, y + 154, 30, 13, kTab);
    form.Add(kUpDownClass, "", FilterDialogWindowD::kSharpnessSpin, 82, y + 154, 10, 13, kVisible);

    // The kernel group: the 7 x 7 cells, factor, divisor and offset, the subtract checks.
    const int gx = 136, gy = y;
    form.Add(kButtonClass, "Edit", FilterDialogWindowD::kKernelGroup, gx, gy, 252, 184,
             kVisible | BS_GROUPBOX);
    // Cell ids run row by row from kFirstCell: row 2, column 3 is kFirstCell + 17. Binding and
    // painting use the same numbering, so the three must change together.
    for (int r = 0; r < kKernelSide; ++r)
        for (int c = 0; c < kKernelSide; ++c)
            form.Add(kEditClass, "", FilterDialogWindowD::kFirstCell + unsigned(7 * r + c),
                     gx + 8 + c * kCellStepX, gy + 14 + r * kCellStepY, kCellWidth, kCellHeight,
                     kTab);
    // Seven rows of 15 below the group's top inset of 14, then a gap of 4: the value labels start
    // at y + 123.
    const int vy = gy + 14 + 7 * kCellStepY + 4;
    constexpr const char* labels[3] = {"&Factor", "Di&visor", "&Offset"};
    for (std::size_t i = 0; i < 3; ++i) {
        const int x = gx + 8 + int(i) * 62;
        form.Add(kStaticClass, i == 1 && !modeless ? "&Divisor" : labels[i],
                 FilterDialogWindowD::kValueLabels[i], x, vy, 50, 10, kVisible);
        form.Add(kEditClass, "", FilterDialogWindowD::kValueEdits[i], x, vy + 10, 40, 13, kTab);
        form.Add(kUpDownClass, "", FilterDialogWindowD::kValueSpins[i], x + 40, vy + 10, 10, 13,
                 kVisible);
    }
    form.Add(kButtonClass, "&Subtract from source", FilterDialogWindowD::kSubtractCheck, gx + 8,
             vy + 30, 110, 10, kTab | BS_AUTOCHECKBOX);
    // It has the same rectangle as the check above; the states set in UpdateKernelControls decide
    // which of them is seen. This one is created disabled.
    form.Add(kButtonClass, "&Subtract from source", FilterDialogWindowD::kFileSubtractCheck, gx + 8,
             vy + 30, 110, 10, kVisible | WS_DISABLED | BS_AUTOCHECKBOX);
    form.Add(kButtonClass, modeless ? "Add\nto &List" : "A&dd\nto List",
             FilterDialogWindowD::kAddToList, gx + 8 + 7 * kCellStepX + 4, gy + 14, 48, 26, kTab);
    form.Add(kButtonClass, "R&emove", FilterDialogWindowD::kRemove, gx + 8 + 7 * kCellStepX + 4,
             gy + 44, 48, 14, kTab);
    // The kernel group ends at y + 184, so the rest starts 4 below it. Preview is passed as true
    // without asking OffersPreview, and the modal form gets no Help.
    form.AddPreviewAndButtons(y + 188, modeless, true, false);
    return form.t;
}

// The modeless and the modal form have template ids of their own, so each layout is described
// once, from the first dialog that needs it.
int FilterDialogWindowFormId(const CFilterDialog& dialog, bool modeless) {
    return calculation_form::RegisterOnce(
        modeless ? dialog.ModelessTemplateId : dialog.ModalTemplateId,
        [&] { return FilterDialogWindowDescribeForm(dialog, modeless); });
}

int NameFormId() {
    return calculation_form::RegisterOnce(FilterDialogWindowD::kNameTemplate, [] {
        using namespace platform;
        calculation_form::Form form("Add Filter to List");
        // The width replaces the one set by the constructor, and the height is set by hand because
        // AddPreviewAndButtons is not used here.
        form.t.cx = 200;
        form.t.cy = 50;
        form.Add(kStaticClass, "&Filter Name :", unsigned(-1), 6, 8, 56, 10, kVisible);
        form.Add(kEditClass, "", FilterDialogWindowD::kNameEdit, 64, 6, 130, 13, kTab);
        form.Add(kButtonClass, "&OK", calculation_form::Id::kOk, 70, 28, 60, 16,
                 kTab | BS_DEFPUSHBUTTON);
        form.Add(kButtonClass, "&Cancel", calculation_form::Id::kCancel, 134, 28, 60, 16, kTab);
        return form.t;
    });
}

// All the controls whose state follows the selection.
std::vector<unsigned> KernelControls() {
    std::vector<unsigned> ids;
    // The 49 cells have consecutive ids. The list box is not among the ids collected here, so
    // UpdateKernelControls leaves it as it is.
    for (unsigned id = FilterDialogWindowD::kFirstCell; id < FilterDialogWindowD::kFirstCell + 49;
         ++id)
        ids.push_back(id);
    for (const auto& group : {FilterDialogWindowD::kValueEdits, FilterDialogWindowD::kValueSpins,
                              FilterDialogWindowD::kValueLabels, FilterDialogWindowD::kSizeRadios})
        ids.insert(ids.end(), group.begin(), group.end());
    ids.insert(ids.end(), {FilterDialogWindowD::kKernelGroup, FilterDialogWindowD::kSubtractCheck,
                           FilterDialogWindowD::kSharpnessLabel,
                           FilterDialogWindowD::kSharpnessEdit, FilterDialogWindowD::kSharpnessSpin,
                           FilterDialogWindowD::kSizeLabel, FilterDialogWindowD::kFileSubtractCheck,
                           FilterDialogWindowD::kRemove, FilterDialogWindowD::kAddToList});
    return ids;
}

} // namespace

// The form is registered while the base class's arguments are evaluated, before the base is built
// on its id. m_filter is the same object as the base's dialog, kept under its own type.
CFilterDialogWindow::CFilterDialogWindow(CFilterDialog& dialog, bool modeless, QWidget* owner)
    : CCalculationDialogWindow(dialog, FilterDialogWindowFormId(dialog, modeless), modeless, owner),
      m_filter(dialog) {}

// The controls are bound to the addresses of the dialog's own parameters, so the dialog must
// outlive the bindings. After one failed binding the && chains skip the later ones, but the list,
// the checks and the control states are still set up before false is returned.
bool CFilterDialogWindow::BindParameters() {
    CFilterDialog& d = m_filter;
    FilterParameters& f = d.Filter;
    bool bound = true;
    for (int r = 0; r < kKernelSide; ++r)
        for (int c = 0; c < kKernelSide; ++c)
            bound = bound && BindLongControl(&f.UserKernel[std::size_t(r)][std::size_t(c)],
                                             FilterDialogWindowD::kFirstCell + unsigned(7 * r + c),
                                             0, 0, 1, 1, -999, 999, 1, 10);
    // A missing list control is tolerated here and in ShowFilterList. The connection is made
    // before the first fill, whose row changes OnListChosen ignores through m_filling.
    if (auto* list = qobject_cast<QListWidget*>(
            platform::findControl(this, int(FilterDialogWindowD::kFilterList))))
        connect(list, &QListWidget::currentRowChanged, this,
                [this](int row) { OnListChosen(row); });
    d.FillFilterList();
    ShowFilterList();
    // Sizes 3, 5 and 7 give radios 0, 1 and 2; anything below 5 counts as 3, and 6 counts as 5.
    const std::size_t radio = f.KernelSizeX < 5 ? 0 : f.KernelSizeX < 7 ? 1 : 2;
    (void)SetCheck(FilterDialogWindowD::kSizeRadios[radio], 1);
    std::int32_t* values[3] = {&f.Factor, &f.Divisor, &f.Offset};
    for (std::size_t i = 0; i < 3; ++i)
        bound = bound &&
                BindLongControl(values[i], FilterDialogWindowD::kValueEdits[i], 0,
                                FilterDialogWindowD::kValueSpins[i], 1, 1, -10000, 10000, 1, 10);
    bound = bound && BindLongControl(&f.SharpnessDivisor, FilterDialogWindowD::kSharpnessEdit, 0,
                                     FilterDialogWindowD::kSharpnessSpin, 1, 1, 1, 78, 1, 10);
    (void)SetCheck(FilterDialogWindowD::kSubtractCheck, f.Subtract != 0 ? 1 : 0);
    (void)SetCheck(FilterDialogWindowD::kFileSubtractCheck, d.FileSubtractChecked ? 1 : 0);
    // Comes after the list has been filled, since the states follow the selection.
    UpdateKernelControls();
    return bound;
}

// The base class compares this list with the one it saw last, so the order must stay fixed: the
// cells row by row, then the four single values. The kernel size and the subtract flag are not in
// it; their clicks go through OnParameterCommand.
std::vector<double> CFilterDialogWindow::ParameterValues() const {
    const FilterParameters& f = m_filter.Filter;
    std::vector<double> values;
    for (const auto& row : f.UserKernel)
        values.insert(values.end(), row.begin(), row.end());
    values.insert(values.end(), {double(f.Factor), double(f.Divisor), double(f.Offset),
                                 double(f.SharpnessDivisor)});
    return values;
}

void CFilterDialogWindow::ShowFilterList() {
    auto* list = qobject_cast<QListWidget*>(
        platform::findControl(this, int(FilterDialogWindowD::kFilterList)));
    if (!list)
        return;
    // Clearing, adding and selecting rows can emit currentRowChanged. Without the flag
    // OnListChosen would pass those rows to Select as if the user had chosen them, and change the
    // selection being shown.
    m_filling = true;
    list->clear();
    for (const CFilterDialog::ListItem& item : m_filter.FilterListItems()) {
        // Constructing the item with the list as parent also appends it and gives the list
        // ownership, so it is not deleted here; the next clear() does that.
        auto* entry = new QListWidgetItem(QString::fromStdString(item.text), list);
        entry->setData(Qt::UserRole, item.data);
    }
    list->setCurrentRow(m_filter.Selection);
    m_filling = false;
}

// Qt reports row -1 when no item is current, and that is not passed on as a choice.
void CFilterDialogWindow::OnListChosen(int row) {
    if (m_filling || row < 0)
        return;
    // Select comes first because the check, the control states and the painted values are all read
    // back from the dialog afterwards.
    m_filter.Select(row);
    (void)SetCheck(FilterDialogWindowD::kFileSubtractCheck, m_filter.FileSubtractChecked ? 1 : 0);
    UpdateKernelControls();
    ShowPreviewControls();
    update();
}

// Has to run after each change that can alter what the dialog answers for a control: a list
// choice, a new kernel size, or an added or removed filter.
void CFilterDialogWindow::UpdateKernelControls() {
    BeginDeferPositions();
    for (unsigned id : KernelControls()) {
        const CFilterDialog::ControlState state = m_filter.Control(id);
        (void)ShowItem(id, state.shown);
        (void)EnableItem(id, state.enabled);
    }
    EndDeferPositions();
}

bool CFilterDialogWindow::OnParameterCommand(unsigned id) {
    const auto& radios = FilterDialogWindowD::kSizeRadios;
    if (const auto* r = std::find(radios.begin(), radios.end(), id); r != radios.end()) {
        // The radio's index gives the size: the third one has index 2, so 3 + 2 * 2 = 7.
        m_filter.SetKernelSize(3 + 2 * std::int32_t(r - radios.begin()));
        UpdateKernelControls();
        ShowPreviewControls();
        update();
        return true;
    }
    switch (id) {
    case FilterDialogWindowD::kSubtractCheck:
        // The check box toggles itself on a click, so its state is already the new one when it is
        // read here.
        m_filter.SetSubtract(GetCheck(FilterDialogWindowD::kSubtractCheck) != 0);
        ShowPreviewControls();
        return true;
    case FilterDialogWindowD::kAddToList:
        AddToList();
        return true;
    case FilterDialogWindowD::kRemove:
        Remove();
        return true;
    default:
        // Tells the base class that the click was not one of this dialog's own.
        return false;
    }
}

// Only OK passes the name on; any other way out has the dialog refill its list instead. The result
// of adding is not looked at, as the list, the controls and the painted places are refreshed in
// every case.
void CFilterDialogWindow::AddToList() {
    CFilterNameWindow name(this);
    if (name.DoModal() == int(kIdOk))
        (void)m_filter.AddToList(name.Name());
    else
        m_filter.FillFilterList();
    ShowFilterList();
    UpdateKernelControls();
    update();
}

void CFilterDialogWindow::Remove() {
    // False means there is nothing new to show, so the window is left untouched.
    if (!m_filter.RemoveSelected())
        return;
    ShowFilterList();
    UpdateKernelControls();
    update();
}

void CFilterDialogWindow::paintEvent(QPaintEvent* event) {
    CCalculationDialogWindow::paintEvent(event);
    QPainter painter(this);
    const auto paintPlace = [&](unsigned id, const CFilterDialog::PaintedPlace& place) {
        QWidget* control = platform::findControl(this, int(id));
        // Only explicitly hidden controls are painted for; a shown one draws itself. isHidden() is
        // used rather than !isVisible(), which would also be true for a control whose parent is
        // not shown.
        if (!control || !control->isHidden())
            return;
        // The rectangle is in the coordinates of the control's parent, so it fits this painter
        // only while the control is a direct child of the window.
        const QRect r = control->geometry();
        // An empty place is wiped with the window's background. A place holding 0 is not empty and
        // is drawn as "0".
        if (!place) {
            painter.fillRect(r, palette().brush(QPalette::Window));
            return;
        }
        painter.fillRect(r, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Dark)); // the shadow: top and left
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette().color(QPalette::Light)); // the highlight: bottom and right
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        char text[16];
        (void)std::snprintf(text, sizeof text, "%ld", long(*place));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(r, Qt::AlignCenter, QString::fromLatin1(text));
    };
    const auto kernel = m_filter.PaintedKernel();
    // Index i is the cell at row i / 7, column i % 7, matching the ids given on the form: 17 is
    // row 2, column 3.
    for (std::size_t i = 0; i < kernel.size(); ++i)
        paintPlace(FilterDialogWindowD::kFirstCell + unsigned(i), kernel[i]);
    const auto values = m_filter.PaintedValues();
    for (std::size_t i = 0; i < values.size(); ++i)
        paintPlace(FilterDialogWindowD::kValueEdits[i], values[i]);
}

// NameFormId registers the form on first use, before the base class is built on it.
CFilterNameWindow::CFilterNameWindow(QWidget* owner) : CExtendedDialog(NameFormId(), owner) {}

bool CFilterNameWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // The text is copied before the base class handles the command, so Name() does not depend on
    // the edit control once DoModal has returned. Leaving the field stores it as well, and
    // unreadable text becomes an empty name.
    if (id == kIdOk || (id == FilterDialogWindowD::kNameEdit && notification == EN_KILLFOCUS))
        m_name = GetItemText(FilterDialogWindowD::kNameEdit).value_or(std::string());
    return CExtendedDialog::OnCommand(id, notification, control);
}

} // namespace ostra
