// The program's shell, put together.
#include <user-interface/program_shell.h>

#include <user-interface/shell/ui/expert_main_frm.h>

namespace kyr710 {

// Links the shell's parts by callbacks and pointers, setting the event target last so that events
// find the child forms in place.
ProgramShell::ProgramShell(std::string commandLine, std::function<void(int)> endProgram)
    : forms(functions, std::move(commandLine), std::move(endProgram)) {
    const auto showSlider = [this] {
        if (ExpertMainFrm* expert = forms.expertMainFrm.ifLoaded())
            expert->DisplayShutterState();
    };
    boxes.SetSliderDisplayRefresh(showSlider);
    functions.SystemState().SetStateShown(showSlider);
    forms.SetChildForms(&programForms);
    forms.SetGuidedModeEntry([this] { programForms.Guided().EnterGuidedMode(); });
    // Before the switchboard connects.
    functions.SetEventTarget(&eventEntry);
}

ProgramShell::~ProgramShell() {
    // Disconnected before the target is cleared, so no event is dispatched during the teardown;
    // state.events may be null.
    if (state.events)
        state.events->Disconnect();
    functions.SetEventTarget(nullptr);
}

} // namespace kyr710
