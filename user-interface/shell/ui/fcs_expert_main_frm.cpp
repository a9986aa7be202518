// The correlation main window: its menus and button bar, its load, pages, size and close-down.
#include <user-interface/shell/ui/fcs_expert_main_frm.h>

#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/command_binding.h>
#include <user-interface/shell/ui/command_pictures.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/menu_design.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>
#include <user-interface/shell/version_texts.h>

#include <platform/ui/twips.h>

#include <QAction>
#include <QMenuBar>
#include <QVBoxLayout>

namespace kyr710 {
namespace {

// Builds a window from design tables: the menu rows below and the bar controls from
// FcsMainBarControls() become actions and widgets that are kept by name and then joined to
// commands. A click goes through ShellForms::Guarded to a short-lived ExpertCommands or
// MacroButtons object, which gets this window as an interface where it has to act on it. The
// constructor must build the menus and the bar before it binds, because binding works on the maps
// and control arrays they fill. Loading places, sizes and labels the window; unloading closes what
// else is open and brings the switchboard back.
constexpr ItemDesign kFcsFileItems[] = {
    {"MnuFcsOpenResults", "&Open Results"},
    {"MnuFcsExit", "&Exit"},
};
constexpr ItemDesign kAnalysisItems[] = {
    {"MnuFcsSelecMethod", "&Select Method"},
    {"MnuFcsSelectCarrier", "&Select Carrier"},
    {"MnuFcsMeasureMethod", "&Measure Method"},
    {"MnuFcsOptimizeMethod", "&Optimize Method"},
};
constexpr ItemDesign kConfigurationItems[] = {
    {"MnuFcsLaser", "&Laser"},
    {"MnuFcsMicro", "&Micro"},
    {"MnuFcsAdjustPinhole", "&Adjust Pinhole"},
    {"MnuFcsDefineBeampath", "&Define Beampath"},
    {"MnuFcsDefineCarrier", "&Define Carrier"},
};
// The last row carries the count kFcsMacroButtons and an empty caption: BuildMenus looks up one
// item per index under its name and captions each.
constexpr ItemDesign kFcsMacroItems[] = {
    {"MnuFcsMacro", "&Macros", true, "F12"},
    {"MnuFcsMacroSeparator", "-"},
    {"MnuFcsMacroItem", "", false, nullptr, kFcsMacroButtons},
};
constexpr ItemDesign kFcsOptionsItems[] = {
    {"MnuFcsSettings", "&Settings"},  {"MnuFcsCollimator", "&Collimator"},
    {"MnuObjectives", "&Objectives"}, {"MnuDyeDatabase", "&Dye Database"},
    {"MnuFcsOptionsSeparator", "-"},  {"MnuHardwareAdmin", "&HardwareAdmin"},
};
constexpr ItemDesign kFcsWindowItems[] = {
    {"MnuFcsCloseAll", "CloseAll"},
};
constexpr ItemDesign kFcsHelpItems[] = {
    {"MnuFcsHelp", "Help", true, "F1"},
    {"MnuFcsAbout", "&About"},
};
// The item names become the keys of m_menuItems, by which BuildMenus finds the macro items and
// MenuItem() answers its callers, so a name changed here must change there too.
const MenuDesign kFcsMenus[] = {
    {"MnuFcsFile", "&File", true, kFcsFileItems},
    {"MnuFcsAnalysis", "&Analysis", true, kAnalysisItems},
    {"MnuFcsConfiguration", "&Configuration", true, kConfigurationItems},
    {"MnuFcsMacros", "&Macro", true, kFcsMacroItems},
    {"MnuFcsOptions", "&Options", true, kFcsOptionsItems},
    {"MnuWindow", "&Window", true, kFcsWindowItems},
    {"MnuHelp", "&Help", true, kFcsHelpItems},
};

// The design captions of the macro items: "Macro &1" to "Macro &9", then without access keys.
QString MacroItemCaption(int index) {
    // The index counts from 0 and the caption from 1: index 8 gives "Macro &9" and index 9 "Macro
    // 10". An "&10" would claim the access key 1 a second time.
    return index < 9 ? QString("Macro &%1").arg(index + 1) : QString("Macro %1").arg(index + 1);
}

} // namespace

FcsExpertMainFrm::FcsExpertMainFrm(ShellForms& forms)
    : m_forms(forms), m_menuBar(new QMenuBar(this)), m_buttonBar(new QWidget(this)),
      m_slider(forms.Functions().State(), forms.Functions().SystemState(), forms.Functions().Ui()),
      m_model(forms.Functions().State()) {
    // The object name is also the key under which the form's position is stored; under another
    // name the window would not find its stored place.
    setObjectName("FcsExpertMainFrm");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_buttonBar, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch takes up spare height, so the button bar stays at the top.
    layout->addStretch();
    BuildMenus();
    BuildButtonBar();
    BindCommands();
    BindMacroButtons();
}

void FcsExpertMainFrm::BuildMenus() {
    BuildMenuBar(*m_menuBar, kFcsMenus, m_menuItems);
    for (int i = 0; i < kFcsMacroButtons; ++i) {
        // The map holds plain QAction pointers, so this cast is unchecked and relies on
        // BuildMenuBar having made a MenuItem. A name that is not in the map makes at() throw.
        auto* item =
            static_cast<platform::MenuItem*>(m_menuItems.at(ItemName("MnuFcsMacroItem", i)));
        item->setCaption(MacroItemCaption(i));
        MnuFcsMacroItem.add(i, item);
    }
}

void FcsExpertMainFrm::BuildButtonBar() {
    platform::placeTwips(*m_buttonBar, 0, 0, kFcsRadioFrameWidth, kFcsPageTop + kFcsPageHeight);
    // The bar sits in a layout, which could otherwise resize it; its controls have fixed places in
    // twips.
    m_buttonBar->setFixedSize(m_buttonBar->size());
    m_radioFrame = new platform::PackFrame(m_buttonBar);
    m_radioFrame->setObjectName("FcsRadioFrame");
    platform::placeTwips(*m_radioFrame, 0, 0, kFcsRadioFrameWidth, kFcsRadioFrameHeight);
    // The pages lie on one spot below the radio frame and start hidden, so that changing the page
    // is just a hide and a show.
    for (int page = 0; page < kFcsPageCount; ++page) {
        auto* frame = new platform::PackFrame(m_buttonBar);
        frame->setObjectName(QString::fromStdString(ItemName("FcsMainFrame", page)));
        platform::placeTwips(*frame, 0, kFcsPageTop, kFcsRadioFrameWidth, kFcsPageHeight);
        frame->hide();
        m_pages.at(page) = frame;
    }
    for (const BarControl& design : FcsMainBarControls()) {
        // The design's page number picks the page frame offered as parent, and at() throws if it
        // is not below kFcsPageCount. The callback lets a control bring another page to the front.
        QWidget* control = MakeBarControl(design, *m_radioFrame, *m_pages.at(design.page),
                                          [this](int page) { DisplayFcsButtons(page); });
        // Radios and macro buttons also go into control arrays under the index in their name, so
        // that one handler can serve each group. The unchecked casts rely on the design's kind and
        // name matching the control made.
        const std::string name = design.name;
        if (design.kind == BarControlKind::Radio)
            RbFcsKyrMode.add(ArrayIndexOf(name), static_cast<platform::PackRadio*>(control));
        else if (name.starts_with("CmdMacro("))
            CmdMacro.add(ArrayIndexOf(name), static_cast<platform::PackButton*>(control));
        m_controls[name] = control;
    }
    // The slider display gets this window as ISliderRadios and reads and sets the radios through
    // IsSelected and SetSelected.
    RbFcsKyrMode.on(&platform::PackRadio::selected, [this](int index) {
        m_forms.Guarded([&] { m_slider.OnRadioSelected(index, *this); });
    });
}

void FcsExpertMainFrm::BindCommands() {
    BindCommandRows(*this, FcsExpertCommandTable(), m_controls, m_menuItems,
                    [this](const ExpertCommand& command) { RunCommand(command); });
}

void FcsExpertMainFrm::BindMacroButtons() {
    // One handler serves both arrays, so button i and menu item i run the same macro. Both signals
    // also pass a checked flag, which has no use here.
    const auto run = [this](int index, bool /*checked*/) {
        m_forms.Guarded([&] {
            MacroButtons(m_forms.Functions().State(), m_forms.Functions().ToolsModule()).Run(index);
        });
    };
    CmdMacro.on(&QAbstractButton::clicked, run);
    MnuFcsMacroItem.on(&QAction::triggered, run);
}

// The command object gets this window as IExpertCommandWindow, through which a command can call
// ExitWindow or OpenDocument.
void FcsExpertMainFrm::RunCommand(const ExpertCommand& command) {
    m_forms.Guarded(
        [&] { ExpertCommands(m_forms.Functions(), m_forms.ChildForms(), *this).Run(command); });
}

bool FcsExpertMainFrm::OpenDocument(const std::filesystem::path& file) {
    return OpenWithDesktop(file);
}

QWidget* FcsExpertMainFrm::Control(const std::string& name) const {
    return Named(m_controls, name);
}

QAction* FcsExpertMainFrm::MenuItem(const std::string& name) const {
    return Named(m_menuItems, name);
}

void FcsExpertMainFrm::onLoad() {
    ShellState& state = m_forms.Functions().State();
    m_forms.Guarded([&] { m_slider.SetCombinedSystem(IsCombinedSystem(state)); });
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    RestoreFormPosition(*this, state);
    setKeyPreview(true);
    // The caption is guarded by itself and the result ignored, so the load goes on to set up the
    // pages if the text cannot be made.
    m_forms.Guarded([&] { setCaption(QString::fromStdString(MainWindowCaption(state.kyr7Info))); });
    state.open.fcsExpertMainFrm = true;
    // This hides every page, so it must run before DisplayFcsButtons shows the first.
    InitFcsFrameButtons(kFcsRadioFrameWidth);
    DisplayFcsButtons(0);
    CalculateFcsMainWindow();
    FillMacroFrame();
    // The radios show where the slider stands from the start, as the expert window's do.
    DisplayShutterState();
}

void FcsExpertMainFrm::InitFcsFrameButtons(int width) {
    for (platform::PackFrame* page : m_pages) {
        page->setCaption({});
        platform::placeTwips(*page, 0, kFcsPageTop, width, kFcsPageHeight);
        page->hide();
    }
    m_currentPage = 0;
}

// Hiding comes before showing: when page is already the current one, the opposite order would
// leave no page visible. The page must be from 0 to kFcsPageCount - 1, as at() throws for others.
void FcsExpertMainFrm::DisplayFcsButtons(int page) {
    m_pages.at(m_currentPage)->hide();
    m_pages.at(page)->show();
    m_currentPage = page;
}

void FcsExpertMainFrm::CalculateFcsMainWindow() {
    // The window system gives the window at least its menu bar above the client area.
    const int menuHeight = platform::pixelsToTwips(m_menuBar->sizeHint().height());
    // The design height is only kept for DesignHeight(). The size set next is the menu bar's
    // height plus the height BuildButtonBar gave the bar, so the bar just fits.
    m_designHeight = FcsMainWindowHeight(menuHeight);
    setTwipsSize(FcsMainWindowWidth(), menuHeight + kFcsPageTop + kFcsPageHeight);
}

// MacroButtons calls back into ShowMacroButton and ShowMacroMenuItem, so the control arrays must
// be filled by then.
void FcsExpertMainFrm::FillMacroFrame() {
    m_forms.Guarded([&] {
        MacroButtons(m_forms.Functions().State(), m_forms.Functions().ToolsModule())
            .FillMacroFrame(*this);
    });
}

// A button that is not enabled keeps its place on the bar, whereas ShowMacroMenuItem takes an
// unused item out of the menu.
void FcsExpertMainFrm::ShowMacroButton(int index, const std::string& caption, bool enabled) {
    CmdMacro[index]->setCaption(QString::fromStdString(caption));
    CmdMacro[index]->setEnabled(enabled);
}

void FcsExpertMainFrm::ShowMacroMenuItem(int index, const std::string& caption, bool visible) {
    MnuFcsMacroItem[index]->setCaption(QString::fromStdString(caption));
    MnuFcsMacroItem[index]->setVisible(visible);
}

void FcsExpertMainFrm::DisplayShutterState() {
    m_slider.DisplayShutterState(*this);
}

void FcsExpertMainFrm::Update(const FullEvent& event) {
    m_slider.Update(event, *this);
}

// The place is saved while the window still stands. The unload result can be dropped because
// onUnload never sets cancel.
void FcsExpertMainFrm::ExitWindow() {
    SaveFormPosition(*this, m_forms.Functions().State());
    (void)m_forms.fcsExpertMainFrm.unload();
}

// Saving here and on lost focus matters because onUnload stores no position itself: a window
// closed without ExitWindow still has its last saved place.
void FcsExpertMainFrm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void FcsExpertMainFrm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void FcsExpertMainFrm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    // Never refused: no macro is asked to stop and no scan is waited for.
    m_forms.Functions().State().open.fcsExpertMainFrm = false;
    m_model.CloseDown(m_forms.ChildForms());
    IntroDialog& switchboard = m_forms.introDialog.get();
    // The window hides itself first because CloseWindowsBeside closes whatever is visible; still
    // shown, it would be closed again from within its own unload. The switchboard is passed as the
    // one to keep and shown last.
    hide();
    CloseWindowsBeside(&switchboard);
    switchboard.showForm();
}

} // namespace kyr710
