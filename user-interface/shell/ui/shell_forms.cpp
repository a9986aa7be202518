// The shell's windows and what they share.
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/automation/dispatch.h>

#include <memory>

namespace kyr710 {
namespace {

// The windows of these modes come with their own modules.
constexpr const char* kNoGuidedMode = "Routine mode is not available in this version.";
constexpr const char* kNoCorrelationWindow =
    "The correlation main window is not available in this version.";

} // namespace

ShellForms::ShellForms(InitFunctionsModul& functions, std::string commandLine,
                       std::function<void(int)> endProgram)
    : m_functions(functions), m_switchboard(functions), m_expertMain(functions),
      m_commandLine(std::move(commandLine)), m_endProgram(std::move(endProgram)),
      introDialog([this] { return std::make_unique<IntroDialog>(*this); }),
      expertMainFrm([this] { return std::make_unique<ExpertMainFrm>(*this); },
                    &functions.State().open.expertMainFrm),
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
        state.guidedMode = false;
        m_functions.ToolsModule().ShowInfoMessage(kNoGuidedMode, "");
        return;
    case Switchboard::Outcome::FcsExpertMain:
        state.expertMode = false;
        m_functions.ToolsModule().ShowInfoMessage(kNoCorrelationWindow, "");
        return;
    }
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
