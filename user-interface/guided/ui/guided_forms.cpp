// The guided mode's windows in the program.
#include <user-interface/guided/ui/guided_forms.h>

#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/screen.h>

namespace kyr710 {

// A step window's single instance: a reference that opens the form when it is used, as a form's
// name does.
class GuidedForms::StepSlot final : public IGuideStep {
public:
    explicit StepSlot(platform::FormSlot<GuideStepForm>::Factory factory)
        : slot(std::move(factory)) {}

    bool IsOpen() const override { return slot.isLoaded(); }
    void Show() override { slot->showForm(); }
    void Hide() override {
        if (GuideStepForm* form = slot.ifLoaded())
            form->hide();
    }
    void Close() override { (void)slot.unload(); }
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

    platform::FormSlot<GuideStepForm> slot;
};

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

GuidedForms::GuidedForms(ShellForms& forms, ScanFkt& scan)
    : m_forms(forms), m_glob(forms.Functions().State(), m_guide, forms.Functions().ToolsModule(),
                             forms.Functions().Ui(), forms.Functions().SystemState(), scan, *this),
      m_waitBox([this] { return std::make_unique<ExperimentWizzardIntermezzo>(m_forms); }) {
    for (const GuideWindowRow& row : kGuideWindowRows) {
        const GuideWindow window = row.window;
        m_steps[static_cast<std::size_t>(window)] =
            std::make_unique<StepSlot>([this, window]() -> std::unique_ptr<GuideStepForm> {
                if (window == GuideWindow::Main)
                    return std::make_unique<PlainMethodStepForm>(m_forms, m_glob);
                return std::make_unique<GuideStepForm>(m_forms, m_glob, window);
            });
    }
    m_menu = std::make_unique<MenuSlot>(
        [this] { return std::make_unique<ExperimentWizzardTrack>(m_forms, m_glob); });
}

GuidedForms::~GuidedForms() = default;

void GuidedForms::EnterGuidedMode() {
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

IGuideStep& GuidedForms::StepWindow(GuideWindow window) {
    return *m_steps[static_cast<std::size_t>(window)];
}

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
    m_waitBox->Label->setCaption(QString::fromStdString(text));
}

bool GuidedForms::IsWaitBoxShowing() const {
    const ExperimentWizzardIntermezzo* box = m_waitBox.ifLoaded();
    return box != nullptr && box->isVisible();
}

void GuidedForms::CloseWaitBox() {
    (void)m_waitBox.unload();
}

} // namespace kyr710
