// The focus panel's controls.
#include <user-interface/hardware-admin/ui/focus_panel.h>

#include <platform/ui/twips.h>

namespace kyr710 {

using namespace admin_controls;

namespace {

// Builds the focus panel's controls, wires them to the FocusPanelModel and draws the model's state
// back into them. Control runs in a loop: a click, slider move, tick or typed text calls a model
// method, and Refresh copies what Shown() and Busy() give into the controls. The panel keeps no
// focus values of its own; the model holds them. Refresh holds a DrawScope while it writes, and
// the slider and check box handlers ask Drawing() first, so values written by a redraw do not come
// back to the model as a person's input.
constexpr std::uint32_t kFocusPanelLightYellow = 0x0080FFFF;

// The model's strings are taken as UTF-8, which is what fromStdString reads; toStdString in the
// edit handlers goes the other way.
QString FocusPanelText(const std::string& text) {
    return QString::fromStdString(text);
}

// Makes an upright slider. Slider takes no height, so the slider is turned and then placed a
// second time with the full rectangle.
platform::PackSlider* Standing(QWidget* parent, const char* name, int left, int top, int width,
                               int height) {
    platform::PackSlider* slider = Slider(parent, name, left, top, width);
    slider->setOrientation(Qt::Vertical);
    platform::placeTwips(*slider, left, top, width, height);
    return slider;
}

} // namespace

// The size given to the base is in twips: at 15 twips to the pixel, 5970 by 4005 is 398 by 267
// pixels. HardwareAdminForm reads this size back when it puts the panel on its page. The model is
// kept by reference and must live as long as a handler can still run.
FocusPanel::FocusPanel(QWidget* parent, FocusPanelModel& model)
    : AdminPanelWidget(parent, model, 5970, 4005), m_model(model) {
    setObjectName("User_Focus1");
    Focus_Check_ConnectZdr = Check(this, "Focus_Check_ConnectZdr", "Connect ZDR", 120, 0, 1500);
    Focus_Manuell = Check(this, "Focus_Manuell", "Manual", 120, 240, 1300);
    Focus_UseLimits = Check(this, "Focus_UseLimits", "Use Limits", 120, 480, 1300);
    (void)Caption(this, "Actual:", 120, 840, 900);
    Focus_ActPos = Field(this, "Focus_ActPos", 120, 1080, 900);
    Focus_ActPos->setForeColor(kActualColour);
    Focus_Zero = Button(this, "Focus_Zero", "Def Zero", 120, 1320, 900);
    Focus_MoveToZero = Button(this, "Focus_MoveToZero", "Goto (0)", 120, 1680, 900);
    (void)Caption(this, "Position:", 120, 2040, 900);
    Focus_Sollposition = Field(this, "Focus_Sollposition", 120, 2280, 900);
    Focus_GetPosition = Button(this, "Focus_GetPosition", "Get Actual", 120, 2520, 900);
    Focus_SetPosition = Button(this, "Focus_SetPosition", "Goto", 120, 2880, 900);
    // Covers 1080 to 1455 across and 720 to 3015 down, which keeps it left of the captions that
    // start at 1560.
    Focus_Slider_Position = Standing(this, "Focus_Slider_Position", 1080, 720, 375, 2295);
    // Positions resolve to hundredths, while the small and large steps move by 1 and 10.
    Focus_Slider_Position->setResolution(0.01);
    Focus_Slider_Position->setSmallStep(1);
    Focus_Slider_Position->setLargeStep(10);
    (void)Caption(this, "Upper Limit:", 1560, 120, 1000);
    (void)Caption(this, "Lower Limit:", 1560, 480, 1000);
    (void)Caption(this, "Stepmode:", 1560, 960, 1000);
    Focus_UpperLimit = Box(this, "Focus_UpperLimit", 2640, 120, 900);
    Focus_LowerLimit = Box(this, "Focus_LowerLimit", 2640, 480, 900);
    Focus_SetLimits = Button(this, "Focus_SetLimits", "Set", 3600, 120, 495);
    Focus_Stepmode = Box(this, "Focus_Stepmode", 2640, 960, 900);
    Focus_SetStepmode = Button(this, "Focus_SetStepmode", "Set", 3600, 960, 495);
    (void)Caption(this, "Step:", 3960, 600, 560);
    Focus_Step = Field(this, "Focus_Step", 4560, 600, 900);
    Focus_Step->setBackColor(kFocusPanelLightYellow);
    StatusBar4 = new BusyIndicator(this, "StatusBar4", 4560, 200, 1300);
    (void)Caption(this, "Step:", 1680, 1680, 560);
    Focus_SingleStep = Box(this, "Focus_SingleStep", 2280, 1680, 735);
    // Index 0 adds the step and index 1 takes it away; the click handlers below pass true and
    // false to match, so caption and index must change together.
    Focus_RelativPosition[0] =
        Button(this, "Focus_RelativPosition(0)", "Position + Step", 1680, 2040, 1400);
    Focus_RelativPosition[1] =
        Button(this, "Focus_RelativPosition(1)", "Position - Step", 1680, 2400, 1400);
    // Index 1 stands above index 0 on the panel. GoToStandPosition gets true for the work position
    // and false for the load position.
    Focus_WorkPosition[1] = Button(this, "Focus_WorkPosition(1)", "Workposition", 1680, 2760, 1400);
    Focus_WorkPosition[0] = Button(this, "Focus_WorkPosition(0)", "Loadposition", 1680, 3120, 1400);
    Focus_Stop = Button(this, "Focus_Stop", "Stop Move", 1680, 3500, 700);
    Focus_Boot = Button(this, "Focus_Boot", "Boot", 2400, 3500, 615);
    // These captions must stand in the order of the FocusPanelModel::Speed values, because the
    // click handler casts the index straight to that type.
    const std::array<const char*, 4> slow{"Slow +", "Slow -", "Fast +", "Fast -"};
    // A grid of two by two: i % 2 picks the column and i < 2 the row, so i = 2, "Fast +", lands at
    // left 120 and top 3600. The four buttons share one object name, so a search by name cannot
    // tell them apart; the array index can.
    for (std::size_t i = 0; i < 4; ++i)
        Focus_Slow.at(i) = Button(this, "Focus_Slow", slow.at(i), i % 2 == 0 ? 120 : 840,
                                  i < 2 ? 3240 : 3600, 700);
    (void)Caption(this, "Start:", 3240, 1440, 600);
    (void)Caption(this, "Step:", 3240, 1680, 600);
    (void)Caption(this, "Height:", 3240, 1920, 600);
    Focus_ZStartText = Field(this, "Focus_ZStartText", 3840, 1440, 460);
    Focus_ZStepText = Field(this, "Focus_ZStepText", 3840, 1680, 460);
    Focus_ZHeightText = Field(this, "Focus_ZHeightText", 3840, 1920, 460);
    Focus_ZSectStart = Button(this, "Focus_ZSectStart", "Start Sect", 3240, 2280, 1000);
    Focus_ZSectStep = Button(this, "Focus_ZSectStep", "Step Sect", 3240, 2640, 1000);
    Focus_ZSectFinish = Button(this, "Focus_ZSectFinish", "End Sect", 3240, 3000, 1000);
    // The three sliders are 375 wide and start at 4320, 4700 and 5080, which leaves 5 twips
    // between neighbours.
    Focus_Slider_ZStart = Standing(this, "Focus_Slider_ZStart", 4320, 1440, 375, 1215);
    Focus_Slider_ZStep = Standing(this, "Focus_Slider_ZStep", 4700, 1440, 375, 1215);
    Focus_Slider_ZHeight = Standing(this, "Focus_Slider_ZHeight", 5080, 1440, 375, 1215);

    // The sliders and options reach the model through plain lambdas, as the fields do.
    const auto slide = [this](platform::PackSlider* slider, auto move) {
        // Both signals lead to the same move. The list takes its type from its elements, so the
        // two signals must keep the same signature for this loop to compile.
        for (auto signal : {&platform::PackSlider::valueChanged, &platform::PackSlider::scrolled})
            connect(slider, signal, this, [this, move](double value) {
                // Refresh sets the sliders too; without this test the model would get its own
                // value back as a new move.
                if (!Drawing())
                    move(value);
            });
    };
    slide(Focus_Slider_Position, [this](double value) { m_model.MovePositionSlider(value); });
    slide(Focus_Slider_ZStart, [this](double value) { m_model.MoveZStartSlider(value); });
    slide(Focus_Slider_ZStep, [this](double value) { m_model.MoveZStepSlider(value); });
    slide(Focus_Slider_ZHeight, [this](double value) { m_model.MoveZHeightSlider(value); });
    const auto click = [this](platform::PackButton* button, const std::function<void()>& action) {
        // With the panel as context object, Qt drops the connection when the panel is destroyed,
        // so the captured pointer is not used after that.
        connect(button, &platform::PackButton::clicked, this, action);
    };
    click(Focus_Zero, [this] { m_model.DefZero(); });
    click(Focus_MoveToZero, [this] { m_model.GotoZero(); });
    click(Focus_GetPosition, [this] { m_model.GetActual(); });
    click(Focus_SetPosition, [this] { m_model.Goto(); });
    click(Focus_SetLimits, [this] { m_model.SetLimits(); });
    click(Focus_SetStepmode, [this] { m_model.SetStepMode(); });
    click(Focus_RelativPosition[0], [this] { m_model.RelativeMove(true); });
    click(Focus_RelativPosition[1], [this] { m_model.RelativeMove(false); });
    click(Focus_WorkPosition[0], [this] { m_model.GoToStandPosition(false); });
    click(Focus_WorkPosition[1], [this] { m_model.GoToStandPosition(true); });
    click(Focus_Stop, [this] { m_model.StopMove(); });
    click(Focus_Boot, [this] { m_model.Boot(); });
    click(Focus_ZSectStart, [this] { m_model.StartSection(); });
    click(Focus_ZSectStep, [this] { m_model.StepSection(); });
    click(Focus_ZSectFinish, [this] { m_model.EndSection(); });
    // The handler captures i by value, since the loop variable is long gone when the button is
    // clicked.
    for (std::size_t i = 0; i < 4; ++i)
        click(Focus_Slow.at(i),
              [this, i] { m_model.GoWithSpeed(static_cast<FocusPanelModel::Speed>(i)); });
    // Each field hands its typed text to the model as it is typed.
    const auto edit = [this](platform::TextBox* box, auto set) {
        // Qt sends textEdited for typing and not for setText, so no Drawing() test is needed here.
        // The text goes over unparsed: typing 12.5 hands the model "1", "12", "12." and "12.5" in
        // turn, so it must bear half-typed numbers.
        connect(box, &QLineEdit::textEdited, this,
                [set](const QString& text) { set(text.toStdString()); });
    };
    edit(Focus_UpperLimit, [this](const std::string& text) { m_model.EditUpperLimit(text); });
    edit(Focus_LowerLimit, [this](const std::string& text) { m_model.EditLowerLimit(text); });
    edit(Focus_Stepmode, [this](const std::string& text) { m_model.EditStepMode(text); });
    edit(Focus_SingleStep, [this](const std::string& text) { m_model.EditSingleStep(text); });
    const auto check = [this](platform::CheckBox* box, auto set) {
        // The value 1 is on and anything else is off, in step with the 1 and 0 that Refresh
        // writes.
        connect(box, &platform::CheckBox::valueChanged, this, [this, set](int value) {
            if (!Drawing())
                set(value == 1);
        });
    };
    check(Focus_UseLimits, [this](bool on) { m_model.SetUseLimits(on); });
    check(Focus_Check_ConnectZdr, [this](bool on) { m_model.SetConnectZdr(on); });
    check(Focus_Manuell, [this](bool on) { m_model.SetManual(on); });
}

void FocusPanel::Refresh() {
    // Must stand before the first write: it lasts to the end of the method and covers the signals
    // that the setters below raise.
    const DrawScope drawing(*this);
    // This is a reference, not a copy, so a change to the model halfway through would mix old and
    // new values in one redraw.
    const FocusPanelModel::Display& d = m_model.Shown();
    Focus_Check_ConnectZdr->setValue(d.connectZdr ? 1 : 0);
    Focus_Check_ConnectZdr->setEnabled(d.connectZdrEnabled);
    Focus_Manuell->setValue(d.manual ? 1 : 0);
    Focus_UseLimits->setValue(d.useLimits ? 1 : 0);
    Focus_ActPos->setText(FocusPanelText(d.actPos));
    Focus_Sollposition->setText(FocusPanelText(d.setPosition));
    SetText(*Focus_UpperLimit, d.upperLimit);
    SetText(*Focus_LowerLimit, d.lowerLimit);
    SetText(*Focus_Stepmode, d.stepMode);
    SetText(*Focus_SingleStep, d.singleStep);
    Focus_Step->setText(FocusPanelText(d.step));
    Focus_ZStartText->setText(FocusPanelText(d.zStartText));
    Focus_ZStepText->setText(FocusPanelText(d.zStepText));
    Focus_ZHeightText->setText(FocusPanelText(d.zHeightText));
    SetSlider(*Focus_Slider_Position, d.position.min, d.position.max, d.position.value);
    SetSlider(*Focus_Slider_ZStart, d.zStart.min, d.zStart.max, d.zStart.value);
    SetSlider(*Focus_Slider_ZStep, d.zStep.min, d.zStep.max, d.zStep.value);
    SetSlider(*Focus_Slider_ZHeight, d.zHeight.min, d.zHeight.max, d.zHeight.value);
    // One flag switches the moves, the two Set buttons and the manual choice together. "Start
    // Sect" belongs to this list, while "Step Sect" and "End Sect" follow sectionEnabled.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Focus_ZSectStart, Focus_Slider_Position, Focus_SetPosition, Focus_Zero,
             Focus_GetPosition, Focus_RelativPosition[0], Focus_RelativPosition[1],
             Focus_WorkPosition[0], Focus_WorkPosition[1], Focus_Stop, Focus_Manuell,
             Focus_SetLimits, Focus_SetStepmode})
        control->setEnabled(d.movesEnabled);
    Focus_ZSectStep->setEnabled(d.sectionEnabled);
    Focus_ZSectFinish->setEnabled(d.sectionEnabled);
    // The busy state is asked of the model directly; it is not taken from the Display.
    StatusBar4->Show(m_model.Busy());
}

} // namespace kyr710
