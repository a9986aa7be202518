// The laser-line panel's controls.
#include <user-interface/hardware-admin/ui/laser_lines_panel.h>

namespace kyr710 {

using namespace admin_controls;

LaserLinesPanel::LaserLinesPanel(QWidget* parent, LaserLinesPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_LaserLines1");
    (void)Caption(this, "Laser:", 120, 150, 1980);
    Laser = Field(this, "Laser", 2160, 150, 2400);
    (void)Caption(this, "Laser On", 120, 510, 1980);
    LaserOn = Check(this, "LaserOn", "", 2160, 480, 300);
    LaserOn->setEnabled(false);
    (void)Caption(this, "Attenuator Type:", 120, 870, 1980);
    AttenuatorType = Field(this, "AttenuatorType", 2160, 870, 2400);
    (void)Caption(this, "Channel Power [%]:", 120, 1320, 1980);
    ChannelPower = Slider(this, "ChannelPower", 2160, 1230, 3600);
    ChannelPower->setMax(100);
    ChannelPower->setSmallStep(1);
    ChannelPower->setLargeStep(10);
    (void)Caption(this, "Channel Voltage [V]:", 120, 1800, 1980);
    ChannelVoltage = Field(this, "ChannelVoltage", 2160, 1800, 1200);
    ChannelOn = Check(this, "ChannelOn", "ChannelOn", 120, 2280, 2400);
    SetConst = Check(this, "SetConst", kSetConstCaption, 120, 2640, 3600);

    connect(ChannelOn, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.ClickChannelOn(value != 0);
    });
    connect(SetConst, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.ClickSetConst(value != 0);
    });
    connect(ChannelPower, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MovePower(value);
    });
}

void LaserLinesPanel::Refresh() {
    const DrawScope drawing(*this);
    const LaserLinesPanelModel::Display& d = m_model.Shown();
    Laser->setText(QString::fromStdString(d.laser));
    (void)LaserOn->setValue(d.laserOn ? 1 : 0);
    SetSlider(*ChannelPower, 0, 100, d.power);
    ChannelVoltage->setText(QString::fromStdString(d.channelVoltage));
    (void)ChannelOn->setValue(d.channelOn ? 1 : 0);
    (void)SetConst->setValue(d.setConst ? 1 : 0);
    SetConst->setCaption(QString::fromStdString(d.setConstCaption));
    AttenuatorType->setText(QString::fromStdString(d.attenuatorType));
}

} // namespace kyr710
