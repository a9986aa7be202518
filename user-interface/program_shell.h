// ProgramShell: the user-interface program's shell in one piece, as the program runs it and as
// the tests on the real servers build it: the shell state, the boxes, the shell's modules, the
// windows' default instances, the program's forms and the system-event dispatch, made in this
// order and let go in the reverse one. Once it is gone no event reaches the dispatch.
// User-interface thread only.
#pragma once

#include <user-interface/program_forms.h>
#include <user-interface/shell/events.h>
#include <user-interface/shell/init_functions_modul.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/ui/shell_boxes.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <functional>
#include <string>

namespace kyr710 {

class ProgramShell {
public:
    // `endProgram` stops the program's event loop with the code it is given.
    ProgramShell(std::string commandLine, std::function<void(int code)> endProgram);
    ~ProgramShell();
    ProgramShell(const ProgramShell&) = delete;
    ProgramShell& operator=(const ProgramShell&) = delete;

    ShellState state;
    ShellBoxes boxes{state};
    InitFunctionsModul functions{state, boxes};
    ShellForms forms;
    ProgramForms programForms{forms};
    Events events{state, functions.ToolsModule(), programForms};
    SystemEventEntry eventEntry{state, events};
};

} // namespace kyr710
