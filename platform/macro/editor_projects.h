// What a macro editor asks of the program that keeps the macro projects: which projects are
// open, and the operations that belong to the program's documents (a source change marks its
// project modified, saves, runs announced the program's way). The macro host implements it over
// its project documents; tests implement it without one.
#pragma once

#include <platform/base/result.h>
#include <platform/macro/macro_project.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::macro {

struct EditorProject {
    // Valid until the program's projects change: the editor asks again rather than keep it.
    MacroProject* project = nullptr;
    std::string title;
    bool modified = false;
    // Code of the project runs (a paused run included).
    bool running = false;
};

class EditorProjects {
public:
    virtual ~EditorProjects() = default;

    // The open projects in the program's order.
    virtual std::vector<EditorProject> projects() = 0;
    // The module's source as the editor holds it; the project is then modified. Refused while
    // code of the project runs.
    virtual Status setSource(MacroProject& project, std::string_view module,
                             std::string source) = 0;
    // The project changed in another way (a module inserted, removed, renamed, imported).
    virtual void markModified(MacroProject& project) = 0;
    // Saves the project where the program keeps it (asking for a place when it has none).
    virtual bool save(MacroProject& project) = 0;
    // Starts the macro as the program runs macros (a later turn of its event loop may do it);
    // `stepping` holds it at its first statement.
    virtual void run(MacroProject& project, std::string_view macro, bool stepping) = 0;
    // Runs an Immediate line while nothing of the project is paused.
    virtual LineResult executeLine(MacroProject& project, std::string_view line) = 0;
};

} // namespace platform::macro
