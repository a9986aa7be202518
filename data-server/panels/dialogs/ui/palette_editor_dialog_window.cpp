// The palette editor's window.
#include <data-server/panels/dialogs/ui/palette_editor_dialog_window.h>

#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>
#include <data-server/panels/dialogs/ui/display_dialog_pictures.h>
#include <data-server/panels/dialogs/ui/lut_plot_image.h>
#include <data-server/panels/dialogs/ui/name_entry_dialog.h>

#include <platform/ui/dialog_template.h>
#include <platform/ui/file_dialog.h>

#include <QListWidget>
#include <QSignalBlocker>

#include <array>

namespace ostra {

namespace {

namespace PalId = PaletteEditorControlId;
namespace PalWinCmd = PaletteEditorCommand;

// Connects the palette editor's controls to a CPaletteEditorDialog that holds the actual state.
// Commands, list choices, knot counts and plot drags are passed to that state, and
// RefreshDialogValues copies it back into the controls and redraws the plot. The state in turn
// asks the window for a name or a file through two callbacks set in the constructor. OnInitDialog
// has to open the state, bind the knot count and create the plot before the first refresh, which
// does nothing without a plot.
constexpr std::array<std::pair<unsigned, int>, 4> kPaletteButtonBitmaps{{
    {PalWinCmd::kRamp, DisplayDialogPicture::kRampBitmap},
    {PalWinCmd::kPolyline, DisplayDialogPicture::kPolylineBitmap},
    {PalWinCmd::kSpline, DisplayDialogPicture::kSplineBitmap},
    {PalWinCmd::kResetCurves, DisplayDialogPicture::kResetCurveBitmap},
}};
// The position in this array is the colour number that RefreshDialogValues compares with Colour():
// 0 red, 1 green, 2 blue, 3 all. Reordering it would check the wrong radio button.
constexpr std::array<unsigned, 4> kColourRadios{PalWinCmd::kRed, PalWinCmd::kGreen,
                                                PalWinCmd::kBlue, PalWinCmd::kAllColours};

bool RegisterPaletteTemplate() {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    // Owner-drawn, because these buttons show the bitmaps of kPaletteButtonBitmaps, which
    // OnInitDialog attaches.
    constexpr std::uint32_t pictured = tab | BS_OWNERDRAW;
    constexpr std::uint32_t radio = tab | BS_AUTORADIOBUTTON;
    DialogTemplate t;
    t.cx = 244;
    t.cy = 260;
    t.title = "Color Palette";
    auto add = [&](const char* cls, const char* title, unsigned id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, int(id), x, y, cx, cy, style, 0, {}});
    };
    // The two panels are group boxes with their captions.
    constexpr std::uint32_t panel = visible | BS_GROUPBOX;
    add(kButtonClass, " Color Palette List", PalId::kListPanel, 7, 6, 186, 79, panel);
    add(kListBoxClass, "", PalWinCmd::kList, 15, 26, 170, 51, tab);
    add(kButtonClass, " Edit", PalId::kEditPanel, 7, 94, 186, 159, panel);
    // Hidden and disabled: it serves as a place marker, whose id RedrawPlot hands to ShowPlotAt.
    add(kStaticClass, "", PalId::kPlotCorner, 15, 113, 170, 80, WS_CHILD | WS_DISABLED);
    add(kButtonClass, "&Ramp", PalWinCmd::kRamp, 15, 198, 45, 21, pictured);
    add(kButtonClass, "&PolyLine", PalWinCmd::kPolyline, 60, 198, 45, 21, pictured);
    add(kButtonClass, "&Spline", PalWinCmd::kSpline, 105, 198, 45, 21, pictured);
    add(kStaticClass, "&Number of Knots :", PalId::kKnotsLabel, 16, 225, 34, 18, visible);
    add(kEditClass, "", PalId::kKnotsEdit, 56, 227, 22, 13, tab);
    add(kUpDownClass, "", PalId::kKnotsSpin, 82, 223, 11, 21, visible);
    add(kButtonClass, "Rese&t", PalWinCmd::kResetCurves, 105, 223, 45, 21, pictured);
    add(kButtonClass, "&Red", PalWinCmd::kRed, 151, 199, 42, 9, radio);
    add(kButtonClass, "&Green", PalWinCmd::kGreen, 151, 211, 42, 9, radio);
    add(kButtonClass, "&Blue", PalWinCmd::kBlue, 151, 223, 42, 9, radio);
    add(kButtonClass, "&All", PalWinCmd::kAllColours, 151, 235, 42, 9, radio);
    add(kButtonClass, "&Close", 2, 202, 6, 35, 33, tab | BS_DEFPUSHBUTTON);
    add(kButtonClass, "A&dd to\nList", PalWinCmd::kAddToList, 202, 52, 35, 33, tab);
    add(kButtonClass, "R&emove", PalWinCmd::kRemove, 202, 91, 35, 33, tab);
    add(kButtonClass, "&Import", PalWinCmd::kImport, 202, 130, 35, 33, tab);
    registerDialogTemplate(PalId::kTemplate, std::move(t));
    return true;
}

int PaletteTemplateId() {
    // Registration runs once, on the first call, which the constructor makes while preparing the
    // base class's arguments.
    static const bool registered = RegisterPaletteTemplate();
    (void)registered;
    return PalId::kTemplate;
}

} // namespace

CPaletteEditorDialogWindow::CPaletteEditorDialogWindow(CPaletteEditorDialog& state, QWidget* owner)
    : CCurveEditorDialogWindow(PaletteTemplateId(), state, owner), m_state(state) {
    // Both callbacks hold a plain pointer to this window, so the state may ask its questions only
    // while the window exists. An empty optional tells it that the name dialog was cancelled.
    m_state.SetNameQuestion([this]() -> std::optional<std::string> {
        CPaletteNameDialog dialog(this);
        if (dialog.DoModal() != int(kIdOk))
            return std::nullopt;
        return dialog.Name();
    });
    m_state.SetFileQuestion([this] {
        platform::FileDialogOptions options;
        const char* title = DisplayDialogText(DisplayDialogStringId::kImportPalette);
        options.caption = title ? title : "";
        // Pairs of description and pattern separated by bars; the double bar ends the list.
        options.filter = "Palette Files (*.lut) |*.lut|All Files (*.*)|*.*||";
        options.defaultSuffix = "lut";
        return platform::getOpenFileName(options, this);
    });
}

bool CPaletteEditorDialogWindow::OnPlotPress(LutPoint at) {
    // The drag begins before the refresh so that the refresh already shows what the press changed.
    // The values are refreshed even if no knot was grabbed; the result tells the caller whether a
    // drag is under way.
    const bool dragging = m_state.BeginKnotDrag(at);
    RefreshDialogValues();
    return dragging;
}

void CPaletteEditorDialogWindow::OnPlotDrag(LutPoint at) {
    (void)m_state.DragKnotTo(at);
}

void CPaletteEditorDialogWindow::OnPlotRelease() {
    m_state.EndKnotDrag();
}

bool CPaletteEditorDialogWindow::IsDraggingKnot() const {
    // A negative knot index means that no knot is held; index 0 is a valid knot.
    return m_state.DragKnot() >= 0;
}

QListWidget* CPaletteEditorDialogWindow::List() const {
    return ListControl(PalWinCmd::kList);
}

bool CPaletteEditorDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    if (!owner() || !m_state.Open())
        return false;
    const RefreshScope scope(*this);
    // Loaded before binding, so the control starts from the state's count and not from the
    // member's default of 5. The binding gets the member's address, with 2 and 100 as the limits.
    m_knots = m_state.KnotCount();
    if (!BindLongControl(&m_knots, PalId::kKnotsEdit, 0, PalId::kKnotsSpin, 1, 1, 2, 100, 1, 10))
        return false;
    // The user's choice, not the current row: an unselected list that gets the focus back
    // (after Add to List's name dialog) would otherwise replace the edited curves by "No
    // Palette".
    if (!ConnectListChoice(PalWinCmd::kList, [this](int row) { m_state.OnListSelChange(row); }))
        return false;
    // Needed before RefreshDialogValues below, which returns at once while Plot() is null.
    CreatePlot();
    ShowCurveButtonPictures(kPaletteButtonBitmaps, PalWinCmd::kResetCurves);
    RefreshDialogValues();
    CDisplayDialog& base = m_state;
    base.PlaceBesideOwner();
    return true;
}

void CPaletteEditorDialogWindow::FillListControl() {
    QListWidget* list = List();
    if (!list)
        return;
    // Clearing, filling and setting the row would otherwise emit the list's own change signals
    // during a mere refresh.
    const QSignalBlocker blocker(list);
    const auto& entries = m_state.Entries();
    // The items are rebuilt only if the number or a text differs; otherwise just the selected row
    // is set again. Testing the count first also keeps the loop from indexing past the shorter of
    // the two.
    bool same = list->count() == int(entries.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text().toStdString() == entries[std::size_t(i)].text;
    if (!same) {
        list->clear();
        for (const PaletteListEntry& entry : entries)
            list->addItem(QString::fromStdString(entry.text));
    }
    // A negative selection means that no palette is chosen: row -1 removes the current item, and
    // the highlight is cleared as well.
    list->setCurrentRow(m_state.Selection());
    if (m_state.Selection() < 0)
        list->clearSelection();
}

void CPaletteEditorDialogWindow::RefreshDialogValues() {
    // A refresh can be requested before OnInitDialog has created the plot; there is nothing to
    // update then.
    if (!Plot())
        return;
    const RefreshScope scope(*this);
    FillListControl();
    for (std::size_t i = 0; i < kColourRadios.size(); ++i) {
        (void)ShowItem(kColourRadios[i], m_state.AreColourRadiosShown());
        (void)SetCheck(kColourRadios[i], std::int32_t(i) == m_state.Colour() ? 1 : 0);
    }
    (void)ShowItem(PalWinCmd::kResetCurves, m_state.IsResetShown());
    for (unsigned id : {PalId::kKnotsLabel, PalId::kKnotsEdit, PalId::kKnotsSpin})
        (void)ShowItem(id, m_state.AreKnotsShown());
    (void)EnableItem(PalWinCmd::kAddToList, m_state.IsAddEnabled());
    (void)EnableItem(PalWinCmd::kRemove, m_state.IsRemoveEnabled());
    for (unsigned id : {PalWinCmd::kRamp, PalWinCmd::kPolyline, PalWinCmd::kSpline})
        (void)SetCheck(id, std::int32_t(id) == m_state.CurveButton() ? 1 : 0);
    // The member has to follow the state before its binding is refreshed. OnBoundValuesEdited then
    // sees equal counts and does not take the refresh for a user's edit.
    m_knots = m_state.KnotCount();
    (void)RefreshBinding(PalId::kKnotsEdit);
    RedrawPlot();
}

void CPaletteEditorDialogWindow::RedrawPlot() {
    CChannelDisplayTable* table = m_state.Table();
    if (!Plot() || !table)
        return;
    // Any pressed curve button (a nonzero id) counts as edited curves. Together with colour 3 this
    // yields one black curve; without a button, colour 3 still draws red, green and blue.
    DrawPalettePlot(*table, m_state.Colour(), m_state.CurveButton() != 0,
                    palette().color(QPalette::Window), Plot()->Picture());
    ShowPlotAt(PalId::kPlotCorner);
}

bool CPaletteEditorDialogWindow::RunDialogCommand(unsigned id) {
    return m_state.OnCommand(std::int32_t(id));
}

void CPaletteEditorDialogWindow::AfterDialogCommand(unsigned id) {
    if (id == unsigned(PalWinCmd::kAddToList) || id == unsigned(PalWinCmd::kImport))
        RaiseDialogWindow();
}

void CPaletteEditorDialogWindow::OnBoundValuesEdited() {
    // Passes on real differences only. If the field goes from 5 to 7 while the state holds 5, the
    // state is told 7; a repeated notice with 5 does nothing.
    if (Plot() && m_knots != m_state.KnotCount())
        m_state.OnKnotCountChanged(m_knots);
}

} // namespace ostra
