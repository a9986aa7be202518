// Running a Sub of a module file for the headless runners.
#include <platform/macro/tools/macro_file_run.h>

#include <platform/macro/macro_project.h>
#include <platform/macro/project_storage.h>

#include <cstdio>
#include <string>

namespace platform::macro {

namespace {

// Reads a module file, compiles it into a project of its own on the caller's host, and runs one
// Sub. A step that fails ends the run early with its exit code. Messages from before the run carry
// the tool's name; what the run itself reports is printed bare.
void tell(std::string_view tool, const std::string& message) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(tool.size()), tool.data(), message.c_str());
}

} // namespace

int runMacroFile(MacroHost& host, const char* file, const char* sub, std::string_view tool) {
    auto module = readBasFile(file);
    if (!module) {
        tell(tool, module.error().message);
        return kMacroNotRunExit;
    }
    MacroProject project(host, "MacroRun");
    if (auto s = project.addModule(module->name, module->source); !s) {
        tell(tool, s.message());
        return kMacroNotRunExit;
    }
    std::string name = sub ? sub : "";
    // A null and an empty name both mean "pick one"; front() needs the check for an empty list
    // before it.
    if (name.empty()) {
        const auto macros = project.macroNames();
        if (macros.empty()) {
            tell(tool, std::string(file) + " holds no Sub without parameters");
            return kMacroNotRunExit;
        }
        name = macros.front();
    }
    auto result = project.run(name);
    if (result)
        return kMacroRanExit;
    std::fprintf(stderr, "%s\n", result.error().message.c_str());
    // A recorded failure means the Sub ran into an error (1); without one the run was refused (2).
    return project.lastFailure() ? kMacroRunFailedExit : kMacroNotRunExit;
}

} // namespace platform::macro
