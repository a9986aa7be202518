// The expert main window: its menus and button bar, its load, layout, pages and close-down.
#include <user-interface/shell/ui/expert_main_frm.h>

#include <user-interface/shell/expert_main_layout.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/command_binding.h>
#include <user-interface/shell/ui/command_pictures.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/menu_design.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>
#include <user-interface/shell/version_texts.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QMenuBar>
#include <QVBoxLayout>

#include <span>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;

// These names are lookup keys, not just labels: BuildMenus fetches items such as MnuExit with
// map.at(), which throws when a name is missing, and the command table and the layout refer to
// items by name too. The MnuOld row stands for MruDatabaseMenu::kItems entries, found later as
// ItemName("MnuOld", i). Its caption is empty because ShowMruDatabases fills it in.
constexpr ItemDesign kFileItems[] = {
    {"MnuNew", "&New Database"},
    {"MnuOpen", "&Open Database"},
    {"MnuSave", "&Save"},
    {"MnuSaveAs", "Save &As"},
    {"MnuImport", "&Import Images"},
    {"MnuExport", "&Export Images"},
    {"spaceFcs1", "-"},
    {"MnuFcsOpenREsults", "Open TCV Results"},
    {"MnuOld", "", false, nullptr, static_cast<int>(MruDatabaseMenu::kItems)},
    {"MnuSpaceold", "-", false},
    {"MnuExit", "E&xit"},
};
constexpr ItemDesign kAcquireItems[] = {
    {"MnuLaser", "&Laser Control"},
    {"MnuMicro", "&Microscope Control"},
    {"MnuTracks", "&Configuration Control"},
    {"MnuScan", "&Scan Control"},
    {"MnuRois", "&Edit ROI's"},
    {"MnuTimeSeries", "&Time Series"},
    {"MnuBleach", "&Bleach"},
    {"MnuDisplay", "&Display", false},
    {"MnuStage", "Sta&ge and Focus Control"},
    {"MnuCamera", "Camera"},
};
constexpr ItemDesign kViewItems[] = {
    {"MnuXYView", "XY View"},  {"MnuSplitView", "Split View"},
    {"MnuChannel", "Channel"}, {"MnuContrast", "Contrast"},
    {"MnuAnimate", "Animate"}, {"MnuZoom", "Zoom"},
    {"MnuSlice", "Slice"},     {"MnuLut", "LUT"},
    {"MnuOrtho", "Ortho"},     {"MnuCutStack", "Cut Stack"},
};
constexpr ItemDesign kProcessItems[] = {
    {"MnuAdd", "&Add"},
    {"MnuSubtract", "&Subtract"},
    {"MnuMultiply", "&Multiply"},
    {"MnuDivide", "Di&vide"},
    {"MnuRatio", "&Ratio"},
    {"MnuCopy", "Co&py Channel"},
    {"MnuDup", "&Duplication"},
    {"MnuFilter", "&Filter"},
    {"MnuContrastProc", "&Contrast"},
    {"MnuInterpolate", "&Interpolate"},
    {"MnuShift", "Shif&t"},
};
constexpr ItemDesign k3DItems[] = {
    {"MnuDepthCoding", "&Depth Coding"},
    {"MnuProjection", "&Projection"},
    {"MnuStereoImage", "&Stereo Image"},
    {"MnuPidgin", "Pid&gin", false},
};
constexpr ItemDesign kFcsAcquireItems[] = {
    {"MnuFcsAdmin", "&Select Method"},
    {"MnuFcsAdjust", "Select &Carrier"},
    {"MnuFcsMeasure", "Measure Method"},
    {"MnuFcsDevelop", "Optimize Method"},
};
constexpr ItemDesign kFcsConfigItems[] = {
    {"MnuFCSLaser", "Laser"},
    {"MnuFCSMicro", "Micro"},
    {"MnuFcsPinhole", "Adjust Pinhole"},
    {"MnuFcsBeampath", "Define Beampath"},
    {"MnuFcsCarrier", "Define Carrier"},
};
constexpr ItemDesign kMeasureItems[] = {
    {"MnuHisto", "Histo"},   {"Mnu25D", "2.5 D"},       {"MnuProfile", "Profile"},
    {"MnuOrtho3d", "Ortho"}, {"MnuOverlay", "Overlay"}, {"MnuPointRGB", "Point RGB"},
};
// The MnuMacroItem row stands for kExpertMacroButtons entries, the same count BindMacroButtons
// loops over, so item i and button i run the same macro. The caption "nn" is a placeholder that
// ShowMacroMenuItem replaces.
constexpr ItemDesign kMacroItems[] = {
    {"MnuMacroDialog", "&Macro", true, "F12"},
    {"MnuMacroSpace", "-"},
    {"MnuMacroItem", "nn", false, nullptr, kExpertMacroButtons},
};
constexpr ItemDesign kOptionsItems[] = {
    {"MnuExportTo", "&Export to Routine Mode Database"},
    {"MnuOpenGMDb", "&Open Routine Mode Database"},
    {"MnuDyeDB", "&Dye Database"},
    {"MnuReport", "&Report", false},
    {"MnuUserOp", "&Settings"},
    {"MnuFCSSettings", "TCV Settings"},
    {"MnuFCSColli", "TCV Collimator"},
};
constexpr ItemDesign kWindowItems[] = {
    {"MnuFullView", "&Full Screen"},
    {"MnuCloseAllImages", "&Close All Image Windows"},
    {"MnuToolBar", "&Toolbar"},
    {"MnuStatus", "Scan &Information"},
};
constexpr ItemDesign kHelpItems[] = {
    {"MnuHelpMain", "Help", true, "F1"},
    {"MnuAbout", "&About"},
};

// An item table takes effect only through its row here. Dropping the "MnuFile" or "MnuWindow" row
// would leave names out of m_menuItems that BuildMenus fetches with at(), and the constructor
// would throw.
const MenuDesign kMenus[] = {
    {"MnuFile", "&File", true, kFileItems},
    {"MnuAquisation", "&Acquire", true, kAcquireItems},
    {"MnuView", "&View", false, kViewItems},
    {"MnuCalculations", "&Process", true, kProcessItems},
    {"Mnu3D", "3&D View", true, k3DItems},
    {"MnuFcsAcquire", "&Analysis-TCV", true, kFcsAcquireItems},
    {"MnuFcsConfig", "&Configuration-TCV", true, kFcsConfigItems},
    {"MnuMeasure", "&Measure", false, kMeasureItems},
    {"MnuMacros", "&Macro", true, kMacroItems},
    {"MnuUtils", "&Options", true, kOptionsItems},
    {"MnuWindow", "&Window", true, kWindowItems},
    {"MnuHelp", "&Help", true, kHelpItems},
};

} // namespace

// The slider display is built from forms.Functions(), so that part of the ShellForms must be
// usable before this window is made. The four build steps at the end depend on their order:
// BuildMenus fills m_menuItems, BuildButtonBar fills m_controls, and the two bind steps look names
// up in both maps.
ExpertMainFrm::ExpertMainFrm(ShellForms& forms)
    : m_forms(forms), m_menuBar(new QMenuBar(this)), m_buttonBar(new QWidget(this)),
      m_slider(forms.Functions().State(), forms.Functions().SystemState(), forms.Functions().Ui()) {
    setObjectName("ExpertMainFrm");
    setCaption("KYR XXX - Expert Mode");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_buttonBar, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch takes any spare height, which keeps the button bar directly under the menu bar.
    layout->addStretch();
    BuildMenus();
    BuildButtonBar();
    BindCommands();
    BindMacroButtons();
}

void ExpertMainFrm::BuildMenus() {
    BuildMenuBar(*m_menuBar, kMenus, m_menuItems);
    const auto menuItem = [this](const std::string& name) {
        // The map holds plain QAction pointers and this cast is unchecked, so it relies on
        // BuildMenuBar having created platform::MenuItem objects for the names asked for here.
        return static_cast<platform::MenuItem*>(m_menuItems.at(name));
    };
    for (int i = 0; i < static_cast<int>(MruDatabaseMenu::kItems); ++i)
        MnuOld.add(i, menuItem(ItemName("MnuOld", i)));
    MnuSpaceold = menuItem("MnuSpaceold");
    MnuExit = menuItem("MnuExit");
    MnuToolBar = menuItem("MnuToolBar");
    MnuStatus = menuItem("MnuStatus");
    for (platform::MenuItem* item : {MnuToolBar, MnuStatus}) {
        // Both ticks start on. CalculateMainWindow reads the toolbar tick as its only record of
        // whether the button bar is wanted.
        item->setCheckable(true);
        item->setChecked(true);
    }

    // The caption is what identifies the database: clicking MnuOld[2] opens whatever name
    // ShowMruDatabases last wrote there. It is copied out before the call, so a refill of the menu
    // while the database opens cannot change it.
    MnuOld.on(&QAction::triggered, [this](int index, bool) {
        const std::string caption = MnuOld[index]->caption().toStdString();
        m_forms.Guarded([&] {
            ExpertCommands(m_forms.Functions(), m_forms.ChildForms(), *this)
                .OpenRecentDatabase(caption);
        });
    });
    // QAction emits triggered for a user's click but not for setChecked(). SetToolBarTicked
    // therefore does not resize the window by itself; the caller has to follow it with
    // CalculateMainWindow. For the same reason the setChecked() in DisplayStatus does not call
    // back into the handler below.
    connect(MnuToolBar, &QAction::triggered, this, [this] { CalculateMainWindow(); });
    connect(MnuStatus, &QAction::triggered, this, [this](bool ticked) {
        // The click has flipped the tick; the window decides it.
        m_forms.Guarded([&] { DisplayStatus(ticked); });
    });
}

void ExpertMainFrm::BuildButtonBar() {
    platform::placeTwips(*m_buttonBar, 0, 0, kRadioFrameWidth, kPageTop + kPageHeight);
    // Fixes the size that placeTwips has just given, so it must come second. Without it the layout
    // could resize the bar, whose frames sit at absolute positions inside it.
    m_buttonBar->setFixedSize(m_buttonBar->size());
    m_radioFrame = new platform::PackFrame(m_buttonBar);
    m_radioFrame->setObjectName("RadioFrame");
    platform::placeTwips(*m_radioFrame, 0, 0, kRadioFrameWidth, kRadioFrameHeight);
    for (int page = 0; page < kExpertPageCount; ++page) {
        auto* frame = new platform::PackFrame(m_buttonBar);
        frame->setObjectName(QString::fromStdString(ItemName("MainFrame", page)));
        platform::placeTwips(*frame, 0, kPageTop, kRadioFrameWidth, kPageHeight);
        frame->hide();
        // The array has 11 slots, so a kExpertPageCount above 11 would throw here; adding a page
        // means enlarging m_pages as well.
        m_pages.at(page) = frame;
    }
    for (const BarControl& design : ExpertMainBarControls()) {
        // The pages must exist by now, and design.page must be a valid page number even for a
        // control that belongs in the radio frame, because at() is evaluated for each row.
        QWidget* control = MakeBarControl(design, *m_radioFrame, *m_pages.at(design.page),
                                          [this](int page) { DisplayButtons(page); });
        // The index comes from the control's own name, so RbKyrMode(5) is stored at 5 whatever its
        // place in the table. OnRadioSelected, IsSelected and SetSelected all use that same index.
        if (design.kind == BarControlKind::Radio)
            RbKyrMode.add(ArrayIndexOf(design.name), static_cast<platform::PackRadio*>(control));
        // The map only refers to the widget and does not own it. If two rows shared a name, the
        // later one would replace the earlier one here.
        m_controls[design.name] = control;
    }
    // The slider display receives this window as its ISliderRadios, so it can read the radios and
    // set them again while it handles the choice.
    RbKyrMode.on(&platform::PackRadio::selected, [this](int index) {
        m_forms.Guarded([&] { m_slider.OnRadioSelected(index, *this); });
    });
}

void ExpertMainFrm::BindCommands() {
    BindCommandRows(*this, ExpertCommandTable(), m_controls, m_menuItems,
                    [this](const ExpertCommand& command) { RunCommand(command); });
}

void ExpertMainFrm::BindMacroButtons() {
    for (int i = 0; i < kExpertMacroButtons; ++i) {
        // Captures i by value, so each connection keeps its own macro number after the loop has
        // moved on.
        const auto run = [this, i] {
            m_forms.Guarded([&] {
                MacroButtons(m_forms.Functions().State(), m_forms.Functions().ToolsModule()).Run(i);
            });
        };
        // The button and the menu item are looked up separately and either may be absent; the
        // other one is still connected.
        if (auto* button = qobject_cast<platform::PackButton*>(Control(ItemName("CmdMacro", i))))
            connect(button, &platform::PackButton::clicked, this, run);
        if (QAction* item = MenuItem(ItemName("MnuMacroItem", i)))
            connect(item, &QAction::triggered, this, run);
    }
}

// A new ExpertCommands is made for each run, so nothing kept inside that object carries over from
// one command to the next.
void ExpertMainFrm::RunCommand(const ExpertCommand& command) {
    m_forms.Guarded(
        [&] { ExpertCommands(m_forms.Functions(), m_forms.ChildForms(), *this).Run(command); });
}

bool ExpertMainFrm::OpenDocument(const std::filesystem::path& file) {
    return OpenWithDesktop(file);
}

QWidget* ExpertMainFrm::Control(const std::string& name) const {
    return Named(m_controls, name);
}

QAction* ExpertMainFrm::MenuItem(const std::string& name) const {
    return Named(m_menuItems, name);
}

ExpertSystemKind ExpertMainFrm::ReadSystemKind() {
    const ShellState& state = m_forms.Functions().State();
    ExpertSystemKind kind;
    // The reads share one guard and run in order, so a failure skips those after it: if IsFS
    // fails, combined keeps its value, while fixedStage and both Veltan fields stay as the struct
    // initialised them.
    m_forms.Guarded([&] {
        kind.combined = IsCombinedSystem(state);
        kind.fixedStage = Call<IKyr7Info::IsFS>(state.kyr7Info);
        kind.veltanLaserModule = Call<IKyr7Info::IsVeltanLaserModule>(state.kyr7Info);
        kind.veltan = Call<IKyr7Info::IsVeltan>(state.kyr7Info);
    });
    return kind;
}

void ExpertMainFrm::onLoad() {
    ShellState& state = m_forms.Functions().State();
    // Must come before InitFrameButtons and InitSliderRadios, which both ask the slider display
    // whether the system is combined instead of reading it again.
    m_slider.SetCombinedSystem(ReadSystemKind().combined);
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    RestoreFormPosition(*this, state);
    setKeyPreview(true);
    // If the caption cannot be read, the one set in the constructor stays and loading goes on.
    m_forms.Guarded([&] { setCaption(QString::fromStdString(MainWindowCaption(state.kyr7Info))); });
    state.open.expertMainFrm = true;
    // Hides all pages, so DisplayButtons(0) has to follow it. It also moves selectors sideways, so
    // CalculateMainWindow, which measures BtnMaintain, must run after it too.
    InitFrameButtons(kRadioFrameWidth);
    m_forms.Functions().ApplyDisplaySettings(*this);
    static_cast<platform::PackRadio*>(m_controls.at("BtnMain"))->setValue(true);
    DisplayButtons(0);
    CalculateMainWindow();
    InitSliderRadios();
    DisplayShutterState();
    m_forms.Functions().FillMruDatabaseMenu(*this);
}

void ExpertMainFrm::InitFrameButtons(int width) {
    ExpertSystemKind kind = ReadSystemKind();
    // Replaces the value just read with the one the slider display holds, so the layout and the
    // slider radios cannot disagree about the system.
    kind.combined = m_slider.CombinedSystem();
    for (platform::PackFrame* page : m_pages) {
        page->setCaption({});
        platform::placeTwips(*page, 0, kPageTop, width, kPageHeight);
        page->hide();
    }
    m_currentPage = 0;
    // Runs before the layout is applied, so a macro button or item that the layout hides or
    // disables stays that way whatever its stored assignment says.
    FillMacroFrame();

    const ExpertMainLayout layout = LayoutExpertMain(kind);
    // A name may mean a control or a menu item; the control is tried first and unknown names are
    // skipped. These two loops only switch things off: a second call does not bring back what an
    // earlier one hid or disabled.
    for (const std::string& name : layout.hidden) {
        if (QWidget* control = Control(name))
            control->setVisible(false);
        else if (QAction* item = MenuItem(name))
            item->setVisible(false);
    }
    for (const std::string& name : layout.disabled) {
        if (QWidget* control = Control(name))
            control->setEnabled(false);
        else if (QAction* item = MenuItem(name))
            item->setEnabled(false);
    }
    // An empty caption means the "&Settings" text from the menu table stays.
    if (!layout.userOpCaption.empty())
        MenuItem("MnuUserOp")->setText(QString::fromStdString(layout.userOpCaption));
    // Only the left edge changes; top, width and height are read back and passed on. Names listed
    // here must be button bar controls, not menu items.
    for (const auto& [name, left] : layout.lefts) {
        QWidget* control = Control(name);
        const QRect place = platform::twipsGeometry(*control);
        platform::placeTwips(*control, left, place.top(), place.width(), place.height());
    }
}

void ExpertMainFrm::DisplayButtons(int page) {
    // Hiding comes before showing so that choosing the current page works: onLoad calls
    // DisplayButtons(0) while m_currentPage is already 0, and the reverse order would leave that
    // page hidden.
    m_pages.at(m_currentPage)->hide();
    m_pages.at(page)->show();
    m_currentPage = page;
}

void ExpertMainFrm::DisplayStatus(bool show) {
    // The tick follows the model's answer, not the request: with show true and an answer of false,
    // the item ends up unticked.
    MnuStatus->setChecked(m_forms.ExpertMainModel().DisplayStatus(show));
}

void ExpertMainFrm::InitSliderRadios() {
    if (!m_slider.CombinedSystem())
        return;
    // Only the look is copied. The radio keeps index 2, and a click on it still reaches
    // OnRadioSelected as 2.
    RbKyrMode[2]->setCaption(RbKyrMode[5]->caption());
    RbKyrMode[2]->setPicture(RbKyrMode[5]->picture());
}

void ExpertMainFrm::DisplayShutterState() {
    m_slider.DisplayShutterState(*this);
}

void ExpertMainFrm::Update(const FullEvent& event) {
    m_slider.Update(event, *this);
}

void ExpertMainFrm::FillMacroFrame() {
    m_forms.Guarded([&] {
        // MacroButtons writes its results back through IMacroButtonControls, that is, through
        // ShowMacroButton and ShowMacroMenuItem below.
        MacroButtons(m_forms.Functions().State(), m_forms.Functions().ToolsModule())
            .FillMacroFrame(*this);
    });
}

void ExpertMainFrm::ShowMacroButton(int index, const std::string& caption, bool enabled) {
    auto* button = qobject_cast<platform::PackButton*>(Control(ItemName("CmdMacro", index)));
    button->setCaption(QString::fromStdString(caption));
    // A button that is not enabled keeps its place in the row, whereas the matching menu item is
    // hidden altogether.
    button->setEnabled(enabled);
}

void ExpertMainFrm::ShowMacroMenuItem(int index, const std::string& caption, bool visible) {
    QAction* item = MenuItem(ItemName("MnuMacroItem", index));
    item->setText(QString::fromStdString(caption));
    item->setVisible(visible);
}

void ExpertMainFrm::CalculateMainWindow() {
    const bool toolBar = MnuToolBar->isChecked();
    m_designHeight = ExpertMainHeight(toolBar);
    const QRect maintain = platform::twipsGeometry(*m_controls.at("BtnMaintain"));
    // BtnMaintain sets the right edge: at left 9000 and width 1200, the window becomes 9000 + 1200
    // + 150 = 10350 twips wide.
    const int width = maintain.left() + maintain.width() + 150;
    // The title bar is the window system's: the client area is the menu bar and the button bar.
    m_buttonBar->setVisible(toolBar);
    const int menuHeight = platform::pixelsToTwips(m_menuBar->sizeHint().height());
    // The menu height and kPageTop are the same with and without the bar, so ticking the toolbar
    // adds just the difference between the two design heights: 2275 - 655 = 1620 twips.
    setTwipsSize(width, menuHeight + (m_designHeight - kPageTop));
}

void ExpertMainFrm::ShowMruDatabases(const MruDatabaseMenu& menu) {
    for (int i = 0; i < static_cast<int>(MruDatabaseMenu::kItems); ++i) {
        // With two names, items 0 and 1 are shown and the rest are blanked and hidden; names
        // beyond kItems are ignored. The separator follows its own flag, not this count.
        const bool listed = i < static_cast<int>(menu.names.size());
        MnuOld[i]->setCaption(listed ? QString::fromStdString(menu.names[i]) : QString());
        MnuOld[i]->setVisible(listed);
    }
    MnuSpaceold->setVisible(menu.separatorVisible);
}

void ExpertMainFrm::Exit() {
    // Saved before unloading, since onUnload does not save the position. The unload result is
    // dropped because a cancelled close simply leaves the window open.
    SaveFormPosition(*this, m_forms.Functions().State());
    (void)m_forms.expertMainFrm.unload();
}

// Together with onLostFocus, this keeps the stored position current for a close that does not go
// through Exit.
void ExpertMainFrm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void ExpertMainFrm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void ExpertMainFrm::onUnload(bool& cancel, UnloadMode /*mode*/) {
    // A macro host that fails here does not keep the window: its projects close as it ends.
    bool closed = true;
    m_forms.Guarded([&] {
        // The second call is skipped when the first returns false, so a refusal over the macro
        // projects means the user is not asked about the image windows. If either call fails with
        // an error, closed is still true and the window closes.
        closed = m_forms.ExpertMainModel().CloseMacroProjects() &&
                 m_forms.ExpertMainModel().CloseImageWindowsAsking();
    });
    if (!closed) {
        cancel = true;
        // Leaves before anything is torn down, so after a cancelled close the window is still
        // marked open and keeps working.
        return;
    }
    m_forms.Functions().State().open.expertMainFrm = false;
    // Guarded on its own, so a failure while closing down does not stop the switchboard from
    // appearing.
    m_forms.Guarded([&] { m_forms.ExpertMainModel().CloseDown(*this, m_forms.ChildForms()); });
    IntroDialog& switchboard = m_forms.introDialog.get();
    hide();
    // The switchboard is fetched first because it is the one window to spare here; it is shown
    // last, once the others are gone.
    CloseWindowsBeside(&switchboard);
    switchboard.showForm();
}

} // namespace kyr710
