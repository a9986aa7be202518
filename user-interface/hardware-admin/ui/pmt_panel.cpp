// The photomultiplier panel's controls.
#include <user-interface/hardware-admin/ui/pmt_panel.h>

namespace kyr710 {

using namespace admin_controls;

// Lays out the photomultiplier controls and connects them to the panel's model, which holds the
// state. Input from the user goes straight into model calls, and Refresh runs the other way,
// writing the model's Display into the controls. Drawing() keeps the two directions apart, so that
// a radio button set by a redraw is not taken for a click.
PmtPanel::PmtPanel(QWidget* parent, PmtPanelModel& model)
    : AdminPanelWidget(parent, model, 5760, 3465), m_model(model) {
    setObjectName("User_PMT1");
    (void)Caption(this, "Min Gain:", 120, 120, 1440);
    PMTMinGain = Field(this, "PMTMinGain", 1560, 120, 1200);
    (void)Caption(this, "Max Gain:", 2880, 120, 1200);
    PMTMaxGain = Field(this, "PMTMaxGain", 4080, 120, 1440);
    (void)Caption(this, "Min Input [V]:", 120, 480, 1440);
    PMTMinVoltage = Field(this, "PMTMinVoltage", 1560, 480, 1200);
    (void)Caption(this, "Max Input [V]:", 2880, 480, 1200);
    PMTMaxVoltage = Field(this, "PMTMaxVoltage", 4080, 480, 1440);
    (void)Caption(this, "Gain:", 120, 900, 1440);
    PMTGain = Box(this, "PMTGain", 1560, 900, 1800);
    (void)Caption(this, "High Voltage:", 120, 1380, 1440);
    PMTVoltage = Slider(this, "PMTVoltage", 1560, 1320, 3960);
    PMTVoltage->setSmallStep(1);
    PMTVoltage->setLargeStep(10);
    (void)Caption(this, "actual High Voltage:", 120, 1920, 1800);
    ActVoltage = Field(this, "ActVoltage", 1920, 1920, 1200);
    OptionOn = Radio(this, "OptionOn", "On", 120, 2460, 900);
    OptionOff = Radio(this, "OptionOff", "Off", 1080, 2460, 900);

    connect(PMTVoltage, &platform::PackSlider::clicked, this,
            [this] { m_model.ReleaseSlider(PMTVoltage->value()); });
    // Refresh selects this button from code, and the Drawing() test stops that selection from
    // coming back to the model as a click on On.
    connect(OptionOn, &platform::PackRadio::selected, this, [this] {
        if (!Drawing())
            m_model.ClickOn();
    });
    connect(OptionOff, &platform::PackRadio::selected, this, [this] {
        if (!Drawing())
            m_model.ClickOff();
    });
    // Qt emits textEdited for typing only, not for setText, so this handler needs no Drawing()
    // test.
    connect(PMTGain, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditGain(text.toStdString()); });
}

void PmtPanel::Refresh() {
    // Has to be a named local ahead of the first write: the radio handlers must find Drawing()
    // true until the last control is set.
    const DrawScope drawing(*this);
    const PmtPanelModel::Display& d = m_model.Shown();
    PMTMinGain->setText(QString::fromStdString(d.minGain));
    PMTMaxGain->setText(QString::fromStdString(d.maxGain));
    PMTMinVoltage->setText(QString::fromStdString(d.minVoltage));
    PMTMaxVoltage->setText(QString::fromStdString(d.maxVoltage));
    SetText(*PMTGain, d.gain);
    SetSlider(*PMTVoltage, d.sliderMin, d.sliderMax, d.sliderValue);
    ActVoltage->setText(QString::fromStdString(d.actVoltage));
    (d.on ? OptionOn : OptionOff)->setValue(true);
}

} // namespace kyr710
