// The pinhole control of the channel page.
#include <user-interface/scan/ui/ch_pinhole.h>

#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

// The control is 4935 twips wide; its two rows stand 300 twips apart.
constexpr int kSecondRow = 300;

} // namespace

// Lays out the two rows and forwards each user action to m_model, then calls Show to bring the
// controls in line with the model's view. Values thus pass from control to model to view to
// controls, and the widget takes no decision on the diameter itself. Show raises m_showing while
// it sets the controls, which makes the slider and edit handlers ignore the notifications it
// causes. Init has to supply the track and channel before the other calls have a pinhole to show.
ChPinhole::ChPinhole(QWidget* parent, ShellState& state, Tools& tools)
    : QFrame(parent), m_model(state, tools) {
    using platform::placeTwips;
    setObjectName("ChPinhole");
    LPinhole = new platform::Label(this, "Pinhole [\u00b5m]");
    placeTwips(*LPinhole, 0, 30, 1100, 255);
    EdPinhole = new platform::TextBox(this);
    EdPinhole->setObjectName("EdPinhole");
    EdPinhole->setAlignment(Qt::AlignCenter);
    EdPinhole->setText("22");
    placeTwips(*EdPinhole, 1100, 0, 700, 285);
    SlPinhole = new platform::PackSlider(this);
    SlPinhole->setObjectName("SlPinhole");
    placeTwips(*SlPinhole, 1850, 0, 1900, 285);
    Cmd1Airy = new platform::PackButton(this);
    Cmd1Airy->setObjectName("Cmd1Airy");
    Cmd1Airy->setCaption("1");
    placeTwips(*Cmd1Airy, 3800, 0, 450, 285);
    CmdMax = new platform::PackButton(this);
    CmdMax->setObjectName("CmdMax");
    CmdMax->setCaption("Max");
    placeTwips(*CmdMax, 4300, 0, 635, 285);
    LZRes1 = new platform::Label(this, "Optical Slice < ");
    placeTwips(*LZRes1, 0, kSecondRow, 1200, 255);
    LZRes = new platform::Label(this, "0,0");
    LZRes->setObjectName("LZRes");
    placeTwips(*LZRes, 1200, kSecondRow, 1000, 255);
    LAiry1 = new platform::Label(this, "Pinhole \u00d8=");
    placeTwips(*LAiry1, 2300, kSecondRow, 1000, 255);
    LAiry = new platform::Label(this, "0,0 Airy Units");
    LAiry->setObjectName("LAiry");
    placeTwips(*LAiry, 3300, kSecondRow, 1635, 255);

    // Dragging moves only the text; letting go (or a step by the keys) writes the diameter.
    connect(SlPinhole, &platform::PackSlider::scrolled, this, [this](double value) {
        if (m_showing != 0)
            return;
        m_model.SliderTracking(value);
        Show();
    });
    connect(SlPinhole, &platform::PackSlider::clicked, this, [this] {
        if (m_showing != 0)
            return;
        m_model.SliderReleased(SlPinhole->value());
        Show();
    });
    EdPinhole->setKeyPressHandler([this](int& key) {
        // 13 is the carriage return, so Enter commits and other keys pass on to the field.
        // Clearing the key uses it up.
        if (key != 13)
            return;
        key = 0;
        CommitEdit();
    });
    connect(EdPinhole, &platform::TextBox::lostFocus, this, [this] { CommitEdit(); });
    connect(Cmd1Airy, &platform::PackButton::clicked, this, [this] {
        m_model.OneAiry();
        Show();
    });
    connect(CmdMax, &platform::PackButton::clicked, this, [this] {
        m_model.Maximum();
        Show();
    });
}

void ChPinhole::Init(Object& track, Object& detectionChannel) {
    m_calls.emplace_back("Init");
    m_model.Init(track, detectionChannel);
    Show();
}

void ChPinhole::Update() {
    m_calls.emplace_back("Update");
    m_model.Update();
    Show();
}

// Unlike Init and Update, this call leaves no entry in m_calls.
void ChPinhole::CalculateAiryAndZResolution() {
    m_model.CalculateAiryAndZResolution();
    Show();
}

void ChPinhole::CommitEdit() {
    // A refusal's box takes the focus: the text it puts back is not committed again.
    if (m_showing != 0)
        return;
    ++m_showing;
    (void)m_model.EditCommitted(EdPinhole->text().toStdString());
    --m_showing;
    // Runs whatever the model made of the entry, so the field ends with the model's text and not
    // necessarily the typed one. The count is lowered first; Show raises it again for itself.
    Show();
}

void ChPinhole::Show() {
    ++m_showing;
    const ChPinholeView& view = m_model.View();
    // The nine controls appear and disappear together.
    for (QWidget* control : std::initializer_list<QWidget*>{LPinhole, SlPinhole, EdPinhole, LZRes1,
                                                            LZRes, LAiry, LAiry1, CmdMax, Cmd1Airy})
        control->setVisible(view.visible);
    EdPinhole->setEnabled(view.editEnabled);
    SlPinhole->setEnabled(view.sliderEnabled);
    Cmd1Airy->setEnabled(view.buttonsEnabled);
    CmdMax->setEnabled(view.buttonsEnabled);
    // The limits go in before the value, so that the value meets the range it was computed for.
    SlPinhole->setMax(view.sliderMax);
    SlPinhole->setMin(view.sliderMin);
    SlPinhole->setValue(view.sliderValue);
    const QString text = QString::fromStdString(view.editText);
    // Setting a line edit's text moves the cursor to the end and drops its undo history, so an
    // unchanged text is left alone.
    if (EdPinhole->text() != text)
        EdPinhole->setText(text);
    LAiry->setCaption(QString::fromStdString(view.airyText));
    LZRes->setCaption(QString::fromStdString(view.sliceText));
    --m_showing;
}

} // namespace kyr710
