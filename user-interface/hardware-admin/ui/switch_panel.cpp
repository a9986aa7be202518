// The switch panel's options.
#include <user-interface/hardware-admin/ui/switch_panel.h>

#include <QFont>

namespace kyr710 {

using namespace admin_controls;

// Ties two radio buttons to the model: selecting one calls the model, and Refresh sets both from
// the model's value. Refresh may raise the same `selected` signal as a person does, so the
// handlers do nothing while Drawing() is true; without that test a redraw could be sent back as a
// click.
SwitchPanel::SwitchPanel(QWidget* parent, SwitchPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Switch1");
    OptionOn = Radio(this, "OptionOn", "On", 1080, 600, 1200);
    OptionOff = Radio(this, "OptionOff", "Off", 2640, 600, 1200);
    for (platform::PackRadio* option : {OptionOn, OptionOff}) {
        QFont bold = option->font();
        bold.setBold(true);
        option->setFont(bold);
    }
    connect(OptionOn, &platform::PackRadio::selected, this, [this] {
        if (!Drawing())
            m_model.ClickOn();
    });
    connect(OptionOff, &platform::PackRadio::selected, this, [this] {
        if (!Drawing())
            m_model.ClickOff();
    });
}

void SwitchPanel::Refresh() {
    const DrawScope drawing(*this);
    // The two tests are separate, not opposites: a value other than 0 or 1 asks for both options
    // to be unset.
    OptionOn->setValue(m_model.Shown().on == 1);
    OptionOff->setValue(m_model.Shown().on == 0);
}

} // namespace kyr710
