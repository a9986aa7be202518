// The orthogonal-sections bar's window.
#include <data-server/panels/bars/ui/ortho_dialog_bar_window.h>

#include <data-server/panels/bars/ui/flat_slider_style.h>

#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/gdi_drawing.h>

#include <QLineEdit>
#include <QPainter>
#include <QSlider>

#include <cstdio>

namespace ostra {

namespace {

constexpr std::array<std::int32_t, 3> kOrthoSliders{
    OrthoBarControl::kXSlider, OrthoBarControl::kYSlider, OrthoBarControl::kZSlider};
constexpr std::array<std::int32_t, 3> kOrthoFields{
    OrthoBarControl::kXField, OrthoBarControl::kYField, OrthoBarControl::kZField};

const COrthoDialogBar::Axis& OrthoAxis(const COrthoDialogBar& bar, std::size_t i) {
    return i == 0 ? bar.X() : (i == 1 ? bar.Y() : bar.Z());
}

} // namespace

COrthoDialogBarWindow::COrthoDialogBarWindow(COrthoDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

bool COrthoDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    CDialogControlManager& manager = controlManager();
    // The sliders and fields follow a dragged point step by step: they are drawn flat and
    // opaque, so that a step repaints them alone, once, and not the bar beneath them, and a
    // slider repaints the stretch its handle moved over.
    auto* flat = new FlatSliderStyle(this);
    if (!MakeBarValueColumns(manager, kOrthoSliders, kOrthoFields, 1, 1, m_columns, flat))
        return false;
    // The bar's face is the button colour: a slider shows it around its groove and handle.
    for (const BarValueColumn& column : m_columns)
        column.slider->setBackgroundRole(QPalette::Button);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const COrthoDialogBar::Axis& axis = OrthoAxis(m_bar, i);
        m_ranges[i] = {axis.minimum, axis.maximum};
        if (!manager.BindLongToOwner(m_bar.ValueVariable(int(i)), unsigned(kOrthoFields[i]),
                                     unsigned(kOrthoSliders[i]), 0, 1, 1, axis.minimum,
                                     axis.maximum, 1, 10))
            return false;
    }
    // The widest read-out: "%s %0*.*lf %s" of the caption, width 7, precision 2, 9999.99, unit.
    const std::string caption = LoadUiText(unsigned(COrthoDialogBar::kDistanceLabelId));
    const std::string unit = LoadUiText(unsigned(COrthoDialogBar::kDistanceUnitId));
    char widest[96];
    std::snprintf(widest, sizeof widest, "%s %0*.*lf %s", caption.c_str(), 7, 2, 9999.99,
                  unit.c_str());
    BarValueColumnSizes measured;
    OrthoBarSizes sizes;
    if (caption.empty() || unit.empty() || !MeasureLabel(widest, sizes.distance) ||
        !MeasureBarValueColumns(font(), m_columns, measured))
        return false;
    sizes.field = measured.field;
    for (std::size_t i = 0; i < sizes.labels.size(); ++i)
        sizes.labels[i] = measured.labels[i];
    m_bar.SetControlSizes(sizes);
    m_redrawsSeen = m_bar.DistanceRedraws();
    (void)m_bar.TakeChangedAxes();
    ShowAxes(0b111U);
    return true;
}

void COrthoDialogBarWindow::OnStateChanged() {
    if (m_columns.empty())
        return;
    ShowAxes(m_bar.TakeChangedAxes());
    // Only a changed distance or a change of Dist. draws the read-out again.
    if (m_bar.DistanceRedraws() != m_redrawsSeen) {
        m_redrawsSeen = m_bar.DistanceRedraws();
        update(ToQRect(m_bar.ControlLayout().distance));
    }
}

void COrthoDialogBarWindow::ShowAxes(unsigned axes) {
    CDialogControlManager& manager = controlManager();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if ((axes & (1U << i)) == 0)
            continue;
        const COrthoDialogBar::Axis& axis = OrthoAxis(m_bar, i);
        if (m_ranges[i] != std::pair{axis.minimum, axis.maximum}) {
            m_ranges[i] = {axis.minimum, axis.maximum};
            (void)manager.SetBindingRange(this, unsigned(kOrthoFields[i]), axis.minimum,
                                          axis.maximum);
        }
        (void)manager.RefreshBinding(this, unsigned(kOrthoFields[i]));
    }
}

bool COrthoDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    if (!CDialogBarWithPipesWindow::OnCommand(id, notification, control))
        return false;
    // The command is queued to the frame; Dist. enables Mark and redraws the read-out.
    m_bar.OnClicked(std::int32_t(id));
    if (id == unsigned(OrthoBarButton::kDistance))
        update();
    return true;
}

void COrthoDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    const OrthoBarLayout& l = m_bar.ControlLayout();
    PlaceBarValueColumns(m_columns, l.sliders, l.fields);
}

void COrthoDialogBarWindow::paintEvent(QPaintEvent* event) {
    CDialogBarWithPipesWindow::paintEvent(event);
    QPainter painter(this);
    const OrthoBarLayout& l = m_bar.ControlLayout();
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        DrawLabel(painter, m_columns[i].label, l.labels[i]);
    const std::string distance = m_bar.DistanceText();
    if (distance.empty() || l.distance.IsEmpty())
        return;
    ++m_distancePaints;
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    (void)platform::DrawTextInRectStdFont(
        painter, this, distance.c_str(), ToQRect(l.distance), "MS Sans Serif", 8,
        platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE, QColor(Qt::black),
        face, platform::OPAQUE);
}

} // namespace ostra
