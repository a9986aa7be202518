// The stage panel's controls.
#include <user-interface/hardware-admin/ui/stage_panel.h>

#include <platform/ui/twips.h>

namespace kyr710 {

using namespace admin_controls;

namespace {
// Builds the stage controls and routes their input to the stage model. The map reports presses and
// releases through two callbacks, and a release may open the popup menu, whose actions then call
// the model. Sliders, check boxes, speed buttons and the radius box signal changes made by code as
// well as by the user, so their handlers do nothing while Drawing() is true. Refresh holds that
// state while it writes the model's Display into the controls, and finally asks the map to repaint
// itself.
constexpr std::uint32_t kStagePanelLightYellow = 0x0080FFFF;

QString StagePanelText(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

StagePanel::StagePanel(QWidget* parent, StagePanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Stage1");
    Stage_Area = new StageMap(this, model);
    Stage_Area->setObjectName("Stage_Area");
    // At 96 dpi a pixel is 15 twips, so the map is 145 by 129 pixels. The sliders below and to the
    // right take the same width and height, which keeps their travel in line with the map.
    platform::placeTwips(*Stage_Area, 0, 0, 2175, 1935);
    Stage_XPos = Slider(this, "Stage_XPos", 0, 2040, 2175);
    // Replaces the placement made by Slider, which has no height argument.
    platform::placeTwips(*Stage_XPos, 0, 1960, 2175, 300);
    Stage_YPos = Slider(this, "Stage_YPos", 2160, 0, 255);
    // The slider is made vertical before its final placement, which gives it the tall, narrow
    // shape.
    Stage_YPos->setOrientation(Qt::Vertical);
    platform::placeTwips(*Stage_YPos, 2175, 0, 300, 1935);
    for (platform::PackSlider* slider : {Stage_XPos, Stage_YPos}) {
        slider->setSmallStep(100);
        slider->setLargeStep(1000);
    }
    (void)Caption(this, "Actual:", 0, 2280, 900);
    (void)Caption(this, "Position:", 960, 2280, 900);
    for (std::size_t i = 0; i < 2; ++i) {
        const int top = i == 0 ? 2520 : 2760;
        Stage_ActPos.at(i) =
            Field(this, i == 0 ? "Stage_ActPos(0)" : "Stage_ActPos(1)", 0, top, 900);
        Stage_ActPos.at(i)->setForeColor(kActualColour);
        Stage_Position.at(i) =
            Field(this, i == 0 ? "Stage_Position(0)" : "Stage_Position(1)", 960, top, 900);
    }
    Stage_Zero = Button(this, "Stage_Zero", "Def Zero", 0, 3000, 900);
    Stage_MoveToZero = Button(this, "Stage_MoveToZero", "Goto (0,0)", 0, 3360, 900);
    Stage_GetPosition = Button(this, "Stage_GetPosition", "Get Actual", 960, 3000, 900);
    Stage_SetPosition = Button(this, "Stage_SetPosition", "Goto", 960, 3360, 900);
    Stage_Boot = Button(this, "Stage_Boot", "Boot", 1920, 3120, 495);
    Stage_ZDR_Range[0] = Check(this, "Stage_ZDR_Range(0)", "Show ZDR-Ranges", 2520, 120, 1900);
    Stage_ZDR_Range[1] = Check(this, "Stage_ZDR_Range(1)", "Use ZDR-Ranges", 2520, 360, 1900);
    Stage_ZdrNull = Button(this, "Stage_ZdrNull", "ZDR Null", 2520, 720, 1000);
    Stage_Nb_MF = Field(this, "Stage_Nb_MF", 2520, 1560, 1000);
    // In 0x00BBGGRR order this colour is red 255, green 255 and blue 128.
    Stage_Nb_MF->setBackColor(kStagePanelLightYellow);
    Stage_Add_MF = Button(this, "Stage_Add_MF", "Add", 2520, 1800, 1000);
    Stage_ClearAll_MF = Button(this, "Stage_ClearAll_MF", "Clear All", 2520, 2160, 1000);
    Stage_MinRadius = new QSpinBox(this);
    Stage_MinRadius->setObjectName("Stage_MinRadius");
    // The range has to come before the value: a new QSpinBox ends at 99 and would cut 100 down to
    // that.
    Stage_MinRadius->setRange(0, 10000);
    Stage_MinRadius->setSingleStep(10);
    // The handler is connected further down, so this starting value is not sent to the model.
    // Refresh does not write this box either.
    Stage_MinRadius->setValue(100);
    platform::placeTwips(*Stage_MinRadius, 2520, 2520, 700, 375);
    Stage_Radius = Field(this, "Stage_Radius", 3300, 2520, 700);
    Stage_Radius->setBackColor(kStagePanelLightYellow);
    // The two escapes are the UTF-8 bytes of the micro sign. The second one ends at "m" because
    // that is no hex digit; a letter from a to f there would be read as part of it.
    platform::PackFrame* speeds =
        Frame(this, "Frame1", "Speed [\xC2\xB5m/s]", 4080, 1200, 1455, 1575);
    // The buttons are children of the frame, so their positions count from its corner: tops 240,
    // 720 and 1200. Their captions stay blank until Refresh fills them from the model.
    for (std::size_t i = 0; i < 3; ++i)
        Option_Speed.at(i) =
            Radio(speeds, "Option_Speed", "", 120, 240 + 480 * static_cast<int>(i), 1200);
    Stage_Manuell[0] = Check(this, "Stage_Manuell(0)", "Manual", 4440, 360, 1200);
    Stage_Manuell[1] = Check(this, "Stage_Manuell(1)", "Joystick", 4440, 720, 1200);
    StatusBar5 = new BusyIndicator(this, "StatusBar5", 4440, 0, 1400);

    mnuPopup_Stage = new QMenu("Stage Popup Menu", this);
    mnuPopup_Stage->setObjectName("mnuPopup_Stage");
    mnuStageSet = mnuPopup_Stage->addAction("Set MarkAndFind");
    mnuStageSet->setObjectName("mnuStageSet");
    mnuStageClear = mnuPopup_Stage->addAction("Clear MarkAndFind");
    mnuStageClear->setObjectName("mnuStageClear");
    mnuStageMoveTo = mnuPopup_Stage->addAction("MoveToPosition");
    mnuStageMoveTo->setObjectName("mnuStageMoveTo");

    Stage_Area->pressed = [this](StagePanelModel::Button button) { m_model.PressMap(button); };
    Stage_Area->released = [this](StagePanelModel::Button button, QPointF at, QPoint global) {
        // The model sees every release and decides whether a menu is due; an empty result means
        // there is nothing to open.
        const auto menu = m_model.ReleaseMap(button, at.x(), at.y());
        if (!menu)
            return;
        // Set before each opening, as the two actions depend on the model's answer for this
        // release. "Set MarkAndFind" is left as it is.
        mnuStageClear->setEnabled(menu->clearEnabled);
        mnuStageMoveTo->setEnabled(menu->moveEnabled);
        // popup returns at once, and the choice arrives later through triggered.
        mnuPopup_Stage->popup(global);
    };
    // The menu calls carry no coordinates, so the model has to work from what it kept of the
    // release that opened the menu.
    connect(mnuStageSet, &QAction::triggered, this, [this] { m_model.MenuSetMark(); });
    connect(mnuStageClear, &QAction::triggered, this, [this] { m_model.MenuClearMark(); });
    connect(mnuStageMoveTo, &QAction::triggered, this, [this] { m_model.MenuMoveTo(); });

    // valueChanged and scrolled both lead to MoveXSlider; the true passed for scrolled lets the
    // model tell them apart. Without the Drawing() test, a value set by Refresh would reach the
    // model as a move by the user. The y slider works the same way.
    connect(Stage_XPos, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MoveXSlider(value);
    });
    connect(Stage_XPos, &platform::PackSlider::scrolled, this, [this](double value) {
        if (!Drawing())
            m_model.MoveXSlider(value, true);
    });
    connect(Stage_YPos, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MoveYSlider(value);
    });
    connect(Stage_YPos, &platform::PackSlider::scrolled, this, [this](double value) {
        if (!Drawing())
            m_model.MoveYSlider(value, true);
    });
    // Connects a button to a model method without arguments. The method pointer is copied into the
    // handler, because this helper's parameters end with the call. Refresh does not press buttons,
    // so no Drawing() test is needed.
    const auto click = [this](platform::PackButton* button, void (StagePanelModel::*action)()) {
        connect(button, &platform::PackButton::clicked, this,
                [this, action] { (m_model.*action)(); });
    };
    click(Stage_Zero, &StagePanelModel::DefZero);
    click(Stage_MoveToZero, &StagePanelModel::GotoZero);
    click(Stage_GetPosition, &StagePanelModel::GetActual);
    click(Stage_SetPosition, &StagePanelModel::Goto);
    click(Stage_Boot, &StagePanelModel::Boot);
    click(Stage_ZdrNull, &StagePanelModel::ZdrNull);
    click(Stage_Add_MF, &StagePanelModel::Add);
    click(Stage_ClearAll_MF, &StagePanelModel::ClearAll);
    // The check box value is a number, and anything other than 1 counts as off.
    connect(Stage_ZDR_Range[0], &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.SetShowZdr(value == 1);
    });
    connect(Stage_ZDR_Range[1], &platform::CheckBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.SetUseZdr(value == 1);
    });
    // One model method serves both boxes, told apart by index: 0 is Manual and 1 is Joystick, in
    // the order they were created.
    for (int i = 0; i < 2; ++i)
        connect(Stage_Manuell.at(static_cast<std::size_t>(i)), &platform::CheckBox::valueChanged,
                this, [this, i](int value) {
                    if (!Drawing())
                        m_model.SetManual(i, value == 1);
                });
    for (std::int32_t i = 0; i < 3; ++i)
        connect(Option_Speed.at(static_cast<std::size_t>(i)), &platform::PackRadio::selected, this,
                [this, i] {
                    if (!Drawing())
                        m_model.SelectSpeed(i);
                });
    connect(Stage_MinRadius, &QSpinBox::valueChanged, this, [this](int value) {
        if (!Drawing())
            m_model.SetMinRadius(value);
    });
}

void StagePanel::Refresh() {
    // Must stay first: the writes below can emit the same signals as the user's input, and the
    // handlers ignore them only while this object lives.
    const DrawScope drawing(*this);
    const StagePanelModel::Display& d = m_model.Shown();
    for (std::size_t i = 0; i < 2; ++i) {
        Stage_ActPos.at(i)->setText(StagePanelText(d.actPos.at(i)));
        Stage_Position.at(i)->setText(StagePanelText(d.position.at(i)));
    }
    SetSlider(*Stage_XPos, d.x.min, d.x.max, d.x.value);
    SetSlider(*Stage_YPos, d.y.min, d.y.max, d.y.value);
    Stage_ZDR_Range[0]->setValue(d.showZdr ? 1 : 0);
    Stage_ZDR_Range[1]->setValue(d.useZdr ? 1 : 0);
    // Both range boxes and the ZDR Null button are enabled or disabled together from one flag.
    for (platform::CheckBox* box : Stage_ZDR_Range)
        box->setEnabled(d.zdrEnabled);
    Stage_ZdrNull->setEnabled(d.zdrEnabled);
    Stage_Nb_MF->setText(StagePanelText(d.markCount));
    Stage_Radius->setText(StagePanelText(d.radius));
    for (std::size_t i = 0; i < 3; ++i) {
        Option_Speed.at(i)->setCaption(StagePanelText(d.speedCaptions.at(i)));
        // Selects the matching button only if it is not selected yet. With speed 1, the buttons at
        // 0 and 2 are not written, and a speed outside 0 to 2 leaves the present selection alone.
        if (d.speed == static_cast<std::int32_t>(i) && !Option_Speed.at(i)->value())
            Option_Speed.at(i)->setValue(true);
    }
    Stage_Manuell[0]->setValue(d.manual ? 1 : 0);
    Stage_Manuell[1]->setValue(d.joystick ? 1 : 0);
    // Only the joystick box has an enabled flag of its own; the Manual box is not switched here.
    Stage_Manuell[1]->setEnabled(d.joystickEnabled);
    StatusBar5->Show(m_model.Busy());
    // The map takes its content from the model when it paints, so it needs only a request to
    // repaint, which Qt carries out later.
    Stage_Area->update();
}

} // namespace kyr710
