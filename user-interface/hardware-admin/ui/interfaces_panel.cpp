// The interface panel's controls.
#include <user-interface/hardware-admin/ui/interfaces_panel.h>

namespace kyr710 {
namespace {

using namespace admin_controls;

constexpr std::uint32_t kYellow = 0x0080FFFF;

platform::PackStaticText* InterfacesPanelYellowField(QWidget* parent, const char* name, int left,
                                                     int top, int width) {
    platform::PackStaticText* field = Field(parent, name, left, top, width);
    field->setBackColor(kYellow);
    // A device's answer is shown as it came, never as markup.
    field->setTextFormat(Qt::PlainText);
    return field;
}

} // namespace

InterfacesPanel::InterfacesPanel(QWidget* parent, InterfacesPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Interfaces1");
    Label1 = Caption(this, "Command:", 120, 180, 1680);
    Label1->setObjectName("Label1");
    Command = Box(this, "Command", 1920, 180, 2400);
    Send = Button(this, "Send", "Send", 4440, 135, 1200);
    check_answer = Check(this, "check_answer", "with answer", 1920, 600, 2400);
    Label2 = Caption(this, "Answer:", 120, 1020, 1680);
    Label2->setObjectName("Label2");
    Answer = InterfacesPanelYellowField(this, "Answer", 1920, 1020, 3720);
    ReadError = Button(this, "ReadError", "ReadErrorbyte", 1920, 1530, 1800);
    Label3 = Caption(this, "FirmwareVersion:", 120, 2340, 1680);
    Label3->setObjectName("Label3");
    Version = InterfacesPanelYellowField(this, "Version", 1920, 2340, 3720);

    connect(Command, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model.EditCommand(text.toStdString()); });
    connect(check_answer, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.CheckAnswer(value == 1);
    });
    connect(Send, &platform::PackButton::clicked, this, [this] { m_model.Send_Click(); });
    connect(ReadError, &platform::PackButton::clicked, this, [this] { m_model.ReadError_Click(); });
}

void InterfacesPanel::Refresh() {
    const DrawScope drawing(*this);
    const InterfacesPanelModel::Display& d = m_model.Shown();
    for (QWidget* control :
         std::initializer_list<QWidget*>{Label1, Command, Send, check_answer, Label2, Answer})
        control->setVisible(d.commandShown);
    ReadError->setVisible(d.readErrorShown);
    Label3->setVisible(d.versionShown);
    Version->setVisible(d.versionShown);
    SetText(*Command, d.command);
    (void)check_answer->setValue(d.withAnswer ? 1 : 0);
    Answer->setText(QString::fromStdString(d.answer));
    Version->setText(QString::fromStdString(d.version));
}

} // namespace kyr710
