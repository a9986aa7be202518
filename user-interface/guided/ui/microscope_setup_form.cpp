// What the two microscope setup windows share.
#include <user-interface/guided/ui/microscope_setup_form.h>

#include <user-interface/guided/ui/step_controls.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <random>

namespace kyr710 {

// The model is made before the panel, which works on the model's stand, and it is declared first
// so that it outlives the panel. The model's random seed differs from one window to the next.
MicroscopeSetupForm::MicroscopeSetupForm(ShellForms& forms, GlobGuide& glob, GuideWindow window,
                                         const StandDescription& stand, const Layout& layout)
    : GuideStepForm(forms, glob, window),
      m_model(std::make_unique<MicroscopeSetupModel>(
          forms.Functions().State(), forms.Functions().SystemState(),
          forms.Functions().ToolsModule(), stand, std::random_device{}())) {
    // As designed; the step's caption replaces it when the step is shown.
    setCaption(stand.caption);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    UseOwnLayout(layout.width, layout.height, layout.buttonsTop);
    QWidget* host = this;
    if (layout.onPicture) {
        Picture1 = new QWidget(this);
        Picture1->setObjectName("Picture1");
        // The picture box sits at (0, 0), so the layout's places for the frame and the button mean
        // the same with or without it. It ends 60 twips above the buttons.
        platform::placeTwips(*Picture1, 0, 0, layout.width, layout.buttonsTop - 60);
        host = Picture1;
    }
    Frame1 = AddFrame(host, "Frame1", "", layout.frameLeft, layout.frameTop, layout.frameWidth,
                      layout.frameHeight);
    SSTable = AddButton(host, "SSTable", "Sta&ge", layout.stageLeft, layout.stageTop, 1215, 480);
    connect(SSTable, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->StageDialog(); }); });
    m_panel = std::make_unique<StandPanel>(*Frame1, m_model->Stand(), 0, 0,
                                           [this](const std::function<void()>& action) {
                                               // Showing the model's values changes the controls,
                                               // which can report that like a user's choice.
                                               // Without this test, rendering would send the values
                                               // just shown back as new actions.
                                               if (!Rendering())
                                                   Act(action);
                                           });
}

// Each list sits 270 twips below its heading: with turretTop at 100 the turret list starts at 370.
// The panel must exist, so derived windows call this after the base constructor.
void MicroscopeSetupForm::AddTurretAndObjective(int left, int turretTop, int objectiveTop) {
    StandPanel& panel = Panel();
    (void)panel.AddHeading("Label2", "Reflector Turret", left, turretTop, kColumnWidth);
    TurretCmb =
        panel.AddList("TurretCmb", StandControl::TurretCmb, left, turretTop + 270, kColumnWidth);
    (void)panel.AddHeading("Label3", "Objective", left, objectiveTop, kColumnWidth);
    ObjectivesCmb = panel.AddList("ObjectivesCmb", StandControl::ObjectivesCmb, left,
                                  objectiveTop + 270, kColumnWidth);
}

void MicroscopeSetupForm::AddLampControls(int left, int top) {
    StandPanel& panel = Panel();
    (void)panel.AddHeading("Label5", "Transmitted Light", left, top, 1695);
    // The switch stands to the right of the 1695-wide heading and ends at 1800 + 840 = 2640, the
    // column's width; "3200 K" below does the same with 1620 + 1020.
    TransmittedSwitch = panel.AddSwitch("TransmittedSwitch", StandControl::TransmittedSwitch, "On",
                                        left + 1800, top - 15, 840, 255, true);
    TransIntens = panel.AddSlider("TransIntens", StandControl::TransIntens, left, top + 540,
                                  kColumnWidth, "TransIntensDisplay", left + 960, top + 300);
    // The label is created along with the slider, so it can be fetched only after AddSlider.
    TransIntensDisplay = panel.SliderLabel(StandControl::TransIntens);
    DigitalRemoteSwitch = panel.AddSwitch("DigitalRemoteSwitch", StandControl::DigitalRemoteSwitch,
                                          "Light Remote", left, top + 1080, 1485, 255, false);
    KelvinSwitch = panel.AddSwitch("KelvinSwitch", StandControl::KelvinSwitch, "3200 K",
                                   left + 1620, top + 1080, 1020, 255, false);
}

void MicroscopeSetupForm::onLoad() {
    // The shared step set-up runs first; the model is loaded after it, under Act, so that a
    // failing call is reported.
    GuideStepForm::onLoad();
    Act([&] { m_model->Load(); });
}

void MicroscopeSetupForm::OnNext() {
    GuideStepForm::OnNext();
    // The base handler may leave the window open, and then the step has not been left and
    // AfterNext must not run. The form object is still used here after its unload, so it must not
    // be deleted inside the base call.
    if (!isLoaded())
        Act([&] { m_model->AfterNext(); });
}

void MicroscopeSetupForm::Update(const FullEvent& event) {
    // Events come from the step engine and not from a click, hence Dispatched and not Act: a
    // failing call here ends without an error box.
    Dispatched(
        [&] { m_model->Update(event.code, event.objectName, event.propertyCode, event.value); });
}

void MicroscopeSetupForm::Render() {
    // Only the stand controls in `Frame1` depend on the model; the caption and the "Stage" button
    // are left as they are.
    m_panel->Show();
}

} // namespace kyr710
