// The palette editor's window.
#include <data-server/panels/dialogs/ui/palette_editor_dialog_window.h>

#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>
#include <data-server/panels/dialogs/ui/display_dialog_pictures.h>
#include <data-server/panels/dialogs/ui/lut_plot_image.h>
#include <data-server/panels/dialogs/ui/name_entry_dialog.h>

#include <platform/ui/button_painters.h>
#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/owner_draw_button.h>

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <array>

namespace ostra {

namespace {

namespace PalId = PaletteEditorControlId;
namespace PalWinCmd = PaletteEditorCommand;

constexpr std::array<std::pair<unsigned, int>, 4> kPaletteButtonBitmaps{{
    {PalWinCmd::kRamp, DisplayDialogPicture::kRampBitmap},
    {PalWinCmd::kPolyline, DisplayDialogPicture::kPolylineBitmap},
    {PalWinCmd::kSpline, DisplayDialogPicture::kSplineBitmap},
    {PalWinCmd::kResetCurves, DisplayDialogPicture::kResetCurveBitmap},
}};
constexpr std::array<unsigned, 4> kColourRadios{PalWinCmd::kRed, PalWinCmd::kGreen,
                                                PalWinCmd::kBlue, PalWinCmd::kAllColours};

bool RegisterPaletteTemplate() {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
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
    static const bool registered = RegisterPaletteTemplate();
    (void)registered;
    return PalId::kTemplate;
}

} // namespace

// ---- the plot ----------------------------------------------------------------------------------

CPalettePlotWidget::CPalettePlotWidget(CPaletteEditorDialogWindow& window, QWidget* parent)
    : QWidget(parent), m_window(window) {
    setFixedSize(kLutPlotWidth, kLutPlotHeight);
}

void CPalettePlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void CPalettePlotWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const bool dragging = m_window.State().BeginKnotDrag(PlotPointToTable({0, 0}, {p.x(), p.y()}));
    m_window.RefreshDialogValues();
    if (dragging) {
        grabMouse();
        m_grabbed = true;
    }
}

void CPalettePlotWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || m_window.State().DragKnot() < 0)
        return;
    const QPoint p = event->position().toPoint();
    (void)m_window.State().DragKnotTo(PlotPointToTable({0, 0}, {p.x(), p.y()}));
}

void CPalettePlotWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_window.State().EndKnotDrag();
    if (m_grabbed) {
        releaseMouse();
        m_grabbed = false;
    }
}

// ---- the dialog --------------------------------------------------------------------------------

CPaletteEditorDialogWindow::CPaletteEditorDialogWindow(CPaletteEditorDialog& state, QWidget* owner)
    : CDisplayDialogWindow(PaletteTemplateId(), state, owner), m_state(state) {
    EnsureDisplayDialogPictures();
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
        options.filter = "Palette Files (*.lut) |*.lut|All Files (*.*)|*.*||";
        options.defaultSuffix = "lut";
        return platform::getOpenFileName(options, this);
    });
}

QListWidget* CPaletteEditorDialogWindow::List() const {
    return qobject_cast<QListWidget*>(
        platform::findControl(const_cast<CPaletteEditorDialogWindow*>(this), PalWinCmd::kList));
}

bool CPaletteEditorDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    if (!owner() || !m_state.Open())
        return false;
    const RefreshScope scope(*this);
    m_knots = m_state.KnotCount();
    if (!BindLongControl(&m_knots, PalId::kKnotsEdit, 0, PalId::kKnotsSpin, 1, 1, 2, 100, 1, 10))
        return false;
    QListWidget* list = List();
    if (!list)
        return false;
    // The user's choice, not the current row: an unselected list that gets the focus back
    // (after Add to List's name dialog) makes its first entry current without choosing it,
    // which would replace the edited curves by "No Palette".
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        if (!Refreshing() && !chosen.isEmpty())
            m_state.OnListSelChange(list->row(chosen.front()));
    });
    m_plot = new CPalettePlotWidget(*this, this);
    ShowButtonPictures();
    RefreshDialogValues();
    CDisplayDialog& base = m_state;
    base.PlaceBesideOwner();
    return true;
}

void CPaletteEditorDialogWindow::ShowButtonPictures() {
    using platform::OwnerDrawButton;
    for (auto [id, bitmap] : kPaletteButtonBitmaps) {
        auto* b = qobject_cast<OwnerDrawButton*>(platform::findControl(this, int(id)));
        if (!b)
            continue;
        b->setCheckable(id != unsigned(PalWinCmd::kResetCurves));
        b->setPainter(
            [picture = bitmap](OwnerDrawButton& self, const OwnerDrawButton::DrawItem& item) {
                (void)platform::DrawButtonFace(&self, item.painter, item.rect, nullptr,
                                               std::nullopt, nullptr, picture, 0, item.focused,
                                               item.pressed, platform::kButtonBorderEdge);
            });
    }
}

void CPaletteEditorDialogWindow::FillListControl() {
    QListWidget* list = List();
    if (!list)
        return;
    const QSignalBlocker blocker(list);
    const auto& entries = m_state.Entries();
    bool same = list->count() == int(entries.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text().toStdString() == entries[std::size_t(i)].text;
    if (!same) {
        list->clear();
        for (const PaletteListEntry& entry : entries)
            list->addItem(QString::fromStdString(entry.text));
    }
    list->setCurrentRow(m_state.Selection());
    if (m_state.Selection() < 0)
        list->clearSelection();
}

void CPaletteEditorDialogWindow::RefreshDialogValues() {
    if (!m_plot)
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
    m_knots = m_state.KnotCount();
    (void)RefreshBinding(PalId::kKnotsEdit);
    RedrawPlot();
}

void CPaletteEditorDialogWindow::RedrawPlot() {
    CChannelDisplayTable* table = m_state.Table();
    if (!m_plot || !table)
        return;
    DrawPalettePlot(*table, m_state.Colour(), m_state.CurveButton() != 0,
                    palette().color(QPalette::Window), m_plot->Picture());
    m_plot->move(GetItemRect(PalId::kPlotCorner).topLeft());
    m_plot->show();
    m_plot->update();
}

bool CPaletteEditorDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == kIdCancel || !m_state.OnCommand(std::int32_t(id)))
        return CDisplayDialogWindow::OnCommand(id, notification, control);
    RefreshDialogValues();
    if (id == unsigned(PalWinCmd::kAddToList) || id == unsigned(PalWinCmd::kImport))
        RaiseDialogWindow();
    return true;
}

void CPaletteEditorDialogWindow::OnBoundValuesEdited() {
    if (m_plot && m_knots != m_state.KnotCount())
        m_state.OnKnotCountChanged(m_knots);
}

} // namespace ostra
