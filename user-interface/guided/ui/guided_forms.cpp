// The guided mode's windows in the program.
#include <user-interface/guided/ui/guided_forms.h>

#include <user-interface/guided/ui/experiment_wizzard_brevanto.h>
#include <user-interface/guided/ui/experiment_wizzard_image_qual.h>
#include <user-interface/guided/ui/experiment_wizzard_scan.h>
#include <user-interface/guided/ui/experiment_wizzard_tallorin.h>
#include <user-interface/guided/ui/experiment_wizzard_z.h>
#include <user-interface/guided/ui/listed_method_database.h>
#include <user-interface/guided/ui/routine_time_control_frm.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_rows.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/screen.h>

namespace kyr710 {

// A step window's single instance: a reference that opens the form when it is used, as a form's
// name does.
class GuidedForms::StepSlot final : public IGuideStep {
public:
    // Keeps only the factory; the form is built on the first use through `slot->`, so making all
    // slots at program start opens no window.
    explicit StepSlot(platform::FormSlot<GuideStepForm>::Factory factory)
        : slot(std::move(factory)) {}

    // True for a window that is loaded but hidden too, and asking does not load it.
    bool IsOpen() const override { return slot.isLoaded(); }
    void Show() override { slot->showForm(); }
    void Hide() override {
        // Goes through ifLoaded, because `slot->` would build a window that was never opened just
        // to hide it.
        if (GuideStepForm* form = slot.ifLoaded())
            form->hide();
    }
    // The result of the unload is dropped, so a caller that depends on the window being gone has
    // to ask IsOpen afterwards.
    void Close() override { (void)slot.unload(); }
    // Reading the place loads the window when it is not open, as do the calls below that use
    // `slot->`; a caller that must not open one asks IsOpen first.
    TwipsPoint Position() override { return slot->Place(); }
    void MoveTo(TwipsPoint position) override { slot->moveTwips(position.left, position.top); }
    void SetCaption(const std::string& caption) override {
        slot->setCaption(QString::fromStdString(caption));
    }
    void Update(const FullEvent& event) override { slot->Update(event); }
    void CropSelect() override { slot->CropSelect(); }
    void CalculateNewLineScan() override { slot->CalculateNewLineScan(); }
    void CalculateNewCutLine() override { slot->CalculateNewCutLine(); }
    void CalculateNewZRange() override { slot->CalculateNewZRange(); }
    void StopEvent() override { slot->StopEvent(); }

    // Public so that GuidedForms::LoadedStep can reach the form itself, which IGuideStep does not
    // offer.
    platform::FormSlot<GuideStepForm> slot;
};

// The step menu's single instance, with the same rule as StepSlot: Exists and Close leave an
// unloaded menu alone, while SetButtonStatus and Show load it.
class GuidedForms::MenuSlot final : public IStepMenuWindow {
public:
    explicit MenuSlot(platform::FormSlot<ExperimentWizzardTrack>::Factory factory)
        : slot(std::move(factory)) {}

    bool Exists() const override { return slot.isLoaded(); }
    void SetButtonStatus(int step) override { slot->SetButtonStatus(step); }
    void Show() override { slot->showForm(); }
    void Close() override { (void)slot.unload(); }

    platform::FormSlot<ExperimentWizzardTrack> slot;
};

// The factories capture `this` and run only when a window or the database is first used, so they
// may name members that are initialised after them. They read m_forms and m_glob at that moment,
// not now.
GuidedForms::GuidedForms(ShellForms& forms, ScanFkt& scan)
    : m_forms(forms), m_glob(forms.Functions().State(), m_guide, forms.Functions().ToolsModule(),
                             forms.Functions().Ui(), forms.Functions().SystemState(), scan, *this),
      m_waitBox([this] { return std::make_unique<ExperimentWizzardIntermezzo>(m_forms); }),
      m_methodLoading([this] { return std::make_unique<RecordLoad>(m_forms, m_glob, *this); }),
      m_viewer([this] { return std::make_unique<TestDataFrm>(m_forms); }),
      m_databaseFactory([this]() -> std::unique_ptr<IMethodDatabase> {
          // Reads the server object from the state on each run, so a database opened again after a
          // release comes from the server held at that time.
          return std::make_unique<ListedMethodDatabase>(
              Call<kyr7vba::IKyr7::GuidedModeDatabase>(m_forms.Functions().State().kyr7));
      }),
      m_methodList(std::make_unique<RegistryMethodListStore>()) {
    // Fills one slot per row, at the index of the row's window value. StepWindow and LoadedStep
    // dereference the slot without a check, so each window they are asked for needs a row in the
    // table.
    for (const GuideWindowRow& row : kGuideWindowRows) {
        const GuideWindow window = row.window;
        // `window` is captured by value because the lambda runs long after this loop has ended.
        m_steps[static_cast<std::size_t>(window)] =
            std::make_unique<StepSlot>([this, window]() -> std::unique_ptr<GuideStepForm> {
                // The main window alone also gets `*this`, as the IMethodSources through which it
                // reaches the database, the method list and the loading dialog.
                if (window == GuideWindow::Main)
                    return std::make_unique<ExperimentWizzardMain>(m_forms, m_glob, *this);
                if (window == GuideWindow::Brevanto)
                    return std::make_unique<ExperimentWizzardBrevantoForm>(m_forms, m_glob);
                if (window == GuideWindow::Tallorin)
                    return std::make_unique<ExperimentWizzardTallorinForm>(m_forms, m_glob);
                if (window == GuideWindow::ImageQual)
                    return std::make_unique<ExperimentWizzardImageQual>(m_forms, m_glob);
                if (window == GuideWindow::Z)
                    return std::make_unique<ExperimentWizzardZ>(m_forms, m_glob);
                if (window == GuideWindow::TimeControl)
                    return std::make_unique<RoutineTimeControlFrm>(m_forms, m_glob);
                if (window == GuideWindow::Scan)
                    return std::make_unique<ExperimentWizzardScan>(m_forms, m_glob);
                // A row whose window is not named above gets the plain step form, which is told
                // its window by value.
                return std::make_unique<GuideStepForm>(m_forms, m_glob, window);
            });
    }
    m_menu = std::make_unique<MenuSlot>(
        [this] { return std::make_unique<ExperimentWizzardTrack>(m_forms, m_glob); });
}

// Defaulted here and not in the header, because the unique_ptr members need StepSlot and MenuSlot
// complete to delete them. Members go in reverse order of declaration, so the windows are
// destroyed before m_glob, which they refer to.
GuidedForms::~GuidedForms() = default;

void GuidedForms::EnterGuidedMode() {
    // The step table has to stand before the engine is asked for step 0 on the next line.
    m_glob.InitGuideSteps();
    m_glob.StepWindow(0).Show();
}

GuideStepForm* GuidedForms::LoadedStep(GuideWindow window) const {
    return m_steps[static_cast<std::size_t>(window)]->slot.ifLoaded();
}

ExperimentWizzardTrack* GuidedForms::LoadedMenu() const {
    return m_menu->slot.ifLoaded();
}

ExperimentWizzardIntermezzo* GuidedForms::LoadedWaitBox() const {
    return m_waitBox.ifLoaded();
}

ExperimentWizzardMain* GuidedForms::LoadedMain() const {
    // The cast holds because the factory for GuideWindow::Main makes nothing but an
    // ExperimentWizzardMain; a null pointer stays null. Changing the class made there means
    // changing this too.
    return static_cast<ExperimentWizzardMain*>(LoadedStep(GuideWindow::Main));
}

RecordLoad* GuidedForms::LoadedMethodLoading() const {
    return m_methodLoading.ifLoaded();
}

void GuidedForms::ShowRecordingViewer() {
    TestDataFrm& viewer = m_viewer.get();
    // Clears just the two size bits and keeps the others: a minimised, active window with state 1
    // | 8 goes to 8 and comes back at its normal size.
    viewer.setWindowState(viewer.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    viewer.showForm();
    // Needed on each call, since a viewer that was merely hidden is still loaded and is not built
    // anew.
    viewer.Refresh();
}

void GuidedForms::HideRecordingViewer() {
    if (TestDataFrm* viewer = m_viewer.ifLoaded())
        viewer->hide();
}

TestDataFrm* GuidedForms::LoadedRecordingViewer() const {
    return m_viewer.ifLoaded();
}

void GuidedForms::SetMethodSources(DatabaseFactory database,
                                   std::unique_ptr<IMethodListStore> store) {
    m_databaseFactory = std::move(database);
    // Drops a database made by the previous factory; otherwise OpenMethodDatabase would keep
    // returning it. References handed out earlier, to the database or to the list store, end here.
    m_database.reset();
    // Must not be null, as MethodListStore dereferences it unchecked.
    m_methodList = std::move(store);
}

IMethodDatabase& GuidedForms::OpenMethodDatabase() {
    // When the factory throws, m_database stays empty and the next call tries again. The factory
    // must not return null, because the result is dereferenced at once.
    if (!m_database)
        m_database = m_databaseFactory();
    return *m_database;
}

void GuidedForms::ReleaseMethodDatabase() {
    // Ends every reference OpenMethodDatabase has returned; the next open runs the factory again.
    // Releasing twice does nothing more.
    m_database.reset();
}

IMethodListStore& GuidedForms::MethodListStore() {
    return *m_methodList;
}

void GuidedForms::ShowMethodLoading() {
    m_methodLoading->showForm();
}

IGuideStep& GuidedForms::StepWindow(GuideWindow window) {
    return *m_steps[static_cast<std::size_t>(window)];
}

// The slot exists from the constructor on, so the reference is valid even while no menu window is
// loaded.
IStepMenuWindow& GuidedForms::StepMenu() {
    return *m_menu;
}

void GuidedForms::ShowStartForm() {
    m_forms.introDialog->showForm();
}

void GuidedForms::DoEvents() {
    platform::doEvents();
}

void GuidedForms::ShowWaitBox() {
    m_waitBox->showForm();
}

void GuidedForms::SetWaitBoxText(const std::string& text) {
    // Loads the box when needed but does not show it, so the text can be set before ShowWaitBox.
    m_waitBox->Label->setCaption(QString::fromStdString(text));
}

bool GuidedForms::IsWaitBoxShowing() const {
    // Looks through ifLoaded so that the question does not create the box; one that is loaded but
    // hidden counts as not showing.
    const ExperimentWizzardIntermezzo* box = m_waitBox.ifLoaded();
    return box != nullptr && box->isVisible();
}

void GuidedForms::CloseWaitBox() {
    (void)m_waitBox.unload();
}

} // namespace kyr710
