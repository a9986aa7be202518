// The slice bar's window.
#include <data-server/panels/bars/ui/slice_dialog_bar_window.h>

#include <data-server/panels/bars/ui/read_only_field.h>
#include <data-server/panels/bars/ui/track_bar_scroll.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/gdi_drawing.h>

#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>

namespace ostra {

namespace Slc = SliceBarControl;

CSliceDialogBarWindow::CSliceDialogBarWindow(CSliceDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

CSliceDialogBarWindow::~CSliceDialogBarWindow() {
    // Without the window the bar measures its texts by itself again.
    m_bar.SetTextMeasure({});
}

// Makes the sliders and fields first, then gives the bar its label sizes and text measure, and
// only then has it renew its texts and layout, which can so rely on the window's font. False if a
// slider cannot be made or a label cannot be measured.
bool CSliceDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    CDialogControlManager& manager = controlManager();
    m_timeSlider = manager.CreateSliderInOwner(unsigned(Slc::kTimeSlider), 1, 1, 0);
    m_planeSlider = manager.CreateSliderInOwner(unsigned(Slc::kPlaneSlider), 1, 1, 0);
    if (!m_timeSlider || !m_planeSlider)
        return false;
    m_timeField = MakeReadOnlyField(*this, unsigned(Slc::kTimeField));
    m_planeField = MakeReadOnlyField(*this, unsigned(Slc::kPlaneField));
    for (const auto& column :
         {std::pair{m_timeSlider, Slc::kTimeSlider}, std::pair{m_planeSlider, Slc::kPlaneSlider}}) {
        // Copied out of the pair so that the callback, which lives on after the loop, holds its
        // own id and tells the bar which column was scrolled.
        const std::int32_t id = column.second;
        MakeTrackBar(*column.first);
        ReportTrackBarScrolls(*column.first, [this, id](std::int32_t code, std::int32_t position) {
            m_bar.OnVScroll(id, code, position);
        });
    }
    m_planeLabel = LoadUiText(unsigned(CSliceDialogBar::kPlaneLabelId));
    m_timeLabel = LoadUiText(unsigned(CSliceDialogBar::kTimeLabelId));
    SliceBarSizes sizes;
    if (!MeasureLabel(m_planeLabel, sizes.planeLabel) ||
        !MeasureLabel(m_timeLabel, sizes.timeLabel))
        return false;
    m_bar.SetControlSizes(sizes);
    // This function captures the window, which is why the destructor takes it back. A text that
    // cannot be measured counts with a default size here, while a fixed label that fails above
    // ends Create.
    m_bar.SetTextMeasure([this](const std::string& text) {
        ControlSize size;
        return MeasureLabel(text, size) ? size : ControlSize{};
    });
    // The ranges and positions the bar kept while it had no window.
    m_bar.UpdateTimeText();
    m_bar.UpdatePlaneText();
    m_bar.RequestLayout();
    return true;
}

void CSliceDialogBarWindow::ShowColumn(const CSliceDialogBar::Column& column, QSlider& slider,
                                       QLabel& field) {
    // setRange and setValue would otherwise emit the slider's signals, and a position coming from
    // the bar could return to it as a user's scroll.
    const QSignalBlocker quiet(&slider);
    if (slider.minimum() != column.minimum || slider.maximum() != column.maximum) {
        // The range comes before the value because a slider clamps its value to its range: with 1
        // to 12 still set, position 20 of a new 1 to 30 would end at 12. An empty column, such as
        // minimum 1 and maximum 0, becomes 1 to 1.
        slider.setRange(column.minimum, std::max(column.minimum, column.maximum));
        MakeTrackBar(slider);
    }
    if (slider.value() != column.position)
        slider.setValue(column.position);
    slider.setEnabled(column.enabled);
    field.setEnabled(column.enabled);
    ShowFieldText(field, column.text);
}

void CSliceDialogBarWindow::OnStateChanged() {
    // State changes reported before Create has made all four controls are dropped; the calls at
    // the end of Create make up for them.
    if (!m_timeSlider || !m_planeSlider || !m_timeField || !m_planeField)
        return;
    ShowColumn(m_bar.Time(), *m_timeSlider, *m_timeField);
    ShowColumn(m_bar.Plane(), *m_planeSlider, *m_planeField);
}

void CSliceDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    const SliceBarLayout& layout = m_bar.ControlLayout();
    PlaceTrackBar(m_timeSlider, layout.timeSlider);
    PlaceTrackBar(m_planeSlider, layout.planeSlider);
    PlaceControl(m_timeField, layout.timeField);
    PlaceControl(m_planeField, layout.planeField);
}

void CSliceDialogBarWindow::paintEvent(QPaintEvent* event) {
    CDialogBarWithPipesWindow::paintEvent(event);
    QPainter painter(this);
    const SliceBarLayout& layout = m_bar.ControlLayout();
    // The column labels are painted from the texts Create loaded, so they have no child widgets to
    // place in resizeEvent.
    DrawLabel(painter, m_planeLabel, layout.planeLabel);
    DrawLabel(painter, m_timeLabel, layout.timeLabel);
}

} // namespace ostra
