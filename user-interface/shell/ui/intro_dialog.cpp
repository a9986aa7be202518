// The switchboard window: its controls in twips, its start-up and its commands.
#include <user-interface/shell/ui/intro_dialog.h>

#include <user-interface/shell/ui/arial_font.h>

#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/logo.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/forms/screen.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QFont>

namespace kyr710 {
namespace {

// Lays out the start window in twips and, on load, connects the server, starts the switchboard
// model, applies the look it returns and runs the splash. A failed start ends the program with
// code 1, an accepted exit with 0. Later clicks go to the model through Guarded, and its answer
// decides which mode window opens or whether the program ends. The window stores its place when it
// loses activation or focus and on exit, and takes it up again with the look and at each
// activation.
constexpr platform::OleColor kBackground = 0x00C0C0C0;

// Icons fill the picture controls, less a margin for the radio's sign.
QPixmap Icon(const std::string& name, int twips) {
    // The product is formed before the division, as 3 / 4 alone would be 0 in integers. At 96 dpi
    // 750 twips are 50 pixels, so the icon's side is 150 / 4 = 37.
    const int side = platform::twipsToPixels(twips) * 3 / 4;
    return StorePicture(name, QSize(side, side));
}

} // namespace

// Defined here, where Logo is a complete type: the header only declares it, and the unique_ptr
// member needs the full type to delete it.
IntroDialog::~IntroDialog() = default;

IntroDialog::IntroDialog(ShellForms& forms) : m_forms(forms) {
    setObjectName("IntroDialog");
    setCaption("Switchboard");
    setFont(Arial(8.25, true));
    setTwipsSize(9450, 6480);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    platform::setBackColor(*this, kBackground);
    BuildControls();
}

void IntroDialog::BuildControls() {
    using platform::placeTwips;
    auto* band = new platform::PackFrame(this);
    band->setObjectName("Panel3D1");
    placeTwips(*band, 120, 120, 9195, 1215);
    auto* logo = new platform::PictureBox(band);
    logo->setBorderStyle(0);
    logo->setBackColor(kBackground);
    placeTwips(*logo, 150, 120, 975, 975);
    // The picture is made for the box's size, so the box must be placed first.
    logo->setPicture(StorePicture(picture::kLogo, logo->size()));
    LTitle = new platform::Label(band);
    LTitle->setObjectName("LTitle");
    LTitle->setFont(Arial(18, true));
    placeTwips(*LTitle, 1320, 120, 7700, 480);
    auto* rule = new platform::Line(band);
    rule->setTwipsPoints(1320, 660, 9000, 660);
    rule->setBorderColor(0x00808080);
    LVersion = new platform::Label(band);
    LVersion->setObjectName("LVersion");
    LVersion->setFont(Arial(9, false));
    placeTwips(*LVersion, 1320, 780, 7700, 300);

    PictureIntro = new platform::PictureBox(this);
    PictureIntro->setObjectName("PictureIntro");
    PictureIntro->setBackColor(kBackground);
    placeTwips(*PictureIntro, 6030, 2160, 3165, 3390);

    // A choice: its control at the left and its caption, one control array each.
    struct Choice {
        // The index in the control array, which is also the value given to the model; it does not
        // follow the order on the screen.
        int index;
        int top;
        int labelTop;
    };
    // Names a control in the form "LoginMode(1)" and makes it 750 twips square.
    auto place = [](QWidget* control, const char* array, const Choice& choice, int left) {
        control->setObjectName(QString("%1(%2)").arg(array).arg(choice.index));
        platform::placeTwips(*control, left, choice.top, 750, 750);
    };
    auto caption = [this](const char* array, const Choice& choice) {
        auto* label = new platform::Label(this);
        label->setObjectName(QString("%1(%2)").arg(array).arg(choice.index));
        label->setFont(Arial(14.25, true));
        platform::placeTwips(*label, 1590, choice.labelTop, 4300, 450);
        return label;
    };
    // Online, index 1, stands above offline, index 0. The tops are one control height apart: 1770
    // + 750 = 2520.
    for (const Choice& radio : {Choice{1, 1770, 2010}, Choice{0, 2520, 2700}}) {
        auto* button = new platform::PackRadio(this);
        place(button, "LoginMode", radio, 330);
        LoginMode.add(radio.index, button);
        LLoginMode.add(radio.index, caption("LLoginMode", radio));
    }
    // Index 0 is routine mode and 2 is expert mode; there is no index 1, so later loops name the
    // indexes instead of counting.
    for (const Choice& mode : {Choice{0, 3930, 4140}, Choice{2, 4680, 4890}}) {
        auto* button = new platform::PackButton(this);
        place(button, "CmdIntroSelect", mode, 360);
        CmdIntroSelect.add(mode.index, button);
        LSelect.add(mode.index, caption("LSelect", mode));
    }
    CmdExit = new platform::PackButton(this);
    CmdExit->setObjectName("CmdExit");
    CmdExit->setCaption("Exit");
    placeTwips(*CmdExit, 6480, 5790, 2295, 525);

    // The radio's index is the boot mode itself, which is why ShowBootMode can use the stored mode
    // as an index.
    LoginMode.on(&platform::PackRadio::selected, [this](int index) {
        m_forms.Guarded(
            [&] { m_forms.SwitchboardModel().SelectBootMode(static_cast<std::int16_t>(index)); });
    });
    CmdIntroSelect.on(&platform::PackButton::clicked,
                      [this](int index, bool) { OnModeButton(index); });
    connect(CmdExit, &platform::PackButton::clicked, this, [this] { OnExit(); });
}

void IntroDialog::onLoad() {
    SetFormIcon(*this);
    // The window's own handle owns the automation server's boxes and windows.
    if (!m_forms.Functions().ConnectInterfaceServer(static_cast<std::int32_t>(winId()))) {
        // Without a connection neither the model nor the splash is started, and the controls keep
        // the state BuildControls gave them.
        m_forms.EndProgram(1);
        return;
    }
    // Copied out of the lambda because the look lives only inside it. The splash runs after the
    // guard, once the switchboard already has its look.
    Splash splash = Splash::None;
    if (!m_forms.Guarded([&] {
            const SwitchboardLook look = m_forms.SwitchboardModel().StartUp(m_forms.CommandLine());
            ApplyLook(look);
            splash = look.splash;
        })) {
        (void)m_forms.Functions().QuitApplication();
        // The program ends here whatever QuitApplication answered, unlike in onUnload, where a
        // refusal keeps the window.
        m_forms.EndProgram(1);
        return;
    }
    RunSplash(splash);
}

void IntroDialog::RunSplash(Splash splash) {
    if (splash == Splash::None)
        return;
    const SplashTimes times;
    InitFunctionsModul& functions = m_forms.Functions();
    m_logo = std::make_unique<Logo>(m_forms, splash == Splash::Correlation);
    m_logo->showForm();
    // Pending events are handled so that the logo gets painted before the sleeps below block the
    // thread.
    for (int i = 0; i < times.messageRuns; ++i)
        platform::doEvents();
    if (splash == Splash::Reveal) {
        platform::doEvents();
        functions.Sleep(times.beforeRevealMs);
        m_logo->RevealPicture2(times.revealTile, times.revealPaceMs, times.revealBudgetMs);
        functions.Sleep(times.afterRevealMs);
    } else {
        // A splash without a reveal just stands for one fixed time.
        functions.Sleep(times.correlationMs);
    }
    UnloadLogo();
}

// Called at the end of RunSplash and at every activation, so having no logo is the usual case and
// returns at once.
void IntroDialog::UnloadLogo() {
    if (!m_logo)
        return;
    (void)m_logo->unload();
    m_logo.reset();
}

void IntroDialog::ApplyLook(const SwitchboardLook& look) {
    setCaption(QString::fromStdString(look.caption));
    LTitle->setCaption(QString::fromStdString(look.systemName));
    LVersion->setCaption(QString::fromStdString(look.versionText));
    // The contents rectangle leaves out the box's frame, so the picture is sized to the space
    // inside it.
    PictureIntro->setPicture(StorePicture(look.introPicture, PictureIntro->contentsRect().size()));
    LoginMode[1]->setPicture(Icon(look.onlineIcon, 750));
    LLoginMode[0]->setCaption(QString::fromStdString(look.offlineCaption));
    LLoginMode[1]->setCaption(QString::fromStdString(look.onlineCaption));
    LSelect[0]->setCaption(QString::fromStdString(look.routineCaption));
    LSelect[2]->setCaption(QString::fromStdString(look.expertCaption));
    for (int index : {0, 1})
        LLoginMode[index]->setVisible(look.modeChoicesShown);
    for (int index : {0, 2}) {
        // Expert mode depends on modeChoicesShown alone, routine mode on both flags. With choices
        // shown but routine mode not offered, button 0 is disabled and hidden while button 2
        // stays.
        const bool offered = look.modeChoicesShown && (index == 2 || look.routineModeOffered);
        CmdIntroSelect[index]->setEnabled(offered);
        CmdIntroSelect[index]->setVisible(offered);
        CmdIntroSelect[index]->setPicture(Icon(picture::kSelectArrow, 750));
    }
    LSelect[0]->setVisible(look.routineModeOffered);
    // Must follow the loop, which gives both buttons the arrow and would otherwise overwrite this
    // picture.
    if (look.expertButtonPicture)
        CmdIntroSelect[2]->setPicture(Icon(picture::kVeltanStart, 750));
    RestoreFormPosition(*this, m_forms.Functions().State());
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    LoginMode[1]->setEnabled(look.onlineEnabled);
    LLoginMode[1]->setEnabled(look.onlineEnabled);
    ShowBootMode();
}

void IntroDialog::ShowBootMode() {
    // A boot mode that has no radio leaves the selection as it is.
    if (platform::PackRadio* radio = LoginMode[m_forms.Functions().State().bootMode])
        radio->setValue(true);
}

// If the model fails, the method returns before ShowModeWindow, so no mode window is opened on an
// outcome that was never set.
void IntroDialog::OnModeButton(int index) {
    Switchboard::Outcome outcome = Switchboard::Outcome::Stay;
    if (!m_forms.Guarded([&] { outcome = m_forms.SwitchboardModel().SelectMode(index); }))
        return;
    m_forms.ShowModeWindow(outcome);
}

void IntroDialog::OnExit() {
    SaveFormPosition(*this, m_forms.Functions().State());
    bool quit = false;
    // The left side runs the exit and sets quit before the right side reads it. A failed or
    // refused exit leaves the program running, with the window's place already stored.
    if (m_forms.Guarded([&] { quit = m_forms.SwitchboardModel().Exit(); }) && quit)
        m_forms.EndProgram(0);
}

// A splash still up is taken away as soon as the switchboard becomes active.
void IntroDialog::onActivate() {
    UnloadLogo();
    RestoreFormPosition(*this, m_forms.Functions().State());
}

void IntroDialog::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void IntroDialog::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void IntroDialog::onUnload(bool& cancel, UnloadMode /*mode*/) {
    // A refused logout keeps the program running: it keeps its window too.
    cancel = !m_forms.Functions().QuitApplication();
    // QuitApplication's answer is inverted into cancel: true lets the window close and ends the
    // program with code 0, false keeps both.
    if (!cancel)
        m_forms.EndProgram(0);
}

} // namespace kyr710
