// The macro editor's rules, without its window.
#include <platform/macro/macro_editor_model.h>

#include <platform/automation/safe_array.h>
#include <platform/base/strings.h>
#include <platform/macro/builtins.h>
#include <platform/macro/bytecode.h>
#include <platform/macro/parser.h>
#include <platform/macro/project_storage.h>

#include <algorithm>

namespace platform::macro {

namespace {

// Keeps the text and break points of open module panes in step with their projects, and decides
// which editor commands may go ahead. An edit makes a pane dirty and moves its break lines; commit
// hands the waiting text to the project, but not during a run, when the text stays in the pane.
// Running, renaming, exporting and saving commit first, so that they work on what the user sees.
// Panes are found by project and module name, while pauses are kept as a stack that enterPause and
// leavePause push and pop in pairs.
constexpr std::string_view kModulePrefix = "Module";
// The longest value text the Locals pane shows; a longer text ends in "...".
constexpr std::size_t kMaxValueText = 1000;

// A run from the editor hands over only the macro's name, so a procedure with parameters has no
// way to get its arguments.
bool isRunnableMacro(const Procedure& proc) {
    return !proc.isFunction && !proc.isPrivate && proc.params.empty();
}

// An unknown module gives nullopt, which compares unequal to every ModuleKind: tests for Standard
// and for Document both fail on it.
std::optional<ModuleKind> kindOf(const MacroProject& project, std::string_view module) {
    for (const ModuleInfo& info : project.modules()) {
        if (equalsNoCase(info.name, module)) {
            return info.kind;
        }
    }
    return std::nullopt;
}

Error editorError(std::string message) {
    return Error{kCompileErrorCode, std::move(message)};
}

} // namespace

bool ModuleKey::operator<(const ModuleKey& other) const {
    // std::less gives a total order for pointers to unrelated objects, which the plain < operator
    // does not promise.
    if (project != other.project) {
        return std::less<>()(project, other.project);
    }
    // Names are ordered without case, so "Module1" and "MODULE1" of one project share a single
    // pane. operator== has to follow the same rule.
    return compareNoCase(module, other.module) < 0;
}

bool ModuleKey::operator==(const ModuleKey& other) const {
    return project == other.project && equalsNoCase(module, other.module);
}

std::string removeModuleQuestion(std::string_view module) {
    return "Remove " + std::string(module) +
           " from the project?\nIts source is lost unless it was exported.";
}

std::string localValueText(const Variant& value) {
    const Variant& v = value.deref();
    switch (v.type()) {
    case VarType::Empty:
        return "Empty";
    case VarType::Null:
        return "Null";
    case VarType::Bool:
        return v.integerValue() != 0 ? "True" : "False";
    case VarType::Dispatch:
    case VarType::Unknown:
        // Tells only whether a reference is held; no member of the object is read for its text.
        return v.object() ? "Object" : "Nothing";
    case VarType::Array: {
        const SafeArray* array = v.array();
        std::string text = "Array(";
        for (int d = 0; array && d < array->dimensions(); ++d) {
            const SafeArray::Bound bound = array->bound(d);
            // The upper bound is the lower bound plus the count less one, added in 64 bits: lower
            // 1 and count 10 give "1 To 10", lower 0 and count 0 give "0 To -1".
            text += (d > 0 ? ", " : "") + std::to_string(bound.lowerBound) + " To " +
                    std::to_string(bound.lowerBound + static_cast<std::int64_t>(bound.count) - 1);
        }
        return text + ")";
    }
    case VarType::Bstr: {
        const std::string& s = v.stringValue();
        // The value is cut before its quotes are doubled, so the limit counts characters of the
        // value and the shown text may be longer. The dots follow the closing quote, which sets
        // them apart from dots in the value itself.
        std::string text = "\"" + replaceAll(s.substr(0, kMaxValueText), "\"", "\"\"") + "\"";
        return s.size() > kMaxValueText ? text + "..." : text;
    }
    default:
        break;
    }
    // Tested ahead of the conversion, so that an omitted argument shows as a word and not as
    // whatever it converts to.
    if (v.isMissing()) {
        return "Missing";
    }
    // A value that has no text form shows as "?", so one odd variable does not cost the pane its
    // other rows.
    auto text = v.changeType(VarType::Bstr);
    return text ? text->stringValue() : std::string("?");
}

std::string localTypeText(const LocalValue& local) {
    const Variant& v = local.value.deref();
    // The held value comes before the declared type: a Variant that holds an array shows the
    // element type and "()", without "Variant/".
    if (const SafeArray* array = v.array()) {
        return typeNameOf(array->elementType()) + "()";
    }
    // kObjectType and kAnyType are handled before the cast at the end, which takes the number for
    // a VarType.
    if (local.type == kObjectType) {
        return "Object";
    }
    if (local.type == kAnyType) {
        return "Variant/" + typeNameOf(v.type());
    }
    return typeNameOf(static_cast<VarType>(local.type));
}

MacroEditorModel::MacroEditorModel(EditorProjects& projects) : m_projects(projects) {}

// Compares the pointer without following it, so asking for a project that has been closed is
// allowed and gives nullopt.
std::optional<EditorProject> MacroEditorModel::find(const MacroProject* project) const {
    for (EditorProject& entry : m_projects.projects()) {
        if (entry.project == project) {
            return entry;
        }
    }
    return std::nullopt;
}

// Closed projects may be gone already, so their pointers are compared and not followed, and the
// waiting text of their panes is not committed. The result tells whether panes were dropped; a
// dropped pause alone gives false.
bool MacroEditorModel::forgetClosedProjects() {
    const std::vector<EditorProject> open = m_projects.projects();
    const auto isOpen = [&](const MacroProject* project) {
        return std::any_of(open.begin(), open.end(),
                           [&](const EditorProject& e) { return e.project == project; });
    };
    const std::size_t before = m_panes.size();
    std::erase_if(m_panes, [&](const auto& entry) { return !isOpen(entry.first.project); });
    std::erase_if(m_pauses, [&](const MacroProject* project) { return !isOpen(project); });
    return m_panes.size() != before;
}

// ---- panes ----

void MacroEditorModel::openPane(const ModuleKey& key) {
    // A pane that is already open keeps its moved break lines and its dirty flag.
    if (m_panes.count(key) == 0) {
        m_panes[key] = Pane{key.project->breakPoints(key.module), false};
    }
}

// Replaces the pane's state even when it is dirty: the flag is cleared, so commit no longer sends
// the text that was waiting.
void MacroEditorModel::reloadPane(const ModuleKey& key) {
    m_panes[key] = Pane{key.project->breakPoints(key.module), false};
}

void MacroEditorModel::closePane(const ModuleKey& key) {
    (void)commit(key);
    m_panes.erase(key);
}

void MacroEditorModel::edited(const ModuleKey& key, const LineEdit& edit) {
    const auto it = m_panes.find(key);
    if (it == m_panes.end()) {
        return;
    }
    Pane& pane = it->second;
    // Runs for each edit, not just the first, since every edit can shift the lines below it.
    pane.breakLines = followEdit(pane.breakLines, edit);
    // The project is marked when the pane turns from clean to dirty, not at every keystroke; after
    // a commit the next edit marks it again.
    if (!pane.dirty) {
        pane.dirty = true;
        m_projects.markModified(*key.project);
    }
}

bool MacroEditorModel::isDirty(const ModuleKey& key) const {
    const auto it = m_panes.find(key);
    return it != m_panes.end() && it->second.dirty;
}

std::vector<int> MacroEditorModel::breakLines(const ModuleKey& key) const {
    const auto it = m_panes.find(key);
    return it == m_panes.end() ? std::vector<int>() : it->second.breakLines;
}

// Lines count from 1. False also comes back when there is no such pane or the line is below 1, and
// then nothing changes.
bool MacroEditorModel::toggleBreakPoint(const ModuleKey& key, int line) {
    const auto it = m_panes.find(key);
    if (it == m_panes.end() || line < 1) {
        return false;
    }
    std::vector<int>& lines = it->second.breakLines;
    const bool set = toggleLine(lines, line);
    // A running project's code sees the change at once, unless the pane's lines are not the
    // project's (its text waits): then they go with the text.
    if (!it->second.dirty) {
        (void)key.project->setBreakPoints(key.module, lines);
    }
    return set;
}

bool MacroEditorModel::canEdit(const MacroProject& project) const {
    return !project.isRunning();
}

// False means that the project refused the text, and the pane stays dirty. True does not prove
// that the text was stored: it may still wait for a run to end, so prepareRun and save test
// isRunning after their commit.
bool MacroEditorModel::commit(const ModuleKey& key) {
    const auto it = m_panes.find(key);
    if (it == m_panes.end() || !it->second.dirty || !m_paneText) {
        return true;
    }
    if (!canEdit(*key.project)) {
        return true; // waits for the run to end
    }
    // The source goes before the break points, because the pane's line numbers belong to the new
    // text.
    if (Status s = m_projects.setSource(*key.project, key.module, m_paneText(key)); !s) {
        return false;
    }
    (void)key.project->setBreakPoints(key.module, it->second.breakLines);
    // Read back from the project, so that the pane shows the lines the project kept, even if they
    // differ from those asked for.
    it->second.breakLines = key.project->breakPoints(key.module);
    it->second.dirty = false;
    return true;
}

bool MacroEditorModel::commit() {
    bool all = true;
    for (const auto& [key, pane] : m_panes) {
        if (pane.dirty) {
            // The call stands left of &&, so one refused module does not keep the later ones from
            // being committed.
            all = commit(key) && all;
        }
    }
    return all;
}

// ---- commands ----

bool MacroEditorModel::enabled(EditorCommand command, const ModuleKey* pane,
                               const MacroProject* project) const {
    const bool paused = project && project->isPaused();
    const bool running = project && project->isRunning();
    // Not the plain opposite of running: without a project both are false, which turns off the
    // commands that need one.
    const bool idle = project && !running;
    switch (command) {
    case EditorCommand::Run:
    case EditorCommand::StepInto:
        // While paused these two resume the run, so they need no pane; starting a macro needs one
        // to choose it from.
        return paused || (idle && pane != nullptr);
    case EditorCommand::Break:
        return running && !paused;
    case EditorCommand::Reset:
        return running;
    case EditorCommand::StepOver:
    case EditorCommand::StepOut:
        return paused;
    case EditorCommand::ToggleBreakPoint:
    case EditorCommand::ExportModule:
    case EditorCommand::Find:
        return pane != nullptr;
    case EditorCommand::InsertModule:
    case EditorCommand::ImportModule:
    case EditorCommand::SaveProject:
        return idle;
    case EditorCommand::RemoveModule:
        return idle && pane != nullptr &&
               kindOf(*pane->project, pane->module) == ModuleKind::Standard;
    }
    return false;
}

std::optional<std::string> MacroEditorModel::macroAt(const ModuleKey& key, int line) const {
    if (kindOf(*key.project, key.module) != ModuleKind::Standard) {
        return std::nullopt;
    }
    const std::optional<std::string> source = key.project->moduleSource(key.module);
    if (!source) {
        return std::nullopt;
    }
    auto tree = parseModule(*source, key.module);
    if (!tree) {
        return std::nullopt;
    }
    const Procedure* first = nullptr;
    for (const Procedure& proc : tree->procedures) {
        if (!isRunnableMacro(proc)) {
            continue;
        }
        if (proc.pos.line <= line && line <= proc.endLine) {
            return proc.name;
        }
        first = first ? first : &proc;
    }
    // The name is copied out, because the pointer refers into the tree, which ends with this call.
    return first ? std::optional<std::string>(first->name) : std::nullopt;
}

CommandOutcome MacroEditorModel::prepareRun(const ModuleKey& key) {
    CommandOutcome outcome;
    if (!commit()) {
        outcome.error = editorError("The project refused the edited source");
        return outcome;
    }
    // Needed after a successful commit, which also returns true when a running project left the
    // text waiting.
    if (key.project->isRunning()) {
        outcome.error = editorError("Code of the project runs already");
        return outcome;
    }
    if (Status s = key.project->compile(); !s) {
        // Only a compile error carries a place; the other refusals have no line to show.
        outcome.place = compileErrorPlace(s.error());
        outcome.error = s.error();
    }
    return outcome;
}

CommandOutcome MacroEditorModel::run(const ModuleKey& key, int line) {
    if (key.project->isPaused()) {
        return resume(MacroProject::Resume::Continue);
    }
    CommandOutcome outcome = prepareRun(key);
    if (outcome.error) {
        return outcome;
    }
    const std::optional<std::string> macro = macroAt(key, line);
    if (!macro) {
        outcome.error = editorError("The module " + key.module + " holds no macro to run");
        return outcome;
    }
    m_projects.run(*key.project, *macro, false);
    // Tells that the macro was handed over to run; an error raised by the macro itself is not part
    // of this outcome.
    outcome.done = true;
    return outcome;
}

CommandOutcome MacroEditorModel::stepInto(const ModuleKey& key, int line) {
    if (key.project->isPaused()) {
        return resume(MacroProject::Resume::StepInto);
    }
    CommandOutcome outcome = prepareRun(key);
    if (outcome.error) {
        return outcome;
    }
    const std::optional<std::string> macro = macroAt(key, line);
    if (!macro) {
        outcome.error = editorError("The module " + key.module + " holds no macro to step into");
        return outcome;
    }
    // The last argument is what differs from run(): here the macro starts in single steps.
    m_projects.run(*key.project, *macro, true);
    outcome.done = true;
    return outcome;
}

CommandOutcome MacroEditorModel::resume(MacroProject::Resume how) {
    CommandOutcome outcome;
    MacroProject* paused = pausedProject();
    if (!paused) {
        outcome.error = editorError("No run is paused");
        return outcome;
    }
    if (Status s = paused->resume(how); !s) {
        outcome.error = s.error();
        return outcome;
    }
    outcome.done = true;
    return outcome;
}

void MacroEditorModel::breakRun(MacroProject& project) {
    (void)project.requestBreak();
}

// Takes the lowest free number: with Module1 and Module3 present the new one is Module2. The loop
// ends because the list of taken names is finite.
Expected<std::string> MacroEditorModel::insertModule(MacroProject& project) {
    const std::vector<ModuleInfo> modules = project.modules();
    for (int n = 1;; ++n) {
        std::string name = std::string(kModulePrefix) + std::to_string(n);
        const bool taken = std::any_of(modules.begin(), modules.end(), [&](const ModuleInfo& m) {
            return equalsNoCase(m.name, name);
        });
        if (taken) {
            continue;
        }
        if (Status s = project.addModule(name, ""); !s) {
            return s.error();
        }
        m_projects.markModified(project);
        return name;
    }
}

Status MacroEditorModel::removeModule(const ModuleKey& key) {
    // An unknown name passes this test and is left for the project to answer.
    if (kindOf(*key.project, key.module) == ModuleKind::Document) {
        return editorError("The document module " + key.module + " stays with its project");
    }
    if (Status s = key.project->removeModule(key.module); !s) {
        return s;
    }
    // Dropped only once the project has let the module go, so a failed removal keeps the pane. Its
    // waiting text is not committed, as it goes with the module.
    m_panes.erase(key);
    m_projects.markModified(*key.project);
    return {};
}

Status MacroEditorModel::renameModule(const ModuleKey& key, std::string name) {
    if (kindOf(*key.project, key.module) == ModuleKind::Document) {
        return editorError("The document module keeps its name " + key.module);
    }
    // A pane's waiting text goes first, under the old name.
    if (!commit(key)) {
        return editorError("The project refused the edited source of " + key.module);
    }
    if (Status s = key.project->renameModule(key.module, name); !s) {
        return s;
    }
    // A map key cannot change in place, so the pane moves to a new entry with its break lines and
    // dirty flag; text still waiting for a run to end is later committed under the new name. The
    // old entry goes first: a rename that changes only case gives an equal key, and the old
    // spelling would stay.
    if (const auto it = m_panes.find(key); it != m_panes.end()) {
        Pane pane = it->second;
        m_panes.erase(it);
        m_panes[ModuleKey{key.project, name}] = std::move(pane);
    }
    m_projects.markModified(*key.project);
    return {};
}

// The name comes from inside the file, not from its path, and is returned so that the caller knows
// which module was added.
Expected<std::string> MacroEditorModel::importModule(MacroProject& project,
                                                     const std::string& path) {
    auto module = readBasFile(path);
    if (!module) {
        return module.error();
    }
    if (Status s = project.restoreModule(module->name, module->source, ModuleKind::Standard); !s) {
        return s.error();
    }
    m_projects.markModified(project);
    return module->name;
}

Status MacroEditorModel::exportModule(const ModuleKey& key, const std::string& path) {
    (void)commit(key);
    // What the pane shows is what goes, also while its text waits for a run to end.
    std::optional<std::string> source;
    // Still dirty after the commit means that the text waits or was refused, so the project's copy
    // is older than the pane's.
    if (isDirty(key) && m_paneText) {
        source = m_paneText(key);
    } else {
        source = key.project->moduleSource(key.module);
    }
    if (!source) {
        return editorError("No module named " + key.module);
    }
    return writeBasFile(path, ModuleImage{ModuleKind::Standard, key.module, *source});
}

bool MacroEditorModel::save(MacroProject& project) {
    // The run is tested as well, since a commit during a run succeeds without storing the text and
    // the saved project would lack it.
    if (!commit() || project.isRunning()) {
        return false;
    }
    return m_projects.save(project);
}

// A refused or waiting text does not stop the line, which then runs against the source the project
// last accepted.
LineResult MacroEditorModel::executeLine(MacroProject& project, std::string_view line) {
    (void)commit();
    if (project.isPaused()) {
        return project.executeLine(line);
    }
    return m_projects.executeLine(project, line);
}

// ---- pauses ----

void MacroEditorModel::enterPause(MacroProject& project) {
    m_pauses.push_back(&project);
}

void MacroEditorModel::leavePause() {
    // The stack may be empty here, as forgetClosedProjects also takes entries out.
    if (!m_pauses.empty()) {
        m_pauses.pop_back();
    }
    // Texts typed while the run was paused go once it has ended.
    (void)commit();
}

// Without a paused run there are no rows. The texts are made here and the rows keep no Variant, so
// they can outlive the pause.
std::vector<LocalRow> MacroEditorModel::localRows(std::size_t fromTop) const {
    std::vector<LocalRow> rows;
    if (const MacroProject* project = pausedProject()) {
        for (const LocalValue& local : project->locals(fromTop)) {
            rows.push_back({local.name, localValueText(local.value), localTypeText(local)});
        }
    }
    return rows;
}

} // namespace platform::macro
