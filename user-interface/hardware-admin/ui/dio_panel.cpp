// The DIO panel's controls.
#include <user-interface/hardware-admin/ui/dio_panel.h>

namespace kyr710 {

using namespace admin_controls;

// Lets the operator enter a digital value as hexadecimal or binary text and set it. Typed text
// goes to the model as it stands, and the model supplies the text, the limits and the chosen
// notation that Refresh draws. The value box listens to textEdited, which Qt does not raise for
// setText, while the radio buttons need the Drawing() test to ignore a selection made by Refresh.
DioPanel::DioPanel(QWidget* parent, DioPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_DIO1");
    (void)Caption(this, "Value:", 120, 180, 900);
    DIOValue = Box(this, "DIOValue", 1080, 150, 2400);
    DIOSet = Button(this, "DIOSet", "Set", 3720, 105, 840);
    DIOHex = Radio(this, "DIOHex", "Hex", 1080, 600, 900);
    DIOBin = Radio(this, "DIOBin", "Bin", 2160, 600, 900);
    (void)Caption(this, "Min Value:", 120, 1140, 1320);
    DIOMinValue = Field(this, "DIOMinValue", 1440, 1140, 1440);
    (void)Caption(this, "Max Value:", 120, 1470, 1320);
    DIOMaxValue = Field(this, "DIOMaxValue", 1440, 1470, 1440);

    connect(DIOValue, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditValue(text.toStdString()); });
    connect(DIOHex, &platform::PackRadio::selected, this, [this] {
        if (!Drawing())
            m_model.ClickHex();
    });
    connect(DIOBin, &platform::PackRadio::selected, this, [this] {
        if (!Drawing())
            m_model.ClickBin();
    });
    connect(DIOSet, &platform::PackButton::clicked, this, [this] { m_model.Set(); });
}

void DioPanel::Refresh() {
    const DrawScope drawing(*this);
    const DioPanelModel::Display& d = m_model.Shown();
    SetText(*DIOValue, d.value);
    // Both buttons are written from the one flag, so they agree with the model whichever was
    // selected before.
    DIOHex->setValue(d.hex);
    DIOBin->setValue(!d.hex);
    DIOMinValue->setText(QString::fromStdString(d.minValue));
    DIOMaxValue->setText(QString::fromStdString(d.maxValue));
}

} // namespace kyr710
