// The step windows' shared frame and its protocol.
#include <user-interface/guided/ui/guide_step_form.h>

#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <initializer_list>

#include <platform/automation/dispatch.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

// Gives the guided steps their common window and connects it with GlobGuide, which decides on
// every change of step. The constructor creates the title, the note and the buttons the step
// needs, and a step with its own layout then rearranges them through UseOwnLayout. Loading,
// showing and unloading report to GlobGuide, with the window's place handed on so that the next
// step can open there. Act and Dispatched run a step's work and then call ShowModel, differing in
// who gets to know of a failure.
constexpr int kGuideStepFormWidth = kGuideStepWidth;
constexpr int kGuideStepFormHeight = kGuideStepHeight;
constexpr int kButtonTop = 4080;
constexpr int kGuideStepFormButtonWidth = 1500;
constexpr int kGuideStepFormButtonHeight = 450;
constexpr const char* kPlainNote = "This step has no settings of its own in this version.";

} // namespace

GuideStepForm::GuideStepForm(ShellForms& forms, GlobGuide& glob, GuideWindow window)
    : m_forms(forms), m_glob(glob), m_step(RowOf(window).step) {
    const GuideWindowRow& row = RowOf(window);
    setObjectName(row.name);
    setCaption(row.designCaption);
    setFont(Arial(8.25, true));
    setTwipsSize(kGuideStepFormWidth, kGuideStepFormHeight);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    LTitle = new platform::Label(this);
    LTitle->setObjectName("LTitle");
    LTitle->setFont(Arial(14.25, true));
    // Takes what follows the first " - " of the step's caption: "A - B - C" would give "B - C",
    // and a caption without the separator gives an empty title.
    LTitle->setCaption(QString::fromStdString(StepCaption(m_step)).section(" - ", 1));
    platform::placeTwips(*LTitle, 360, 360, kGuideStepFormWidth - 720, 480);
    auto* note = new platform::Label(this);
    note->setObjectName("LNote");
    note->setFont(Arial(9.75, false));
    note->setCaption(kPlainNote);
    platform::placeTwips(*note, 360, 1080, kGuideStepFormWidth - 720, 600);

    auto button = [this](const char* name, const char* caption, int left) {
        auto* cmd = new platform::PackButton(this);
        cmd->setObjectName(name);
        cmd->setCaption(caption);
        platform::placeTwips(*cmd, left, kButtonTop, kGuideStepFormButtonWidth,
                             kGuideStepFormButtonHeight);
        return cmd;
    };
    // CmdPrevious stays null on step 0, and CmdFinish on all but the last step, so code that uses
    // either must test it first.
    if (m_step != 0) {
        CmdPrevious = button("CmdPrevious", "<< Previous", 360);
        connect(CmdPrevious, &platform::PackButton::clicked, this, [this] { OnPrevious(); });
    }
    CmdNext = button("CmdNext", "Next >>", 2040);
    if (m_step == kGuideStepCount - 1) {
        CmdFinish = button("CmdFinish", "Finish", 3720);
        connect(CmdFinish, &platform::PackButton::clicked, this, [this] { OnCancel(); });
    }
    // Starts at 7200 - 360 - 1500 = 5340, which is 120 right of the end of "Finish" at 3720 + 1500
    // = 5220.
    CmdCancel =
        button("CmdCancel", "Cancel", kGuideStepFormWidth - 360 - kGuideStepFormButtonWidth);
    // The lambda calls the virtual OnNext at the time of the click, so a derived step's override
    // runs although the connection is made in the base constructor.
    connect(CmdNext, &platform::PackButton::clicked, this, [this] { OnNext(); });
    connect(CmdCancel, &platform::PackButton::clicked, this, [this] { OnCancel(); });
}

TwipsPoint GuideStepForm::Place() const {
    const QRect geometry = twipsGeometry();
    return {geometry.left(), geometry.top()};
}

void GuideStepForm::onLoad() {
    if (m_step == 0) {
        // Step 0 opens where it was left, also in an earlier program run, and that place is
        // where the steps after it open.
        RestoreFormPosition(*this, m_forms.Functions().State());
        // Must follow the restoring of the position, as Place reads where the window stands now.
        m_glob.Guide().formPosition = Place();
        setCaption(QString::fromStdString(StepCaption(m_step)));
    } else {
        const TwipsPoint place = m_glob.OnStepLoad(m_step);
        moveTwips(place.left, place.top);
    }
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    // Done on loading and not in the constructor, where the controls of a derived step do not
    // exist yet.
    StyleControls(*this);
}

// Runs each time the window is shown, so a step that was merely hidden reports itself as active
// again without being loaded anew.
void GuideStepForm::showEvent(QShowEvent* event) {
    platform::Form::showEvent(event);
    m_glob.OnStepActivated(m_step);
}

// A close by the close box is reported first and then goes through the same ending as any other
// unload. Step 0 stores its position for later and does not call OnStepClose. The cancel argument
// is left alone, so this method never holds up the closing.
void GuideStepForm::onUnload(bool& /*cancel*/, UnloadMode mode) {
    const TwipsPoint place = Place();
    if (mode == UnloadMode::CloseBox)
        m_glob.LeaveByCloseBox(m_step, place);
    if (m_step == 0) {
        m_glob.Guide().formPosition = place;
        SaveFormPosition(*this, m_forms.Functions().State());
        return;
    }
    m_glob.OnStepClose(m_step, place);
}

void GuideStepForm::OnNext() {
    // Stays false if the engine call fails, and the window then remains open. It is unloaded only
    // when the call went through and also returned true.
    bool left = false;
    if (m_forms.Guarded([&] { left = m_glob.OnNext(m_step, Place()); }) && left)
        (void)unload();
}

void GuideStepForm::OnPrevious() {
    bool left = false;
    if (m_forms.Guarded([&] { left = m_glob.OnPrevious(m_step, Place()); }) && left)
        (void)unload();
}

void GuideStepForm::OnCancel() {
    m_glob.LeaveGuidedMode(m_step);
}

void GuideStepForm::UseOwnLayout(int width, int height, int buttonsTop) {
    setTwipsSize(width, height);
    // The constructor keeps no pointer to the note, so it is found by its object name.
    if (QWidget* note = findChild<QWidget*>("LNote"))
        note->hide();
    LTitle->hide();
    constexpr int kGap = 120;
    platform::placeTwips(*CmdCancel, kGap, buttonsTop, kGuideStepFormButtonWidth,
                         kGuideStepFormButtonHeight);
    int right = width;
    // Places from right to left, so "Previous" ends up left of "Next" and "Finish" rightmost. A
    // missing button takes no room: at width 8040 without "Finish", "Next" stands at 8040 - 1620 =
    // 6420 and "Previous" at 4800.
    for (platform::PackButton* button : {CmdFinish, CmdNext, CmdPrevious}) {
        if (button == nullptr)
            continue;
        right -= kGap + kGuideStepFormButtonWidth;
        platform::placeTwips(*button, right, buttonsTop, kGuideStepFormButtonWidth,
                             kGuideStepFormButtonHeight);
    }
}

void GuideStepForm::ShowModel() {
    // A counter and not a flag, so that a nested ShowModel does not end the marking while the
    // outer Render is still at work.
    ++m_rendering;
    Render();
    --m_rendering;
}

void GuideStepForm::Act(const std::function<void()>& action) {
    (void)m_forms.Guarded(action);
    // Runs after a failure too, so the controls return to what the model holds even if the action
    // stopped halfway.
    ShowModel();
}

void GuideStepForm::Dispatched(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::DispatchException&) {
        ShowModel();
        throw;
    }
    ShowModel();
}

void GuideStepForm::Update(const FullEvent& /*event*/) {
    // A step without settings of its own shows nothing of the event.
}

// This and the four defaults below pass their own name to NoSuchStepMember. A step that supports a
// call overrides it and must not call the base version.
void GuideStepForm::CropSelect() {
    NoSuchStepMember("CropSelect");
}

void GuideStepForm::CalculateNewLineScan() {
    NoSuchStepMember("CalculateNewLineScan");
}

void GuideStepForm::CalculateNewCutLine() {
    NoSuchStepMember("CalculateNewCutLine");
}

void GuideStepForm::CalculateNewZRange() {
    NoSuchStepMember("CalculateNewZRange");
}

void GuideStepForm::StopEvent() {
    NoSuchStepMember("StopEvent");
}

} // namespace kyr710
