// The cut bar's window.
#include <data-server/panels/bars/ui/cut_dialog_bar_window.h>

#include <data-server/panels/bars/ui/cut_orientation_view.h>
#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/cut_display_window.h>

#include <QPainter>

namespace ostra {

namespace {

// Shows a CCutDialogBar as five value columns and an orientation picture, and keeps both in step
// with it. Create makes and binds the columns, measures them and hands the sizes to the bar, whose
// ControlLayout then tells resizeEvent and paintEvent where things go. A value changed by the user
// reaches the bar through the value hook. Changes of the bar come back through OnStateChanged,
// which compares the centre ranges with m_ranges, refreshes the fields and feeds the picture.
constexpr std::int32_t kOrientationWindowId = 1184;

// Index 0 is x, 1 is y and any other is z, the order of the first three ids in kSliders and
// kFields, so axis i belongs to field i.
const CCutDialogBar::Axis& CutAxis(const CCutDialogBar& bar, std::size_t i) {
    return i == 0 ? bar.X() : (i == 1 ? bar.Y() : bar.Z());
}

} // namespace

// The base and m_bar refer to the same bar, which must outlive the window: the base destructor
// still calls it.
CCutDialogBarWindow::CCutDialogBarWindow(CCutDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

bool CCutDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    CDialogControlManager& manager = controlManager();
    manager.setPositionMapping(&m_mapping);
    const std::span<const std::int32_t> sliders(CCutDialogBar::kSliders);
    const std::span<const std::int32_t> fields(CCutDialogBar::kFields);
    // The three calls share m_columns in the order x, y, z, pitch, yaw, and paintEvent pairs
    // column i with label i of the layout. The centres start with the range 1 to 1; their real
    // ranges come with the bindings below.
    if (!MakeBarValueColumns(manager, sliders.first(3), fields.first(3), 1, 1, m_columns) ||
        !MakeBarValueColumns(manager, sliders.subspan(3, 1), fields.subspan(3, 1),
                             -CCutDialogBar::kPitchLimit, CCutDialogBar::kPitchLimit, m_columns) ||
        !MakeBarValueColumns(manager, sliders.subspan(4, 1), fields.subspan(4, 1),
                             -CCutDialogBar::kYawLimit, CCutDialogBar::kYawLimit, m_columns))
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const CCutDialogBar::Axis& axis = CutAxis(m_bar, i);
        // Kept so that OnStateChanged can tell when an axis has got a new range.
        m_ranges[i] = {axis.minimum, axis.maximum};
        if (!manager.BindLongToOwner(m_bar.CentreVariable(int(i)), unsigned(fields[i]),
                                     unsigned(sliders[i]), 0, 1, 1, axis.minimum, axis.maximum, 1,
                                     10))
            return false;
    }
    if (!manager.BindDoubleToOwner(m_bar.PitchVariable(), unsigned(fields[3]), unsigned(sliders[3]),
                                   0, 1, 1, -CCutDialogBar::kPitchLimit, CCutDialogBar::kPitchLimit,
                                   1, 10) ||
        !manager.BindDoubleToOwner(m_bar.YawVariable(), unsigned(fields[4]), unsigned(sliders[4]),
                                   0, 1, 1, -CCutDialogBar::kYawLimit, CCutDialogBar::kYawLimit, 1,
                                   10))
        return false;
    // A changed value moves the orientation picture, then goes on to the frame.
    barControlManager().SetValueChangedHook(
        [this](unsigned fieldId) { return m_bar.OnBoundValueChanged(std::int32_t(fieldId)); });

    m_orientation = new CCutDisplayWindow;
    QRect orientation;
    BarValueColumnSizes measured;
    if (!CreateBarChildWindow(*m_orientation, this, kOrientationWindowId) ||
        !m_orientation->CalcSize(orientation) ||
        !MeasureBarValueColumns(font(), m_columns, measured))
        return false;
    CutBarSizes sizes;
    sizes.field = measured.field;
    for (std::size_t i = 0; i < sizes.labels.size(); ++i)
        sizes.labels[i] = measured.labels[i];
    sizes.orientation = {orientation.width(), orientation.height()};
    m_bar.SetControlSizes(sizes);
    // The call made from the base Create returned early because there was no picture yet, so the
    // first full copy happens here.
    OnStateChanged();
    return true;
}

void CCutDialogBarWindow::OnStateChanged() {
    // The base Create ends with a Sync that calls this before m_orientation is made.
    if (!m_orientation)
        return;
    CDialogControlManager& manager = controlManager();
    for (std::size_t i = 0; i < 3; ++i) {
        const CCutDialogBar::Axis& axis = CutAxis(m_bar, i);
        // Only a changed range is set again: an axis going from 1..100 to 1..200 differs from the
        // stored pair, one still at 1..100 is skipped.
        if (m_ranges[i] != std::pair{axis.minimum, axis.maximum}) {
            m_ranges[i] = {axis.minimum, axis.maximum};
            (void)manager.SetBindingRange(this, unsigned(CCutDialogBar::kFields[i]), axis.minimum,
                                          axis.maximum);
        }
    }
    // Follows the ranges, so that a centre beyond the old maximum is shown against the new one.
    for (const std::int32_t field : CCutDialogBar::kFields)
        (void)manager.RefreshBinding(this, unsigned(field));
    ShowCutOrientation(*m_orientation, m_bar.GetOrientation());
    m_orientation->update();
}

bool CCutDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // The base copies the button's check into the state and returns false for an id no strip
    // holds, so OnButton gets strip ids only.
    if (!CDialogBarWithPipesWindow::OnCommand(id, notification, control))
        return false;
    // The button's command is queued to the frame; Mid, 0 and Reset All set their values and
    // post their fields' commands after it.
    (void)m_bar.OnButton(std::int32_t(id));
    return true;
}

void CCutDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    const CutBarLayout& l = m_bar.ControlLayout();
    PlaceBarValueColumns(m_columns, l.sliders, l.fields);
    PlaceControl(m_orientation, l.orientation);
}

void CCutDialogBarWindow::paintEvent(QPaintEvent* event) {
    // The base fills the whole face, so the labels have to be drawn after it.
    CDialogBarWithPipesWindow::paintEvent(event);
    QPainter painter(this);
    const CutBarLayout& l = m_bar.ControlLayout();
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        DrawLabel(painter, m_columns[i].label, l.labels[i]);
}

} // namespace ostra
