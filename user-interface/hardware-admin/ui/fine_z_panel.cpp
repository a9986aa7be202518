// The fine z-drive panel's controls.
#include <user-interface/hardware-admin/ui/fine_z_panel.h>

#include <platform/ui/ole_color.h>

namespace kyr710 {

using namespace admin_controls;

namespace {

// The Leveling button's colours: red when leveling is due, grey again after a new position.
constexpr std::uint32_t kLevelingDue = 0x000000FF;
constexpr std::uint32_t kLevelingGrey = 0x00C0C0C0;

} // namespace

// Creates the controls and connects them to the model, which is kept by reference and must outlive
// the panel. It does not draw the model's values; that is left to Refresh.
FineZPanel::FineZPanel(QWidget* parent, FineZPanelModel& model)
    : AdminPanelWidget(parent, model, 6000, 4005), m_model(model) {
    setObjectName("User_Zdr1");
    (void)Caption(this, "Actual:", 120, 120, 780);
    Zdr_ActPos = Field(this, "Zdr_ActPos", 900, 120, 1200);
    Zdr_ActPos->setForeColor(kActualColour);
    (void)Caption(this, "Step:", 2220, 120, 600);
    Zdr_Step = Field(this, "Zdr_Step", 2820, 120, 1080);
    Zdr_MoveToZero = Button(this, "Zdr_MoveToZero", "Goto (0)", 4020, 60, 1200);

    (void)Caption(this, "Position:", 120, 540, 780);
    Zdr_Slider_Position = Slider(this, "Zdr_Slider_Position", 900, 480, 3000);
    // The resolution is much finer than the steps: one small step of 0.1 spans 10000 units of
    // 0.00001. A position from the model can thus be shown closely although stepping stays coarse.
    Zdr_Slider_Position->setResolution(0.00001);
    Zdr_Slider_Position->setSmallStep(0.1);
    Zdr_Slider_Position->setLargeStep(1);
    Zdr_Sollposition = Field(this, "Zdr_Sollposition", 900, 900, 1200);
    Zdr_GetPosition = Button(this, "Zdr_GetPosition", "Get Actual", 2220, 900, 1200);
    Zdr_SetPosition = Button(this, "Zdr_SetPosition", "Goto", 3540, 900, 900);
    // The place in the array ties a button to its entry in the priorities table below, so the
    // order here and there must match.
    Zdr_Position[0] = Button(this, "Zdr_Position0", "Upper Position", 120, 1380, 1800);
    Zdr_Position[1] = Button(this, "Zdr_Position1", "Lower Position", 2040, 1380, 1800);
    Zdr_Position[2] = Button(this, "Zdr_Position2", "Zero Position", 3960, 1380, 1800);

    (void)Caption(this, "Height:", 120, 1920, 780);
    // A text field in spite of its name; the slider for the height is Zdr_Slider_ZHeight.
    Zdr_Slider_ZSectHeight = Field(this, "Zdr_Slider_ZSectHeight", 900, 1920, 780);
    Zdr_Slider_ZHeight = Slider(this, "Zdr_Slider_ZHeight", 1800, 1860, 2100);
    (void)Caption(this, "Step:", 120, 2340, 780);
    Zdr_ZSectStepText = Field(this, "Zdr_ZSectStepText", 900, 2340, 780);
    Zdr_Slider_ZSect = Slider(this, "Zdr_Slider_ZSect", 1800, 2280, 2100);
    Zdr_ZSectStart = Button(this, "Zdr_ZSectStart", "Start Sect", 4020, 1860, 1200);
    Zdr_ZSectStep = Button(this, "Zdr_ZSectStep", "Step Sect", 4020, 2220, 1200);
    Zdr_ZSectFinish = Button(this, "Zdr_ZSectFinish", "End Sect", 4020, 2580, 1200);

    (void)Caption(this, "Actual:", 120, 2880, 780);
    Zdr_ActCaliber = Field(this, "Zdr_ActCaliber", 900, 2880, 1080);
    Zdr_ActCaliber->setForeColor(kActualColour);
    (void)Caption(this, "Calibrate:", 2100, 2880, 1020);
    Zdr_SollCaliber = Field(this, "Zdr_SollCaliber", 3120, 2880, 1080);
    Zdr_Slider_Caliber = Slider(this, "Zdr_Slider_Caliber", 120, 3240, 3000);
    Zdr_Slider_Caliber->setResolution(0.001);
    Zdr_GetCaliber = Button(this, "Zdr_GetCaliber", "Get", 3240, 3240, 660);
    Zdr_SetCaliber = Button(this, "Zdr_SetCaliber", "Set", 3960, 3240, 660);
    Zdr_Leveling = Button(this, "Zdr_Leveling", "Leveling", 4680, 2940, 1200);
    ZDR_Boot = Button(this, "ZDR_Boot", "Boot", 4680, 3480);
    StatusBar4 = new BusyIndicator(this, "StatusBar4", 4260, 480, 1620);

    // The four sliders share this pattern: Refresh moves them under its DrawScope, and without the
    // Drawing() test such a move would reach the model as a request from the operator.
    connect(Zdr_Slider_Position, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MovePositionSlider(value);
    });
    connect(Zdr_Slider_Caliber, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MoveCaliberSlider(value);
    });
    connect(Zdr_Slider_ZHeight, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MoveHeightSlider(value);
    });
    connect(Zdr_Slider_ZSect, &platform::PackSlider::valueChanged, this, [this](double value) {
        if (!Drawing())
            m_model.MoveSectionStepSlider(value);
    });
    connect(Zdr_GetPosition, &platform::PackButton::clicked, this, [this] { m_model.GetActual(); });
    connect(Zdr_SetPosition, &platform::PackButton::clicked, this, [this] { m_model.Goto(); });
    // Makes the same call as the "Zero Position" button, whose entry in the table below is also 0.
    connect(Zdr_MoveToZero, &platform::PackButton::clicked, this,
            [this] { m_model.GotoPriority(0); });
    // One entry per button in array order: upper is 1, lower is -1 and zero is 0.
    const std::array<std::int32_t, 3> priorities{1, -1, 0};
    for (std::size_t i = 0; i < Zdr_Position.size(); ++i) {
        const std::int32_t index = priorities[i];
        // The index is captured by value because the table and the loop variable are gone by the
        // time a button is clicked.
        connect(Zdr_Position[i], &platform::PackButton::clicked, this,
                [this, index] { m_model.GotoPriority(index); });
    }
    connect(Zdr_GetCaliber, &platform::PackButton::clicked, this, [this] { m_model.GetCaliber(); });
    connect(Zdr_SetCaliber, &platform::PackButton::clicked, this, [this] { m_model.SetCaliber(); });
    connect(Zdr_Leveling, &platform::PackButton::clicked, this, [this] { m_model.Leveling(); });
    connect(ZDR_Boot, &platform::PackButton::clicked, this, [this] { m_model.Boot(); });
    connect(Zdr_ZSectStart, &platform::PackButton::clicked, this,
            [this] { m_model.StartSection(); });
    connect(Zdr_ZSectStep, &platform::PackButton::clicked, this, [this] { m_model.StepSection(); });
    connect(Zdr_ZSectFinish, &platform::PackButton::clicked, this,
            [this] { m_model.EndSection(); });
}

// Redraws from one display of the model. Texts and sliders are separate members of it, so the text
// beside a slider comes ready made from the model and is not worked out from the slider.
void FineZPanel::Refresh() {
    const DrawScope drawing(*this);
    const FineZPanelModel::Display& d = m_model.Shown();
    Zdr_ActPos->setText(QString::fromStdString(d.actualPosition));
    Zdr_Step->setText(QString::fromStdString(d.step));
    Zdr_ActCaliber->setText(QString::fromStdString(d.actualCaliber));
    Zdr_Sollposition->setText(QString::fromStdString(d.targetPosition));
    Zdr_SollCaliber->setText(QString::fromStdString(d.targetCaliber));
    Zdr_Slider_ZSectHeight->setText(QString::fromStdString(d.sectionHeight));
    Zdr_ZSectStepText->setText(QString::fromStdString(d.sectionStep));
    // Range and value are handed over together, since the limits come from the model and can
    // differ from one refresh to the next.
    SetSlider(*Zdr_Slider_Position, d.position.min, d.position.max, d.position.value);
    SetSlider(*Zdr_Slider_ZHeight, d.height.min, d.height.max, d.height.value);
    SetSlider(*Zdr_Slider_ZSect, d.sectionStepSlider.min, d.sectionStepSlider.max,
              d.sectionStepSlider.value);
    // While calibration is disabled its slider keeps the last range and value it was given. The
    // two calibration texts above are still updated.
    if (d.caliberControlsEnabled)
        SetSlider(*Zdr_Slider_Caliber, d.caliber.min, d.caliber.max, d.caliber.value);
    // These controls start a movement or take over a position, and they share one flag. Naming the
    // list type lets the slider and button pointers convert to QWidget*, which plain braces over
    // mixed types would not do.
    for (QWidget* idle : std::initializer_list<QWidget*>{
             Zdr_ZSectStart, Zdr_Slider_Position, Zdr_SetPosition, Zdr_Position[0], Zdr_Position[1],
             Zdr_Position[2], Zdr_GetPosition})
        idle->setEnabled(d.idleControlsEnabled);
    // Stepping and ending a section follow a flag of their own, whereas starting one belongs to
    // the idle group above.
    Zdr_ZSectStep->setEnabled(d.sectionControlsEnabled);
    Zdr_ZSectFinish->setEnabled(d.sectionControlsEnabled);
    // The flag that guards the slider's values above also enables the slider, so an enabled
    // calibration slider has been given its range in the same refresh.
    for (QWidget* calibration :
         std::initializer_list<QWidget*>{Zdr_Slider_Caliber, Zdr_GetCaliber, Zdr_SetCaliber})
        calibration->setEnabled(d.caliberControlsEnabled);
    // Both colours are written explicitly, so the red disappears at the first refresh after
    // leveling is no longer due.
    platform::setBackColor(*Zdr_Leveling, d.levelingDue ? kLevelingDue : kLevelingGrey);
    // Read from the model directly, as the display does not supply this state.
    StatusBar4->Show(m_model.Busy());
}

} // namespace kyr710
