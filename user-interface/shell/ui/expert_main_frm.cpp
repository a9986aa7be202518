// The expert main window: its menus and button bar, its load, layout, pages and close-down.
#include <user-interface/shell/ui/expert_main_frm.h>

#include <user-interface/shell/expert_main_layout.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/command_pictures.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>
#include <user-interface/shell/version_texts.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QDesktopServices>
#include <QKeySequence>
#include <QMenuBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

#include <span>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;

constexpr double kButtonPointSize = 7.5;
// Pixels: a button's picture stands above its caption, a radio's beside it.
constexpr int kButtonPictureSide = 26;
constexpr int kRadioPictureSide = 12;

// One menu item, or `count` items of an array named "<name>(i)".
struct ItemDesign {
    const char* name;
    const char* caption;
    bool visible = true;
    const char* shortcut = nullptr;
    int count = 0;
};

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

struct MenuDesign {
    const char* name;
    const char* caption;
    bool visible;
    std::span<const ItemDesign> items;
};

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

std::string ItemName(const char* name, int index) {
    return std::string(name) + "(" + std::to_string(index) + ")";
}

} // namespace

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
    layout->addStretch();
    BuildMenus();
    BuildButtonBar();
    BindCommands();
    BindMacroButtons();
}

void ExpertMainFrm::BuildMenus() {
    std::map<std::string, platform::MenuItem*> items;
    for (const MenuDesign& design : kMenus) {
        QMenu* menu = m_menuBar->addMenu(design.caption);
        menu->setObjectName(design.name);
        menu->menuAction()->setVisible(design.visible);
        m_menuItems[design.name] = menu->menuAction();
        for (const ItemDesign& item : design.items) {
            const int count = item.count == 0 ? 1 : item.count;
            for (int i = 0; i < count; ++i) {
                auto* action = new platform::MenuItem(menu, item.caption);
                const std::string name = item.count == 0 ? item.name : ItemName(item.name, i);
                action->setObjectName(QString::fromStdString(name));
                action->setVisible(item.visible);
                if (item.shortcut != nullptr)
                    action->setShortcut(QKeySequence(item.shortcut));
                menu->addAction(action);
                items[name] = action;
                m_menuItems[name] = action;
            }
        }
    }
    for (int i = 0; i < static_cast<int>(MruDatabaseMenu::kItems); ++i)
        MnuOld.add(i, items.at(ItemName("MnuOld", i)));
    MnuSpaceold = items.at("MnuSpaceold");
    MnuExit = items.at("MnuExit");
    MnuToolBar = items.at("MnuToolBar");
    MnuStatus = items.at("MnuStatus");
    for (platform::MenuItem* item : {MnuToolBar, MnuStatus}) {
        item->setCheckable(true);
        item->setChecked(true);
    }

    MnuOld.on(&QAction::triggered, [this](int index, bool) {
        const std::string caption = MnuOld[index]->caption().toStdString();
        m_forms.Guarded([&] {
            ExpertCommands(m_forms.Functions(), m_forms.ChildForms(), *this)
                .OpenRecentDatabase(caption);
        });
    });
    connect(MnuToolBar, &QAction::triggered, this, [this] { CalculateMainWindow(); });
    connect(MnuStatus, &QAction::triggered, this, [this](bool ticked) {
        // The click has flipped the tick; the window decides it.
        m_forms.Guarded([&] { DisplayStatus(ticked); });
    });
}

void ExpertMainFrm::BuildButtonBar() {
    platform::placeTwips(*m_buttonBar, 0, 0, kRadioFrameWidth, kPageTop + kPageHeight);
    m_buttonBar->setFixedSize(m_buttonBar->size());
    m_radioFrame = new platform::PackFrame(m_buttonBar);
    m_radioFrame->setObjectName("RadioFrame");
    platform::placeTwips(*m_radioFrame, 0, 0, kRadioFrameWidth, kRadioFrameHeight);
    for (int page = 0; page < kExpertPageCount; ++page) {
        auto* frame = new platform::PackFrame(m_buttonBar);
        frame->setObjectName(QString::fromStdString(ItemName("MainFrame", page)));
        platform::placeTwips(*frame, 0, kPageTop, kRadioFrameWidth, kPageHeight);
        frame->hide();
        m_pages.at(page) = frame;
    }
    for (const BarControl& design : ExpertMainBarControls()) {
        QWidget* control = nullptr;
        if (design.kind == BarControlKind::Selector) {
            auto* radio = new platform::PackRadio(m_radioFrame);
            radio->setCaption(design.caption);
            const int page = design.page;
            connect(radio, &platform::PackRadio::selected, this,
                    [this, page] { DisplayButtons(page); });
            control = radio;
        } else if (design.kind == BarControlKind::Radio) {
            auto* radio = new platform::PackRadio(m_pages.at(design.page));
            radio->setCaption(design.caption);
            radio->setPicture(CommandPicture(design.name, kRadioPictureSide));
            // "RbKyrMode(i)"
            RbKyrMode.add(design.name[10] - '0', radio);
            control = radio;
        } else {
            auto* button = new PictureButton(m_pages.at(design.page));
            button->setCaption(design.caption);
            button->setPicture(CommandPicture(design.name, kButtonPictureSide));
            control = button;
        }
        if (design.kind != BarControlKind::Selector) {
            // The captions fit their 900 twips in the small font of the control pack.
            QFont font = control->font();
            font.setPointSizeF(kButtonPointSize);
            control->setFont(font);
        }
        control->setObjectName(design.name);
        platform::placeTwips(*control, design.left, design.top, design.width, design.height);
        control->setVisible(design.visible);
        m_controls[design.name] = control;
    }
    RbKyrMode.on(&platform::PackRadio::selected, [this](int index) {
        m_forms.Guarded([&] { m_slider.OnRadioSelected(index, *this); });
    });
}

void ExpertMainFrm::BindCommands() {
    for (const ExpertCommand& command : ExpertCommandTable()) {
        if (command.button != nullptr)
            if (auto* button = qobject_cast<platform::PackButton*>(Control(command.button)))
                connect(button, &platform::PackButton::clicked, this,
                        [this, &command] { RunCommand(command); });
        if (command.menuItem != nullptr)
            if (QAction* item = MenuItem(command.menuItem))
                connect(item, &QAction::triggered, this, [this, &command] { RunCommand(command); });
    }
}

void ExpertMainFrm::BindMacroButtons() {
    for (int i = 0; i < kExpertMacroButtons; ++i) {
        const auto run = [this, i] {
            m_forms.Guarded([&] {
                MacroButtons(m_forms.Functions().State(), m_forms.Functions().ToolsModule()).Run(i);
            });
        };
        if (auto* button = qobject_cast<platform::PackButton*>(Control(ItemName("CmdMacro", i))))
            connect(button, &platform::PackButton::clicked, this, run);
        if (QAction* item = MenuItem(ItemName("MnuMacroItem", i)))
            connect(item, &QAction::triggered, this, run);
    }
}

void ExpertMainFrm::RunCommand(const ExpertCommand& command) {
    m_forms.Guarded(
        [&] { ExpertCommands(m_forms.Functions(), m_forms.ChildForms(), *this).Run(command); });
}

void ExpertMainFrm::OpenDocument(const std::filesystem::path& file) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string()))))
        std::fprintf(stderr, "kyr710: no viewer opens %s\n", file.c_str());
}

QWidget* ExpertMainFrm::Control(const std::string& name) const {
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

QAction* ExpertMainFrm::MenuItem(const std::string& name) const {
    const auto found = m_menuItems.find(name);
    return found == m_menuItems.end() ? nullptr : found->second;
}

ExpertSystemKind ExpertMainFrm::ReadSystemKind() {
    const ShellState& state = m_forms.Functions().State();
    ExpertSystemKind kind;
    m_forms.Guarded([&] {
        kind.combined =
            Call<IKyr7Info::IsKYR>(state.kyr7Info) && Call<IKyr7Info::IsFCS>(state.kyr7Info);
        kind.fixedStage = Call<IKyr7Info::IsFS>(state.kyr7Info);
        kind.veltanLaserModule = Call<IKyr7Info::IsVeltanLaserModule>(state.kyr7Info);
        kind.veltan = Call<IKyr7Info::IsVeltan>(state.kyr7Info);
    });
    return kind;
}

void ExpertMainFrm::onLoad() {
    ShellState& state = m_forms.Functions().State();
    m_slider.SetCombinedSystem(ReadSystemKind().combined);
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    RestoreFormPosition(*this, state);
    setKeyPreview(true);
    m_forms.Guarded([&] { setCaption(QString::fromStdString(MainWindowCaption(state.kyr7Info))); });
    state.open.expertMainFrm = true;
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
    kind.combined = m_slider.CombinedSystem();
    for (platform::PackFrame* page : m_pages) {
        page->setCaption({});
        platform::placeTwips(*page, 0, kPageTop, width, kPageHeight);
        page->hide();
    }
    m_currentPage = 0;
    FillMacroFrame();

    const ExpertMainLayout layout = LayoutExpertMain(kind);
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
    if (!layout.userOpCaption.empty())
        MenuItem("MnuUserOp")->setText(QString::fromStdString(layout.userOpCaption));
    for (const auto& [name, left] : layout.lefts) {
        QWidget* control = Control(name);
        const QRect place = platform::twipsGeometry(*control);
        platform::placeTwips(*control, left, place.top(), place.width(), place.height());
    }
}

void ExpertMainFrm::DisplayButtons(int page) {
    m_pages.at(m_currentPage)->hide();
    m_pages.at(page)->show();
    m_currentPage = page;
}

void ExpertMainFrm::DisplayStatus(bool show) {
    MnuStatus->setChecked(m_forms.ExpertMainModel().DisplayStatus(show));
}

void ExpertMainFrm::InitSliderRadios() {
    if (!m_slider.CombinedSystem())
        return;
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
        MacroButtons(m_forms.Functions().State(), m_forms.Functions().ToolsModule())
            .FillMacroFrame(*this);
    });
}

void ExpertMainFrm::ShowMacroButton(int index, const std::string& caption, bool enabled) {
    auto* button = qobject_cast<platform::PackButton*>(Control(ItemName("CmdMacro", index)));
    button->setCaption(QString::fromStdString(caption));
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
    const int width = maintain.left() + maintain.width() + 150;
    // The title bar is the window system's: the client area is the menu bar and the button bar.
    m_buttonBar->setVisible(toolBar);
    const int menuHeight = platform::pixelsToTwips(m_menuBar->sizeHint().height());
    setTwipsSize(width, menuHeight + (m_designHeight - kPageTop));
}

void ExpertMainFrm::ShowMruDatabases(const MruDatabaseMenu& menu) {
    for (int i = 0; i < static_cast<int>(MruDatabaseMenu::kItems); ++i) {
        const bool listed = i < static_cast<int>(menu.names.size());
        MnuOld[i]->setCaption(listed ? QString::fromStdString(menu.names[i]) : QString());
        MnuOld[i]->setVisible(listed);
    }
    MnuSpaceold->setVisible(menu.separatorVisible);
}

void ExpertMainFrm::Exit() {
    SaveFormPosition(*this, m_forms.Functions().State());
    (void)m_forms.expertMainFrm.unload();
}

void ExpertMainFrm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void ExpertMainFrm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void ExpertMainFrm::onUnload(bool& cancel, UnloadMode /*mode*/) {
    // A macro host that fails here does not keep the window: its projects close as it ends.
    bool closed = true;
    m_forms.Guarded([&] { closed = m_forms.ExpertMainModel().CloseMacroProjects(); });
    if (!closed) {
        cancel = true;
        return;
    }
    m_forms.Functions().State().open.expertMainFrm = false;
    m_forms.Guarded([&] { m_forms.ExpertMainModel().CloseDown(*this, m_forms.ChildForms()); });
    m_forms.introDialog->showForm();
}

} // namespace kyr710
