// The servo panel's controls.
#include <user-interface/hardware-admin/ui/servo_panel.h>

namespace kyr710 {

using namespace admin_controls;

// Lays out the servo controls and ties them to the panel's model. The two sliders, the two limit
// boxes and the two buttons send the user's input to the model, while the remaining fields only
// display. Refresh copies the model's Display back into all of them and takes the busy state from
// a separate call. The constructor body does not call Refresh, so the fields hold no model values
// until the first one.
ServoPanel::ServoPanel(QWidget* parent, ServoPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Servo1");
    (void)Caption(this, "Value:", 120, 150, 900);
    ServoValue = Slider(this, "ServoValue", 1020, 60, 3180);
    ServoValue->setSmallStep(1);
    ServoValue->setLargeStep(10);
    (void)Caption(this, "Position:", 120, 630, 900);
    ServoPosition = Slider(this, "ServoPosition", 1020, 540, 3180);
    // Positions are fractional, unlike the whole steps of the value slider: a small step of 0.1
    // spans ten units of the 0.01 resolution, and a large step of 1 spans a hundred.
    ServoPosition->setResolution(0.01);
    ServoPosition->setSmallStep(0.1);
    ServoPosition->setLargeStep(1);
    (void)Caption(this, "Actual:", 4320, 120, 660);
    AktPosServo = Field(this, "AktPosServo", 4980, 120, 900);
    AktPosServo->setForeColor(kActualColour);
    StatusBar3 = new BusyIndicator(this, "StatusBar3", 4320, 480, 1560);

    (void)Caption(this, "Max Value:", 120, 1140, 1320);
    MaxValue = Field(this, "MaxValue", 1440, 1140, 1200);
    (void)Caption(this, "Min Value:", 120, 1470, 1320);
    MinValue = Field(this, "MinValue", 1440, 1470, 1200);
    (void)Caption(this, "Max Position:", 3000, 1140, 1440);
    MaxPos = Field(this, "MaxPos", 4440, 1140, 1440);
    (void)Caption(this, "Min Position:", 3000, 1470, 1440);
    MinPos = Field(this, "MinPos", 4440, 1470, 1440);

    (void)Caption(this, "Upper Limit:", 120, 2040, 1320);
    Servos_UpperLimit = Box(this, "Servos_UpperLimit", 1440, 2040, 1200);
    (void)Caption(this, "Lower Limit:", 120, 2400, 1320);
    Servos_LowerLimit = Box(this, "Servos_LowerLimit", 1440, 2400, 1200);
    Servos_SetLimits = Button(this, "Servos_SetLimits", "Set", 2760, 2190, 840);
    (void)Caption(this, "Motor Increment:", 3000, 2880, 1440);
    MotorIncrement = Field(this, "MotorIncrement", 4440, 2880, 1440);
    manualServo = Field(this, "manualServo", 120, 2880, 2520);
    BootServo = Button(this, "BootServo", "Boot", 4680, 3480);

    // Both sliders report through clicked, and no handler here listens to valueChanged, so a value
    // that merely changes is not passed on.
    connect(ServoValue, &platform::PackSlider::clicked, this,
            [this] { m_model.ReleaseValueSlider(ServoValue->value()); });
    connect(ServoPosition, &platform::PackSlider::clicked, this,
            [this] { m_model.ReleasePositionSlider(ServoPosition->value()); });
    // Each edit hands the whole current text to the model as typed, without parsing or range
    // checks here. Text written by Refresh does not emit textEdited and so does not come back as
    // an edit.
    connect(Servos_UpperLimit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditUpperLimit(text.toStdString()); });
    connect(Servos_LowerLimit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditLowerLimit(text.toStdString()); });
    // SetLimits takes no arguments: the texts of both boxes have already reached the model through
    // the edit handlers above.
    connect(Servos_SetLimits, &platform::PackButton::clicked, this,
            [this] { m_model.SetLimits(); });
    connect(BootServo, &platform::PackButton::clicked, this, [this] { m_model.Boot(); });
}

void ServoPanel::Refresh() {
    const DrawScope drawing(*this);
    const ServoPanelModel::Display& d = m_model.Shown();
    AktPosServo->setText(QString::fromStdString(d.aktPosServo));
    MaxValue->setText(QString::fromStdString(d.maxValue));
    MinValue->setText(QString::fromStdString(d.minValue));
    MaxPos->setText(QString::fromStdString(d.maxPos));
    MinPos->setText(QString::fromStdString(d.minPos));
    MotorIncrement->setText(QString::fromStdString(d.motorIncrement));
    manualServo->setText(QString::fromStdString(d.manual));
    SetText(*Servos_UpperLimit, d.upperLimit);
    SetText(*Servos_LowerLimit, d.lowerLimit);
    // Range and value go in together, because the model can change the slider's limits as well as
    // its position between two redraws.
    SetSlider(*ServoValue, d.value.min, d.value.max, d.value.value);
    SetSlider(*ServoPosition, d.position.min, d.position.max, d.position.value);
    StatusBar3->Show(m_model.Busy());
}

} // namespace kyr710
