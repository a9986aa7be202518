// The shutter panel's controls.
#include <user-interface/hardware-admin/ui/shutter_panel.h>

#include <QFont>

#include <utility>

namespace kyr710 {

using namespace admin_controls;

namespace {

// Lays out a row of state buttons under two rows of headings, with two text fields below, and
// connects them to the shutter model. The constants put headings and buttons on the same column
// grid. A click sends the column's index to the model, and Refresh selects the button whose index
// equals the model's state, with Drawing() keeping that selection from counting as a click.
constexpr int kOptionLeft = 1320;
constexpr int kOptionPitch = 900;
constexpr int kOptionSide = 240;
constexpr int kHeadingIndent = 60;
constexpr double kStateCaptionPoints = 13.5;
// The light yellow of the kind fields (0x00BBGGRR).
constexpr platform::OleColor kShutterPanelLightYellow = 0x00C0FFFF;

} // namespace

ShutterPanel::ShutterPanel(QWidget* parent, ShutterPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Shutter1");
    // The column headings of Label40 (a slider's states) and Label38 (a shutter's), each word
    // above its option.
    constexpr const char* kSliderHeadings[kShutterStates] = {"-", "visual", "TV", "Kyr"};
    constexpr const char* kShutterHeadings[kShutterStates] = {"offline", "open", "closed", ""};
    for (int i = 0; i < kShutterStates; ++i) {
        // The heading starts 60 units left of its button. For i = 2 the button is at 1320 + 1800 =
        // 3120 and the heading at 3060.
        const int left = kOptionLeft + kOptionPitch * i - kHeadingIndent;
        for (const auto& [heading, top] :
             {std::pair{kSliderHeadings[i], 240}, std::pair{kShutterHeadings[i], 540}}) {
            (void)Caption(this, heading, left, top, kOptionPitch);
        }
    }
    platform::Label* state = Caption(this, "State:", 120, 840, 1080);
    QFont bold = state->font();
    bold.setBold(true);
    bold.setPointSizeF(kStateCaptionPoints);
    state->setFont(bold);
    for (int i = 0; i < kShutterStates; ++i) {
        platform::PackRadio* option =
            Radio(this, "Shutterstate", "", kOptionLeft + kOptionPitch * i, 900, kOptionSide);
        Shutterstate[static_cast<std::size_t>(i)] = option;
        // The index is captured by value, since the loop variable is gone by the time the signal
        // arrives.
        connect(option, &platform::PackRadio::selected, this, [this, i] {
            if (!Drawing())
                m_model.ClickState(i);
        });
    }
    (void)Caption(this, "Kind:", 120, 1560, 1080);
    KindShutter = Field(this, "KindShutter", 1320, 1560, 1800);
    ManualShutter = Field(this, "ManualShutter", 1320, 1920, 1800);
    for (platform::PackStaticText* field : {KindShutter, ManualShutter})
        field->setBackColor(kShutterPanelLightYellow);
}

void ShutterPanel::Refresh() {
    const DrawScope drawing(*this);
    const ShutterPanelModel::Display& d = m_model.Shown();
    // Every button is written, not just the chosen one: state 2 sets button 2 to true and the
    // others to false. A state outside the array's indexes sets none to true.
    for (int i = 0; i < kShutterStates; ++i)
        Shutterstate[static_cast<std::size_t>(i)]->setValue(i == d.state);
    KindShutter->setText(QString::fromStdString(d.kind));
    ManualShutter->setText(QString::fromStdString(d.manual));
}

} // namespace kyr710
