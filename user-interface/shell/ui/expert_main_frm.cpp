// The expert main window's menus, load and close-down.
#include <user-interface/shell/ui/expert_main_frm.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/shell_forms.h>
#include <user-interface/shell/version_texts.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>

#include <platform/ui/first_screen.h>
#include <platform/ui/twips.h>

#include <QMenuBar>
#include <QVBoxLayout>

namespace kyr710 {
namespace {

// Design widths of the window by system kind, and the button bar's height (its page and its
// row of page selectors) below the menu bar.
constexpr int kScanningOnlyWidth = 11115;
constexpr int kCombinedWidth = 14235;
constexpr int kButtonBarHeight = 945 + 675;

} // namespace

ExpertMainFrm::ExpertMainFrm(ShellForms& forms) : m_forms(forms), m_menuBar(new QMenuBar(this)) {
    setObjectName("ExpertMainFrm");
    setCaption("KYR XXX - Expert Mode");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(m_menuBar);
    layout->addStretch();
    BuildMenus();
}

void ExpertMainFrm::BuildMenus() {
    QMenu* file = m_menuBar->addMenu("&File");
    for (int i = 0; i < static_cast<int>(MruDatabaseMenu::kItems); ++i) {
        auto* item = new platform::MenuItem(file);
        item->setVisible(false);
        file->addAction(item);
        MnuOld.add(i, item);
    }
    MnuSpaceold = new platform::MenuItem(file, "-");
    MnuSpaceold->setVisible(false);
    file->addAction(MnuSpaceold);
    MnuExit = new platform::MenuItem(file, "E&xit");
    file->addAction(MnuExit);

    QMenu* window = m_menuBar->addMenu("&Window");
    MnuToolBar = new platform::MenuItem(window, "&Toolbar");
    MnuStatus = new platform::MenuItem(window, "Scan &Information");
    for (platform::MenuItem* item : {MnuToolBar, MnuStatus}) {
        item->setCheckable(true);
        item->setChecked(true);
        window->addAction(item);
    }

    MnuOld.on(&QAction::triggered, [this](int index, bool) { OpenRecentDatabase(index); });
    connect(MnuExit, &QAction::triggered, this, [this] { (void)m_forms.expertMainFrm.unload(); });
    connect(MnuToolBar, &QAction::triggered, this, [this] { CalculateMainWindow(); });
    connect(MnuStatus, &QAction::triggered, this, [this](bool ticked) {
        // The click has flipped the tick; the window decides it.
        m_forms.Guarded([&] { DisplayStatus(ticked); });
    });
}

void ExpertMainFrm::onLoad() {
    ShellState& state = m_forms.Functions().State();
    setCaption(QString::fromStdString(MainWindowCaption(state.kyr7Info)));
    setKeyPreview(true);
    m_forms.Functions().ApplyDisplaySettings(*this);
    CalculateMainWindow();
    m_forms.Functions().FillMruDatabaseMenu(*this);
    platform::centreOnFirstScreen(*this);
}

void ExpertMainFrm::DisplayStatus(bool show) {
    MnuStatus->setChecked(m_forms.ExpertMainModel().DisplayStatus(show));
}

void ExpertMainFrm::DisplayShutterState() {
    // The tube-slider radios come with the window's pages.
}

void ExpertMainFrm::CalculateMainWindow() {
    const ShellState& state = m_forms.Functions().State();
    bool combined = false;
    m_forms.Guarded([&] {
        combined = Call<kyr7vba::IKyr7Info::IsKYR>(state.kyr7Info) &&
                   Call<kyr7vba::IKyr7Info::IsFCS>(state.kyr7Info);
    });
    const int menuHeight = platform::pixelsToTwips(m_menuBar->sizeHint().height());
    setTwipsSize(combined ? kCombinedWidth : kScanningOnlyWidth,
                 menuHeight + (MnuToolBar->isChecked() ? kButtonBarHeight : 0));
}

void ExpertMainFrm::ShowMruDatabases(const MruDatabaseMenu& menu) {
    for (int i = 0; i < static_cast<int>(MruDatabaseMenu::kItems); ++i) {
        const bool listed = i < static_cast<int>(menu.names.size());
        MnuOld[i]->setCaption(listed ? QString::fromStdString(menu.names[i]) : QString());
        MnuOld[i]->setVisible(listed);
    }
    MnuSpaceold->setVisible(menu.separatorVisible);
}

void ExpertMainFrm::OpenRecentDatabase(int index) {
    const QString name = MnuOld[index]->caption();
    m_forms.Guarded([&] {
        const ShellState& state = m_forms.Functions().State();
        if (name.isEmpty() || !Call<kyr7vba::IKyr7::IsLoggedIn>(state.kyr7))
            return;
        (void)Call<kyr7vba::IKyr7::OpenDatabase>(state.kyr7, name.toStdString());
    });
}

void ExpertMainFrm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    // Running macros are stopped and the macro projects closed here once the macro host
    // serves them.
    m_forms.Guarded([&] { m_forms.ExpertMainModel().CloseDown(*this); });
    m_forms.introDialog->showForm();
}

} // namespace kyr710
