// The firmware parameter panel's controls.
#include <user-interface/hardware-admin/ui/firmware_params_panel.h>

namespace kyr710 {

using namespace admin_controls;

namespace {
// The yellow of the read-only displays (0x00BBGGRR).
constexpr platform::OleColor kFirmwareParamsPanelDisplayYellow = 0x0080FFFF;
// Captions start at 120 and so end at 1320, which leaves 120 before the values at 1440. Changing
// one of the three widths or offsets shifts that balance.
constexpr int kCaptionWidth = 1200;
constexpr int kFirmwareParamsPanelValueLeft = 1440;
constexpr int kFirmwareParamsPanelValueWidth = 1560;
} // namespace

FirmwareParamsPanel::FirmwareParamsPanel(QWidget* parent, FirmwareParamsPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_FirmwareParams1");
    // Puts a caption and its yellow field on the same row and returns the field, so the three
    // limits differ just in text, name and height.
    const auto display = [this](const char* caption, const char* name, int top) {
        (void)Caption(this, caption, 120, top, kCaptionWidth);
        platform::PackStaticText* field =
            Field(this, name, kFirmwareParamsPanelValueLeft, top, kFirmwareParamsPanelValueWidth);
        field->setBackColor(kFirmwareParamsPanelDisplayYellow);
        return field;
    };
    MinValue = display("Minimum:", "MinValue", 240);
    MaxValue = display("Maximum:", "MaxValue", 660);
    DefaultValue = display("Default:", "DefaultValue", 1080);
    (void)Caption(this, "Value:", 120, 1620, kCaptionWidth);
    ValueText =
        Box(this, "ValueText", kFirmwareParamsPanelValueLeft, 1590, kFirmwareParamsPanelValueWidth);
    Parameter_Write = Button(this, "Parameter_Write", "Write", 3240, 1560);

    // The model receives the text after each edit by the operator. Qt does not raise textEdited
    // for setText, so a redraw is not reported back.
    connect(ValueText, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditValue(text.toStdString()); });
    // Leaving the box is reported without the text, because the model already has it from the
    // edits.
    connect(ValueText, &platform::TextBox::lostFocus, this, [this] { m_model.ValueLostFocus(); });
    connect(Parameter_Write, &platform::PackButton::clicked, this, [this] { m_model.Write(); });
}

void FirmwareParamsPanel::Refresh() {
    const DrawScope drawing(*this);
    const FirmwareParamsPanelModel::Display& d = m_model.Shown();
    MinValue->setText(QString::fromStdString(d.minValue));
    MaxValue->setText(QString::fromStdString(d.maxValue));
    DefaultValue->setText(QString::fromStdString(d.defaultValue));
    // The box is refilled from the model's own text, which replaces whatever it held.
    SetText(*ValueText, d.value);
}

} // namespace kyr710
