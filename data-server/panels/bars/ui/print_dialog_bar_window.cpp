// The print bar's window.
#include <data-server/panels/bars/ui/print_dialog_bar_window.h>

#include <QLineEdit>
#include <QSlider>

#include <cmath>

namespace ostra {

namespace {

namespace Prn = PrintBarControl;

constexpr int kPrintSliderPositions = 39; // 0.25 ... 10 in steps of 0.25
constexpr ControlSize kPrintSlider{27, 100};
// The binding's unit: the field shows two decimals and the slider counts hundredths before the
// mapping turns them into quarter steps.
constexpr double kPrintFieldResolution = 0.01;
constexpr double kPrintHundredthsPerStep =
    CPrintDialogBar::kEnlargementStep / kPrintFieldResolution;
constexpr double kPrintSmallStep = kPrintFieldResolution;      // one slider position
constexpr double kPrintLargeStep = 10 * kPrintFieldResolution; // ten slider positions

} // namespace

double CPrintDialogBarWindow::QuarterSteps::PositionToValue(unsigned controlId,
                                                            double position) const {
    if (controlId != unsigned(Prn::kEnlargementSlider))
        return PositionMapping::PositionToValue(controlId, position);
    return (position + 1) * kPrintHundredthsPerStep;
}

double CPrintDialogBarWindow::QuarterSteps::ValueToPosition(unsigned controlId,
                                                            double value) const {
    if (controlId != unsigned(Prn::kEnlargementSlider))
        return PositionMapping::ValueToPosition(controlId, value);
    return std::round(value / kPrintHundredthsPerStep) - 1;
}

CPrintDialogBarWindow::CPrintDialogBarWindow(CPrintDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

CPrintDialogBarWindow::~CPrintDialogBarWindow() {
    // The mapping goes before the base's control manager.
    controlManager().setPositionMapping(nullptr);
}

bool CPrintDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    CDialogControlManager& manager = controlManager();
    m_slider = manager.CreateSliderInOwner(Prn::kEnlargementSlider, 0, kPrintSliderPositions, 0);
    m_field = manager.CreateEditInOwner(Prn::kEnlargementField, 0);
    if (!m_slider || !m_field)
        return false;
    m_slider->setTickPosition(QSlider::TicksBothSides);
    manager.setPositionMapping(&m_steps);
    // The factor changes only through the slider and its keys.
    m_field->setReadOnly(true);
    m_field->setAlignment(Qt::AlignCenter);
    if (!manager.BindDoubleToOwner(
            m_bar.EnlargementVariable(), Prn::kEnlargementField, Prn::kEnlargementSlider, 0,
            kPrintFieldResolution, 1, CPrintDialogBar::kMinimumEnlargement,
            CPrintDialogBar::kMaximumEnlargement, kPrintSmallStep, kPrintLargeStep))
        return false;
    ControlSize field;
    if (!MeasureLabel("10000", field))
        return false;
    m_bar.SetControlSizes({kPrintSlider, {field.width + 8, field.height + 8}});
    // A new bar shows its factor with field and slider disabled.
    m_bar.SetEnlargement(m_bar.GetEnlargement());
    m_bar.EnableEnlargement(m_bar.IsEnlargementEnabled());
    return true;
}

void CPrintDialogBarWindow::OnStateChanged() {
    if (!m_field || !m_slider)
        return;
    (void)controlManager().RefreshBinding(this, Prn::kEnlargementField);
    m_field->setEnabled(m_bar.IsEnlargementEnabled());
    m_slider->setEnabled(m_bar.IsEnlargementEnabled());
}

void CPrintDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    const PrintDialogBarLayout& layout = m_bar.ControlLayout();
    PlaceControl(m_slider, layout.slider);
    PlaceControl(m_field, layout.field);
}

} // namespace ostra
