// ShellForms: the shell's windows by their default instances, and what they share: the shell's
// modules, the program's command line, the report of run-time errors and the end of the
// program.
#pragma once

#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/expert_main.h>
#include <user-interface/shell/init_functions_modul.h>
#include <user-interface/shell/switchboard.h>
#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/fcs_expert_main_frm.h>
#include <user-interface/shell/ui/intro_dialog.h>
#include <user-interface/shell/ui/macros_form.h>

#include <platform/ui/forms/form_slot.h>

#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

class AboutForm;

class ShellForms {
public:
    // `endProgram` stops the program's event loop with the code it is given.
    ShellForms(InitFunctionsModul& functions, std::string commandLine,
               std::function<void(int code)> endProgram);
    // The About windows still open go with it.
    ~ShellForms();
    ShellForms(const ShellForms&) = delete;
    ShellForms& operator=(const ShellForms&) = delete;

    InitFunctionsModul& Functions() { return m_functions; }
    Switchboard& SwitchboardModel() { return m_switchboard; }
    ExpertMain& ExpertMainModel() { return m_expertMain; }
    const std::string& CommandLine() const { return m_commandLine; }
    // The forms of the other modules, as the program has them; none until it says.
    IEventForms& ChildForms() { return *m_childForms; }
    void SetChildForms(IEventForms* forms) { m_childForms = forms != nullptr ? forms : &m_noForms; }
    // What shows guided mode's first step; without it routine mode is refused with a message.
    void SetGuidedModeEntry(std::function<void()> entry) { m_guidedModeEntry = std::move(entry); }

    // Runs `action`; a run-time error in it is reported in a box. False after an error.
    bool Guarded(const std::function<void()>& action);
    // After a mode button: hides the switchboard and shows the mode's window.
    void ShowModeWindow(Switchboard::Outcome outcome);
    // A new About window, shown without waiting; it is destroyed when it closes.
    void ShowAboutForm();

    // The main windows' macro command: the Macros form, loaded when needed, in its normal state.
    void ShowMacrosForm();

    // The program ends with `code`; no more of the shell's windows run. The first code stays.
    void EndProgram(int code);
    std::optional<int> ExitCode() const { return m_exitCode; }

private:
    InitFunctionsModul& m_functions;
    Switchboard m_switchboard;
    ExpertMain m_expertMain;
    std::string m_commandLine;
    std::function<void(int)> m_endProgram;
    std::optional<int> m_exitCode;
    NoEventForms m_noForms;
    IEventForms* m_childForms = &m_noForms;
    std::function<void()> m_guidedModeEntry;
    std::vector<QPointer<AboutForm>> m_aboutForms;

public:
    // After the modules, so that the windows go first.
    platform::FormSlot<IntroDialog> introDialog;
    platform::FormSlot<ExpertMainFrm> expertMainFrm;
    platform::FormSlot<FcsExpertMainFrm> fcsExpertMainFrm;
    platform::FormSlot<MacrosForm> macrosForm;
};

} // namespace kyr710
