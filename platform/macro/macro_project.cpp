// A macro project: its modules, their compiled program and the machine that runs it.
#include <platform/macro/macro_project.h>

#include <platform/base/strings.h>
#include <platform/macro/compiler.h>
#include <platform/macro/machine.h>
#include <platform/macro/parser.h>
#include <platform/macro/run_error.h>

namespace platform::macro {

MacroProject::MacroProject(MacroHost& host) : m_host(host) {}

MacroProject::~MacroProject() = default;

Status MacroProject::addModule(std::string name, std::string_view source) {
    if (m_machine && m_machine->isRunning()) {
        return Error{kCompileErrorCode, "Modules cannot be added while a macro runs"};
    }
    for (const Module& module : m_modules) {
        if (equalsNoCase(module.name, name)) {
            return Error{kCompileErrorCode, "A module named " + name + " exists already"};
        }
    }
    auto module = parseModule(source, name);
    if (!module) {
        return module.error();
    }
    m_machine.reset();
    m_program.reset();
    m_modules.push_back(std::move(*module));
    return {};
}

Status MacroProject::compile() {
    if (m_machine) {
        return {};
    }
    auto program = compileProgram(m_modules, m_host);
    if (!program) {
        return program.error();
    }
    m_program = std::make_unique<Program>(std::move(*program));
    m_machine = std::make_unique<Machine>(*m_program, m_host);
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
            auto result = m_machine->run(static_cast<std::int32_t>(i), std::move(args));
            m_lastRunFailed = !result;
            return result;
        }
    }
    return runError(35, errorText(35) + ": " + std::string(procedure));
}

Status MacroProject::executeLine(std::string_view line) {
    static constexpr std::string_view kLineModule = "(Immediate)";
    if (line.find_first_of("\r\n") != std::string_view::npos) {
        return Error{kCompileErrorCode, "An executed line holds one line of source"};
    }
    if (Status s = compile(); !s) {
        return s;
    }
    auto module = parseModule("Sub Immediate()\n" + std::string(line) + "\nEnd Sub\n", kLineModule);
    if (!module) {
        return module.error();
    }
    // The line's program is the project's with the line's module last, so that the project's
    // modules keep their numbers and the line's machine can share their variables.
    m_modules.push_back(std::move(*module));
    auto program = compileProgram(m_modules, m_host);
    m_modules.pop_back();
    if (!program) {
        return program.error();
    }
    Machine machine(*program, m_host);
    machine.shareModuleVariables(*m_machine);
    std::int32_t index = 0;
    while (program->procedures[static_cast<std::size_t>(index)].module != kLineModule) {
        ++index;
    }
    auto result = machine.run(index, {});
    if (!result) {
        return result.error();
    }
    return {};
}

const RunFailure* MacroProject::lastFailure() const {
    return m_machine && m_lastRunFailed ? &m_machine->failure() : nullptr;
}

std::vector<std::string> MacroProject::macroNames() const {
    std::vector<std::string> names;
    for (const Module& module : m_modules) {
        for (const Procedure& proc : module.procedures) {
            if (!proc.isFunction && !proc.isPrivate && proc.params.empty()) {
                names.push_back(proc.name);
            }
        }
    }
    return names;
}

} // namespace platform::macro
