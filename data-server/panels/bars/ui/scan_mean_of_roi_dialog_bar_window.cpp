// The scan mean-of-regions bar's window.
#include <data-server/panels/bars/ui/scan_mean_of_roi_dialog_bar_window.h>

#include <data-server/panels/bars/ui/roi_table_drawing.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/up_down_control.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace ostra {

namespace {

namespace Id = ScanMeanOfRoiBarId;

constexpr std::uint32_t kChildStyle = platform::WS_CHILD | platform::WS_VISIBLE;
// The scroll bar and the spins count with this size when the bar is measured.
constexpr ControlSize kSpinSize = {18, 30};

} // namespace

// Holds the state by reference, and the bindings made in CreateControls point into it, so the
// state has to outlive this window.
CScanMeanOfRoiDialogBarWindow::CScanMeanOfRoiDialogBarWindow(CScanMeanOfRoiDialogBar& state)
    : CDialogBarWithPipesWindow(state), m_bar(state) {}

// The hook set in CreateControls captures this window, so it is emptied here; otherwise a later
// value change could call into a destroyed object.
CScanMeanOfRoiDialogBarWindow::~CScanMeanOfRoiDialogBarWindow() {
    barControlManager().SetValueChangedHook({});
}

// Builds the window in a fixed order: the base bar, the state's values, the controls bound to
// them, the measures, then the first display and a layout. A failure in the base or in making the
// controls ends in false before anything is measured.
bool CScanMeanOfRoiDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    m_bar.OnCreated(); // the options' cycles and time range, before the fields are bound
    if (!CreateControls())
        return false;
    Measure();
    OnStateChanged();
    ResendSize();
    return true;
}

bool CScanMeanOfRoiDialogBarWindow::CreateControls() {
    CDialogControlManager& controls = controlManager();
    for (int r = 0; r < CScanMeanOfRoiDialogBar::kRows; ++r)
        if (!controls.CreateButtonInOwner(unsigned(RoiRowCheckId(r)), 0,
                                          kChildStyle | platform::BS_AUTOCHECKBOX))
            return false;
    auto* scroll = qobject_cast<QScrollBar*>(
        controls.CreateScrollBarInOwner(unsigned(Id::kRowScrollBar), kChildStyle));
    if (!scroll)
        return false;
    scroll->setOrientation(Qt::Vertical);
    // OnStateChanged keeps m_updating set while it brings the controls in line with the state, so
    // a scroll bar value changed during that time is not sent back as a user's scroll.
    connect(scroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updating)
            (void)m_bar.OnScroll(RoiScrollCode::kThumbTrack, value);
    });
    for (std::int32_t edit : {Id::kTimeRangeEdit, Id::kCyclesEdit}) {
        QLineEdit* field = controls.CreateNumericEditInOwner(unsigned(edit), kChildStyle);
        if (!field)
            return false;
        field->setAlignment(Qt::AlignCenter);
    }
    for (std::int32_t spin : {Id::kTimeRangeSpin, Id::kCyclesSpin})
        if (!controls.CreateSpinInOwner(unsigned(spin), kChildStyle))
            return false;
    // Both fields work on the state's own members by address, within the limits the state
    // declares. The 0.001 is only a starting factor: m_shownFactor begins at 0, so the first
    // OnStateChanged puts the state's factor in its place unless that is 0 too.
    if (!controls.BindLongToOwner(
            &m_bar.Cycles(), unsigned(Id::kCyclesEdit), 0, unsigned(Id::kCyclesSpin), 1, 1,
            CScanMeanOfRoiDialogBar::kMinCycles, CScanMeanOfRoiDialogBar::kMaxCycles, 1, 10) ||
        !controls.BindDoubleToOwner(&m_bar.TimeRange(), unsigned(Id::kTimeRangeEdit), 0,
                                    unsigned(Id::kTimeRangeSpin), 0.001, 1,
                                    CScanMeanOfRoiDialogBar::kMinSeconds,
                                    CScanMeanOfRoiDialogBar::kMaxSeconds, 1, 10))
        return false;
    // Only the control id is passed on; the new number is not part of the call, as the field is
    // bound to the state's member.
    barControlManager().SetValueChangedHook([this](unsigned id) {
        m_bar.OnValueChanged(std::int32_t(id));
        return true;
    });
    return true;
}

void CScanMeanOfRoiDialogBarWindow::Measure() {
    ScanMeanOfRoiMeasures m;
    for (int i = 0; i < ScanMeanOfRoiLabel::kCount; ++i)
        m.labels[std::size_t(i)] =
            MeasureText(font(), LoadUiText(unsigned(ScanMeanOfRoiLabel::kTextIds[std::size_t(i)])));
    // The sample texts decide how wide the fields are, with 8 pixels added each way: a sample
    // measured at 70 by 14 gives a field of 78 by 22.
    const ControlSize timeText = MeasureText(font(), "10000000.00");
    const ControlSize cyclesText = MeasureText(font(), "1000000 ");
    m.timeRangeEdit = {timeText.width + 8, timeText.height + 8};
    m.cyclesEdit = {cyclesText.width + 8, cyclesText.height + 8};
    m.spin = kSpinSize;
    m.table = MeasureRoiTable(*this);
    // Has to follow MeasureRoiTable, whose result would otherwise overwrite it. The scroll bar is
    // counted 18 wide, like the spins.
    m.table.scrollBarWidth = kSpinSize.width;
    m_bar.SetMeasures(m);
}

QSize CScanMeanOfRoiDialogBarWindow::CalcLayoutSize(int width, int height) {
    const QSize size = CDialogBarWithPipesWindow::CalcLayoutSize(width, height);
    // A size asked for another height (a size hint) leaves the state's layout elsewhere: the
    // bar's own size is laid out again.
    (void)m_bar.CalcLayout(this->width(), this->height());
    return size;
}

void CScanMeanOfRoiDialogBarWindow::resizeEvent(QResizeEvent* event) {
    (void)m_bar.CalcLayout(width(), height());
    // The layout is computed on both sides of the base handler, so PlaceControls finds rectangles
    // for the present size even if that handler laid the bar out for another one.
    CDialogBarWithPipesWindow::resizeEvent(event);
    (void)m_bar.CalcLayout(width(), height());
    PlaceControls();
}

void CScanMeanOfRoiDialogBarWindow::PlaceControls() {
    // Visibility is UpdateControlStates' alone.
    const ScanMeanOfRoiLayout& layout = m_bar.ControlLayout();
    // An id that has no control yet is passed over, so a resize that arrives before CreateControls
    // has finished does no harm here.
    const auto place = [this](std::int32_t id, const ControlRect& rect) {
        if (QWidget* control = platform::findControl(this, int(id)))
            control->setGeometry(ToQRect(rect));
    };
    for (int r = 0; r < CScanMeanOfRoiDialogBar::kRows; ++r)
        place(RoiRowCheckId(r), layout.table.checks[std::size_t(r)]);
    place(Id::kRowScrollBar, layout.table.scrollBar);
    place(Id::kTimeRangeEdit, layout.timeRangeEdit);
    place(Id::kTimeRangeSpin, layout.timeRangeSpin);
    place(Id::kCyclesEdit, layout.cyclesEdit);
    place(Id::kCyclesSpin, layout.cyclesSpin);
    // The labels and the table's cells are painted, not child widgets, so moving the controls
    // alone would leave them at their old places.
    update();
}

// Null when the row has no control or when the control is not a check box, so callers test the
// result.
QCheckBox* CScanMeanOfRoiDialogBarWindow::RowCheck(int row) const {
    return qobject_cast<QCheckBox*>(platform::findControl(this, int(RoiRowCheckId(row))));
}

QScrollBar* CScanMeanOfRoiDialogBarWindow::RowScrollBar() const {
    return qobject_cast<QScrollBar*>(platform::findControl(this, int(Id::kRowScrollBar)));
}

// isHidden asks about the control itself, where isVisible would also be false as long as the bar
// around it is not on screen. UpdateControlStates can therefore compare states before the bar is
// shown.
bool CScanMeanOfRoiDialogBarWindow::IsControlShown(std::int32_t id) const {
    const QWidget* control = platform::findControl(this, int(id));
    return control && !control->isHidden() && control->isEnabled();
}

std::string CScanMeanOfRoiDialogBarWindow::TimeRangeText() const {
    return const_cast<CScanMeanOfRoiDialogBarWindow*>(this)
        ->controlManager()
        .GetDlgItemTextString(const_cast<CScanMeanOfRoiDialogBarWindow*>(this),
                              unsigned(Id::kTimeRangeEdit))
        .value_or("");
}

void CScanMeanOfRoiDialogBarWindow::OnStateChanged() {
    if (!RowScrollBar() || m_updating)
        return; // the controls are not made yet
    m_updating = true;
    // The new factor has to be set before the refresh, which then shows the bound value in the new
    // unit. While the factor stays the same, the field's text is not touched here.
    if (m_shownFactor != m_bar.TimeRangeFactor()) {
        m_shownFactor = m_bar.TimeRangeFactor();
        (void)controlManager().SetBindingFactor(this, unsigned(Id::kTimeRangeEdit), m_shownFactor);
        (void)controlManager().RefreshBinding(this, unsigned(Id::kTimeRangeEdit));
    }
    UpdateControlStates();
    m_updating = false;
    update();
}

void CScanMeanOfRoiDialogBarWindow::UpdateControlStates() {
    CDialogControlManager& controls = controlManager();
    controls.BeginDeferPositions(this);
    ShowRoiRowControls(*this, m_bar.Rows(), m_bar.Rows().Count(), Id::kFirstRowCheck,
                       Id::kRowScrollBar);
    // The two pairs share one place: at most one is shown.
    const auto show = [&](std::int32_t id, bool on) {
        // Only a control whose state differs is switched, so repeated state changes cause no
        // needless showing and hiding.
        if (IsControlShown(id) != on)
            (void)controls.ShowAndEnableItem(this, unsigned(id), on);
    };
    show(Id::kTimeRangeEdit, m_bar.IsTimeRangeShown());
    show(Id::kTimeRangeSpin, m_bar.IsTimeRangeShown());
    show(Id::kCyclesEdit, m_bar.IsCyclesShown());
    show(Id::kCyclesSpin, m_bar.IsCyclesShown());
    controls.EndDeferPositions(this);
}

bool CScanMeanOfRoiDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // The base sees the command first, but its answer does not stop the state from getting it too;
    // outside the row check boxes, the command counts as handled if either took it.
    const bool strip = CDialogBarWithPipesWindow::OnCommand(id, notification, control);
    const auto command = std::int32_t(id);
    for (int r = 0; r < CScanMeanOfRoiDialogBar::kRows; ++r)
        if (command == RoiRowCheckId(r)) {
            // An auto check box has already switched itself when its command arrives, so isChecked
            // gives the new state. A missing box counts as unchecked.
            m_bar.OnRowCheck(r, RowCheck(r) && RowCheck(r)->isChecked());
            return true;
        }
    return m_bar.OnCommand(command) || strip;
}

void CScanMeanOfRoiDialogBarWindow::paintEvent(QPaintEvent* event) {
    (void)m_bar.CalcLayout(width(), height());
    CDialogBarWithPipesWindow::paintEvent(event);
    // Opened only after the base handler has returned, since Qt allows one active painter on a
    // widget at a time. The labels and the table then lie over what the base painted.
    QPainter painter(this);
    const ScanMeanOfRoiLayout& layout = m_bar.ControlLayout();
    for (int i = 0; i < ScanMeanOfRoiLabel::kCount; ++i)
        DrawBarLabel(painter, *this,
                     LoadUiText(unsigned(ScanMeanOfRoiLabel::kTextIds[std::size_t(i)])),
                     layout.labels[std::size_t(i)]);
    PaintRoiTable(painter, *this, layout.table, m_bar.Rows(), m_bar.HeadersShown());
}

} // namespace ostra
