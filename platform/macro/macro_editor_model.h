// The macro editor without its window: the rules of its commands, what each code pane keeps
// beside its text (break points that follow edits, whether the text waits to reach the
// project), pauses of runs, and how locals read. The window draws it and feeds it the panes'
// edits and texts.
//
// A pane's text reaches its project (commit) when the editor asks for it: before a run, a
// save, an export, an Immediate line, and after a short pause in typing. While code of the
// project runs (a paused run included) the text waits, and goes once the run has ended; it is
// never lost.
//
// Invariants:
//   1. A pane's break lines are in the pane's numbering, sorted, each once. While the pane is
//      not dirty the project holds the same lines.
//   2. Every pane names a project the program has open; panes of a project that went are
//      dropped by forgetClosedProjects.
// UI thread only.
#pragma once

#include <platform/base/result.h>
#include <platform/macro/compile_error.h>
#include <platform/macro/editor_projects.h>
#include <platform/macro/line_edit.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::macro {

// A module as the editor opens it.
struct ModuleKey {
    MacroProject* project = nullptr;
    std::string module;
    bool operator<(const ModuleKey& other) const;
    bool operator==(const ModuleKey& other) const;
};

enum class EditorCommand {
    Run,
    Break,
    Reset,
    StepInto,
    StepOver,
    StepOut,
    ToggleBreakPoint,
    InsertModule,
    RemoveModule,
    ImportModule,
    ExportModule,
    SaveProject,
    Find,
};

// A command as menus and keys offer it.
struct EditorCommandInfo {
    EditorCommand command;
    const char* text;
    const char* shortcut; // in QKeySequence's portable form, "" for none
};

inline constexpr EditorCommandInfo kEditorCommands[] = {
    {EditorCommand::Run, "&Run / Continue", "F5"},
    {EditorCommand::Break, "&Break", "Ctrl+Break"},
    {EditorCommand::Reset, "R&eset", ""},
    {EditorCommand::StepInto, "Step &Into", "F8"},
    {EditorCommand::StepOver, "Step &Over", "Shift+F8"},
    {EditorCommand::StepOut, "Step O&ut", "Ctrl+Shift+F8"},
    {EditorCommand::ToggleBreakPoint, "&Toggle Break Point", "F9"},
    {EditorCommand::InsertModule, "Insert &Module", ""},
    {EditorCommand::RemoveModule, "Re&move Module...", ""},
    {EditorCommand::ImportModule, "&Import File...", ""},
    {EditorCommand::ExportModule, "E&xport File...", ""},
    {EditorCommand::SaveProject, "&Save Project", "Ctrl+S"},
    {EditorCommand::Find, "&Find...", "Ctrl+F"},
};

// The question Remove Module asks first.
inline constexpr const char* kRemoveModuleCaption = "Remove Module";
std::string removeModuleQuestion(std::string_view module);

// What a run command did: nothing, a run asked for, or a failure to show (a compile error
// with its place).
struct CommandOutcome {
    bool done = false;
    std::optional<Error> error;
    std::optional<CompilePlace> place;
};

// One row of the Locals pane.
struct LocalRow {
    std::string name;
    std::string value;
    std::string type;
};
std::string localValueText(const Variant& value);
std::string localTypeText(const LocalValue& local);

class MacroEditorModel {
public:
    explicit MacroEditorModel(EditorProjects& projects);

    EditorProjects& projects() { return m_projects; }
    // The project's entry, while the program has it open.
    std::optional<EditorProject> find(const MacroProject* project) const;
    // Drops the panes of projects that are no longer open; true when some went.
    bool forgetClosedProjects();

    // ---- panes ----
    // Where the window gets a pane's text when the model commits it.
    void setPaneText(std::function<std::string(const ModuleKey&)> text) {
        m_paneText = std::move(text);
    }
    // A pane opened on the module: its break lines are the project's.
    void openPane(const ModuleKey& key);
    void closePane(const ModuleKey& key);
    // The pane shows the project's text again (changed by another hand): its break lines are
    // the project's.
    void reloadPane(const ModuleKey& key);
    // The pane's text changed: its break lines follow; its project is modified now.
    void edited(const ModuleKey& key, const LineEdit& edit);
    bool isDirty(const ModuleKey& key) const;
    std::vector<int> breakLines(const ModuleKey& key) const;
    // Sets or clears the pane's break point on a line (from 1): true when it is set now.
    bool toggleBreakPoint(const ModuleKey& key, int line);
    // Hands dirty texts to their projects, unless their code runs (then they wait). False when
    // a project refused one.
    bool commit();
    bool commit(const ModuleKey& key);

    // ---- commands ----
    bool enabled(EditorCommand command, const ModuleKey* pane, const MacroProject* project) const;
    // The macro a run from the pane starts: the one the line lies in, else the module's first.
    std::optional<std::string> macroAt(const ModuleKey& key, int line) const;
    // Run (F5): a paused run continues; otherwise the macro at the line starts, once the
    // project compiles. Step Into (F8): the same, held at the first statement, or one step.
    CommandOutcome run(const ModuleKey& key, int line);
    CommandOutcome stepInto(const ModuleKey& key, int line);
    CommandOutcome resume(MacroProject::Resume how);
    // Ctrl+Break: the project's code stops at its next statement.
    void breakRun(MacroProject& project);
    Expected<std::string> insertModule(MacroProject& project);
    // The window has asked removeModuleQuestion and been answered Yes.
    Status removeModule(const ModuleKey& key);
    // The module gets the name, an identifier no other module of the project has.
    Status renameModule(const ModuleKey& key, std::string name);
    // A .bas file becomes a module of the project, as it stands: the parser's verdict waits
    // for a run. Its name.
    Expected<std::string> importModule(MacroProject& project, const std::string& path);
    Status exportModule(const ModuleKey& key, const std::string& path);
    bool save(MacroProject& project);
    // Runs an Immediate line in the project: in the paused scope while it is paused.
    LineResult executeLine(MacroProject& project, std::string_view line);

    // ---- pauses: the window holds the run while the project's pauseEnded() is false ----
    void enterPause(MacroProject& project);
    void leavePause();
    // The project of the innermost pause, or null.
    MacroProject* pausedProject() const { return m_pauses.empty() ? nullptr : m_pauses.back(); }
    std::vector<LocalRow> localRows(std::size_t fromTop) const;

private:
    struct Pane {
        std::vector<int> breakLines;
        bool dirty = false;
    };
    bool canEdit(const MacroProject& project) const;
    // Commits, then compiles: a compile error opens its place.
    CommandOutcome prepareRun(const ModuleKey& key);

    EditorProjects& m_projects;
    std::function<std::string(const ModuleKey&)> m_paneText;
    std::map<ModuleKey, Pane> m_panes;
    std::vector<MacroProject*> m_pauses;
};

} // namespace platform::macro
