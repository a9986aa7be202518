// The error, information and question boxes.
#include <user-interface/shell/ui/message_forms.h>

#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>

#include <platform/base/answers.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/message_box.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QStyle>

namespace kyr710 {
namespace {

constexpr platform::OleColor kPanelColour = 0x00808080;
constexpr platform::OleColor kTextColour = 0x00FFFFFF;
constexpr int kPanelWidth = 5295;
constexpr int kPanelHeight = 2145;
constexpr int kPictureSide = 480;
constexpr int kButtonHeight = 495;

QFont LineFont() {
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    return font;
}

platform::Label* AddLine(QWidget& panel, const char* name, int left, int top, int width,
                         int height) {
    auto* label = new platform::Label(&panel);
    label->setObjectName(name);
    label->setFont(LineFont());
    label->setForeColor(kTextColour);
    label->setWordWrap(true);
    label->setAlignment(0);
    platform::placeTwips(*label, left, top, width, height);
    return label;
}

} // namespace

// ---- MessageForm ----

MessageForm::MessageForm(ShellState& state, const Design& design) : m_state(state) {
    setObjectName(design.name);
    setCaption(design.caption);
    setTwipsSize(design.width, design.height);
    Picture2 = new platform::PictureBox(this);
    Picture2->setObjectName("Picture2");
    Picture2->setBorderStyle(0);
    Picture2->setBackColor(kPanelColour);
    platform::placeTwips(*Picture2, design.panelLeft, design.panelTop, kPanelWidth, kPanelHeight);
    Label1 = AddLine(*Picture2, "Label1", 120, 120, 4995, 825);
    Label2 = AddLine(*Picture2, "Label2", 90, 1080, 5025, 855);
}

void MessageForm::AddPicture(const char* name, int left, int top, int standardPixmap) {
    auto* picture = new platform::PictureBox(this);
    picture->setObjectName(name);
    picture->setBorderStyle(0);
    platform::placeTwips(*picture, left, top, kPictureSide, kPictureSide);
    const int side = platform::twipsToPixels(kPictureSide);
    picture->setPicture(
        style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardPixmap)).pixmap(side));
}

platform::PackButton* MessageForm::AddButton(const char* name, const char* caption, int left,
                                             int top, int width) {
    auto* button = new platform::PackButton(this);
    button->setObjectName(name);
    button->setCaption(caption);
    platform::placeTwips(*button, left, top, width, kButtonHeight);
    return button;
}

void MessageForm::SetLines(const std::string& line1, const std::string& line2) {
    Label1->setCaption(QString::fromStdString(line1));
    Label2->setCaption(QString::fromStdString(line2));
}

void MessageForm::ShowBox() {
    if (!platform::isNonInteractive()) {
        (void)showModal();
        return;
    }
    load();
    const std::string caption = this->caption().toStdString();
    const std::string text =
        Label1->caption().toStdString() + "\n" + Label2->caption().toStdString();
    const unsigned buttons = ButtonSet();
    int answer = platform::takePresetAnswer(caption, text).value_or(platform::defaultAnswer());
    if (!platform::boxOffers(buttons, answer))
        answer = platform::boxDefaultAnswer(buttons);
    platform::logDialog({"box", caption, text, answer, {}});
    Answer(answer);
}

void MessageForm::onDeactivate() {
    SaveFormPosition(*this, m_state);
}

void MessageForm::onLostFocus() {
    SaveFormPosition(*this, m_state);
}

// ---- ErrorMsgForm ----

ErrorMsgForm::ErrorMsgForm(ShellState& state)
    : MessageForm(state, {"ErrorMsgForm", "ERROR", 6135, 3015, 690, 90}) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    AddPicture("Picture1", 60, 210, QStyle::SP_MessageBoxCritical);
    CmdClose = AddButton("CmdClose", "OK", 2370, 2430, 1935);
    connect(CmdClose, &platform::PackButton::clicked, this, [this] { Answer(platform::IDOK); });
}

void ErrorMsgForm::onLoad() {
    SetFormIcon(*this);
    StyleControls(*this);
    RestoreFormPosition(*this, m_state);
}

unsigned ErrorMsgForm::ButtonSet() const {
    return platform::MB_OK;
}

void ErrorMsgForm::Answer(int /*answer*/) {
    SaveFormPosition(*this, m_state);
    (void)unload();
}

// ---- InfoMsgForm ----

InfoMsgForm::InfoMsgForm(ShellState& state, std::function<void()> closed)
    : MessageForm(state, {"InfoMsgForm", "Info message ...", 6165, 2985, 720, 120}),
      m_closed(std::move(closed)) {
    // No close box: only OK, or the code that waits for what the message asks, closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    AddPicture("Image1", 120, 150, QStyle::SP_MessageBoxInformation);
    CmdClose = AddButton("CmdClose", "OK", 2280, 2400, 1935);
    connect(CmdClose, &platform::PackButton::clicked, this, [this] { KillMsg(); });
}

void InfoMsgForm::onLoad() {
    StyleControls(*this);
    RestoreFormPosition(*this, m_state);
    m_state.infoMsgVisible = true;
}

void InfoMsgForm::onActivate() {
    m_state.infoMsgVisible = true;
    RestoreFormPosition(*this, m_state);
}

void InfoMsgForm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_state.infoMsgVisible = false;
    SaveFormPosition(*this, m_state);
}

void InfoMsgForm::KillMsg() {
    // The unload lets the slot destroy this box later; what runs after it is kept aside.
    const std::function<void()> closed = m_closed;
    (void)unload();
    if (closed)
        closed();
}

unsigned InfoMsgForm::ButtonSet() const {
    return platform::MB_OK;
}

void InfoMsgForm::Answer(int /*answer*/) {
    KillMsg();
}

// ---- AskMsgForm ----

AskMsgForm::AskMsgForm(ShellState& state)
    : MessageForm(state, {"AskMsgForm", "Question", 6135, 3015, 690, 90}) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    AddPicture("Picture1", 60, 210, QStyle::SP_MessageBoxQuestion);
    CmdYES = AddButton("CmdYES", "YES", 690, 2430, 1455);
    CmdNO = AddButton("CmdNO", "NO", 4530, 2430, 1455);
    // Return answers no.
    CmdNO->setDefault(true);
    State = new platform::CheckBox(this, "State");
    State->setObjectName("State");
    State->setVisible(false);
    connect(CmdYES, &platform::PackButton::clicked, this, [this] { Answer(platform::IDYES); });
    connect(CmdNO, &platform::PackButton::clicked, this, [this] { Answer(platform::IDNO); });
}

void AskMsgForm::onLoad() {
    SetFormIcon(*this);
    StyleControls(*this);
    RestoreFormPosition(*this, m_state);
    (void)State->setValue(0);
}

unsigned AskMsgForm::ButtonSet() const {
    return platform::MB_YESNO | platform::MB_DEFBUTTON2;
}

void AskMsgForm::Answer(int answer) {
    (void)State->setValue(answer == platform::IDYES ? 1 : 0);
    // Hidden, not unloaded: the next question opens where this one was left.
    hide();
}

} // namespace kyr710
