// The lamp panel's controls.
#include <user-interface/hardware-admin/ui/lamp_panel.h>

namespace kyr710 {

using namespace admin_controls;

namespace {

// One level's frame: "Actual:", the slider with its target display and unit, "Get" and "Set".
struct LevelControls {
    platform::PackStaticText* actual;
    platform::PackSlider* slider;
    platform::PackStaticText* target;
    platform::PackButton* get;
    platform::PackButton* set;
};

LevelControls LevelFrame(QWidget* parent, const char* frameName, const char* caption, int top,
                         const char* unit, const char* actual, const char* slider,
                         const char* target, const char* get, const char* set) {
    platform::PackFrame* frame = Frame(parent, frameName, caption, 120, top, 5760, 1260);
    LevelControls c{};
    (void)Caption(frame, "Actual:", 120, 330, 780);
    c.actual = Field(frame, actual, 900, 300, 900);
    c.actual->setForeColor(kActualColour);
    c.get = Button(frame, get, "Get", 1920, 255, 840);
    c.slider = Slider(frame, slider, 120, 780, 3600);
    c.target = Field(frame, target, 3840, 780, 900);
    (void)Caption(frame, unit, 4800, 810, 420);
    c.set = Button(frame, set, "Set", 4800, 255, 840);
    return c;
}

} // namespace

LampPanel::LampPanel(QWidget* parent, LampPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Lamp1");
    Lamp_OnOff = Check(this, "Lamp_OnOff", "On/Off", 120, 120, 1320);
    Lamp_3200K = Check(this, "Lamp_3200K", "3200 K", 1560, 120, 1320);
    Lamp_Remote = Check(this, "Lamp_Remote", "Remote", 3000, 120, 1320);
    Lamp_Boot = Button(this, "Lamp_Boot", "Boot", 4680, 75);
    const LevelControls percent =
        LevelFrame(this, "FramePercent", "Brightness", 600, "[%]", "Lamp_IstPercent",
                   "Lamp_ScrPercent", "Lamp_SollPercent", "Lamp_GetPercent", "Lamp_SetPercent");
    Lamp_IstPercent = percent.actual;
    Lamp_ScrPercent = percent.slider;
    Lamp_SollPercent = percent.target;
    Lamp_GetPercent = percent.get;
    Lamp_SetPercent = percent.set;
    Lamp_ScrPercent->setMax(100);
    Lamp_ScrPercent->setSmallStep(1);
    Lamp_ScrPercent->setLargeStep(10);
    const LevelControls voltage =
        LevelFrame(this, "FrameVoltage", "Voltage", 2040, "[V]", "Lamp_IstVoltage",
                   "Lamp_ScrVoltage", "Lamp_Sollvoltage", "Lamp_GetVoltage", "Lamp_SetVoltage");
    Lamp_IstVoltage = voltage.actual;
    Lamp_ScrVoltage = voltage.slider;
    Lamp_Sollvoltage = voltage.target;
    Lamp_GetVoltage = voltage.get;
    Lamp_SetVoltage = voltage.set;
    Lamp_ScrVoltage->setResolution(0.1);
    Lamp_ScrVoltage->setSmallStep(0.1);
    Lamp_ScrVoltage->setLargeStep(1);

    connect(Lamp_OnOff, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.ClickOn(value != 0);
    });
    connect(Lamp_3200K, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.Click3200K(value != 0);
    });
    connect(Lamp_Remote, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.ClickRemote(value != 0);
    });
    connect(Lamp_Boot, &platform::PackButton::clicked, this, [this] { m_model.Boot(); });
    connect(Lamp_GetPercent, &platform::PackButton::clicked, this,
            [this] { m_model.GetPercent(); });
    connect(Lamp_SetPercent, &platform::PackButton::clicked, this,
            [this] { m_model.SetPercent(); });
    connect(Lamp_GetVoltage, &platform::PackButton::clicked, this,
            [this] { m_model.GetVoltage(); });
    connect(Lamp_SetVoltage, &platform::PackButton::clicked, this,
            [this] { m_model.SetVoltage(); });
    for (auto notification :
         {&platform::PackSlider::valueChanged, &platform::PackSlider::scrolled}) {
        connect(Lamp_ScrPercent, notification, this, [this](double value) {
            if (!Drawing())
                m_model.MovePercent(value);
        });
        connect(Lamp_ScrVoltage, notification, this, [this](double value) {
            if (!Drawing())
                m_model.MoveVoltage(value);
        });
    }
}

void LampPanel::Refresh() {
    const DrawScope drawing(*this);
    const LampPanelModel::Display& d = m_model.Shown();
    (void)Lamp_OnOff->setValue(d.on ? 1 : 0);
    (void)Lamp_3200K->setValue(d.k3200 ? 1 : 0);
    (void)Lamp_Remote->setValue(d.remote ? 1 : 0);
    Lamp_Remote->setEnabled(d.remoteEnabled);
    Lamp_3200K->setEnabled(d.k3200Enabled);
    Lamp_IstPercent->setText(QString::fromStdString(d.istPercent));
    Lamp_SollPercent->setText(QString::fromStdString(d.sollPercent));
    Lamp_IstVoltage->setText(QString::fromStdString(d.istVoltage));
    Lamp_Sollvoltage->setText(QString::fromStdString(d.sollVoltage));
    SetSlider(*Lamp_ScrPercent, 0, 100, d.percent.value);
    SetSlider(*Lamp_ScrVoltage, d.voltage.min, d.voltage.max, d.voltage.value);
    for (QWidget* control :
         {static_cast<QWidget*>(Lamp_ScrPercent), static_cast<QWidget*>(Lamp_ScrVoltage),
          static_cast<QWidget*>(Lamp_GetPercent), static_cast<QWidget*>(Lamp_SetPercent),
          static_cast<QWidget*>(Lamp_GetVoltage), static_cast<QWidget*>(Lamp_SetVoltage)})
        control->setEnabled(d.levelsEnabled);
}

} // namespace kyr710
