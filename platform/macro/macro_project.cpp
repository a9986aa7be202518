// A macro project: its modules, their compiled program and the machine that runs it.
#include <platform/macro/macro_project.h>

#include <platform/base/strings.h>
#include <platform/macro/compiler.h>
#include <platform/macro/machine.h>
#include <platform/macro/parser.h>
#include <platform/macro/run_error.h>
#include <platform/macro/source_lines.h>

#include <algorithm>

namespace platform::macro {

struct ProjectModule {
    std::string name;
    ModuleKind kind = ModuleKind::Standard;
    std::string source;
    // The parse of `source`, made when first asked for.
    mutable std::shared_ptr<const Expected<Module>> parsed;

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

} // namespace

MacroProject::MacroProject(MacroHost& host, std::string name)
    : m_host(host), m_name(std::move(name)), m_lastFailure(std::make_unique<RunFailure>()) {}

MacroProject::~MacroProject() = default;

Status MacroProject::rename(std::string name) {
    if (Status s = checkName("Project", name); !s) {
        return s;
    }
    m_name = std::move(name);
    return {};
}

bool MacroProject::isRunning() const {
    return m_control.activeRuns.load() > 0 || (m_machine && m_machine->isRunning());
}

Status MacroProject::checkEditable() const {
    if (isRunning()) {
        return Error{kCompileErrorCode, "The project cannot be changed while a macro runs"};
    }
    return {};
}

void MacroProject::setSource(ProjectModule& module, const SourceLines& lines) {
    module.source = lines.text();
    module.parsed.reset();
    sourceChanged();
}

void MacroProject::sourceChanged() {
    m_machine.reset();
    m_program.reset();
    m_lastRunFailed = false;
}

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
    if (kind != ModuleKind::Standard && kind != ModuleKind::Document) {
        return Error{kCompileErrorCode, "Module " + name + " has the unknown kind " +
                                            std::to_string(static_cast<std::int32_t>(kind))};
    }
    m_modules.push_back({std::move(name), kind, std::move(source), {}});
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
        return Error{kCompileErrorCode, "No module named " + std::string(name)};
    }
    m_modules.erase(it);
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
    return module ? std::optional<std::string>(module->source) : std::nullopt;
}

// ---- procedures ----

std::vector<std::string> MacroProject::macroNames() const {
    std::vector<std::string> names;
    for (const ProjectModule& module : m_modules) {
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
    return std::string();
}

Status MacroProject::setDescription(std::string_view macro, std::string_view text) {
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
    if (target && target->kind != ModuleKind::Standard) {
        return Error{kCompileErrorCode,
                     "Macros are made in standard modules, not in " + std::string(module)};
    }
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
        target = &m_modules.back();
    }
    if (!target->tree()) {
        return target->parsed->error();
    }
    SourceLines lines(target->source);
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
    lines.erase(proc.pos.line, std::min(proc.endLine, lines.count()));
    setSource(module, lines);
    return {};
}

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
    const ProjectModule& target = *findModule(module);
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
        const std::string macro = m_recording->macro;
        abandonMacro();
        m_recording = Recording{{}, macro, 0, true};
        return Error{kCompileErrorCode,
                     "A recorded line holds a line break; the macro " + macro + " was given up"};
    }
    ProjectModule& module = *findModule(m_recording->module);
    SourceLines lines(module.source);
    lines.insert(m_recording->endLine, std::string(line));
    ++m_recording->endLine;
    setSource(module, lines);
    return {};
}

Status MacroProject::finishMacro() {
    if (!m_recording) {
        return Error{kCompileErrorCode, "No macro is being recorded"};
    }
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
    m_program = std::make_unique<Program>(std::move(*program));
    m_machine = std::make_unique<Machine>(*m_program, m_host, &m_control, &m_name);
    if (Status s = m_machine->initialize(); !s) {
        m_machine.reset();
        return s;
    }
    return {};
}

Expected<Variant> MacroProject::run(std::string_view procedure, std::vector<Variant> args) {
    if (Status s = compile(); !s) {
        return s.error();
    }
    std::string_view moduleName;
    std::string_view name = procedure;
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
    if (line.find_first_of("\r\n") != std::string_view::npos) {
        return {LineResult::Kind::ParseFailed,
                Error{kCompileErrorCode, "An executed line holds one line of source"}};
    }
    auto lineModule =
        parseModule("Sub Immediate()\n" + std::string(line) + "\nEnd Sub\n", kLineModule);
    if (!lineModule) {
        return {LineResult::Kind::ParseFailed, lineModule.error()};
    }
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
    while (program->procedures[static_cast<std::size_t>(index)].module != kLineModule) {
        ++index;
    }
    auto result = machine.run(index, {});
    *m_lastFailure = machine.failure();
    m_lastRunFailed = !result;
    if (!m_machine->isRunning()) {
        m_control.singleStep = false;
        if (machine.resetRequested()) {
            reset();
        }
    }
    if (!result) {
        return {LineResult::Kind::RunFailed, result.error()};
    }
    return {};
}

Expected<Variant> MacroProject::runProcedure(std::size_t index, std::vector<Variant> args) {
    auto result = m_machine->run(static_cast<std::int32_t>(index), std::move(args));
    *m_lastFailure = m_machine->failure();
    m_lastRunFailed = !result;
    if (!m_machine->isRunning()) {
        m_control.singleStep = false;
        if (m_machine->resetRequested()) {
            reset();
        }
    }
    return result;
}

bool MacroProject::requestBreak() {
    if (m_control.activeRuns.load() == 0) {
        return false;
    }
    m_control.breakRequested.store(true);
    return true;
}

Status MacroProject::fireEvent(std::string_view object, std::string_view event,
                               std::vector<Variant> args) {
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
        if (!result && m_machine && m_machine->isRunning()) {
            m_machine->endWaitingRuns();
        }
        return result ? Status{} : Status(result.error());
    }
    return {};
}

ProjectImage MacroProject::image() const {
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
    m_machine.reset();
}

const RunFailure* MacroProject::lastFailure() const {
    return m_lastRunFailed ? m_lastFailure.get() : nullptr;
}

} // namespace platform::macro
