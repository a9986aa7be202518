// The compiler of macro modules to bytecode.
#include <platform/macro/compiler.h>

#include <platform/base/strings.h>
#include <platform/macro/builtins.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace platform::macro {
namespace {

struct CompileFailure {
    Error error;
};

struct Symbol {
    enum Kind { Variable, Constant, Procedure } kind = Variable;
    std::int32_t slot = 0;
    std::int32_t scope = kLocal;
    std::int32_t type = kAnyType;        // what a store converts to
    std::int32_t elementType = kAnyType; // for an array variable: its elements' type
    bool isPublic = true;
};

struct ModuleScope {
    std::map<std::string, Symbol> symbols; // by lower-case name
    bool optionExplicit = false;
    bool optionCompareText = false;
};

std::int32_t suffixType(char suffix) {
    switch (suffix) {
    case '%':
        return static_cast<std::int32_t>(VarType::I2);
    case '&':
        return static_cast<std::int32_t>(VarType::I4);
    case '!':
        return static_cast<std::int32_t>(VarType::R4);
    case '#':
        return static_cast<std::int32_t>(VarType::R8);
    case '@':
        return static_cast<std::int32_t>(VarType::Cy);
    case '$':
        return static_cast<std::int32_t>(VarType::Bstr);
    default:
        return kAnyType;
    }
}

class Compiler {
public:
    Compiler(std::span<const Module> modules, MacroHost& host) : m_modules(modules), m_host(host) {}

    Program run() {
        declareModules();
        for (std::size_t m = 0; m < m_modules.size(); ++m) {
            compileModuleInit(static_cast<std::int32_t>(m));
            for (std::size_t p = 0; p < m_modules[m].procedures.size(); ++p) {
                compileProcedure(static_cast<std::int32_t>(m), m_modules[m].procedures[p],
                                 m_procedureIndex[m][p]);
            }
        }
        return std::move(m_program);
    }

private:
    // ---- errors ----
    [[noreturn]] void fail(SourcePos pos, std::string message) const {
        throw CompileFailure{
            compileError(m_modules[static_cast<std::size_t>(m_module)].name, pos, message)};
    }

    // ---- types ----
    std::int32_t typeOf(const TypeRef& type, char suffix) const {
        if (type.name.empty()) {
            return suffixType(suffix);
        }
        if (auto t = builtinType(type.name)) {
            if (*t == VarType::Variant) {
                return kAnyType;
            }
            return *t == VarType::Dispatch ? kObjectType : static_cast<std::int32_t>(*t);
        }
        if (m_host.isClassName(type.name)) {
            return kObjectType;
        }
        fail(type.pos, "User-defined type not defined: " + type.name);
    }
    static std::int32_t elementTypeOf(std::int32_t type) {
        if (type == kAnyType) {
            return static_cast<std::int32_t>(VarType::Variant);
        }
        if (type == kObjectType) {
            return static_cast<std::int32_t>(VarType::Dispatch);
        }
        return type;
    }

    // ---- module declarations ----
    void declareModules() {
        m_scopes.resize(m_modules.size());
        m_procedureIndex.resize(m_modules.size());
        for (std::size_t m = 0; m < m_modules.size(); ++m) {
            m_module = static_cast<std::int32_t>(m);
            const Module& module = m_modules[m];
            ModuleScope& scope = m_scopes[m];
            scope.optionExplicit = module.optionExplicit;
            scope.optionCompareText = module.optionCompareText;
            CompiledModule compiled;
            compiled.name = module.name;
            for (std::size_t d = 0; d < module.declarations.size(); ++d) {
                const Stmt& s = module.declarations[d];
                for (const VarDecl& decl : s.decls) {
                    Symbol sym;
                    sym.kind = s.kind == StmtKind::Const ? Symbol::Constant : Symbol::Variable;
                    sym.scope = m_module;
                    sym.slot = static_cast<std::int32_t>(compiled.variableTypes.size());
                    sym.type = typeOf(decl.type, decl.suffix);
                    if (decl.isArray) {
                        sym.elementType = elementTypeOf(sym.type);
                        sym.type = kAnyType;
                    }
                    sym.isPublic = module.declarationIsPublic[d];
                    addSymbol(scope.symbols, decl, sym);
                    compiled.variableTypes.push_back(sym.type);
                }
            }
            for (const Procedure& proc : module.procedures) {
                Symbol sym;
                sym.kind = Symbol::Procedure;
                sym.slot = static_cast<std::int32_t>(m_program.procedures.size());
                sym.isPublic = !proc.isPrivate;
                VarDecl named;
                named.name = proc.name;
                named.pos = proc.pos;
                addSymbol(scope.symbols, named, sym);
                m_procedureIndex[m].push_back(sym.slot);
                m_program.procedures.push_back(signatureOf(proc));
            }
            m_program.modules.push_back(std::move(compiled));
        }
    }

    void addSymbol(std::map<std::string, Symbol>& table, const VarDecl& decl, Symbol sym) {
        const std::string key = toLowerAscii(decl.name);
        if (table.count(key) != 0) {
            fail(decl.pos, "Duplicate declaration in current scope: " + decl.name);
        }
        table.emplace(key, sym);
    }

    CompiledProcedure signatureOf(const Procedure& proc) {
        CompiledProcedure out;
        out.name = proc.name;
        out.module = m_modules[static_cast<std::size_t>(m_module)].name;
        out.moduleIndex = m_module;
        out.isFunction = proc.isFunction;
        out.line = proc.pos.line;
        out.returnType = proc.isFunction ? typeOf(proc.returnType, 0) : kAnyType;
        out.localTypes.push_back(out.returnType);
        for (const Param& p : proc.params) {
            ParamSpec spec;
            spec.byRef = !p.byVal;
            spec.optional = p.optional;
            spec.type = p.isArray ? kAnyType : typeOf(p.type, 0);
            if (p.defaultValue) {
                spec.defaultConst = constantIndex(constantValue(*p.defaultValue));
            }
            out.params.push_back(spec);
            out.localTypes.push_back(spec.type);
        }
        return out;
    }

    // A default value or constant expression that needs no code: literals, signs and the
    // built-in constants.
    Variant constantValue(const Expr& e) {
        if (e.kind == ExprKind::Literal) {
            return e.value;
        }
        if (e.kind == ExprKind::Unary && e.unaryOp == UnaryOp::Negate && e.left &&
            e.left->kind == ExprKind::Literal) {
            const Variant& v = e.left->value;
            if (auto d = v.toR8(); d && v.type() != VarType::Bstr) {
                if (v.type() == VarType::I2 && v.integerValue() != -32768) {
                    return Variant(static_cast<std::int16_t>(-v.integerValue()));
                }
                if (v.type() == VarType::I4 && v.integerValue() != INT32_MIN) {
                    return Variant(static_cast<std::int32_t>(-v.integerValue()));
                }
                return Variant(-*d);
            }
        }
        if (e.kind == ExprKind::Name) {
            if (auto c = namedConstant(e.name)) {
                return *c;
            }
        }
        fail(e.pos, "Constant expression required");
    }

    std::int32_t constantIndex(Variant value) {
        m_program.constants.push_back(std::move(value));
        return static_cast<std::int32_t>(m_program.constants.size() - 1);
    }
    std::int32_t nameIndex(const std::string& name) {
        const auto [it, inserted] = m_nameIndex.emplace(
            toLowerAscii(name), static_cast<std::int32_t>(m_program.names.size()));
        if (inserted) {
            m_program.names.push_back(name);
        }
        return it->second;
    }

    // ---- procedure state ----
    struct Loop {
        ExitKind kind;
        std::vector<std::size_t> exits;
    };
    struct LabelRef {
        std::size_t pc;
        std::string label;
        SourcePos pos;
    };
    struct ProcState {
        CompiledProcedure* out = nullptr;
        const Procedure* source = nullptr;
        std::map<std::string, Symbol> locals;
        std::map<std::string, std::size_t> labels;
        std::vector<LabelRef> labelRefs;
        std::vector<Loop> loops;
        std::vector<std::size_t> exits;
        std::vector<std::int32_t> withSlots;
        bool isInit = false;
    };

    void compileModuleInit(std::int32_t m) {
        m_module = m;
        CompiledProcedure init;
        init.name = "(declarations)";
        init.module = m_modules[static_cast<std::size_t>(m)].name;
        init.moduleIndex = m;
        init.localTypes.push_back(kAnyType);
        m_program.procedures.push_back(std::move(init));
        const auto index = static_cast<std::int32_t>(m_program.procedures.size() - 1);
        m_program.modules[static_cast<std::size_t>(m)].initProcedure = index;
        ProcState state;
        state.out = &m_program.procedures[static_cast<std::size_t>(index)];
        state.isInit = true;
        m_proc = &state;
        for (const Stmt& s : m_modules[static_cast<std::size_t>(m)].declarations) {
            statement(s);
        }
        emit(Op::Return);
        m_proc = nullptr;
    }

    void compileProcedure(std::int32_t m, const Procedure& proc, std::int32_t index) {
        m_module = m;
        ProcState state;
        state.out = &m_program.procedures[static_cast<std::size_t>(index)];
        state.source = &proc;
        m_proc = &state;
        for (std::size_t i = 0; i < proc.params.size(); ++i) {
            const Param& p = proc.params[i];
            Symbol sym;
            sym.slot = static_cast<std::int32_t>(i + 1);
            sym.type = state.out->params[i].type;
            VarDecl named;
            named.name = p.name;
            named.pos = p.pos;
            if (equalsNoCase(p.name, proc.name)) {
                fail(p.pos, "Duplicate declaration in current scope: " + p.name);
            }
            addSymbol(state.locals, named, sym);
            if (p.optional && p.defaultValue == nullptr && sym.type != kAnyType) {
                // A typed optional parameter without a default takes the type's zero.
                state.out->params[i].defaultConst = -2;
            }
        }
        block(proc.body);
        const std::size_t end = here();
        for (std::size_t pc : state.exits) {
            patch(pc, end);
        }
        emitStatement(SourcePos{proc.endLine, 1});
        patchNext(end);
        emit(Op::Return);
        resolveLabels();
        m_proc = nullptr;
    }

    void resolveLabels() {
        for (const LabelRef& ref : m_proc->labelRefs) {
            const auto it = m_proc->labels.find(ref.label);
            if (it == m_proc->labels.end()) {
                fail(ref.pos, "Label not defined: " + ref.label);
            }
            Instr& in = m_proc->out->code[ref.pc];
            (in.op == Op::Jump ? in.a : in.b) = static_cast<std::int32_t>(it->second);
        }
    }

    // ---- emitting ----
    std::size_t here() const { return m_proc->out->code.size(); }
    std::size_t emit(Op op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
                     std::int32_t d = 0, std::int32_t e = 0) {
        m_proc->out->code.push_back(Instr{op, a, b, c, d, e});
        return here() - 1;
    }
    // b tells the machine to compare text without case (Option Compare Text).
    void emitBinary(BinaryOp op) {
        emit(Op::Binary, static_cast<std::int32_t>(op), moduleScope().optionCompareText ? 1 : 0);
    }
    void patch(std::size_t pc, std::size_t target) {
        m_proc->out->code[pc].a = static_cast<std::int32_t>(target);
    }
    // Each statement starts with its line; where Resume Next goes is filled in once known.
    void emitStatement(SourcePos pos) { m_statementPc = emit(Op::Statement, pos.line, 0); }
    void patchNext(std::size_t target) {
        m_proc->out->code[m_statementPc].b = static_cast<std::int32_t>(target);
    }
    std::int32_t hiddenSlot(std::int32_t count = 1) {
        const auto slot = static_cast<std::int32_t>(m_proc->out->localTypes.size());
        for (std::int32_t i = 0; i < count; ++i) {
            m_proc->out->localTypes.push_back(kAnyType);
        }
        return slot;
    }
    std::int32_t callSite() {
        m_proc->out->callSites.emplace_back();
        return static_cast<std::int32_t>(m_proc->out->callSites.size() - 1);
    }

    // ---- names ----
    const ModuleScope& moduleScope() const { return m_scopes[static_cast<std::size_t>(m_module)]; }

    std::optional<Symbol> lookup(const std::string& name) const {
        const std::string key = toLowerAscii(name);
        if (m_proc && !m_proc->isInit) {
            if (auto it = m_proc->locals.find(key); it != m_proc->locals.end()) {
                return it->second;
            }
            if (m_proc->source && m_proc->source->isFunction &&
                equalsNoCase(m_proc->source->name, name)) {
                Symbol result;
                result.slot = 0;
                result.type = m_proc->out->returnType;
                return result;
            }
        }
        if (auto it = moduleScope().symbols.find(key); it != moduleScope().symbols.end()) {
            return it->second;
        }
        for (std::size_t m = 0; m < m_scopes.size(); ++m) {
            if (static_cast<std::int32_t>(m) == m_module) {
                continue;
            }
            if (auto it = m_scopes[m].symbols.find(key);
                it != m_scopes[m].symbols.end() && it->second.isPublic) {
                return it->second;
            }
        }
        return std::nullopt;
    }

    // A name that is nothing yet: a new Variant local, unless Option Explicit forbids it.
    Symbol implicitVariable(const std::string& name, SourcePos pos, char suffix = 0) {
        if (moduleScope().optionExplicit || m_proc->isInit) {
            fail(pos, "Variable not defined: " + name);
        }
        Symbol sym;
        sym.slot = hiddenSlot();
        sym.type = suffixType(suffix);
        m_proc->out->localTypes[static_cast<std::size_t>(sym.slot)] = sym.type;
        m_proc->locals.emplace(toLowerAscii(name), sym);
        return sym;
    }

    // A built-in, built-in constant or host object of that name.
    bool isOtherName(const std::string& name) const {
        return findBuiltin(name) >= 0 || namedConstant(name) || isHostGlobal(name);
    }

    // A constant of the language or of the host's type library.
    std::optional<Variant> namedConstant(const std::string& name) const {
        if (auto c = builtinConstant(name)) {
            return c;
        }
        return m_host.constant(name);
    }

    bool isHostGlobal(const std::string& name) const {
        return static_cast<bool>(m_host.globalObject(name));
    }

    // ---- statements ----
    void block(const Block& body) {
        for (const StmtPtr& s : body) {
            statement(*s);
        }
    }

    void statement(const Stmt& s) {
        if (s.kind == StmtKind::Label) {
            if (m_proc->labels.count(s.label) != 0) {
                fail(s.pos, "Duplicate label: " + s.label);
            }
            m_proc->labels.emplace(s.label, here());
            return;
        }
        emitStatement(s.pos);
        switch (s.kind) {
        case StmtKind::Dim:
            dim(s);
            break;
        case StmtKind::ReDim:
            redim(s);
            break;
        case StmtKind::Const:
            constant(s);
            break;
        case StmtKind::Assign:
            assign(*s.target, *s.value, false);
            break;
        case StmtKind::Set:
            assign(*s.target, *s.value, true);
            break;
        case StmtKind::Call:
            callStatement(s);
            break;
        case StmtKind::If:
            ifStatement(s);
            return;
        case StmtKind::Select:
            selectStatement(s);
            return;
        case StmtKind::For:
            forStatement(s);
            return;
        case StmtKind::ForEach:
            forEachStatement(s);
            return;
        case StmtKind::Do:
        case StmtKind::While:
            doStatement(s);
            return;
        case StmtKind::With:
            withStatement(s);
            return;
        case StmtKind::Exit:
            exitStatement(s);
            break;
        case StmtKind::GoTo:
            m_proc->labelRefs.push_back({emit(Op::Jump), s.label, s.pos});
            break;
        case StmtKind::OnError: {
            const std::size_t pc = emit(Op::OnError, static_cast<std::int32_t>(s.onErrorKind));
            if (s.onErrorKind == OnErrorKind::GoTo) {
                m_proc->labelRefs.push_back({pc, s.label, s.pos});
            }
            break;
        }
        case StmtKind::Resume: {
            const std::size_t pc = emit(Op::Resume, static_cast<std::int32_t>(s.resumeKind));
            if (s.resumeKind == ResumeKind::Label) {
                m_proc->labelRefs.push_back({pc, s.label, s.pos});
            }
            break;
        }
        case StmtKind::End:
            emit(Op::End);
            break;
        case StmtKind::Stop:
            emit(Op::Stop);
            break;
        case StmtKind::Error:
            expression(*s.value);
            emit(Op::Raise);
            break;
        case StmtKind::DebugPrint:
            debugPrint(s);
            break;
        case StmtKind::Label:
            break;
        }
        patchNext(here());
    }

    void dim(const Stmt& s) {
        for (const VarDecl& decl : s.decls) {
            Symbol sym;
            if (m_proc->isInit) {
                sym = *lookup(decl.name);
            } else {
                sym.type = typeOf(decl.type, decl.suffix);
                if (decl.isArray) {
                    sym.elementType = elementTypeOf(sym.type);
                    sym.type = kAnyType;
                }
                sym.slot = hiddenSlot();
                m_proc->out->localTypes[static_cast<std::size_t>(sym.slot)] = sym.type;
                if (m_proc->source && equalsNoCase(decl.name, m_proc->source->name)) {
                    fail(decl.pos, "Duplicate declaration in current scope: " + decl.name);
                }
                addSymbol(m_proc->locals, decl, sym);
            }
            if (decl.isArray) {
                // The variable holds the array; its elements have the declared type.
                if (!decl.bounds.empty()) {
                    arrayBounds(decl);
                    emit(Op::DimArray, sym.slot, sym.scope,
                         static_cast<std::int32_t>(decl.bounds.size()), sym.elementType);
                }
            }
        }
    }
    void arrayBounds(const VarDecl& decl) {
        if (decl.bounds.size() > 2) {
            fail(decl.pos, "Arrays have one or two dimensions here");
        }
        for (const ArrayBound& b : decl.bounds) {
            if (b.lower) {
                expression(*b.lower);
            } else {
                emit(Op::PushConst, constantIndex(Variant(std::int32_t{0})));
            }
            expression(*b.upper);
        }
    }

    void redim(const Stmt& s) {
        for (const VarDecl& decl : s.decls) {
            auto sym = lookup(decl.name);
            std::int32_t elementType = elementTypeOf(typeOf(decl.type, decl.suffix));
            if (!sym) {
                sym = implicitVariable(decl.name, decl.pos);
            } else if (sym->kind != Symbol::Variable) {
                fail(decl.pos, "Expected: variable");
            }
            if (decl.type.name.empty() && decl.suffix == 0) {
                elementType = elementTypeOf(sym->elementType);
            }
            arrayBounds(decl);
            emit(Op::ReDim, sym->slot, sym->scope, static_cast<std::int32_t>(decl.bounds.size()),
                 elementType, s.preserve ? 1 : 0);
        }
    }

    void constant(const Stmt& s) {
        for (const VarDecl& decl : s.decls) {
            Symbol sym;
            if (m_proc->isInit) {
                sym = *lookup(decl.name);
            } else {
                sym.kind = Symbol::Constant;
                sym.type = typeOf(decl.type, decl.suffix);
                sym.slot = hiddenSlot();
            }
            expression(*decl.init);
            if (!m_proc->isInit) {
                addSymbol(m_proc->locals, decl, sym);
            }
            emit(Op::Store, sym.slot, sym.scope, sym.type);
        }
    }

    // `target = value` and `Set target = value`.
    void assign(const Expr& target, const Expr& value, bool isSet) {
        switch (target.kind) {
        case ExprKind::Name: {
            auto sym = lookup(target.name);
            if (!sym) {
                sym = implicitVariable(target.name, target.pos);
            }
            if (sym->kind == Symbol::Constant) {
                fail(target.pos, "Assignment to constant not permitted");
            }
            if (sym->kind == Symbol::Procedure) {
                fail(target.pos, "Function call on left-hand side of assignment must return "
                                 "Variant or Object");
            }
            expression(value);
            emit(isSet ? Op::SetStore : Op::Store, sym->slot, sym->scope, sym->type);
            return;
        }
        case ExprKind::Member:
            memberObject(target);
            expression(value);
            emit(isSet ? Op::MemberPutRef : Op::MemberPut, nameIndex(target.name), 0, callSite());
            return;
        case ExprKind::Call:
            if (target.left->kind == ExprKind::Member) {
                memberObject(*target.left);
                arguments(target.args, true);
                expression(value);
                emit(isSet ? Op::MemberPutRef : Op::MemberPut, nameIndex(target.left->name),
                     static_cast<std::int32_t>(target.args.size()), callSite());
                return;
            }
            if (target.left->kind == ExprKind::Name) {
                auto sym = lookup(target.left->name);
                if (sym && sym->kind == Symbol::Variable) {
                    arguments(target.args, false);
                    expression(value);
                    emit(isSet ? Op::SetIndex : Op::StoreIndex, sym->slot, sym->scope,
                         static_cast<std::int32_t>(target.args.size()));
                    return;
                }
            }
            break;
        default:
            break;
        }
        fail(target.pos, "Invalid assignment target");
    }

    // The object of a member access: the expression before the dot, or the With object.
    void memberObject(const Expr& member) {
        if (member.left) {
            expression(*member.left);
            return;
        }
        if (m_proc->withSlots.empty()) {
            fail(member.pos, "Invalid or unqualified reference");
        }
        emit(Op::Load, m_proc->withSlots.back(), kLocal);
    }

    void callStatement(const Stmt& s) {
        const Expr& target = *s.target;
        if (target.kind == ExprKind::Call && s.args.empty()) {
            call(*target.left, target.args, false, target.pos);
            return;
        }
        call(target, s.args, false, target.pos);
    }

    // A call of `callee` with `args`; leaves its value when `wantValue`.
    void call(const Expr& callee, const std::vector<ExprPtr>& args, bool wantValue, SourcePos pos) {
        const auto count = static_cast<std::int32_t>(args.size());
        if (callee.kind == ExprKind::Member) {
            memberObject(callee);
            arguments(args, true);
            emit(wantValue ? Op::Member : Op::MemberCall, nameIndex(callee.name), count,
                 callSite());
            return;
        }
        if (callee.kind != ExprKind::Name) {
            expression(callee);
            arguments(args, true);
            emit(Op::CallValue, 0, count);
            if (!wantValue) {
                emit(Op::Pop);
            }
            return;
        }
        auto sym = lookup(callee.name);
        if (sym && !args.empty() && isOwnFunctionName(callee.name)) {
            // F(x) inside Function F calls it again; a bare F is its result.
            sym = moduleScope().symbols.at(toLowerAscii(callee.name));
        }
        if (sym) {
            if (sym->kind == Symbol::Procedure) {
                procedureCall(*sym, callee, args, wantValue);
                return;
            }
            if (args.empty()) {
                if (!wantValue) {
                    fail(pos, "Expected: Sub or Function");
                }
                emit(Op::Load, sym->slot, sym->scope);
                return;
            }
            arguments(args, false);
            emit(Op::Index, sym->slot, sym->scope, count);
            if (!wantValue) {
                emit(Op::Pop);
            }
            return;
        }
        if (const int b = findBuiltin(callee.name); b >= 0) {
            const Builtin& builtin = builtinAt(b);
            if (count < builtin.minArgs || count > builtin.maxArgs) {
                fail(callee.pos, "Wrong number of arguments: " + std::string(builtin.name));
            }
            arguments(args, false);
            emit(Op::CallBuiltin, b, count, wantValue ? 1 : 0);
            return;
        }
        if (auto c = namedConstant(callee.name); c && args.empty() && wantValue) {
            emit(Op::PushConst, constantIndex(*c));
            return;
        }
        if (isHostGlobal(callee.name)) {
            emit(Op::PushConst, constantIndex(Variant(callee.name)));
            emit(Op::CallBuiltin, findBuiltin("(global)"), 1, 1);
            if (!args.empty()) {
                arguments(args, true);
                emit(Op::CallValue, 0, count);
            }
            if (!wantValue) {
                emit(Op::Pop);
            }
            return;
        }
        if (args.empty() && wantValue) {
            const Symbol sym = implicitVariable(callee.name, callee.pos);
            emit(Op::Load, sym.slot, sym.scope);
            return;
        }
        fail(callee.pos, "Sub or Function not defined: " + callee.name);
    }

    bool isOwnFunctionName(const std::string& name) const {
        return m_proc->source && m_proc->source->isFunction &&
               equalsNoCase(m_proc->source->name, name);
    }

    void procedureCall(const Symbol& sym, const Expr& callee, const std::vector<ExprPtr>& args,
                       bool wantValue) {
        const CompiledProcedure& target = m_program.procedures[static_cast<std::size_t>(sym.slot)];
        if (wantValue && !target.isFunction) {
            fail(callee.pos, "Expected Function or variable: " + callee.name);
        }
        if (args.size() > target.params.size()) {
            fail(callee.pos, "Wrong number of arguments or invalid property assignment");
        }
        for (std::size_t i = 0; i < target.params.size(); ++i) {
            const bool given = i < args.size() && args[i];
            if (!given && !target.params[i].optional) {
                fail(callee.pos, "Argument not optional");
            }
        }
        for (std::size_t i = 0; i < args.size(); ++i) {
            argument(args[i].get(), target.params[i].byRef);
        }
        emit(Op::CallProc, sym.slot, static_cast<std::int32_t>(args.size()), wantValue ? 1 : 0);
    }

    void arguments(const std::vector<ExprPtr>& args, bool byRef) {
        for (const ExprPtr& arg : args) {
            argument(arg.get(), byRef);
        }
    }

    // A variable or array element goes by reference where the callee may write it; anything
    // else, a parenthesised variable included, goes as a copy.
    void argument(const Expr* arg, bool byRef) {
        if (!arg) {
            emit(Op::PushMissing);
            return;
        }
        if (byRef && arg->kind == ExprKind::Name) {
            auto sym = lookup(arg->name);
            if (!sym && !isOtherName(arg->name) && !moduleScope().optionExplicit) {
                sym = implicitVariable(arg->name, arg->pos);
            }
            if (sym && sym->kind == Symbol::Variable) {
                emit(Op::LoadRef, sym->slot, sym->scope);
                return;
            }
        }
        if (byRef && arg->kind == ExprKind::Call && arg->left->kind == ExprKind::Name) {
            if (auto sym = lookup(arg->left->name); sym && sym->kind == Symbol::Variable) {
                arguments(arg->args, false);
                emit(Op::IndexRef, sym->slot, sym->scope,
                     static_cast<std::int32_t>(arg->args.size()));
                return;
            }
        }
        expression(*arg);
    }

    void ifStatement(const Stmt& s) {
        std::vector<std::size_t> ends;
        bool first = true;
        for (const IfBranch& branch : s.branches) {
            std::size_t skip = 0;
            if (branch.condition) {
                if (!first) {
                    emitStatement(branch.condition->pos);
                }
                expression(*branch.condition);
                skip = emit(Op::JumpIfFalse);
                patchNext(here());
            }
            first = false;
            block(branch.body);
            if (branch.condition) {
                ends.push_back(emit(Op::Jump));
                patch(skip, here());
            }
        }
        for (std::size_t pc : ends) {
            patch(pc, here());
        }
    }

    void selectStatement(const Stmt& s) {
        const std::int32_t test = hiddenSlot();
        expression(*s.value);
        emit(Op::Store, test, kLocal, kAnyType);
        patchNext(here());
        std::vector<std::size_t> ends;
        for (const CaseClause& clause : s.cases) {
            std::vector<std::size_t> toBody;
            std::size_t toNext = 0;
            const bool isElse = clause.items.empty();
            if (!isElse) {
                emitStatement(clause.pos);
                for (const CaseItem& item : clause.items) {
                    caseTest(test, item);
                    toBody.push_back(emit(Op::JumpIfTrue));
                }
                toNext = emit(Op::Jump);
                patchNext(here());
            }
            for (std::size_t pc : toBody) {
                patch(pc, here());
            }
            block(clause.body);
            ends.push_back(emit(Op::Jump));
            if (!isElse) {
                patch(toNext, here());
            }
        }
        for (std::size_t pc : ends) {
            patch(pc, here());
        }
        clearSlot(test);
    }
    void caseTest(std::int32_t test, const CaseItem& item) {
        switch (item.kind) {
        case CaseItem::Value:
            emit(Op::Load, test, kLocal);
            expression(*item.value);
            emitBinary(BinaryOp::Equal);
            return;
        case CaseItem::Is:
            emit(Op::Load, test, kLocal);
            expression(*item.value);
            emitBinary(item.comparison);
            return;
        case CaseItem::Range:
            emit(Op::Load, test, kLocal);
            expression(*item.value);
            emitBinary(BinaryOp::GreaterEqual);
            emit(Op::Load, test, kLocal);
            expression(*item.upper);
            emitBinary(BinaryOp::LessEqual);
            emit(Op::Binary, static_cast<std::int32_t>(BinaryOp::And));
            return;
        }
    }
    void clearSlot(std::int32_t slot) {
        emit(Op::PushConst, constantIndex(Variant()));
        emit(Op::Store, slot, kLocal, kAnyType);
    }

    Symbol loopVariable(const Expr& target) {
        auto sym = lookup(target.name);
        if (!sym) {
            sym = implicitVariable(target.name, target.pos);
        }
        if (sym->kind != Symbol::Variable) {
            fail(target.pos, "Invalid For loop control variable");
        }
        return *sym;
    }

    // An error in a loop's start or test that On Error Resume Next passes over leaves the
    // loop: resuming inside it could run it forever.
    void resumeAfterLoop(std::size_t statementPc) {
        m_proc->out->code[statementPc].b = static_cast<std::int32_t>(here());
    }

    void forStatement(const Stmt& s) {
        const std::size_t header = m_statementPc;
        const Symbol counter = loopVariable(*s.target);
        const std::int32_t limits = hiddenSlot(2);
        expression(*s.from);
        emit(Op::Store, counter.slot, counter.scope, counter.type);
        expression(*s.to);
        emit(Op::Store, limits, kLocal, kAnyType);
        if (s.step) {
            expression(*s.step);
        } else {
            emit(Op::PushConst, constantIndex(Variant(std::int16_t{1})));
        }
        emit(Op::Store, limits + 1, kLocal, kAnyType);
        const std::size_t top = here();
        emit(Op::ForTest, counter.slot, counter.scope, limits);
        const std::size_t exit = emit(Op::JumpIfFalse);
        m_proc->loops.push_back({ExitKind::For, {}});
        block(s.body);
        emitStatement(s.pos);
        const std::size_t next = m_statementPc;
        emit(Op::Load, counter.slot, counter.scope);
        emit(Op::Load, limits + 1, kLocal);
        emit(Op::Binary, static_cast<std::int32_t>(BinaryOp::Add));
        emit(Op::Store, counter.slot, counter.scope, counter.type);
        emit(Op::Jump, static_cast<std::int32_t>(top));
        endLoop(exit);
        resumeAfterLoop(header);
        resumeAfterLoop(next);
    }
    void endLoop(std::size_t exit) {
        patch(exit, here());
        for (std::size_t pc : m_proc->loops.back().exits) {
            patch(pc, here());
        }
        m_proc->loops.pop_back();
    }

    void forEachStatement(const Stmt& s) {
        const std::size_t header = m_statementPc;
        const Symbol element = loopVariable(*s.target);
        const std::int32_t group = hiddenSlot(2);
        expression(*s.from);
        emit(Op::ForEachInit, 0, 0, group);
        const std::size_t top = here();
        emit(Op::ForEachNext, element.slot, element.scope, group, element.type);
        const std::size_t exit = emit(Op::JumpIfFalse);
        m_proc->loops.push_back({ExitKind::For, {}});
        block(s.body);
        emit(Op::Jump, static_cast<std::int32_t>(top));
        endLoop(exit);
        resumeAfterLoop(header);
        clearSlot(group);
    }

    void doStatement(const Stmt& s) {
        const LoopTest pre = s.kind == StmtKind::While ? LoopTest::While : s.preTest;
        // Each round starts again at the loop's statement, so errors in the test name its line.
        const std::size_t top = m_statementPc;
        std::size_t exit = 0;
        bool hasExit = false;
        if (pre != LoopTest::None) {
            expression(*s.condition);
            exit = emit(pre == LoopTest::While ? Op::JumpIfFalse : Op::JumpIfTrue);
            hasExit = true;
        }
        patchNext(here());
        m_proc->loops.push_back({ExitKind::Do, {}});
        block(s.body);
        if (s.postTest != LoopTest::None) {
            emitStatement(s.pos);
            expression(*s.condition);
            emit(s.postTest == LoopTest::While ? Op::JumpIfTrue : Op::JumpIfFalse,
                 static_cast<std::int32_t>(top));
            patchNext(here());
        } else {
            emit(Op::Jump, static_cast<std::int32_t>(top));
        }
        if (hasExit) {
            patch(exit, here());
        }
        for (std::size_t pc : m_proc->loops.back().exits) {
            patch(pc, here());
        }
        m_proc->loops.pop_back();
        if (hasExit) {
            resumeAfterLoop(top);
        }
    }

    void withStatement(const Stmt& s) {
        const std::int32_t slot = hiddenSlot();
        expression(*s.value);
        // The object itself, not its default value.
        emit(Op::SetStore, slot, kLocal, kAnyType);
        patchNext(here());
        m_proc->withSlots.push_back(slot);
        block(s.body);
        m_proc->withSlots.pop_back();
        clearSlot(slot);
    }

    void exitStatement(const Stmt& s) {
        if (s.exitKind == ExitKind::Sub || s.exitKind == ExitKind::Function) {
            const bool inFunction = m_proc->source && m_proc->source->isFunction;
            if (!m_proc->source || inFunction != (s.exitKind == ExitKind::Function)) {
                fail(s.pos, s.exitKind == ExitKind::Sub ? "Exit Sub not allowed in Function"
                                                        : "Exit Function not allowed in Sub");
            }
            m_proc->exits.push_back(emit(Op::Jump));
            return;
        }
        for (auto it = m_proc->loops.rbegin(); it != m_proc->loops.rend(); ++it) {
            if (it->kind == s.exitKind) {
                it->exits.push_back(emit(Op::Jump));
                return;
            }
        }
        fail(s.pos, s.exitKind == ExitKind::For ? "Exit For not within For...Next"
                                                : "Exit Do not within Do...Loop");
    }

    void debugPrint(const Stmt& s) {
        if (s.printItems.empty()) {
            emit(Op::PushConst, constantIndex(Variant()));
            emit(Op::Print, 0);
            return;
        }
        for (const PrintItem& item : s.printItems) {
            if (item.value) {
                expression(*item.value);
            } else {
                emit(Op::PushConst, constantIndex(Variant()));
            }
            emit(Op::Print, item.separator);
        }
    }

    // ---- expressions ----
    void expression(const Expr& e) {
        switch (e.kind) {
        case ExprKind::Literal:
            emit(Op::PushConst, constantIndex(e.value));
            return;
        case ExprKind::Nothing:
            emit(Op::PushConst, constantIndex(Variant(ComPtr<IDispatch>())));
            return;
        case ExprKind::Name:
            call(e, {}, true, e.pos);
            return;
        case ExprKind::Member:
            call(e, {}, true, e.pos);
            return;
        case ExprKind::Call:
            call(*e.left, e.args, true, e.pos);
            return;
        case ExprKind::Unary:
            expression(*e.left);
            emit(Op::Unary, static_cast<std::int32_t>(e.unaryOp));
            return;
        case ExprKind::Binary:
            expression(*e.left);
            expression(*e.right);
            emitBinary(e.binaryOp);
            return;
        case ExprKind::Chain:
            expression(*e.args[0]);
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                expression(*e.args[i]);
                emitBinary(e.chainOps[i - 1]);
            }
            return;
        case ExprKind::Paren:
            expression(*e.left);
            return;
        }
    }

    std::span<const Module> m_modules;
    MacroHost& m_host;
    Program m_program;
    std::vector<ModuleScope> m_scopes;
    std::vector<std::vector<std::int32_t>> m_procedureIndex;
    std::map<std::string, std::int32_t> m_nameIndex;
    std::int32_t m_module = 0;
    ProcState* m_proc = nullptr;
    std::size_t m_statementPc = 0;
};

} // namespace

Expected<Program> compileProgram(std::span<const Module> modules, MacroHost& host) {
    try {
        return Compiler(modules, host).run();
    } catch (const CompileFailure& failure) {
        return failure.error;
    }
}

} // namespace platform::macro
