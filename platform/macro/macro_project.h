// A macro project: modules of Visual Basic source, compiled together and run by procedure name.
//
// Usage:
//   MacroProject project(host);
//   if (auto s = project.addModule("Module1", source); !s) { ... s.message() names the line }
//   auto result = project.run("Main");   // or "Module1.Main"
//   if (!result) { ... result.error().code is VB's error number, project.lastFailure() where }
//
// Source is outside input: it runs only in the interpreter and reaches nothing but the host and
// the objects the host and its class registry give it.
#pragma once

#include <platform/automation/variant.h>
#include <platform/macro/macro_host.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::macro {

struct Module;
struct Program;
struct RunFailure;
class Machine;

class MacroProject {
public:
    explicit MacroProject(MacroHost& host);
    MacroProject(const MacroProject&) = delete;
    MacroProject& operator=(const MacroProject&) = delete;
    ~MacroProject();

    // Parses the module; a syntax error names the module, line and column. Adding a module
    // drops the compiled program and the module variables of earlier runs.
    Status addModule(std::string name, std::string_view source);
    // Resolves and compiles every module (run does it when needed) and runs the module-level
    // declarations.
    Status compile();

    // Runs a Sub or Function ("Name" or "Module.Name") with arguments by value.
    Expected<Variant> run(std::string_view procedure, std::vector<Variant> args = {});
    // Runs one line of source as a statement of its own module, with the project's public
    // procedures and variables and their current values (the Immediate window). A compile
    // error or the run's error comes back as run gives it.
    Status executeLine(std::string_view line);

    // Where the last run ended with an unhandled error; null after a run that succeeded.
    const RunFailure* lastFailure() const;

    // The public Subs without parameters: the macros a user can start.
    std::vector<std::string> macroNames() const;

private:
    MacroHost& m_host;
    std::vector<Module> m_modules;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<Machine> m_machine;
    bool m_lastRunFailed = false;
};

} // namespace platform::macro
