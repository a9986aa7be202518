// The laser panel's controls.
#include <user-interface/hardware-admin/ui/laser_panel.h>

namespace kyr710 {

using namespace admin_controls;

LaserPanel::LaserPanel(QWidget* parent, LaserPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4035), m_model(model) {
    setObjectName("User_Laser1");
    Laser_Check_OffOnExit =
        Check(this, "Laser_Check_OffOnExit", "All Laser Power Off on Exit", 120, 120, 3960);
    StatusBar8 = new BusyIndicator(this, "StatusBar8", 4320, 120, 1560);
    (void)Caption(this, "Current:", 120, 600, 1080);
    Laser_Current = Field(this, "Laser_Current", 1200, 600, 1080);
    (void)Caption(this, "Actual:", 120, 960, 1080);
    Laser_ActPower = Field(this, "Laser_ActPower", 1200, 960, 1080);
    Laser_GetPower = Button(this, "Laser_GetPower", "Get", 2400, 915, 840);
    (void)Caption(this, "Power [%]:", 120, 1380, 1080);
    Laser_SollPower = Field(this, "Laser_SollPower", 1200, 1380, 1080);
    Laser_SetPower = Button(this, "Laser_SetPower", "Set", 2400, 1335, 840);
    Laser_Power = Slider(this, "Laser_Power", 120, 1800, 3120);
    Laser_Power->setMax(kMaxPowerPercent);
    Laser_Power->setSmallStep(1);
    Laser_Power->setLargeStep(10);
    (void)Caption(this, "Nb of Lines:", 3480, 600, 1200);
    Laser_Lines = Field(this, "Laser_Lines", 4680, 600, 1200);
    (void)Caption(this, "Wavelength:", 3480, 960, 1200);
    for (int line = 0; line < 3; ++line)
        Laser_Wavelength[static_cast<std::size_t>(line)] =
            Field(this, "Laser_Wavelength", 4680, 960 + 330 * line, 1200);
    (void)Caption(this, "max. Power:", 3480, 2040, 1200);
    Laser_MaxPowerMW = Field(this, "Laser_MaxPowerMW", 4680, 2040, 1200);
    platform::PackFrame* frame = Frame(this, "Frame7", "", 120, 2400, 3120, 780);
    struct Option {
        const char* caption;
        int left;
        int width;
    };
    constexpr Option kOptions[] = {{"Off", 120, 840}, {"On", 1020, 840}, {"Standby", 1920, 1140}};
    for (int state = 0; state < 3; ++state) {
        const Option& option = kOptions[state];
        platform::PackRadio* radio =
            Radio(frame, "Laser_State", option.caption, option.left, 300, option.width);
        Laser_State[static_cast<std::size_t>(state)] = radio;
        connect(radio, &platform::PackRadio::selected, this, [this, state] {
            if (!Drawing())
                m_model.ClickState(state);
        });
    }
    Laser_Boot = Button(this, "Laser_Boot", "Boot", 4680, 3540);

    connect(Laser_Check_OffOnExit, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.ClickOffOnExit(value);
    });
    connect(Laser_GetPower, &platform::PackButton::clicked, this, [this] { m_model.GetPower(); });
    connect(Laser_SetPower, &platform::PackButton::clicked, this, [this] { m_model.SetPower(); });
    connect(Laser_Boot, &platform::PackButton::clicked, this, [this] { m_model.Boot(); });
    for (auto notification : {&platform::PackSlider::valueChanged, &platform::PackSlider::scrolled})
        connect(Laser_Power, notification, this, [this](double value) {
            if (!Drawing())
                m_model.MoveSlider(value);
        });
}

void LaserPanel::Refresh() {
    const DrawScope drawing(*this);
    const LaserPanelModel::Display& d = m_model.Shown();
    (void)Laser_Check_OffOnExit->setValue(d.offOnExit ? 1 : 0);
    Laser_Current->setText(QString::fromStdString(d.current));
    Laser_ActPower->setText(QString::fromStdString(d.actPower));
    Laser_SollPower->setText(QString::fromStdString(d.sollPower));
    SetSlider(*Laser_Power, d.sliderMin, kMaxPowerPercent, d.sliderValue);
    Laser_Lines->setText(QString::fromStdString(d.lines));
    for (std::size_t line = 0; line < Laser_Wavelength.size(); ++line)
        Laser_Wavelength[line]->setText(QString::fromStdString(d.wavelengths[line]));
    Laser_MaxPowerMW->setText(QString::fromStdString(d.maxPower));
    for (int state = 0; state < 3; ++state)
        Laser_State[static_cast<std::size_t>(state)]->setValue(state == d.state);
    Laser_State[2]->setEnabled(d.powerChangeable);
    for (QWidget* control :
         {static_cast<QWidget*>(Laser_GetPower), static_cast<QWidget*>(Laser_SetPower),
          static_cast<QWidget*>(Laser_Power)})
        control->setEnabled(d.powerChangeable);
    StatusBar8->Show(m_model.Busy());
}

} // namespace kyr710
