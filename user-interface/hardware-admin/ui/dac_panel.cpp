// The DAC panel's controls.
#include <user-interface/hardware-admin/ui/dac_panel.h>

#include <algorithm>

namespace kyr710 {

using namespace admin_controls;

namespace {

// Shows one converter channel and turns the operator's input into calls on the model. Slider
// moves, edited limits and button clicks go to the model, and Refresh draws the model's display
// back into the controls. The same window serves an output and an input channel: Refresh picks the
// visible controls from the isAdc and enabled flags. Handlers of the slider stay quiet during a
// redraw, so a value drawn by Refresh does not come back as a move.
constexpr double kMostSteps = 100000;

} // namespace

DacPanel::DacPanel(QWidget* parent, DacPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_DAC1");
    (void)Caption(this, "Voltage:", 120, 150, 900);
    // DACVoltage, FixedValue and VoltageValue lie over one another from the left edge 1020.
    // Refresh must therefore leave exactly one of them visible.
    DACVoltage = Slider(this, "DACVoltage", 1020, 60, 3180);
    FixedValue = Field(this, "FixedValue", 1020, 150, 3180);
    (void)Caption(this, "Value:", 4320, 120, 660);
    DacValue = Field(this, "DacValue", 4980, 120, 900);
    VoltageValue = Field(this, "VoltageValue", 1020, 150, 1200);
    ReadADC = Button(this, "ReadADC", "Read", 2400, 105, 840);
    IsADC = new BusyIndicator(this, "IsADC", 4320, 480, 1560);
    // With the text fixed, the state passed to Show selects just the picture.
    IsADC->SetFixedText("IsADC");

    (void)Caption(this, "Max Voltage:", 120, 1140, 1320);
    MaxVoltage = Field(this, "MaxVoltage", 1440, 1140, 1200);
    (void)Caption(this, "Min Voltage:", 120, 1470, 1320);
    MinVoltage = Field(this, "MinVoltage", 1440, 1470, 1200);
    (void)Caption(this, "Max Value:", 3000, 1140, 1440);
    DAC_MaxValue = Field(this, "DAC_MaxValue", 4440, 1140, 1440);
    (void)Caption(this, "Min Value:", 3000, 1470, 1440);
    DAC_MinValue = Field(this, "DAC_MinValue", 4440, 1470, 1440);

    Label42 = Caption(this, "Upper Limit:", 120, 2040, 1320);
    DAC_UpperLimit = Box(this, "DAC_UpperLimit", 1440, 2040, 1200);
    Label41 = Caption(this, "Lower Limit:", 120, 2400, 1320);
    DAC_LowerLimit = Box(this, "DAC_LowerLimit", 1440, 2400, 1200);
    DAC_SetLimits = Button(this, "DAC_SetLimits", "Set", 2760, 2190, 840);
    BootDAC = Button(this, "BootDAC", "Boot", 4680, 3480);

    connect(DACVoltage, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MoveSlider(value);
    });
    // Qt raises textEdited for typing but not for setText, so the limit boxes need no Drawing()
    // test. The text goes on unparsed, and the "Set" button is a separate call.
    connect(DAC_UpperLimit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditUpperLimit(text.toStdString()); });
    connect(DAC_LowerLimit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditLowerLimit(text.toStdString()); });
    connect(DAC_SetLimits, &platform::PackButton::clicked, this, [this] { m_model.SetLimits(); });
    connect(ReadADC, &platform::PackButton::clicked, this, [this] { m_model.ReadAdc(); });
    connect(BootDAC, &platform::PackButton::clicked, this, [this] { m_model.Boot(); });
}

void DacPanel::Refresh() {
    const DrawScope drawing(*this);
    const DacPanelModel::Display& d = m_model.Shown();
    DacValue->setText(QString::fromStdString(d.dacValue));
    VoltageValue->setText(QString::fromStdString(d.voltageValue));
    MaxVoltage->setText(QString::fromStdString(d.maxVoltage));
    MinVoltage->setText(QString::fromStdString(d.minVoltage));
    DAC_MaxValue->setText(QString::fromStdString(d.maxValue));
    DAC_MinValue->setText(QString::fromStdString(d.minValue));
    SetText(*DAC_UpperLimit, d.upperLimit);
    SetText(*DAC_LowerLimit, d.lowerLimit);
    // One DAC unit a step; a channel of very many units gets as many steps as a slider has room.
    const double step = std::max(d.voltage.step, (d.voltage.max - d.voltage.min) / kMostSteps);
    // For a range of 0 to 10 and a unit of 0.00001, the range over kMostSteps is 0.0001; that is
    // larger and wins, giving 100000 steps. With a unit of 0.01 the unit wins, giving 1000 steps.
    // The resolution is set before the range and value, so these meet the new grid.
    DACVoltage->setResolution(step);
    DACVoltage->setSmallStep(step);
    DACVoltage->setLargeStep(step);
    SetSlider(*DACVoltage, d.voltage.min, d.voltage.max, d.voltage.value);
    DACVoltage->setEnabled(d.voltage.enabled);
    // An output whose slider is disabled shows a note in its place. An input is not "fixed" even
    // when its slider is disabled, since it shows VoltageValue and the "Read" button.
    const bool fixed = !d.isAdc && !d.voltage.enabled;
    FixedValue->setText(QString::fromStdString(d.sliderNote));
    FixedValue->setVisible(fixed);
    DACVoltage->setVisible(!d.isAdc && !fixed);
    VoltageValue->setVisible(d.isAdc);
    ReadADC->setVisible(d.isAdc);
    // The limits belong to outputs, so their captions, boxes and button vanish together for an
    // input. The casts give the braced list a single element type.
    for (QWidget* control :
         {static_cast<QWidget*>(Label42), static_cast<QWidget*>(Label41),
          static_cast<QWidget*>(DAC_UpperLimit), static_cast<QWidget*>(DAC_LowerLimit),
          static_cast<QWidget*>(DAC_SetLimits)})
        control->setVisible(!d.isAdc);
    // The two states serve as yes and no here: the ready picture marks an input channel, the busy
    // picture an output.
    IsADC->Show(d.isAdc ? BusyState::Ready : BusyState::Busy);
}

} // namespace kyr710
