// The shell's windows and what they share.
#include <user-interface/shell/ui/shell_forms.h>

#include <user-interface/shell/ui/about_form.h>

#include <platform/automation/dispatch.h>

#include <memory>

namespace kyr710 {
namespace {

// Without the guided mode's windows (a shell made without the program's forms).
constexpr const char* kNoGuidedMode = "Routine mode is not available in this version.";

} // namespace

ShellForms::ShellForms(InitFunctionsModul& functions, std::string commandLine,
                       std::function<void(int)> endProgram)
    : m_functions(functions), m_switchboard(functions), m_expertMain(functions),
      m_commandLine(std::move(commandLine)), m_endProgram(std::move(endProgram)),
      introDialog([this] { return std::make_unique<IntroDialog>(*this); }),
      expertMainFrm([this] { return std::make_unique<ExpertMainFrm>(*this); },
                    &functions.State().open.expertMainFrm),
      fcsExpertMainFrm([this] { return std::make_unique<FcsExpertMainFrm>(*this); },
                       &functions.State().open.fcsExpertMainFrm),
      macrosForm([this] { return std::make_unique<MacrosForm>(*this); },
                 &functions.State().open.macrosForm) {}

bool ShellForms::Guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const platform::DispatchException& error) {
        m_functions.ToolsModule().ShowErrorMessage("Run-time error", error.description());
        return false;
    }
}

void ShellForms::ShowModeWindow(Switchboard::Outcome outcome) {
    ShellState& state = m_functions.State();
    switch (outcome) {
    case Switchboard::Outcome::Stay:
        return;
    case Switchboard::Outcome::ExpertMain:
        if (!Guarded([&] { (void)expertMainFrm.get(); })) {
            state.expertMode = false;
            return;
        }
        introDialog->hide();
        expertMainFrm->showForm();
        return;
    case Switchboard::Outcome::GuidedMode:
        if (!m_guidedModeEntry) {
            state.guidedMode = false;
            m_functions.ToolsModule().ShowInfoMessage(kNoGuidedMode, "");
            return;
        }
        if (!Guarded(m_guidedModeEntry)) {
            state.guidedMode = false;
            return;
        }
        introDialog->hide();
        return;
    case Switchboard::Outcome::FcsExpertMain:
        if (!Guarded([&] { (void)fcsExpertMainFrm.get(); })) {
            state.expertMode = false;
            return;
        }
        introDialog->hide();
        fcsExpertMainFrm->showForm();
        return;
    }
}

ShellForms::~ShellForms() {
    for (const QPointer<AboutForm>& about : m_aboutForms)
        delete about.data();
}

void ShellForms::ShowAboutForm() {
    auto* about = new AboutForm(*this);
    m_aboutForms.emplace_back(about);
    QObject::connect(about, &platform::Form::unloaded, about, &QObject::deleteLater);
    if (!Guarded([&] { about->showForm(); }))
        about->deleteLater();
}

void ShellForms::ShowMacrosForm() {
    MacrosForm& form = macrosForm.get();
    form.setFormWindowState(platform::Form::WindowState::Normal);
    form.showForm();
}

void ShellForms::EndProgram(int code) {
    if (m_exitCode)
        return;
    m_exitCode = code;
    if (m_endProgram)
        m_endProgram(code);
}

} // namespace kyr710
