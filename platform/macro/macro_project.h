// A macro project: named modules of Visual Basic source, parsed when first needed and compiled
// together, with the procedure operations of a macro host (list, find, create, delete,
// describe, record) and the runs it starts by procedure name.
//
// Usage:
//   MacroProject project(host, "Project1");
//   if (auto s = project.addModule("Module1", source); !s) { ... s.message() names the line }
//   auto result = project.run("Main");   // or "Module1.Main"
//   if (!result) { ... result.error().code is VB's error number, project.lastFailure() where }
//
// Source is outside input: it runs only in the interpreter and reaches nothing but the host and
// the objects the host and its class registry give it.
//
// A debugger (the host's editor) sets break points per module line, which follow their lines
// through source edits and are never stored; a run pauses at them, at Stop and while it steps
// (the host's beforeStatement), and the host looks at the paused run's call stack and locals,
// runs lines in its scope and resumes it.
//
// States of a run: running --break point, Stop, step--> paused (in beforeStatement) --resume-->
// running; paused --resume(Reset) or requestBreak--> ended with kExecutionInterrupted.
//
// Invariants:
//   1. Module names are identifiers, unique without regard to case.
//   2. Source is changed only while no run is in progress (a paused one included); a change
//      drops the compiled program and the module variables.
//   3. While a macro is recorded its module keeps its lines above the macro's End Sub; other
//      source edits wait until the recording is finished or abandoned.
//   4. Break point lines of a module are sorted, each once, within its lines.
// All members run on one thread (the host's UI thread), except requestBreak.
#pragma once

#include <platform/automation/variant.h>
#include <platform/macro/macro_host.h>
#include <platform/macro/project_image.h>
#include <platform/macro/run_control.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::macro {

struct Module;
struct Program;
struct RunFailure;
struct ProjectModule;
class SourceLines;
class Machine;

struct ModuleInfo {
    std::string name;
    ModuleKind kind = ModuleKind::Standard;
};

// What the recorder gets for names it was given empty.
inline constexpr std::string_view kDefaultRecordModule = "NewMacros";
inline constexpr std::string_view kDefaultMacroPrefix = "Macro";

// How an executed line ended: it did not parse, it failed while running, or it ran.
struct LineResult {
    enum class Kind { Ran, ParseFailed, RunFailed };
    Kind kind = Kind::Ran;
    Error error;
    bool ok() const { return kind == Kind::Ran; }
};

class MacroProject {
public:
    explicit MacroProject(MacroHost& host, std::string name = "Project");
    MacroProject(const MacroProject&) = delete;
    MacroProject& operator=(const MacroProject&) = delete;
    ~MacroProject();

    const std::string& name() const { return m_name; }
    // The name must be an identifier.
    Status rename(std::string name);

    // ---- modules ----
    // Parses the module; a syntax error names the module, line and column and adds nothing.
    Status addModule(std::string name, std::string_view source,
                     ModuleKind kind = ModuleKind::Standard);
    // Adds the module without parsing it (a stored project): a syntax error shows when the
    // project is compiled.
    Status restoreModule(std::string name, std::string source, ModuleKind kind);
    Status removeModule(std::string_view name);
    // Replaces the module's source as typed, without parsing it: text the parser refuses is
    // kept and only a run refuses it. Break points move with their lines.
    Status setModuleSource(std::string_view name, std::string source);
    // The new name must be an identifier no other module has.
    Status renameModule(std::string_view name, std::string newName);
    std::vector<ModuleInfo> modules() const;
    std::optional<std::string> moduleSource(std::string_view name) const;
    // Counts every change of the modules or their source: an editor notices a change made
    // elsewhere (the recorder) by it.
    std::uint64_t revision() const { return m_revision; }
    // The project's name and modules, to store.
    ProjectImage image() const;
    // Replaces the name and every module with those of a stored project, unparsed; nothing
    // changes when a name is refused.
    Status restore(const ProjectImage& image);

    // ---- procedures ----
    // The macros: public Subs without parameters of the standard modules that parse, in
    // module and source order.
    std::vector<std::string> macroNames() const;
    // Whether a macro has exactly this name, letter case included.
    bool macroExists(std::string_view name) const;
    // The macro's description ("" when it has none); an error for a name that is no macro.
    Expected<std::string> description(std::string_view macro) const;
    // Keeps the description in the macro's source; "" removes it. One line of text.
    Status setDescription(std::string_view macro, std::string_view text);
    // A new empty macro at the end of the module, which is created when missing.
    Status createMacro(std::string_view module, std::string_view macro);
    Status deleteMacro(std::string_view macro);
    // Fills empty names: the module kDefaultRecordModule, the macro kDefaultMacroPrefix with
    // the smallest number from 1 that names no procedure of the project.
    void defaultNames(std::string& module, std::string& macro) const;

    // ---- recording ----
    // Creates the macro (as createMacro) and opens it for appendLine.
    Status beginMacro(std::string_view module, std::string_view macro);
    // Appends one line above the open macro's End Sub. A line that holds a line break gives
    // the macro up: it is removed and later lines go nowhere.
    Status appendLine(std::string_view line);
    // Closes the open macro; an error when it was given up.
    Status finishMacro();
    // Removes the open macro.
    void abandonMacro();
    bool isRecording() const { return m_recording.has_value(); }

    // ---- running ----
    // Resolves and compiles every module (run does it when needed) and runs the module-level
    // declarations.
    Status compile();
    // Runs a Sub or Function ("Name" or "Module.Name", letter case ignored as in the
    // language) with arguments by value, on the calling thread. A run that ended with End or
    // was broken resets the project.
    Expected<Variant> run(std::string_view procedure, std::vector<Variant> args = {});
    // Runs one line of source as a statement of its own module, with the project's public
    // procedures and variables and their current values (the Immediate window; "? x" stands
    // for Debug.Print x). While a run
    // is paused the line runs in the paused procedure's scope: its locals and its module's
    // private names are the line's, and what it assigns to them stays.
    LineResult executeLine(std::string_view line);
    // Clears the module variables: the next run starts as after loading.
    void reset();
    // From any thread: asks the running code to stop at its next statement (also when it waits
    // in DoEvents). The run then fails with kExecutionInterrupted, which no On Error takes, and
    // the project is reset. False when no code of the project runs.
    bool requestBreak();
    // Whether code of the project is on the stack (a run, an event procedure, a line).
    bool isRunning() const;
    // While on, the host's beforeStatement hook sees each statement of the next runs (a run
    // that pauses at its first statement); off again when a run ends.
    void setSingleStep(bool on) { m_control.stepMode = on ? StepMode::Into : StepMode::None; }

    // ---- break points: per module line, while the project is open ----
    // Sets or clears one (true: it is set now). Lines run from 1 to the module's line count.
    Expected<bool> toggleBreakPoint(std::string_view module, int line);
    // The module's break points become `lines` (those within its lines).
    Status setBreakPoints(std::string_view module, std::vector<int> lines);
    std::vector<int> breakPoints(std::string_view module) const;
    void clearBreakPoints();

    // ---- a paused run (the host's beforeStatement is on the stack) ----
    enum class Resume { Continue, StepInto, StepOver, StepOut, Reset };
    bool isPaused() const { return !m_control.pauses.empty(); }
    // The statement of the innermost pause.
    std::optional<PausePlace> pausePlace() const;
    // Whether the host's pause is to return: the run was resumed, a break was asked for (the
    // Stop button), or nothing is paused.
    bool pauseEnded() const;
    // How the innermost pause goes on: Step Into holds the run at the next statement, Step
    // Over at the next one at the paused depth or below, Step Out at the next one below it;
    // Reset ends the run with kExecutionInterrupted and resets the project.
    Status resume(Resume how);
    // The paused run's procedures, the innermost first, and the locals of one of them.
    std::vector<StackEntry> callStack() const;
    std::vector<LocalValue> locals(std::size_t fromTop = 0) const;

    // ---- events ----
    // A module variable declared WithEvents (`Private WithEvents T As Object`) sinks the default
    // events of the object that a Set gives it: each runs `T_<event>` of that module (see
    // runEventProcedure), until the variable is Set to another object or Nothing, or the
    // project is reset or closed. So do the host's named objects that raise events
    // (`ClientForm_Resize` of any module), from each compile of the project.
    // Runs the procedure `<object>_<event>` of the document modules with the arguments, when
    // there is one (a missing one is skipped; so is every one while a run is paused). An unhandled
    // error in it comes back here, and ends the code of the project that waits for the host call
    // which fired the event.
    Status fireEvent(std::string_view object, std::string_view event,
                     std::vector<Variant> args = {});
    // Where the last run ended with an unhandled error; null after a run that succeeded.
    const RunFailure* lastFailure() const;

private:
    ProjectModule* findModule(std::string_view name);
    const ProjectModule* findModule(std::string_view name) const;
    const ProjectModule* moduleOfMacro(std::string_view macro) const;
    Status checkEditable() const;
    // The module, when its source may change now (no run, no recording into it).
    Expected<ProjectModule*> editableModule(std::string_view name);
    // Every module's syntax tree, in module order, with `last` after them when given.
    Expected<std::vector<Module>> parseAll(Module* last) const;
    void sourceChanged();
    void setSource(ProjectModule& module, const SourceLines& lines);
    Expected<Variant> runProcedure(std::size_t index, std::vector<Variant> args,
                                   bool byReference = false);
    // What a WithEvents variable's sink runs: the module's procedure, when it has one, with the
    // event's arguments by reference. An unhandled error in it comes back here and ends the
    // code of the project that waits (in DoEvents) with that error.
    Status runEventProcedure(std::string_view module, std::string_view procedure,
                             std::vector<Variant> args);
    void connectNamedObjects();
    LineResult executePausedLine(std::string_view line);
    // What the program's machines read of the break points, after a change of them or of the
    // modules.
    void publishBreakPoints();

    MacroHost& m_host;
    std::string m_name;
    std::vector<ProjectModule> m_modules;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<Machine> m_machine;
    RunControl m_control;
    std::unique_ptr<RunFailure> m_lastFailure;
    bool m_lastRunFailed = false;
    std::uint64_t m_revision = 0;

    struct Recording {
        std::string module;
        std::string macro;
        int endLine = 0; // the open macro's End Sub
        bool givenUp = false;
    };
    std::optional<Recording> m_recording;
};

} // namespace platform::macro
