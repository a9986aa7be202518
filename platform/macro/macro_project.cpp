// A macro project: its modules, their compiled program and the machine that runs it.
#include <platform/macro/macro_project.h>

#include <platform/base/strings.h>
#include <platform/macro/compiler.h>
#include <platform/macro/line_edit.h>
#include <platform/macro/machine.h>
#include <platform/macro/parser.h>
#include <platform/macro/project_storage.h>
#include <platform/macro/run_error.h>
#include <platform/macro/source_lines.h>

#include <algorithm>

namespace platform::macro {

// Keeps the source of a macro project's modules and turns it into a program on demand: edits,
// recording and restore change the text, and the next run, event or executed line parses and
// compiles it again. A text change ends in sourceChanged, which drops the machine, and with it the
// module variables, and publishes the break points anew. The control block m_control is shared
// with the machines, so break points, step mode, pauses and break requests reach a run through it.
// Most changes first ask checkEditable, because a running machine must not be dropped. The parse
// is cached beside its source and cleared whenever source or name changes.
struct ProjectModule {
    std::string name;
    ModuleKind kind = ModuleKind::Standard;
    std::string source;
    // Sorted, each once, within the source's lines.
    std::vector<int> breakLines;
    // The parse of `source`, made when first asked for.
    mutable std::shared_ptr<const Expected<Module>> parsed;

    // Null means that the source does not parse. The failure is cached like a success, so a broken
    // module is not parsed again until its text changes, and after a null answer `parsed` holds
    // the error to report.
    const Module* tree() const {
        if (!parsed) {
            parsed = std::make_shared<const Expected<Module>>(parseModule(source, name));
        }
        return *parsed ? &parsed->value() : nullptr;
    }
};

namespace {

Status checkName(std::string_view what, std::string_view name) {
    if (!isIdentifier(name)) {
        return Error{kCompileErrorCode, std::string(what) + " name '" + std::string(name) +
                                            "' is no identifier (a letter, then letters, "
                                            "digits and _)"};
    }
    return {};
}

// A macro is what a user can start by name alone: a Sub, not private, without parameters.
// Functions and Subs with parameters still run through run(), which looks among all compiled
// procedures.
bool isMacro(const Procedure& proc) {
    return !proc.isFunction && !proc.isPrivate && proc.params.empty();
}

const Procedure* findMacroIn(const Module& tree, std::string_view name) {
    for (const Procedure& proc : tree.procedures) {
        if (isMacro(proc) && proc.name == name) {
            return &proc;
        }
    }
    return nullptr;
}

Error noMacro(std::string_view name) {
    return runError(35, errorText(35) + ": " + std::string(name));
}

Error noModule(std::string_view name) {
    return Error{kCompileErrorCode, "No module named " + std::string(name)};
}

// The break points among `lines` that lie within a text of `count` lines, sorted, each once.
std::vector<int> withinLines(std::vector<int> lines, int count) {
    // With a text of 5 lines, {7, 3, 3, 0} loses 7 and 0 here, and then one of the two 3s. The
    // sort has to come before unique, which removes only neighbouring duplicates.
    std::erase_if(lines, [count](int line) { return line < 1 || line > count; });
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// "As Long" for a local's declared type, as a parameter declares it; "" for a Variant.
std::string asClause(const LocalValue& local) {
    // An array parameter is written without a type, like a Variant, so executePausedLine puts
    // nothing after its name.
    if (local.isArray) {
        return {};
    }
    if (local.type == kObjectType) {
        return " As Object";
    }
    switch (static_cast<VarType>(local.type)) {
    case VarType::I2:
        return " As Integer";
    case VarType::I4:
        return " As Long";
    case VarType::R4:
        return " As Single";
    case VarType::R8:
        return " As Double";
    case VarType::Cy:
        return " As Currency";
    case VarType::Date:
        return " As Date";
    case VarType::Bstr:
        return " As String";
    case VarType::Bool:
        return " As Boolean";
    case VarType::UI1:
        return " As Byte";
    default:
        return {};
    }
}

// The name a line run in a paused scope has in its module: no source can call it.
constexpr std::string_view kPausedLineProcedure = "(Immediate)";

// An executed line runs as the body of a procedure whose header is the first line: a failure
// of the line itself is told at the line's own line.
void atTheLinesOwnLine(RunFailure& failure, Expected<Variant>& result) {
    if (result) {
        return;
    }
    failure.line = std::max(1, failure.line - 1);
    result = Error{result.error().code, runFailureMessage(failure)};
}

} // namespace

MacroProject::MacroProject(MacroHost& host, std::string name)
    : m_host(host), m_name(std::move(name)), m_lastFailure(std::make_unique<RunFailure>()) {}

// Defined here because ProjectModule is complete only in this source file, and destroying the
// module list needs the complete type.
MacroProject::~MacroProject() = default;

// Needs no recompile and no check for a run: the machines are given a pointer to m_name, not a
// program built from it. An invalid name leaves the old one in place.
Status MacroProject::rename(std::string name) {
    if (Status s = checkName("Project", name); !s) {
        return s;
    }
    m_name = std::move(name);
    return {};
}

bool MacroProject::isRunning() const {
    // m_machine alone is not enough: executeLine and executePausedLine run on machines of their
    // own, which share only m_control with the project.
    return m_control.activeRuns.load() > 0 || (m_machine && m_machine->isRunning());
}

// Guards the changes that end in sourceChanged. Without it, a procedure that reaches the project
// through the host could destroy the machine that is executing it.
Status MacroProject::checkEditable() const {
    if (isRunning()) {
        return Error{kCompileErrorCode, "The project cannot be changed while a macro runs"};
    }
    return {};
}

void MacroProject::setSource(ProjectModule& module, const SourceLines& lines) {
    std::string text = lines.text();
    // The break points must be moved while module.source still holds the old text, since the edit
    // is found by comparing the old text with the new one.
    module.breakLines = followEdit(module.breakLines, lineEditBetween(module.source, text));
    module.source = std::move(text);
    module.parsed.reset();
    sourceChanged();
}

// Must follow any change to the modules' text, names, number or order. The revision goes up even
// if the new source does not parse.
void MacroProject::sourceChanged() {
    ++m_revision;
    // The machine goes before the program, because it was built with a reference to it. A null
    // m_machine is also what makes compile() build again.
    m_machine.reset();
    m_program.reset();
    // The last failure names a line of the old text, so lastFailure() answers null from now on.
    m_lastRunFailed = false;
    publishBreakPoints();
}

void MacroProject::publishBreakPoints() {
    m_control.breakLines.clear();
    m_control.hasBreakPoints = false;
    for (const ProjectModule& module : m_modules) {
        // A module without break points still gets an empty entry: the position in this list is
        // the module's number in the compiled program, which parseAll takes from the same order.
        m_control.breakLines.push_back(module.breakLines);
        m_control.hasBreakPoints = m_control.hasBreakPoints || !module.breakLines.empty();
    }
}

// The common gate for changing one module: no run, a known name, and no recording into it, since
// the recorder counts lines in that source. The pointer is good only until the module list
// changes.
Expected<ProjectModule*> MacroProject::editableModule(std::string_view name) {
    if (Status s = checkEditable(); !s) {
        return s.error();
    }
    ProjectModule* module = findModule(name);
    if (!module) {
        return noModule(name);
    }
    if (m_recording && equalsNoCase(m_recording->module, name)) {
        return Error{kCompileErrorCode, "A macro is being recorded into " + module->name};
    }
    return module;
}

Status MacroProject::setModuleSource(std::string_view name, std::string source) {
    auto found = editableModule(name);
    if (!found) {
        return found.error();
    }
    ProjectModule* module = *found;
    if (source.size() > kMaxSourceBytes) {
        return Error{kCompileErrorCode,
                     "Module " + module->name + " would hold " + std::to_string(source.size()) +
                         " bytes of source, more than " + std::to_string(kMaxSourceBytes)};
    }
    // An unchanged text returns before sourceChanged, so committing an untouched pane does not
    // cost the project its module variables.
    if (source == module->source) {
        return {};
    }
    // Both the comparison and the line count read `source` before it is moved away below.
    // withinLines then drops break points that would lie past the end of a shorter text.
    module->breakLines = withinLines(
        followEdit(module->breakLines, lineEditBetween(module->source, source)), lineCount(source));
    module->source = std::move(source);
    module->parsed.reset();
    sourceChanged();
    return {};
}

Status MacroProject::renameModule(std::string_view name, std::string newName) {
    auto found = editableModule(name);
    if (!found) {
        return found.error();
    }
    ProjectModule* module = *found;
    if (Status s = checkName("Module", newName); !s) {
        return s;
    }
    // Finding the module itself is no clash, because names compare without case: \"Module1\" may
    // become \"module1\".
    if (const ProjectModule* other = findModule(newName); other && other != module) {
        return Error{kCompileErrorCode, "A module named " + other->name + " exists already"};
    }
    module->name = std::move(newName);
    // The tree was parsed under the old name, so it is made again although the text is the same.
    module->parsed.reset();
    sourceChanged();
    return {};
}

// ---- break points ----

Expected<bool> MacroProject::toggleBreakPoint(std::string_view name, int line) {
    // Allowed while a macro runs, unlike a change of text: the program stays as it is and only the
    // published lines change.
    ProjectModule* module = findModule(name);
    if (!module) {
        return noModule(name);
    }
    const int count = lineCount(module->source);
    if (line < 1 || line > count) {
        return Error{kCompileErrorCode, "Module " + module->name + " has no line " +
                                            std::to_string(line) + " (it has " +
                                            std::to_string(count) + ")"};
    }
    // The answer tells the state after the toggle: true when the line now holds a break point,
    // false when it was cleared.
    const bool set = toggleLine(module->breakLines, line);
    publishBreakPoints();
    return set;
}

Status MacroProject::setBreakPoints(std::string_view name, std::vector<int> lines) {
    ProjectModule* module = findModule(name);
    if (!module) {
        return noModule(name);
    }
    // Replaces the module's whole set. Lines outside the source are dropped in silence here, while
    // toggleBreakPoint reports them as an error.
    module->breakLines = withinLines(std::move(lines), lineCount(module->source));
    publishBreakPoints();
    return {};
}

std::vector<int> MacroProject::breakPoints(std::string_view name) const {
    const ProjectModule* module = findModule(name);
    return module ? module->breakLines : std::vector<int>();
}

void MacroProject::clearBreakPoints() {
    for (ProjectModule& module : m_modules) {
        module.breakLines.clear();
    }
    publishBreakPoints();
}

// ---- a paused run ----

std::optional<PausePlace> MacroProject::pausePlace() const {
    // Pauses nest, as when a line executed during one pause stops at a break point itself. The
    // back of the list is the innermost pause, and the one that these queries and resume() speak
    // of.
    if (m_control.pauses.empty()) {
        return std::nullopt;
    }
    return m_control.pauses.back().place;
}

bool MacroProject::pauseEnded() const {
    // The host polls this while it holds the run. Having no pause counts as ended, so a waiting
    // loop cannot hang, and a break request releases the hold even when nobody called resume().
    return m_control.pauses.empty() || m_control.pauses.back().resumed ||
           m_control.breakRequested.load();
}

// Only records the choice; the run goes on when the host returns from beforeStatement. Calling it
// without a pause is an error and changes nothing.
Status MacroProject::resume(Resume how) {
    if (m_control.pauses.empty()) {
        return Error{kCompileErrorCode, "No run of the project is paused"};
    }
    Pause& pause = m_control.pauses.back();
    switch (how) {
    case Resume::Continue:
        m_control.stepMode = StepMode::None;
        break;
    case Resume::StepInto:
        m_control.stepMode = StepMode::Into;
        break;
    case Resume::StepOver:
        m_control.stepMode = StepMode::Over;
        // Over and Out are measured from the paused procedure: paused in one called by the
        // starting procedure, the depth kept is 2. Into and Continue need no depth.
        m_control.stepDepth = pause.place.depth;
        break;
    case Resume::StepOut:
        m_control.stepMode = StepMode::Out;
        m_control.stepDepth = pause.place.depth;
        break;
    case Resume::Reset:
        m_control.stepMode = StepMode::None;
        // Reset uses the same flag as requestBreak, so the paused run ends by way of a break
        // request rather than by dropping the machine under it.
        m_control.breakRequested.store(true);
        break;
    }
    pause.resumed = true;
    return {};
}

std::vector<StackEntry> MacroProject::callStack() const {
    if (m_control.pauses.empty()) {
        return {};
    }
    // Asks the machine that paused, which can be the temporary one of an executed line, and not
    // m_machine.
    return m_control.pauses.back().machine->callStack();
}

std::vector<LocalValue> MacroProject::locals(std::size_t fromTop) const {
    if (m_control.pauses.empty()) {
        return {};
    }
    return m_control.pauses.back().machine->locals(fromTop);
}

// Names compare without case. restoreModule and renameModule refuse a second module of the same
// name, so the first match is the only one.
ProjectModule* MacroProject::findModule(std::string_view name) {
    for (ProjectModule& module : m_modules) {
        if (equalsNoCase(module.name, name)) {
            return &module;
        }
    }
    return nullptr;
}

const ProjectModule* MacroProject::findModule(std::string_view name) const {
    return const_cast<MacroProject*>(this)->findModule(name);
}

Status MacroProject::addModule(std::string name, std::string_view source, ModuleKind kind) {
    // Parsed only to refuse a source with errors; the tree is thrown away. restoreModule takes the
    // text as it stands, so stored or imported modules with errors are kept and fail when
    // compiled.
    if (auto tree = parseModule(source, name); !tree) {
        return tree.error();
    }
    return restoreModule(std::move(name), std::string(source), kind);
}

Status MacroProject::restoreModule(std::string name, std::string source, ModuleKind kind) {
    if (Status s = checkEditable(); !s) {
        return s;
    }
    if (Status s = checkName("Module", name); !s) {
        return s;
    }
    if (findModule(name)) {
        return Error{kCompileErrorCode, "A module named " + name + " exists already"};
    }
    // The kind may come from a stored image as a bare number, so a value outside the two known
    // kinds is refused before it enters the project.
    if (kind != ModuleKind::Standard && kind != ModuleKind::Document) {
        return Error{kCompileErrorCode, "Module " + name + " has the unknown kind " +
                                            std::to_string(static_cast<std::int32_t>(kind))};
    }
    m_modules.push_back({std::move(name), kind, std::move(source), {}, {}});
    sourceChanged();
    return {};
}

Status MacroProject::removeModule(std::string_view name) {
    if (Status s = checkEditable(); !s) {
        return s;
    }
    if (m_recording && equalsNoCase(m_recording->module, name)) {
        return Error{kCompileErrorCode, "A macro is being recorded into " + std::string(name)};
    }
    const auto it = std::find_if(m_modules.begin(), m_modules.end(), [&](const ProjectModule& m) {
        return equalsNoCase(m.name, name);
    });
    if (it == m_modules.end()) {
        return noModule(name);
    }
    m_modules.erase(it);
    // Later modules move up by one number, so the break points have to be published again even
    // when the removed module had none.
    sourceChanged();
    return {};
}

std::vector<ModuleInfo> MacroProject::modules() const {
    std::vector<ModuleInfo> out;
    for (const ProjectModule& module : m_modules) {
        out.push_back({module.name, module.kind});
    }
    return out;
}

std::optional<std::string> MacroProject::moduleSource(std::string_view name) const {
    const ProjectModule* module = findModule(name);
    // An empty optional means no such module, which a module with empty source must not be taken
    // for.
    return module ? std::optional<std::string>(module->source) : std::nullopt;
}

// ---- procedures ----

std::vector<std::string> MacroProject::macroNames() const {
    std::vector<std::string> names;
    for (const ProjectModule& module : m_modules) {
        // Document modules hold event procedures and offer no macros. A standard module that does
        // not parse is passed over, so its macros are missing from the list until it parses again.
        const Module* tree = module.kind == ModuleKind::Standard ? module.tree() : nullptr;
        if (!tree) {
            continue;
        }
        for (const Procedure& proc : tree->procedures) {
            if (isMacro(proc)) {
                names.push_back(proc.name);
            }
        }
    }
    return names;
}

// The first standard module in project order wins. A result that is not null promises that the
// module parses and holds the macro, which is why the callers dereference tree() and findMacroIn()
// unchecked.
const ProjectModule* MacroProject::moduleOfMacro(std::string_view macro) const {
    for (const ProjectModule& module : m_modules) {
        const Module* tree = module.kind == ModuleKind::Standard ? module.tree() : nullptr;
        if (tree && findMacroIn(*tree, macro)) {
            return &module;
        }
    }
    return nullptr;
}

bool MacroProject::macroExists(std::string_view name) const {
    return moduleOfMacro(name) != nullptr;
}

Expected<std::string> MacroProject::description(std::string_view macro) const {
    const ProjectModule* module = moduleOfMacro(macro);
    if (!module) {
        return noMacro(macro);
    }
    const Procedure& proc = *findMacroIn(*module->tree(), macro);
    const SourceLines lines(module->source);
    const int below = lines.statementEnd(proc.pos.line) + 1;
    if (below < proc.endLine) {
        if (auto text = descriptionOfLine(lines.at(below))) {
            return *text;
        }
    }
    // An empty text means the macro has no description; an error means there is no such macro.
    return std::string();
}

Status MacroProject::setDescription(std::string_view macro, std::string_view text) {
    // The text is stored as one source line under the header, so a line break would spill the rest
    // of it into the macro's code.
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return Error{kCompileErrorCode, "A description is one line of text"};
    }
    if (Status s = checkEditable(); !s) {
        return s;
    }
    const ProjectModule* found = moduleOfMacro(macro);
    if (!found) {
        return noMacro(macro);
    }
    if (m_recording && equalsNoCase(m_recording->module, found->name)) {
        return Error{kCompileErrorCode, "A macro is being recorded into " + found->name};
    }
    // moduleOfMacro gives a const module, so it is looked up again by name to be changed.
    ProjectModule& module = *findModule(found->name);
    const Procedure& proc = *findMacroIn(*module.tree(), macro);
    SourceLines lines(module.source);
    const int below = lines.statementEnd(proc.pos.line) + 1;
    const bool hasLine = below < proc.endLine && descriptionOfLine(lines.at(below));
    if (hasLine && text.empty()) {
        lines.erase(below, below);
    } else if (hasLine) {
        lines.replace(below, descriptionLine(text));
    } else if (!text.empty()) {
        lines.insert(below, descriptionLine(text));
    }
    setSource(module, lines);
    return {};
}

Status MacroProject::createMacro(std::string_view module, std::string_view macro) {
    if (Status s = checkEditable(); !s) {
        return s;
    }
    if (m_recording) {
        return Error{kCompileErrorCode, "A macro is being recorded"};
    }
    if (Status s = checkName("Macro", macro); !s) {
        return s;
    }
    ProjectModule* target = findModule(module);
    // A module that does not exist is no error at this point; it is made further down, after the
    // macro's name has passed its checks, so a refused name leaves no empty module behind.
    if (target && target->kind != ModuleKind::Standard) {
        return Error{kCompileErrorCode,
                     "Macros are made in standard modules, not in " + std::string(module)};
    }
    // The name must be free among all procedures, with functions, private ones and document
    // modules included, and without regard to case. Modules that do not parse cannot be searched.
    for (const ProjectModule& m : m_modules) {
        const Module* tree = m.tree();
        if (tree && std::any_of(tree->procedures.begin(), tree->procedures.end(),
                                [&](const Procedure& p) { return equalsNoCase(p.name, macro); })) {
            return Error{kCompileErrorCode, "A procedure named " + std::string(macro) +
                                                " exists already in " + m.name};
        }
    }
    if (!target) {
        if (Status s = restoreModule(std::string(module), {}, ModuleKind::Standard); !s) {
            return s;
        }
        // restoreModule appends, so the new module is the last one.
        target = &m_modules.back();
    }
    // Lines are not added to a module with a syntax error. The call to tree() has filled `parsed`,
    // so its error can be read at once.
    if (!target->tree()) {
        return target->parsed->error();
    }
    SourceLines lines(target->source);
    // The count is read again for the second line, so End Sub lands below the header. beginMacro
    // relies on End Sub being the last line of the module.
    lines.insert(lines.count() + 1, "Sub " + std::string(macro) + "()");
    lines.insert(lines.count() + 1, "End Sub");
    setSource(*target, lines);
    return {};
}

Status MacroProject::deleteMacro(std::string_view macro) {
    if (Status s = checkEditable(); !s) {
        return s;
    }
    if (m_recording) {
        return Error{kCompileErrorCode, "A macro is being recorded"};
    }
    const ProjectModule* found = moduleOfMacro(macro);
    if (!found) {
        return noMacro(macro);
    }
    ProjectModule& module = *findModule(found->name);
    const Procedure& proc = *findMacroIn(*module.tree(), macro);
    SourceLines lines(module.source);
    // The range is held within the text. Break points inside the macro and below it follow through
    // setSource.
    lines.erase(proc.pos.line, std::min(proc.endLine, lines.count()));
    setSource(module, lines);
    return {};
}

// Fills in only the names that are empty, and creates nothing.
void MacroProject::defaultNames(std::string& module, std::string& macro) const {
    if (module.empty()) {
        module = kDefaultRecordModule;
    }
    if (!macro.empty()) {
        return;
    }
    std::vector<std::string> taken;
    for (const ProjectModule& m : m_modules) {
        if (const Module* tree = m.tree()) {
            for (const Procedure& proc : tree->procedures) {
                taken.push_back(toLowerAscii(proc.name));
            }
        }
    }
    // Takes the lowest free number: with 1 and 3 in use the name ends in 2. The loop ends because
    // the list of taken names is finite.
    for (int n = 1;; ++n) {
        std::string name = std::string(kDefaultMacroPrefix) + std::to_string(n);
        if (std::find(taken.begin(), taken.end(), toLowerAscii(name)) == taken.end()) {
            macro = std::move(name);
            return;
        }
    }
}

// ---- recording ----

Status MacroProject::beginMacro(std::string_view module, std::string_view macro) {
    if (Status s = createMacro(module, macro); !s) {
        return s;
    }
    // createMacro has succeeded, so the module exists, and the recording keeps its name as the
    // project spells it.
    const ProjectModule& target = *findModule(module);
    // The last line is the End Sub just written, so the line count is its place. In a module that
    // had 10 lines the header is 11 and endLine 12.
    m_recording =
        Recording{target.name, std::string(macro), SourceLines(target.source).count(), false};
    return {};
}

Status MacroProject::appendLine(std::string_view line) {
    if (!m_recording) {
        return Error{kCompileErrorCode, "No macro is being recorded"};
    }
    if (m_recording->givenUp) {
        return Error{kCompileErrorCode,
                     "The recorded macro " + m_recording->macro + " was given up"};
    }
    if (line.find_first_of("\r\n") != std::string_view::npos) {
        // The name is copied first, because abandonMacro clears m_recording.
        const std::string macro = m_recording->macro;
        abandonMacro();
        // Leaves a mark with no module, so that later lines and finishMacro report the loss
        // instead of claiming that nothing is being recorded. With its module name empty it blocks
        // no module from being edited. finishMacro or abandonMacro removes it.
        m_recording = Recording{{}, macro, 0, true};
        return Error{kCompileErrorCode,
                     "A recorded line holds a line break; the macro " + macro + " was given up"};
    }
    // The module must still be there: while a recording is open, removing, renaming or replacing
    // it is refused.
    ProjectModule& module = *findModule(m_recording->module);
    SourceLines lines(module.source);
    // The line takes the place of End Sub, which moves down by one: with endLine 12 the new line
    // is 12 and End Sub 13, so endLine has to grow with each line.
    lines.insert(m_recording->endLine, std::string(line));
    ++m_recording->endLine;
    setSource(module, lines);
    return {};
}

Status MacroProject::finishMacro() {
    if (!m_recording) {
        return Error{kCompileErrorCode, "No macro is being recorded"};
    }
    // The recorded lines are in the source already, so finishing only ends the recording. One that
    // was given up is reported here and then forgotten.
    const Recording done = *m_recording;
    m_recording.reset();
    if (done.givenUp) {
        return Error{kCompileErrorCode, "The recorded macro " + done.macro + " was given up"};
    }
    return {};
}

void MacroProject::abandonMacro() {
    if (!m_recording) {
        return;
    }
    const Recording open = *m_recording;
    m_recording.reset();
    if (open.givenUp) {
        return;
    }
    // The open macro spans from its header to endLine, whatever its lines parse to.
    ProjectModule& module = *findModule(open.module);
    SourceLines lines(module.source);
    // Searches upward by text for the nearest header, because recorded lines need not parse and
    // the tree may be missing. The header and all lines down to End Sub are erased together.
    for (int header = open.endLine - 1; header >= 1; --header) {
        if (lines.at(header) == "Sub " + open.macro + "()") {
            lines.erase(header, open.endLine);
            break;
        }
    }
    setSource(module, lines);
}

// ---- running ----

Expected<std::vector<Module>> MacroProject::parseAll(Module* last) const {
    // Sized once: a syntax tree moves but is never copied.
    std::vector<Module> trees(m_modules.size() + (last ? 1 : 0));
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
        // Parsed afresh rather than taken from the cache, since the callers need trees they own:
        // executePausedLine adds a procedure to one. The first module that fails ends the work,
        // and `last` is then left unmoved.
        auto tree = parseModule(m_modules[i].source, m_modules[i].name);
        if (!tree) {
            return tree.error();
        }
        trees[i] = std::move(*tree);
    }
    if (last) {
        trees.back() = std::move(*last);
    }
    return trees;
}

Status MacroProject::compile() {
    // A machine exists only while it matches the source, since sourceChanged drops it. Its
    // presence therefore means there is nothing to compile, and the module variables keep their
    // values from run to run.
    if (m_machine) {
        return {};
    }
    auto trees = parseAll(nullptr);
    if (!trees) {
        return trees.error();
    }
    auto program = compileProgram(*trees, m_host);
    if (!program) {
        return program.error();
    }
    // The program is stored before the machine is built on it, because the machine refers to it
    // for as long as it lives.
    m_program = std::make_unique<Program>(std::move(*program));
    m_machine = std::make_unique<Machine>(*m_program, m_host, &m_control, &m_name);
    m_machine->eventConnections().setDispatcher(
        [this](std::string_view module, std::string_view procedure, std::vector<Variant> args) {
            return runEventProcedure(module, procedure, std::move(args));
        });
    if (Status s = m_machine->initialize(); !s) {
        // A machine that failed to initialize is dropped; otherwise the next compile() would find
        // it and report success.
        m_machine.reset();
        return s;
    }
    connectNamedObjects();
    return {};
}

void MacroProject::connectNamedObjects() {
    // The host's named objects that raise events run `<name>_<event>` of any module, as long
    // as the module variables live; a variable has its index from 0, a named object below it.
    std::int32_t index = -1;
    for (auto& [name, object] : m_host.names().objects()) {
        // Objects without events use no number: if the first and third of three objects raise
        // events, they get -1 and -2.
        if (EventConnections::checkHasEvents(object.get())) {
            (void)m_machine->eventConnections().connect(index--, EventVariable{-1, -1, {}, name},
                                                        object);
        }
    }
}

Expected<Variant> MacroProject::run(std::string_view procedure, std::vector<Variant> args) {
    // A paused run is still on the stack of the same machine, so a new one must wait. Lines for
    // the paused scope go through executeLine instead.
    if (isPaused()) {
        return runError(kErrInvalidCall, "The project is paused: continue or reset its run first");
    }
    if (Status s = compile(); !s) {
        return s.error();
    }
    std::string_view moduleName;
    std::string_view name = procedure;
    // \"Module1.Main\" is split at the first dot and looks only in Module1. A bare \"Main\" takes
    // the first procedure of that name in program order.
    if (const std::size_t dot = procedure.find('.'); dot != std::string_view::npos) {
        moduleName = procedure.substr(0, dot);
        name = procedure.substr(dot + 1);
    }
    for (std::size_t i = 0; i < m_program->procedures.size(); ++i) {
        const CompiledProcedure& proc = m_program->procedures[i];
        if (equalsNoCase(proc.name, name) &&
            (moduleName.empty() || equalsNoCase(proc.module, moduleName))) {
            return runProcedure(i, std::move(args));
        }
    }
    return noMacro(procedure);
}

LineResult MacroProject::executeLine(std::string_view line) {
    static constexpr std::string_view kLineModule = "(Immediate)";
    // The line is placed between a header and an End Sub; a line break in it could close that
    // procedure early and would upset the line numbers of failures.
    if (line.find_first_of("\r\n") != std::string_view::npos) {
        return {LineResult::Kind::ParseFailed,
                Error{kCompileErrorCode, "An executed line holds one line of source"}};
    }
    // "? x" is the Immediate window's short form of Debug.Print.
    std::string statement(line);
    // Only a question mark that comes first after blanks is replaced: \"? 2+2\" becomes
    // \"Debug.Print  2+2\", while one further along stays.
    if (const std::size_t first = statement.find_first_not_of(" \t");
        first != std::string::npos && statement[first] == '?') {
        statement.replace(first, 1, "Debug.Print ");
    }
    line = statement;
    if (isPaused()) {
        return executePausedLine(line);
    }
    // Parsed before the project is compiled, so an error in the line itself is the one reported
    // first.
    auto lineModule =
        parseModule("Sub Immediate()\n" + std::string(line) + "\nEnd Sub\n", kLineModule);
    if (!lineModule) {
        return {LineResult::Kind::ParseFailed, lineModule.error()};
    }
    // Needed although the line gets a program of its own: the project's machine must exist, for it
    // holds the module variables the line is to share.
    if (Status s = compile(); !s) {
        return {LineResult::Kind::ParseFailed, s.error()};
    }
    // The line's program is the project's with the line's module last, so that the project's
    // modules keep their numbers and the line's machine can share their variables.
    auto trees = parseAll(&*lineModule);
    if (!trees) {
        return {LineResult::Kind::ParseFailed, trees.error()};
    }
    auto program = compileProgram(*trees, m_host);
    if (!program) {
        return {LineResult::Kind::ParseFailed, program.error()};
    }
    Machine machine(*program, m_host, &m_control, &m_name);
    machine.shareModuleVariables(*m_machine);
    std::int32_t index = 0;
    // The search ends because the wrapper always adds a procedure, and no project module can be
    // mistaken for it: \"(Immediate)\" is no identifier, so checkName refuses it as a name.
    while (program->procedures[static_cast<std::size_t>(index)].module != kLineModule) {
        ++index;
    }
    auto result = machine.run(index, {});
    *m_lastFailure = machine.failure();
    m_lastRunFailed = !result;
    // Only a failure in the line itself is renumbered. One in a procedure it called keeps that
    // procedure's place in the project's source.
    if (m_lastFailure->module == kLineModule) {
        atTheLinesOwnLine(*m_lastFailure, result);
    }
    // A line can also run while an outer run waits in the host. Step mode and reset then belong to
    // that run, so both are left alone until it has ended.
    if (!m_machine->isRunning()) {
        m_control.stepMode = StepMode::None;
        if (machine.resetRequested()) {
            reset();
        }
    }
    if (!result) {
        return {LineResult::Kind::RunFailed, result.error()};
    }
    return {};
}

LineResult MacroProject::executePausedLine(std::string_view line) {
    const Pause& pause = m_control.pauses.back();
    Machine& paused = *pause.machine;
    const auto module = std::find_if(m_modules.begin(), m_modules.end(),
                                     [&](const auto& m) { return m.name == pause.place.module; });
    // A pause in a module outside the list, such as the one executeLine makes for its own line,
    // has no source to compile against.
    if (module == m_modules.end() || !m_machine) {
        return {LineResult::Kind::ParseFailed,
                Error{kCompileErrorCode, "The paused procedure's module is gone"}};
    }
    // The line is the body of a procedure of the paused module that takes the paused
    // procedure's locals by reference, with their declared types.
    const std::vector<LocalValue> locals = paused.locals(0);
    std::string header = "Sub Immediate(";
    for (std::size_t i = 0; i < locals.size(); ++i) {
        // For a Long variable n and an Integer constant k the header reads \"Sub Immediate(ByRef n
        // As Long, ByVal k As Integer)\". Passing by reference lets the line change n in the
        // paused procedure, while the constant goes by value and stays as it is.
        header += (i > 0 ? ", " : "");
        header +=
            (locals[i].isConstant ? "ByVal " : "ByRef ") + locals[i].name + asClause(locals[i]);
    }
    auto lineModule =
        parseModule(header + ")\n" + std::string(line) + "\nEnd Sub\n", kPausedLineProcedure);
    if (!lineModule) {
        return {LineResult::Kind::ParseFailed, lineModule.error()};
    }
    auto trees = parseAll(nullptr);
    if (!trees) {
        return {LineResult::Kind::ParseFailed, trees.error()};
    }
    // Placed in the paused module, the line sees the names that module sees. It is parsed as
    // Immediate, since a header needs an identifier, and then renamed so that it cannot clash with
    // a procedure called Immediate.
    Procedure procedure = std::move(lineModule->procedures.front());
    procedure.name = kPausedLineProcedure;
    const auto moduleIndex = static_cast<std::size_t>(module - m_modules.begin());
    (*trees)[moduleIndex].procedures.push_back(std::move(procedure));
    auto program = compileProgram(*trees, m_host);
    if (!program) {
        return {LineResult::Kind::ParseFailed, program.error()};
    }
    std::int32_t index = 0;
    while (program->procedures[static_cast<std::size_t>(index)].name != kPausedLineProcedure) {
        ++index;
    }
    Machine machine(*program, m_host, &m_control, &m_name);
    // Module variables come from the project's machine, while the locals come from `paused`, which
    // can be another machine when an executed line has paused.
    machine.shareModuleVariables(*m_machine);
    // The line runs through; a break point in what it calls still holds it.
    const StepMode stepMode = m_control.stepMode;
    const int stepDepth = m_control.stepDepth;
    m_control.stepMode = StepMode::None;
    std::vector<Variant> boxes;
    // The arguments follow the order of locals(0), from which the header was built. `boxes` has to
    // outlive the run, because unbindLocals needs it afterwards, and that call is made whether the
    // run succeeded or failed.
    auto result = machine.run(index, paused.bindLocals(0, boxes), true);
    paused.unbindLocals(0, boxes);
    // Works on a copy, so a failing line in a pause does not replace what lastFailure() tells
    // about the project's runs.
    if (RunFailure failure = machine.failure(); failure.procedure == kPausedLineProcedure) {
        atTheLinesOwnLine(failure, result);
    }
    // Restored before the reset below: resume() sets the step mode itself, and restoring
    // afterwards would undo its choice.
    m_control.stepMode = stepMode;
    m_control.stepDepth = stepDepth;
    if (machine.resetRequested()) {
        // End in the line ends the paused run too.
        (void)resume(Resume::Reset);
    }
    if (!result) {
        return {LineResult::Kind::RunFailed, result.error()};
    }
    return {};
}

// The shared end of run() and the two event paths: keeps the failure and cleans up after the
// outermost run. It may drop m_machine, so callers must test the pointer before using it again.
Expected<Variant> MacroProject::runProcedure(std::size_t index, std::vector<Variant> args,
                                             bool byReference) {
    auto result = m_machine->run(static_cast<std::int32_t>(index), std::move(args), byReference);
    *m_lastFailure = m_machine->failure();
    m_lastRunFailed = !result;
    // Still running means that this was a nested call, such as an event procedure. The step mode
    // and a wanted reset are then left to the outer run, whose machine must not go away.
    if (!m_machine->isRunning()) {
        m_control.stepMode = StepMode::None;
        if (m_machine->resetRequested()) {
            reset();
        }
    }
    return result;
}

bool MacroProject::requestBreak() {
    // Without a run the flag is not set, as it would otherwise remain and stop the next run.
    if (m_control.activeRuns.load() == 0) {
        return false;
    }
    m_control.breakRequested.store(true);
    return true;
}

Status MacroProject::fireEvent(std::string_view object, std::string_view event,
                               std::vector<Variant> args) {
    // The event is dropped, not kept for later, and the caller is told of success.
    if (isPaused()) {
        // A paused project runs no event procedures until it goes on.
        return {};
    }
    // The object \"Kyr\" and the event \"Open\" give \"Kyr_Open\", looked for without case in
    // document modules only.
    const std::string handler = std::string(object) + "_" + std::string(event);
    const ProjectModule* target = nullptr;
    for (const ProjectModule& module : m_modules) {
        const Module* tree = module.kind == ModuleKind::Document ? module.tree() : nullptr;
        if (tree &&
            std::any_of(tree->procedures.begin(), tree->procedures.end(),
                        [&](const Procedure& p) { return equalsNoCase(p.name, handler); })) {
            target = &module;
            break;
        }
    }
    // Leaves before compile(), so an event nobody handles costs no compilation and shows no error
    // from elsewhere in the project.
    if (!target) {
        return {};
    }
    if (Status s = compile(); !s) {
        return s;
    }
    for (std::size_t i = 0; i < m_program->procedures.size(); ++i) {
        const CompiledProcedure& proc = m_program->procedures[i];
        if (proc.module != target->name || !equalsNoCase(proc.name, handler)) {
            continue;
        }
        auto result = runProcedure(i, std::move(args));
        // The event came while other code of the project was running. Its failure ends the runs
        // that wait below it, so they do not carry on after the error.
        if (!result && m_machine && m_machine->isRunning()) {
            m_machine->endWaitingRuns();
        }
        return result ? Status{} : Status(result.error());
    }
    return {};
}

Status MacroProject::runEventProcedure(std::string_view module, std::string_view procedure,
                                       std::vector<Variant> args) {
    // Never compiles: these events come from connections of the live machine, and without it there
    // are no module variables for a handler to work on.
    if (isPaused() || !m_machine) {
        return {};
    }
    for (std::size_t i = 0; i < m_program->procedures.size(); ++i) {
        const CompiledProcedure& proc = m_program->procedures[i];
        // A named object's events have no module of their own: the first that has the
        // procedure runs it.
        if ((!module.empty() && proc.module != module) || !equalsNoCase(proc.name, procedure)) {
            continue;
        }
        // The arguments go by reference, unlike those of fireEvent, so the handler works on the
        // values it was passed.
        auto result = runProcedure(i, std::move(args), true);
        if (!result && m_machine && m_machine->isRunning()) {
            // Hands the handler's error on to the waiting runs, where fireEvent merely ends them.
            m_machine->failWaitingRuns(result.error());
        }
        return result ? Status{} : Status(result.error());
    }
    return {};
}

ProjectImage MacroProject::image() const {
    // Holds the name and the modules' kinds, names and texts. Break points are not part of it, so
    // a restored project starts without any.
    ProjectImage image{m_name, {}};
    for (const ProjectModule& module : m_modules) {
        image.modules.push_back({module.kind, module.name, module.source});
    }
    return image;
}

Status MacroProject::restore(const ProjectImage& image) {
    if (Status s = checkEditable(); !s) {
        return s;
    }
    if (m_recording) {
        return Error{kCompileErrorCode, "A macro is being recorded"};
    }
    // The image is first built in a scratch project, which applies the usual checks on names,
    // duplicates and kinds. If one fails, this project is untouched; once all have passed, the two
    // moves below cannot be refused.
    MacroProject check(m_host);
    if (Status s = check.rename(image.name); !s) {
        return s;
    }
    for (const ModuleImage& module : image.modules) {
        if (Status s = check.restoreModule(module.name, module.source, module.kind); !s) {
            return s;
        }
    }
    m_name = std::move(check.m_name);
    m_modules = std::move(check.m_modules);
    sourceChanged();
    return {};
}

void MacroProject::reset() {
    if (isRunning()) {
        return;
    }
    // Clears the module variables by dropping their machine. Source, break points and revision
    // stay, and the next run compiles again. During a run the call does nothing; runProcedure and
    // executeLine make it once the run is over.
    m_machine.reset();
}

const RunFailure* MacroProject::lastFailure() const {
    // Null after a run that succeeded and after a change of source. The object is reused, so what
    // the pointer shows changes with the next run.
    return m_lastRunFailed ? m_lastFailure.get() : nullptr;
}

} // namespace platform::macro
