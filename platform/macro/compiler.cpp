// The compiler of macro modules to bytecode.
#include <platform/macro/compiler.h>

#include <platform/base/strings.h>
#include <platform/macro/builtins.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace platform::macro {
namespace {

// Turns parsed modules into one Program in two passes: the first gives every module variable,
// constant and procedure its place, the second walks each procedure once and emits its code.
// Statements and expressions write straight into the procedure that m_proc points at, with forward
// jumps left blank and patched when their target is known. Scalar expressions are emitted as
// register code, followed by Variant code for the cases the registers cannot hold. Any error
// throws a CompileFailure, which unwinds the whole walk and becomes the error result of
// compileProgram.
struct CompileFailure {
    Error error;
};

struct Symbol {
    enum Kind { Variable, Constant, Procedure } kind = Variable;
    // For a variable or constant this is a slot of the scope named next; for a Procedure it is the
    // index in Program::procedures, and the scope is not used.
    std::int32_t slot = 0;
    std::int32_t scope = kLocal;
    std::int32_t type = kAnyType;        // what a store converts to
    std::int32_t elementType = kAnyType; // for an array variable: its elements' type
    bool isPublic = true;
    // An unboxed variable: its scalar register and kind (slot is then unused).
    std::int32_t reg = -1;
    VarType regKind = VarType::Empty;
    // A WithEvents variable: its index in Program::eventVariables.
    std::int32_t eventVariable = -1;
};

// A value of typed code: the register that holds it and its kind.
struct TypedValue {
    std::int32_t reg = 0;
    VarType kind = VarType::I4;
};

// The kind of a literal that typed code can hold.
std::optional<VarType> literalKind(const Variant& value) {
    const VarType type = value.type();
    // A literal of another kind, such as a string, gives none, which sends the whole expression
    // around it to Variant code.
    if (isScalarKind(type)) {
        return type;
    }
    return std::nullopt;
}

// The kind of `left op right` in typed code (Boolean counts as Integer in arithmetic), or none
// for an operator typed code does not do.
std::optional<VarType> combinedKind(BinaryOp op, VarType left, VarType right) {
    const auto integerOnly = [](VarType k) { return k == VarType::I2 || k == VarType::Bool; };
    switch (op) {
    case BinaryOp::Add:
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
        // One Double operand makes the result Double, whatever the other is.
        if (left == VarType::R8 || right == VarType::R8) {
            return VarType::R8;
        }
        // Two Integers stay Integer, and a Long on either side gives Long. 200 * 200 is therefore
        // typed as Integer although 40000 exceeds 32767; the operation then jumps to the Variant
        // code at run time rather than being widened here.
        return integerOnly(left) && integerOnly(right) ? VarType::I2 : VarType::I4;
    case BinaryOp::Divide:
    case BinaryOp::Power:
        // Both give a Double even for whole operands: 7 / 2 of two Integers is 3.5, and 6 / 3 is
        // the Double 2.
        return VarType::R8;
    case BinaryOp::IntDivide:
    case BinaryOp::Mod:
        // Double operands are rounded to Long before the operation (see asInteger), so a Double on
        // either side gives Long, not Double.
        return integerOnly(left) && integerOnly(right) ? VarType::I2 : VarType::I4;
    case BinaryOp::Equal:
    case BinaryOp::NotEqual:
    case BinaryOp::Less:
    case BinaryOp::LessEqual:
    case BinaryOp::Greater:
    case BinaryOp::GreaterEqual:
        return VarType::Bool;
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::Eqv:
    case BinaryOp::Imp:
        // Two Booleans keep the kind Boolean, so that `ok = a And b` can be stored into a Boolean
        // register. A Boolean with an Integer counts as an Integer and works on its bits.
        if (left == VarType::Bool && right == VarType::Bool) {
            return VarType::Bool;
        }
        return integerOnly(left) && integerOnly(right) ? VarType::I2 : VarType::I4;
    case BinaryOp::Concat:
    case BinaryOp::Is:
    case BinaryOp::Like:
        return std::nullopt;
    }
    return std::nullopt;
}

// Whether typed code can store a value of `from` into a variable or element of `to`.
bool storeIsTyped(VarType from, VarType to) {
    // emitTypedStore has no conversion from a number to Boolean, so such a store is refused here
    // and left to the Variant store. All other pairs have one, though it may jump to the Variant
    // code at run time.
    return to != VarType::Bool || from == VarType::Bool;
}

struct ModuleScope {
    std::map<std::string, Symbol> symbols; // by lower-case name
    bool optionExplicit = false;
    bool optionCompareText = false;
};

// A declaration without a suffix passes 0 and so comes out as a Variant, while `n%` is an Integer
// and `s$` a String.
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

// One Compiler makes one Program: run moves m_program out at its end, so an instance is used once.
class Compiler {
public:
    Compiler(std::span<const Module> modules, MacroHost& host, bool typedCode)
        : m_modules(modules), m_host(host), m_typedCode(typedCode) {}

    Program run() {
        // Every module is declared before any body is compiled, because a body may call a
        // procedure further on or in a later module, and procedureCall needs its index and
        // parameter list at that point.
        declareModules();
        for (std::size_t m = 0; m < m_modules.size(); ++m) {
            // The init procedures are appended behind all declared ones, so the indexes handed out
            // by declareModules stay as they are.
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
        // The module is taken from m_module, so each pass must set that before it does anything
        // that can fail. Throwing lets deeply nested emitters give up without passing an error
        // through every return value.
        throw CompileFailure{
            compileError(m_modules[static_cast<std::size_t>(m_module)].name, pos, message)};
    }

    // ---- types ----
    std::int32_t typeOf(const TypeRef& type, char suffix) const {
        // A type written after As wins; the suffix counts only where no type is named. `Dim n&`
        // has an empty type name and gives Long through its suffix.
        if (type.name.empty()) {
            return suffixType(suffix);
        }
        // Variant and the object types become the negative codes kAnyType and kObjectType, so
        // `type >= 0` tells a plain VarType from them. A class of the host counts as an object
        // type without keeping which class it was.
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
    // The array instructions take a real VarType for their elements, so the two negative codes are
    // turned back into Variant and Dispatch here; a plain VarType passes through unchanged.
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
        // Sized once before the loop, as the loop holds a reference to an element and stores by
        // module index.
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
                    // The slot is the number of variables so far, and the push_back at the end of
                    // this loop keeps the two in step. Constants take a slot too, because the
                    // module's init procedure stores their value at run time.
                    sym.slot = static_cast<std::int32_t>(compiled.variableTypes.size());
                    sym.type = typeOf(decl.type, decl.suffix);
                    // The variable itself holds the array as a Variant, so the declared type moves
                    // to elementType and the store type becomes kAnyType.
                    if (decl.isArray) {
                        sym.elementType = elementTypeOf(sym.type);
                        sym.type = kAnyType;
                    }
                    // The flag belongs to the whole declaration statement, so `Public a, b` makes
                    // both names public.
                    sym.isPublic = module.declarationIsPublic[d];
                    if (decl.withEvents) {
                        // Event sinks need an object to attach to, and the later Set goes through
                        // Op::SetEvents with this variable's index, so a variable of a plain type
                        // is refused at its declaration.
                        if (sym.type != kObjectType) {
                            fail(decl.type.pos, "A WithEvents variable is declared As Object or "
                                                "As a class");
                        }
                        sym.eventVariable =
                            static_cast<std::int32_t>(m_program.eventVariables.size());
                        m_program.eventVariables.push_back(
                            {m_module, sym.slot, module.name, decl.name});
                    }
                    addSymbol(scope.symbols, decl, sym);
                    compiled.variableTypes.push_back(sym.type);
                }
            }
            for (const Procedure& proc : module.procedures) {
                Symbol sym;
                sym.kind = Symbol::Procedure;
                // The index is read before signatureOf's result is pushed below, so it names that
                // very entry. Nothing else may be added to the procedures in between.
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
        // Names are compared without case, so `Total` and `total` collide. Variables, constants
        // and procedures of a module share one table, which makes a variable with the name of a
        // procedure a duplicate as well.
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
        // Slot 0 is reserved for the result, for a Sub too, so that parameter i sits in slot i + 1
        // in every procedure.
        out.localTypes.push_back(out.returnType);
        for (const Param& p : proc.params) {
            ParamSpec spec;
            spec.byRef = !p.byVal;
            spec.optional = p.optional;
            spec.type = p.isArray ? kAnyType : typeOf(p.type, 0);
            if (p.defaultValue) {
                // Defaults are worked out now and kept as a constant, since a call that leaves the
                // argument out has no code of its own for the value.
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
        // The parser gives a negative number as a minus sign over a literal, so that form is
        // folded here beside the plain literal and the named constant. A calculation such as 2 * 3
        // is refused.
        if (e.kind == ExprKind::Literal) {
            return e.value;
        }
        if (e.kind == ExprKind::Unary && e.unaryOp == UnaryOp::Negate && e.left &&
            e.left->kind == ExprKind::Literal) {
            const Variant& v = e.left->value;
            if (auto d = v.toR8(); d && v.type() != VarType::Bstr) {
                // The negated value keeps its type where it fits: Integer 5 gives Integer -5. The
                // smallest Integer, -32768, has no positive counterpart in 16 bits, so it falls
                // through and becomes the Double 32768; the Long test below works the same way.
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

    // Each call adds an entry, also for a value that is already there; indexes handed out earlier
    // stay valid because nothing is removed.
    std::int32_t constantIndex(Variant value) {
        m_program.constants.push_back(std::move(value));
        return static_cast<std::int32_t>(m_program.constants.size() - 1);
    }
    // Names that differ in case share one entry, spelled as in the first use. emplace leaves an
    // existing entry alone, so `inserted` tells whether the name list has to grow too; the index
    // was computed from its size before the push.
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
    // An instruction that names a label. The label may stand further on, so the reference waits
    // here until resolveLabels at the end of the procedure.
    struct LabelRef {
        std::size_t pc;
        std::string label;
        SourcePos pos;
    };
    // What is known while one procedure is compiled. It lives on the stack of compileProcedure or
    // compileModuleInit, and m_proc points at it for that time.
    struct ProcState {
        CompiledProcedure* out = nullptr;
        const Procedure* source = nullptr;
        std::map<std::string, Symbol> locals;
        std::map<std::string, std::size_t> labels;
        std::vector<LabelRef> labelRefs;
        std::vector<Loop> loops;
        std::vector<std::size_t> exits;
        // The hidden slots that hold the objects of the open With blocks, innermost last; a member
        // access with nothing before its dot reads the last one.
        std::vector<std::int32_t> withSlots;
        bool isInit = false;
        // Typed code: the names that must keep their Variant, the temporaries of the statement
        // being compiled and the constants' registers.
        std::set<std::string> escaping;
        // Registers handed out by tempRegister. They are kept and used again by later statements,
        // with tempsInUse counting those the current statement has taken.
        std::vector<std::int32_t> temps;
        std::size_t tempsInUse = 0;
        // Keyed by kind and bit pattern, so that Integer 1 and Double 1 get a register each while
        // repeated uses of the same literal share one.
        std::map<std::pair<VarType, std::uint64_t>, std::int32_t> constantRegisters;
    };

    // Compiles the declarations of a module as a procedure of its own, which stores the constants
    // and dimensions the arrays with bounds. isInit makes dim and constant use the symbols
    // declareModules made, instead of adding locals, and makes lookup skip the local names.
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
        // Taken after the push_back, which may have moved all elements. No procedure is added
        // while m_proc is set, so the pointer holds for the whole walk.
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
        if (proc.isFunction) {
            // The result is listed for the debugger but not added to the locals: lookup recognises
            // the function's own name by itself, and the default Symbol already names slot 0 of
            // the frame.
            nameLocal(proc.name, Symbol{.type = state.out->returnType});
        }
        for (std::size_t i = 0; i < proc.params.size(); ++i) {
            const Param& p = proc.params[i];
            Symbol sym;
            sym.slot = static_cast<std::int32_t>(i + 1);
            sym.type = state.out->params[i].type;
            VarDecl named;
            named.name = p.name;
            named.pos = p.pos;
            // Refused because lookup tries the locals before the function's name: a parameter of
            // that name would hide the result.
            if (equalsNoCase(p.name, proc.name)) {
                fail(p.pos, "Duplicate declaration in current scope: " + p.name);
            }
            addSymbol(state.locals, named, sym);
            nameLocal(p.name, sym, p.isArray);
            if (p.optional && p.defaultValue == nullptr && sym.type != kAnyType) {
                // A typed optional parameter without a default takes the type's zero.
                state.out->params[i].defaultConst = -2;
            }
        }
        if (m_typedCode) {
            // Collected before the body is compiled, because a Dim must decide between slot and
            // register before the uses that follow it are seen. Only the parameters are among the
            // locals at this point.
            escapesInBlock(proc.body, state.escaping);
        }
        block(proc.body);
        const std::size_t end = here();
        // The jumps of Exit Sub and Exit Function land on the closing statement below, so leaving
        // early and running to the end take the same way out.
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
            // A Jump keeps its target in `a`. OnError and Resume use `a` for their kind and keep
            // the target in `b`.
            Instr& in = m_proc->out->code[ref.pc];
            (in.op == Op::Jump ? in.a : in.b) = static_cast<std::int32_t>(it->second);
        }
    }

    // ---- emitting ----
    std::size_t here() const { return m_proc->out->code.size(); }
    // Gives the place of the new instruction, so that a forward jump can be patched later. Places
    // are indexes rather than pointers because the code vector moves as it grows.
    std::size_t emit(Op op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
                     std::int32_t d = 0, std::int32_t e = 0) {
        m_proc->out->code.push_back(Instr{op, 0, 0, a, b, c, d, e});
        return here() - 1;
    }
    // b tells the machine to compare text without case (Option Compare Text).
    void emitBinary(BinaryOp op) {
        emit(Op::Binary, static_cast<std::int32_t>(op), moduleScope().optionCompareText ? 1 : 0);
    }
    // Writes operand `a`, which suits Jump, JumpIfTrue and JumpIfFalse. The typed jumps hold a
    // register there and go through patchJumps.
    void patch(std::size_t pc, std::size_t target) {
        m_proc->out->code[pc].a = static_cast<std::int32_t>(target);
    }
    // Each statement starts with its line; where Resume Next goes is filled in once known.
    void emitStatement(SourcePos pos) {
        m_statementPc = emit(Op::Statement, pos.line, 0);
        // No temporary carries a value from one statement to the next, so all of them are free
        // again here. A value that must outlive a statement needs a register of its own from
        // newRegister, as the For loop takes.
        m_proc->tempsInUse = 0;
    }
    // Patches the statement emitted last. A compound statement must therefore call this before it
    // compiles its body, or keep the place of its own header.
    void patchNext(std::size_t target) {
        m_proc->out->code[m_statementPc].b = static_cast<std::int32_t>(target);
    }
    // Slots of one call are consecutive, which the loops rely on: For keeps its limit at `limits`
    // and its step at `limits + 1`. They start as Variants; a caller that declares a typed
    // variable sets the type afterwards.
    std::int32_t hiddenSlot(std::int32_t count = 1) {
        const auto slot = static_cast<std::int32_t>(m_proc->out->localTypes.size());
        for (std::int32_t i = 0; i < count; ++i) {
            m_proc->out->localTypes.push_back(kAnyType);
        }
        return slot;
    }
    // Keeps the name of a local of the procedure being compiled, for a debugger.
    void nameLocal(const std::string& name, const Symbol& sym, bool isArray = false) {
        m_proc->out->localNames.push_back(LocalName{name, sym.slot, sym.reg, sym.regKind, sym.type,
                                                    sym.kind == Symbol::Constant, isArray});
    }
    // Each late-bound call gets a cache entry of its own, so two calls of the same member on
    // different classes do not push each other's DISPID out.
    std::int32_t callSite() {
        m_proc->out->callSites.emplace_back();
        return static_cast<std::int32_t>(m_proc->out->callSites.size() - 1);
    }

    // ---- names ----
    const ModuleScope& moduleScope() const { return m_scopes[static_cast<std::size_t>(m_module)]; }

    std::optional<Symbol> lookup(const std::string& name) const {
        const std::string key = toLowerAscii(name);
        // m_proc is null while modules are being declared, and the init procedure knows module
        // names only.
        if (m_proc && !m_proc->isInit) {
            if (auto it = m_proc->locals.find(key); it != m_proc->locals.end()) {
                return it->second;
            }
            // Inside Function F the bare name F is the variable in slot 0 that holds its result.
            // This comes before the module's table, where the same name is the procedure; call
            // undoes the choice for F(x).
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
        // Public names of the other modules come last, and the first module in order that has the
        // name wins, with no error for a second one.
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
        // The init procedure has no locals to add to, so an unknown name in a module constant is
        // an error even without Option Explicit.
        if (moduleScope().optionExplicit || m_proc->isInit) {
            fail(pos, "Variable not defined: " + name);
        }
        Symbol sym;
        sym.slot = hiddenSlot();
        sym.type = suffixType(suffix);
        m_proc->out->localTypes[static_cast<std::size_t>(sym.slot)] = sym.type;
        // Added to the locals so that later uses of the name find the same slot. Such a variable
        // stays a Variant slot and gets no register, since only dim hands those out.
        m_proc->locals.emplace(toLowerAscii(name), sym);
        nameLocal(name, sym);
        return sym;
    }

    // A built-in, built-in constant, host object or member of the application object of that
    // name.
    bool isOtherName(const std::string& name) const {
        return findBuiltin(name) >= 0 || namedConstant(name) || isHostGlobal(name) ||
               isApplicationMember(name);
    }

    // A constant of the language or of the host's type library.
    std::optional<Variant> namedConstant(const std::string& name) const {
        // A constant of the language hides one of the same name from the host.
        if (auto c = builtinConstant(name)) {
            return c;
        }
        return m_host.constant(name);
    }

    bool isHostGlobal(const std::string& name) const {
        return static_cast<bool>(m_host.globalObject(name));
    }

    // A member of the host's application object, which code calls without naming the object.
    bool isApplicationMember(const std::string& name) const {
        const ComPtr<IDispatch> application = m_host.applicationObject();
        // The host's object is asked while compiling, so whether a bare name is a member is
        // settled now; the DISPID is not kept here.
        return application && application->GetIDsOfNames(name).ok();
    }
    // The parentheses in the name keep it apart from any identifier a macro could write. The
    // operands stand for no arguments and a wanted value.
    void pushApplicationObject() { emit(Op::CallBuiltin, findBuiltin("(application)"), 0, 1); }

    // ---- statements ----
    void block(const Block& body) {
        for (const StmtPtr& s : body) {
            statement(*s);
        }
    }

    void statement(const Stmt& s) {
        // A label emits nothing of its own: its place is where the next statement begins, so a
        // jump to it starts with that statement's line.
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
            // The compound statements return instead of breaking out to patchNext below. By now
            // m_statementPc belongs to some statement inside their body, so they have set their
            // own place for Resume Next already.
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
            // The jump is emitted with target 0 and filled in by resolveLabels, as the label may
            // come later.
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
            // declareModules has put every module name into the table, so the lookup cannot come
            // back empty, and only the array dimensioning below is left to do.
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
                // The variable moves to a register when it is a scalar and no use in the procedure
                // needs it as a Variant. `sym.type >= 0` comes first because the codes for Variant
                // and object are no VarType to cast. Its slot stays allocated but unused.
                if (m_typedCode && !decl.isArray && sym.type >= 0 &&
                    isScalarKind(static_cast<VarType>(sym.type)) &&
                    m_proc->escaping.count(toLowerAscii(decl.name)) == 0) {
                    sym.regKind = static_cast<VarType>(sym.type);
                    sym.reg = newRegister();
                }
                // A local with the name of its own procedure would hide the function's result from
                // lookup.
                if (m_proc->source && equalsNoCase(decl.name, m_proc->source->name)) {
                    fail(decl.pos, "Duplicate declaration in current scope: " + decl.name);
                }
                addSymbol(m_proc->locals, decl, sym);
                nameLocal(decl.name, sym, decl.isArray);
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
        // Pushes two values per dimension, lower bound first. `Dim a(5)` pushes 0 and 5, and `Dim
        // a(1 To 3, 4)` pushes 1, 3, 0, 4 with a dimension count of 2.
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
            // ReDim of an unknown name declares it, subject to Option Explicit inside
            // implicitVariable.
            if (!sym) {
                sym = implicitVariable(decl.name, decl.pos);
            } else if (sym->kind != Symbol::Variable) {
                fail(decl.pos, "Expected: variable");
            }
            // Without a type of its own, ReDim keeps the elements' declared type. elementTypeOf
            // changes only the negative codes, so applying it to a type that is already an element
            // type does no harm.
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
            // Compiled before the name is added below, so in a local `Const N = N + 1` the
            // right-hand N still means the module's N.
            expression(*decl.init);
            if (!m_proc->isInit) {
                addSymbol(m_proc->locals, decl, sym);
                nameLocal(decl.name, sym);
            }
            emit(Op::Store, sym.slot, sym.scope, sym.type);
        }
    }

    // `target = value` and `Set target = value`.
    void assign(const Expr& target, const Expr& value, bool isSet) {
        switch (target.kind) {
        case ExprKind::Name: {
            auto sym = lookup(target.name);
            // A bare name that is no symbol may be a property of the application object: `Caption
            // = x` then puts to that object. A variable of the name comes first, and a new local
            // is made only when neither applies.
            if (!sym && !isHostGlobal(target.name) && isApplicationMember(target.name)) {
                pushApplicationObject();
                expression(value);
                emit(isSet ? Op::MemberPutRef : Op::MemberPut, nameIndex(target.name), 0,
                     callSite());
                return;
            }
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
            // Only plain assignments get here, as the target of a Set is among the escaping names
            // and so has no register.
            if (sym->reg >= 0) {
                assignUnboxed(*sym, value);
                return;
            }
            if (!isSet && appendInPlace(*sym, value)) {
                return;
            }
            expression(value);
            // Set on a WithEvents variable also has to move the event sink from the old object to
            // the new one, so it has an instruction that carries the index of the event variable.
            if (isSet && sym->eventVariable >= 0) {
                emit(Op::SetEvents, sym->slot, sym->scope, sym->type, sym->eventVariable);
                return;
            }
            emit(isSet ? Op::SetStore : Op::Store, sym->slot, sym->scope, sym->type);
            return;
        }
        case ExprKind::Member:
            // The put instructions expect the object lowest on the stack, then the arguments if
            // there are any, then the value; the order of emission here and in the Call case below
            // gives that.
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
                if (sym && sym->kind == Symbol::Variable && sym->reg < 0) {
                    // Tried first because it emits nothing when it returns false, so the Variant
                    // code below can start from a clean stack.
                    if (!isSet && assignElementTyped(*sym, target, value)) {
                        return;
                    }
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

    // `s = s & a & b` of a String or Variant variable: a, b evaluated, then appended to the text
    // where it lives (Op::Append), so that building a text piece by piece takes linear time,
    // not a copy of the whole text per piece. Only where that cannot be told apart from the
    // plain assignment: the pieces neither read the variable nor run code that could.
    bool appendInPlace(const Symbol& target, const Expr& value) {
        if (target.kind != Symbol::Variable ||
            (target.type != kAnyType && target.type != static_cast<std::int32_t>(VarType::Bstr))) {
            return false;
        }
        std::vector<const Expr*> pieces;
        concatenatedPieces(value, pieces);
        // The run must start with the target itself: `s = s & x` qualifies, `s = x & s` does not,
        // since the new text would have to go in front.
        if (pieces.size() < 2 || pieces.front()->kind != ExprKind::Name) {
            return false;
        }
        const auto first = lookup(pieces.front()->name);
        if (!first || !isVariable(*first, target)) {
            return false;
        }
        // Every piece is checked before anything is emitted, because a false return makes the
        // caller compile the whole assignment again.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (!leavesVariableAlone(*pieces[i], target)) {
                return false;
            }
        }
        // Operand `e` holds the constant's index plus one, so that 0 can mean that the pieces are
        // on the stack, even when the constant sits at index 0.
        if (pieces.size() == 2 && pieces[1]->kind == ExprKind::Literal) {
            // One constant piece, taken where it is.
            emit(Op::Append, target.slot, target.scope, target.type, 0,
                 constantIndex(pieces[1]->value) + 1);
            return true;
        }
        // The pieces are evaluated from left to right and all of them before the append. `s = s &
        // a & b` pushes a and b and gives Append a count of 2.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            expression(*pieces[i]);
        }
        emit(Op::Append, target.slot, target.scope, target.type,
             static_cast<std::int32_t>(pieces.size() - 1));
        return true;
    }
    // The operands of a run of "&" from the left: a & b & c gives a, b, c.
    static void concatenatedPieces(const Expr& e, std::vector<const Expr*>& out) {
        // Only the left side is followed, as "&" groups to the left. The right operand, such as (b
        // & c) in brackets, stays one piece.
        if (e.kind == ExprKind::Binary && e.binaryOp == BinaryOp::Concat) {
            concatenatedPieces(*e.left, out);
            out.push_back(e.right.get());
            return;
        }
        if (e.kind == ExprKind::Chain &&
            std::all_of(e.chainOps.begin(), e.chainOps.end(),
                        [](BinaryOp op) { return op == BinaryOp::Concat; })) {
            concatenatedPieces(*e.args[0], out);
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                out.push_back(e.args[i].get());
            }
            return;
        }
        out.push_back(&e);
    }
    // Slots are numbered per scope, so slot 3 of the frame and slot 3 of a module are different
    // variables and both numbers must match.
    static bool isVariable(const Symbol& sym, const Symbol& target) {
        return sym.kind == Symbol::Variable && sym.reg < 0 && sym.slot == target.slot &&
               sym.scope == target.scope;
    }
    // Built-ins that hand control to the host, and so maybe to event procedures of the program.
    static bool callsHost(std::string_view builtin) {
        for (const std::string_view name :
             {"DoEvents", "MsgBox", "InputBox", "CreateObject", "Err"}) {
            if (equalsNoCase(name, builtin)) {
                return true;
            }
        }
        return false;
    }
    // Whether evaluating `e` neither reads nor writes the variable nor runs procedures of the
    // program: literals, constants, other variables and their elements, built-ins of such, and
    // operators. Anything else (members, procedures, unknown names) may.
    bool leavesVariableAlone(const Expr& e, const Symbol& target) const {
        switch (e.kind) {
        case ExprKind::Literal:
        case ExprKind::Nothing:
            return true;
        case ExprKind::Name:
            return nameLeavesVariableAlone(e.name, {}, target);
        case ExprKind::Call:
            return e.left->kind == ExprKind::Name &&
                   nameLeavesVariableAlone(e.left->name, e.args, target);
        case ExprKind::Unary:
        case ExprKind::Paren:
            return leavesVariableAlone(*e.left, target);
        case ExprKind::Binary:
            return leavesVariableAlone(*e.left, target) && leavesVariableAlone(*e.right, target);
        case ExprKind::Chain:
            return std::all_of(e.args.begin(), e.args.end(),
                               [&](const ExprPtr& a) { return leavesVariableAlone(*a, target); });
        case ExprKind::Member:
            return false;
        }
        return false;
    }
    bool nameLeavesVariableAlone(const std::string& name, const std::vector<ExprPtr>& args,
                                 const Symbol& target) const {
        // A left-out argument counts as a reason to refuse, as does any argument that may touch
        // the variable.
        for (const ExprPtr& arg : args) {
            if (!arg || !leavesVariableAlone(*arg, target)) {
                return false;
            }
        }
        if (const auto sym = lookup(name)) {
            // F(x) inside Function F is a call of F, although lookup gives the result variable for
            // the name.
            if (sym->kind == Symbol::Procedure || (!args.empty() && isOwnFunctionName(name))) {
                return false;
            }
            // A variable in a register cannot be the target, which lives in a slot, so its slot
            // number is not compared.
            return sym->kind == Symbol::Constant || sym->reg >= 0 || sym->slot != target.slot ||
                   sym->scope != target.scope;
        }
        if (const int b = findBuiltin(name); b >= 0) {
            return !callsHost(builtinAt(b).name);
        }
        // What is left is either a constant or a name that could run code of the host, such as a
        // member of the application object; only the constant is let through.
        return args.empty() && namedConstant(name).has_value();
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

    // The Variant variable (slot and scope) that is the object of a member access, when it is
    // one: a variable, or the With object.
    std::optional<std::pair<std::int32_t, std::int32_t>> memberVariable(const Expr& member) {
        if (!member.left) {
            if (m_proc->withSlots.empty()) {
                fail(member.pos, "Invalid or unqualified reference");
            }
            return std::pair{m_proc->withSlots.back(), kLocal};
        }
        if (member.left->kind != ExprKind::Name) {
            return std::nullopt;
        }
        const auto sym = lookup(member.left->name);
        // The function's own name is excluded and goes the general way through memberObject, as
        // does a register variable, which has no Variant to read the object from.
        if (!sym || sym->kind != Symbol::Variable || sym->reg >= 0 ||
            isOwnFunctionName(member.left->name)) {
            return std::nullopt;
        }
        return std::pair{sym->slot, sym->scope};
    }

    void callStatement(const Stmt& s) {
        const Expr& target = *s.target;
        // A call whose arguments sit inside the target is taken apart here, so that it is compiled
        // as one call without a result and not as a value that is then called again.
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
            if (const auto variable = args.empty() ? memberVariable(callee) : std::nullopt) {
                // Read where it is when the member is called, with nothing evaluated between.
                emitOp(wantValue ? Op::Member : Op::MemberCall, kMemberOfVariable, VarType::Empty,
                       nameIndex(callee.name), 0, callSite(), variable->first, variable->second);
                return;
            }
            memberObject(callee);
            arguments(args, true);
            emit(wantValue ? Op::Member : Op::MemberCall, nameIndex(callee.name), count,
                 callSite());
            return;
        }
        if (callee.kind != ExprKind::Name) {
            // The value of the callee goes below its arguments, and CallValue then calls or
            // indexes that value. Its result is dropped again where the statement wants none, so
            // the stack is level after each statement.
            expression(callee);
            arguments(args, true);
            emit(Op::CallValue, 0, count);
            if (!wantValue) {
                emit(Op::Pop);
            }
            return;
        }
        // The order of the tests below is the order in which names hide each other: variables and
        // procedures, built-ins, constants, host objects, members of the application object, and
        // last a new local. nameKind follows the same order, so that typed code and Variant code
        // mean the same thing by a name.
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
            if (sym->reg >= 0) {
                // Never indexed or passed on by reference (see escapesInCall): its value.
                if (!wantValue) {
                    fail(pos, "Expected: Sub or Function");
                }
                emitOp(Op::SBox, 0, sym->regKind, sym->reg);
                if (!args.empty()) {
                    arguments(args, false);
                    emit(Op::CallValue, 0, count);
                }
                return;
            }
            // A variable alone is a value, not something to run, so it is refused as a statement.
            if (args.empty()) {
                if (!wantValue) {
                    fail(pos, "Expected: Sub or Function");
                }
                emit(Op::Load, sym->slot, sym->scope);
                return;
            }
            // With arguments the variable is indexed where it lives, without first pushing the
            // whole array.
            arguments(args, false);
            emit(Op::Index, sym->slot, sym->scope, count);
            if (!wantValue) {
                emit(Op::Pop);
            }
            return;
        }
        if (const int b = findBuiltin(callee.name); b >= 0) {
            const Builtin& builtin = builtinAt(b);
            // Checked at compile time, so a built-in can count on a number of arguments between
            // its minimum and maximum.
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
            // The program keeps the name of the host object, not the object: the built-in fetches
            // it each time the code runs.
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
        if (isApplicationMember(callee.name)) {
            pushApplicationObject();
            arguments(args, true);
            emit(wantValue ? Op::Member : Op::MemberCall, nameIndex(callee.name), count,
                 callSite());
            return;
        }
        // An unknown bare name that is read becomes a new local without a value yet, or an error
        // under Option Explicit. With arguments, or as a statement, it has to be a missing
        // procedure.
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
        // Only the signature is used, which declareModules filled in, so it does not matter
        // whether the target's body has been compiled.
        const CompiledProcedure& target = m_program.procedures[static_cast<std::size_t>(sym.slot)];
        if (wantValue && !target.isFunction) {
            fail(callee.pos, "Expected Function or variable: " + callee.name);
        }
        if (args.size() > target.params.size()) {
            fail(callee.pos, "Wrong number of arguments or invalid property assignment");
        }
        // A parameter counts as given when its argument is there and not left blank. In `F a, , c`
        // the second is blank and must be optional, just like any parameters beyond the last
        // argument.
        for (std::size_t i = 0; i < target.params.size(); ++i) {
            const bool given = i < args.size() && args[i];
            if (!given && !target.params[i].optional) {
                fail(callee.pos, "Argument not optional");
            }
        }
        for (std::size_t i = 0; i < args.size(); ++i) {
            argument(args[i].get(), target.params[i].byRef);
        }
        // The number of arguments goes with the call, as parameters left out at the end push
        // nothing.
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
            // A blank argument still takes its place on the stack, so the ones after it keep their
            // positions.
            emit(Op::PushMissing);
            return;
        }
        if (byRef && arg->kind == ExprKind::Name) {
            auto sym = lookup(arg->name);
            // A variable first met as a by-reference argument is created here, so that the callee
            // has something to write its result to.
            if (!sym && !isOtherName(arg->name) && !moduleScope().optionExplicit) {
                sym = implicitVariable(arg->name, arg->pos);
            }
            // A WithEvents variable changes only through Set, which moves its sink: it goes
            // as a copy.
            if (sym && sym->kind == Symbol::Variable && sym->reg < 0 && sym->eventVariable < 0) {
                emit(Op::LoadRef, sym->slot, sym->scope);
                return;
            }
        }
        // An element is passed as a reference too: its indices are pushed by value and IndexRef
        // finds the place. For a name that is a procedure the test fails, and the call's value is
        // passed.
        if (byRef && arg->kind == ExprKind::Call && arg->left->kind == ExprKind::Name) {
            if (auto sym = lookup(arg->left->name);
                sym && sym->kind == Symbol::Variable && sym->reg < 0) {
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
            std::vector<std::size_t> skips;
            if (branch.condition) {
                // Each ElseIf gets its own statement, so that an error in its condition names its
                // line; the first condition belongs to the If statement already emitted.
                if (!first) {
                    emitStatement(branch.condition->pos);
                }
                skips = conditionJumps(*branch.condition, false);
                // Resume Next after an error in a condition continues at the start of that
                // branch's body, because the place right behind the test is where the body begins.
                patchNext(here());
            }
            first = false;
            block(branch.body);
            // A branch with a condition jumps past the remaining ones, and its failed test lands
            // right behind that jump, on the next branch. The Else part has no test and needs
            // neither.
            if (branch.condition) {
                ends.push_back(emit(Op::Jump));
                patchJumps(skips, here());
            }
        }
        for (std::size_t pc : ends) {
            patch(pc, here());
        }
    }

    void selectStatement(const Stmt& s) {
        const std::int32_t test = hiddenSlot();
        expression(*s.value);
        // The tested value is evaluated once and kept in a hidden slot, so that a function in
        // `Select Case F()` does not run again for each Case.
        emit(Op::Store, test, kLocal, kAnyType);
        patchNext(here());
        std::vector<std::size_t> ends;
        for (const CaseClause& clause : s.cases) {
            std::vector<std::size_t> toBody;
            std::size_t toNext = 0;
            // A clause without items is Case Else: its body follows with no test.
            const bool isElse = clause.items.empty();
            if (!isElse) {
                emitStatement(clause.pos);
                for (const CaseItem& item : clause.items) {
                    // Any matching item jumps to the body, and the Jump after the last one goes to
                    // the next clause. `Case 1, 5` gives two tests and two jumps to the same body.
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
        // Bodies that run to their end jump here, so the slot does not hold on to the value, which
        // may be an object, until the procedure returns.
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
            // `Case 1 To 5` becomes test >= 1 And test <= 5, with both comparisons made each time.
            // The And joins two comparison results, so it needs no flag for comparing text.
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
        // A WithEvents variable changes only through Set, which moves its sink.
        if (sym->kind != Symbol::Variable || sym->eventVariable >= 0) {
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
        // Kept now, because the statements of the body move m_statementPc on.
        const std::size_t header = m_statementPc;
        const Symbol counter = loopVariable(*s.target);
        const std::int32_t limits = hiddenSlot(2);
        if (counter.reg >= 0) {
            forRegister(s, counter, limits, header);
            return;
        }
        expression(*s.from);
        // The counter gets its start value before the limit and step are evaluated, and both of
        // those are evaluated once: in `For i = 1 To i + 2` the limit is 3.
        emit(Op::Store, counter.slot, counter.scope, counter.type);
        expression(*s.to);
        emit(Op::Store, limits, kLocal, kAnyType);
        if (s.step) {
            expression(*s.step);
        } else {
            emit(Op::PushConst, constantIndex(Variant(std::int16_t{1})));
        }
        emit(Op::Store, limits + 1, kLocal, kAnyType);
        // The test comes before the first round, so a loop such as 1 To 0 skips its body. For 1 To
        // 3 the counter is tested at 1, 2, 3 and 4, and keeps the 4 after the loop.
        const std::size_t top = here();
        emit(Op::ForTest, counter.slot, counter.scope, limits);
        const std::size_t exit = emit(Op::JumpIfFalse);
        m_proc->loops.push_back({ExitKind::For, {}});
        block(s.body);
        // Stepping has a statement with the line of Next, so an overflow of the counter is
        // reported there.
        emitStatement(s.nextPos);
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
    // A For loop whose counter is a register: each round steps in one instruction while counter,
    // step and limit are numbers of its kind; otherwise, or when the counter would overflow, it
    // steps as Variants.
    void forRegister(const Stmt& s, const Symbol& counter, std::int32_t limits,
                     std::size_t header) {
        assignUnboxed(counter, *s.from);
        expression(*s.to);
        emit(Op::Store, limits, kLocal, kAnyType);
        if (s.step) {
            expression(*s.step);
        } else {
            emit(Op::PushConst, constantIndex(Variant(std::int16_t{1})));
        }
        emit(Op::Store, limits + 1, kLocal, kAnyType);
        // Registers of their own rather than temporaries: they must last through the body, and
        // each statement in it starts its temporaries afresh.
        const std::int32_t step = newRegister();
        const std::int32_t limit = newRegister();
        const std::int32_t mode = newRegister();
        emitOp(Op::ForPrepare, 0, counter.regKind, counter.reg, limits, step, limit, 0, mode);
        const std::size_t top = here();
        // The first round is tested with the Variants in the hidden slots, and so is every round
        // after a Variant step; ForNext does its own test and goes straight to the body.
        emitOp(Op::ForTestBoxed, 0, counter.regKind, counter.reg, 0, limits);
        const std::size_t exit = emit(Op::JumpIfFalse);
        const auto body = static_cast<std::int32_t>(here());
        m_proc->loops.push_back({ExitKind::For, {}});
        block(s.body);
        emitStatement(s.nextPos);
        const std::size_t next = m_statementPc;
        // ForNext has three ways on: to `body` for another round, to the place in `e` when the
        // loop is over, or on to the next instruction, where the counter is boxed, stepped as a
        // Variant and stored back.
        const std::size_t stepped =
            emitOp(Op::ForNext, 0, counter.regKind, counter.reg, step, limit, body, 0, mode);
        emitOp(Op::SBox, 0, counter.regKind, counter.reg);
        emit(Op::Load, limits + 1, kLocal);
        emit(Op::Binary, static_cast<std::int32_t>(BinaryOp::Add));
        emitOp(Op::SStore, 0, counter.regKind, counter.reg);
        emit(Op::Jump, static_cast<std::int32_t>(top));
        // The end of the loop lies behind the Variant step, so `e` can be set only now. It is the
        // same place that endLoop gives to the failed test and the Exit For jumps.
        m_proc->out->code[stepped].e = static_cast<std::int32_t>(here());
        endLoop(exit);
        resumeAfterLoop(header);
        resumeAfterLoop(next);
    }
    // Relies on the loop being the innermost open one, which holds as every loop in its body has
    // been closed again by then.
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
        // Puts the next element into the loop variable and leaves on the stack whether there was
        // one. The variable is a slot here: names walked by For Each keep their Variant.
        emit(Op::ForEachNext, element.slot, element.scope, group, element.type);
        const std::size_t exit = emit(Op::JumpIfFalse);
        m_proc->loops.push_back({ExitKind::For, {}});
        block(s.body);
        emit(Op::Jump, static_cast<std::int32_t>(top));
        endLoop(exit);
        // The normal end, Exit For and an error in the header all land on the clearing below, so
        // the group is released in each case.
        resumeAfterLoop(header);
        clearSlot(group);
    }

    void doStatement(const Stmt& s) {
        const LoopTest pre = s.kind == StmtKind::While ? LoopTest::While : s.preTest;
        // Each round starts again at the loop's statement, so errors in the test name its line.
        const std::size_t top = m_statementPc;
        std::vector<std::size_t> exits;
        bool hasExit = false;
        if (pre != LoopTest::None) {
            // The jump leaves the loop, so While jumps on a false condition and Until on a true
            // one: `Do Until n = 3` is left when n = 3 holds.
            exits = conditionJumps(*s.condition, pre != LoopTest::While);
            hasExit = true;
        }
        patchNext(here());
        m_proc->loops.push_back({ExitKind::Do, {}});
        block(s.body);
        if (s.postTest != LoopTest::None) {
            emitStatement(s.pos);
            // A test after the body jumps back instead of out, so the sense is reversed against
            // the one above. It returns to the loop's statement, which makes a test at the top run
            // again too.
            patchJumps(conditionJumps(*s.condition, s.postTest == LoopTest::While), top);
            // An error in the test at the bottom continues behind the loop, since the place after
            // the jumps is the loop's end.
            patchNext(here());
        } else {
            emit(Op::Jump, static_cast<std::int32_t>(top));
        }
        if (hasExit) {
            patchJumps(exits, here());
        }
        for (std::size_t pc : m_proc->loops.back().exits) {
            patch(pc, here());
        }
        m_proc->loops.pop_back();
        // Replaces the place set before the body: with a test at the top, Resume Next must go
        // behind the loop. Without one the statement has nothing that could fail, and its next
        // place stays the body.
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
        // Pushed only after the object expression is compiled, so that `With .Font` inside another
        // With reads the outer object.
        m_proc->withSlots.push_back(slot);
        block(s.body);
        m_proc->withSlots.pop_back();
        clearSlot(slot);
    }

    void exitStatement(const Stmt& s) {
        if (s.exitKind == ExitKind::Sub || s.exitKind == ExitKind::Function) {
            const bool inFunction = m_proc->source && m_proc->source->isFunction;
            // The module's init procedure has no source, so neither form is allowed there.
            if (!m_proc->source || inFunction != (s.exitKind == ExitKind::Function)) {
                fail(s.pos, s.exitKind == ExitKind::Sub ? "Exit Sub not allowed in Function"
                                                        : "Exit Function not allowed in Sub");
            }
            m_proc->exits.push_back(emit(Op::Jump));
            return;
        }
        // Searches from the innermost loop outwards for one of the right kind, so an Exit For
        // inside a Do inside a For leaves both loops with one jump.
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
        // A bare Debug.Print still prints one Empty value with separator 0, so that it produces
        // its line.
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
            // Each item is printed by its own instruction, which carries the separator written
            // after it; an item without a value prints Empty in its place.
            emit(Op::Print, item.separator);
        }
    }

    // ---- expressions ----
    // A composite expression of typed code is compiled as typed code and, when an operation of
    // it may fail, as Variant code after it; anything else as Variant code.
    void expression(const Expr& e) {
        if (!m_genericOnly && isComposite(e)) {
            if (const auto kind = typedKind(e)) {
                std::vector<std::size_t> deopts;
                const TypedValue value = emitTyped(e, deopts);
                emitOp(Op::SBox, 0, value.kind, value.reg);
                // Both ways leave exactly one value on the stack: typed code boxes its register,
                // and the Variant code pushes its own result.
                withVariantCode(deopts, [&] { variantExpression(e); });
                return;
            }
        }
        variantExpression(e);
    }
    // A typed literal or variable alone is left out, since pushing it is a single instruction as
    // it is and a second version would gain nothing.
    static bool isComposite(const Expr& e) {
        switch (e.kind) {
        case ExprKind::Unary:
        case ExprKind::Binary:
        case ExprKind::Chain:
        case ExprKind::Call:
            return true;
        case ExprKind::Paren:
            return isComposite(*e.left);
        default:
            return false;
        }
    }

    void variantExpression(const Expr& e) {
        switch (e.kind) {
        case ExprKind::Literal:
            emit(Op::PushConst, constantIndex(e.value));
            return;
        case ExprKind::Nothing:
            // Nothing is a Variant with an empty object pointer, which is not the same as an Empty
            // Variant.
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
            // Operands go through `expression` again, so an expression that is not typed as a
            // whole can still have typed parts: in "n = " & i * 2 the product is typed and the
            // joining is not.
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
            // The operator at i - 1 stands between operands i - 1 and i, and the run is worked off
            // from the left: 10 - 3 + 2 gives 7, then 9.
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

    // ---- typed code ----
    std::size_t emitOp(Op op, std::int32_t sub, VarType kind, std::int32_t a, std::int32_t b = 0,
                       std::int32_t c = 0, std::int32_t d = 0, std::int32_t e = 0,
                       std::int32_t f = 0) {
        m_proc->out->code.push_back(Instr{op, static_cast<std::uint8_t>(sub),
                                          static_cast<std::uint16_t>(kind), a, b, c, d, e, f});
        return here() - 1;
    }
    // The value given is what the register holds when a frame starts, so a constant needs no
    // instruction to load it.
    std::int32_t newRegister(Scalar initial = Scalar{0}) {
        m_proc->out->scalars.push_back(initial);
        return static_cast<std::int32_t>(m_proc->out->scalars.size() - 1);
    }
    // A temporary of the statement being compiled.
    std::int32_t tempRegister() {
        ProcState& state = *m_proc;
        // The list grows only when a statement needs more than any before it. After one that took
        // three temporaries, one that needs two uses the first two again.
        if (state.tempsInUse == state.temps.size()) {
            state.temps.push_back(newRegister());
        }
        return state.temps[state.tempsInUse++];
    }
    std::int32_t constantRegister(const Variant& value, VarType kind) {
        const Scalar scalar = unboxScalar(value, kind);
        std::uint64_t bits = 0;
        // Compares the bits and not the value, which keeps 0.0 and -0.0 in separate registers.
        std::memcpy(&bits, &scalar, sizeof bits);
        const auto [it, added] = m_proc->constantRegisters.emplace(std::pair{kind, bits}, 0);
        if (added) {
            it->second = newRegister(scalar);
        }
        return it->second;
    }

    // The Variant code of a value after its typed code, reached by the failing operations
    // `deopts`; nothing when none may fail.
    template <class Emit>
    void withVariantCode(const std::vector<std::size_t>& deopts, Emit variantCode) {
        if (deopts.empty()) {
            return;
        }
        const std::size_t skip = emit(Op::Jump);
        for (std::size_t pc : deopts) {
            // A failing operation abandons the typed attempt, and the whole value is computed
            // again from its start. That works because typed operations leave their results in
            // registers, so nothing on the operand stack has to be undone.
            m_proc->out->code[pc].e = static_cast<std::int32_t>(here());
        }
        const bool outer = m_genericOnly;
        // Without this, every operand in the Variant code would again get a typed and a Variant
        // version, and the code would multiply with the depth of the expression. The old value is
        // restored afterwards, as the call may be nested.
        m_genericOnly = true;
        variantCode();
        m_genericOnly = outer;
        patch(skip, here());
    }

    // The kind of `e` as typed code, or none when it is no typed code.
    std::optional<VarType> typedKind(const Expr& e) {
        if (!m_typedCode || m_proc->isInit) {
            return std::nullopt;
        }
        switch (e.kind) {
        case ExprKind::Literal:
            return literalKind(e.value);
        case ExprKind::Name:
            return nameKind(e.name);
        case ExprKind::Paren:
            return typedKind(*e.left);
        case ExprKind::Unary: {
            const auto kind = typedKind(*e.left);
            if (!kind) {
                return std::nullopt;
            }
            // A Boolean is negated as an Integer: -True is 1, which a Boolean could not hold.
            if (e.unaryOp == UnaryOp::Negate) {
                return *kind == VarType::Bool ? VarType::I2 : *kind;
            }
            // Not works on bits, so a Double is first rounded to Long; a Boolean stays one.
            return *kind == VarType::R8 ? VarType::I4 : *kind;
        }
        case ExprKind::Binary: {
            const auto left = typedKind(*e.left);
            const auto right = left ? typedKind(*e.right) : std::nullopt;
            return right ? combinedKind(e.binaryOp, *left, *right) : std::nullopt;
        }
        case ExprKind::Chain: {
            auto kind = typedKind(*e.args[0]);
            // The kind is carried from left to right exactly as emitTyped combines the values, and
            // the first operand or operator that is not typed ends the loop with none.
            for (std::size_t i = 1; kind && i < e.args.size(); ++i) {
                const auto next = typedKind(*e.args[i]);
                kind = next ? combinedKind(e.chainOps[i - 1], *kind, *next) : std::nullopt;
            }
            return kind;
        }
        case ExprKind::Call:
            return elementKind(e);
        default:
            return std::nullopt;
        }
    }
    std::optional<VarType> nameKind(const std::string& name) {
        if (const auto sym = lookup(name)) {
            // A symbol settles the name even when it has no register: a Variant variable hides a
            // constant of the same name, and the expression is then no typed code.
            return sym->reg >= 0 ? std::optional<VarType>(sym->regKind) : std::nullopt;
        }
        if (findBuiltin(name) >= 0) {
            return std::nullopt;
        }
        if (const auto value = namedConstant(name)) {
            return literalKind(*value);
        }
        return std::nullopt;
    }
    // An element of an array variable declared with a typed element, at typed indices.
    std::optional<VarType> elementKind(const Expr& e) {
        if (e.left->kind != ExprKind::Name || e.args.empty() || e.args.size() > 2 ||
            !elementVariable(e.left->name)) {
            return std::nullopt;
        }
        // A left-out index or one that is not typed makes the whole element Variant code, since
        // SElemLoad and SElemStore take their indices from registers.
        for (const ExprPtr& index : e.args) {
            if (!index || !typedKind(*index)) {
                return std::nullopt;
            }
        }
        return static_cast<VarType>(lookup(e.left->name)->elementType);
    }
    // The operand that names the array variable, when its elements are typed.
    std::optional<std::int32_t> elementVariable(const std::string& name) {
        const auto sym = lookup(name);
        if (!sym || sym->kind != Symbol::Variable || sym->reg >= 0 || sym->elementType < 0 ||
            !isScalarKind(static_cast<VarType>(sym->elementType)) ||
            sym->slot >= kMaxModuleVariableRef || sym->scope >= 1000) {
            return std::nullopt;
        }
        // The limits above keep the packed number within 32 bits. Slot 5 of module 2 becomes -1 -
        // (2 * 1048576 + 5) = -2097158, while a local is simply its slot; the largest allowed
        // pair, slot 1048575 of module 999, comes to -1048576000.
        return variableRef(sym->slot, sym->scope);
    }

    // Emits the typed code of `e` and gives where its value is. An operation that may fail
    // adds its place to `deopts`; `dst` asks the last operation to write there.
    TypedValue emitTyped(const Expr& e, std::vector<std::size_t>& deopts, std::int32_t dst = -1) {
        switch (e.kind) {
        case ExprKind::Literal: {
            // The optionals here and below are read without a test: callers get a kind from
            // typedKind first, and that guarantees each of these lookups.
            const VarType kind = *literalKind(e.value);
            return {constantRegister(e.value, kind), kind};
        }
        case ExprKind::Name: {
            if (const auto sym = lookup(e.name)) {
                // A variable is used where it is, with no copy. Nothing in typed code can change
                // it between this point and the operation that reads it.
                return {sym->reg, sym->regKind};
            }
            const Variant value = *namedConstant(e.name);
            const VarType kind = *literalKind(value);
            return {constantRegister(value, kind), kind};
        }
        case ExprKind::Paren:
            return emitTyped(*e.left, deopts, dst);
        case ExprKind::Unary:
            return unaryTyped(e.unaryOp, emitTyped(*e.left, deopts), deopts, dst);
        case ExprKind::Binary: {
            const TypedValue left = emitTyped(*e.left, deopts);
            const TypedValue right = emitTyped(*e.right, deopts);
            return binaryTyped(e.binaryOp, left, right, deopts, dst);
        }
        case ExprKind::Chain: {
            TypedValue value = emitTyped(*e.args[0], deopts);
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                const TypedValue next = emitTyped(*e.args[i], deopts);
                // Only the last operation may write to `dst`. In `i = i * 2 + 1` the product goes
                // to a temporary, so if the addition fails, the Variant code still finds the old i
                // to start from.
                value = binaryTyped(e.chainOps[i - 1], value, next, deopts,
                                    i + 1 == e.args.size() ? dst : -1);
            }
            return value;
        }
        case ExprKind::Call: {
            const auto [index0, index1] = typedIndices(e.args, deopts);
            const auto kind = static_cast<VarType>(lookup(e.left->name)->elementType);
            const std::int32_t to = dst >= 0 ? dst : tempRegister();
            // The element kind is passed both as `sub` and as `kind`, and each access gets a view
            // of its own in which the array's storage is remembered.
            deopts.push_back(emitOp(Op::SElemLoad, static_cast<std::int32_t>(kind), kind, to,
                                    *elementVariable(e.left->name), index0, index1, 0,
                                    newArrayView()));
            return {to, kind};
        }
        default:
            break;
        }
        fail(e.pos, "Expression is no typed code");
    }
    std::int32_t newArrayView() {
        m_proc->out->arrayViews.emplace_back();
        return static_cast<std::int32_t>(m_proc->out->arrayViews.size() - 1);
    }
    // The index registers of an element (the second -1 for one dimension): whole numbers.
    std::pair<std::int32_t, std::int32_t> typedIndices(const std::vector<ExprPtr>& args,
                                                       std::vector<std::size_t>& deopts) {
        std::int32_t index[2] = {-1, -1};
        for (std::size_t i = 0; i < args.size(); ++i) {
            const TypedValue value = emitTyped(*args[i], deopts);
            // Integers, Longs and Booleans are whole already, so their register is used directly.
            if (value.kind != VarType::R8) {
                index[i] = value.reg;
                continue;
            }
            // Rounding an index stays with the Variant code.
            index[i] = tempRegister();
            deopts.push_back(emitOp(Op::SWhole, 0, VarType::I4, index[i], value.reg));
        }
        return {index[0], index[1]};
    }
    TypedValue asReal(TypedValue value) {
        // Every Integer, Long and Boolean has an exact Double, so the conversion cannot fail and
        // adds nothing to `deopts`.
        if (value.kind == VarType::R8) {
            return value;
        }
        const std::int32_t to = tempRegister();
        emitOp(Op::SToReal, 0, VarType::R8, to, value.reg);
        return {to, VarType::R8};
    }
    TypedValue asInteger(TypedValue value, std::vector<std::size_t>& deopts) {
        if (value.kind != VarType::R8) {
            return value;
        }
        const std::int32_t to = tempRegister();
        // Rounding can fail, as a Double such as 3E9 does not fit a Long; the Variant code then
        // takes over.
        deopts.push_back(emitOp(Op::SRound, 0, VarType::I4, to, value.reg));
        return {to, VarType::I4};
    }
    TypedValue unaryTyped(UnaryOp op, TypedValue operand, std::vector<std::size_t>& deopts,
                          std::int32_t dst) {
        const std::int32_t to = dst >= 0 ? dst : tempRegister();
        if (op == UnaryOp::Negate) {
            if (operand.kind == VarType::R8) {
                emitOp(Op::SNegReal, 0, VarType::R8, to, operand.reg);
                return {to, VarType::R8};
            }
            const VarType kind = operand.kind == VarType::Bool ? VarType::I2 : operand.kind;
            // Can fail for the smallest value of the kind: the negative of -32768 is no Integer.
            // Changing the sign of a Double above has no such case.
            deopts.push_back(emitOp(Op::SNegInt, 0, kind, to, operand.reg));
            return {to, kind};
        }
        const TypedValue value = asInteger(operand, deopts);
        emitOp(Op::SNot, 0, value.kind, to, value.reg);
        return {to, value.kind};
    }
    TypedValue binaryTyped(BinaryOp op, TypedValue left, TypedValue right,
                           std::vector<std::size_t>& deopts, std::int32_t dst) {
        const VarType kind = *combinedKind(op, left.kind, right.kind);
        const auto sub = static_cast<std::int32_t>(op);
        switch (op) {
        case BinaryOp::Add:
        case BinaryOp::Subtract:
        case BinaryOp::Multiply:
            // Whole numbers are computed in their own kind and may overflow it: 30000 + 10000 of
            // two Integers does not fit 16 bits and jumps to the Variant code. With a Double on
            // either side the operation shares the code of Divide.
            if (kind != VarType::R8) {
                const std::int32_t to = dst >= 0 ? dst : tempRegister();
                deopts.push_back(emitOp(Op::SInt, sub, kind, to, left.reg, right.reg));
                return {to, kind};
            }
            [[fallthrough]];
        case BinaryOp::Divide:
        case BinaryOp::Power: {
            const TypedValue x = asReal(left);
            const TypedValue y = asReal(right);
            const std::int32_t to = dst >= 0 ? dst : tempRegister();
            // Both operands are Doubles by now, and the operation may still fail, for instance on
            // a division by zero.
            deopts.push_back(emitOp(Op::SReal, sub, VarType::R8, to, x.reg, y.reg));
            return {to, VarType::R8};
        }
        case BinaryOp::IntDivide:
        case BinaryOp::Mod: {
            const TypedValue x = asInteger(left, deopts);
            const TypedValue y = asInteger(right, deopts);
            const std::int32_t to = dst >= 0 ? dst : tempRegister();
            deopts.push_back(emitOp(Op::SIntDiv, sub, kind, to, x.reg, y.reg));
            return {to, kind};
        }
        case BinaryOp::Equal:
        case BinaryOp::NotEqual:
        case BinaryOp::Less:
        case BinaryOp::LessEqual:
        case BinaryOp::Greater:
        case BinaryOp::GreaterEqual: {
            // Comparisons of whole numbers need no conversion whatever their kinds. If either side
            // is a Double, both are compared as Doubles; neither form can fail, so no place is
            // added to `deopts`.
            if (left.kind != VarType::R8 && right.kind != VarType::R8) {
                const std::int32_t to = dst >= 0 ? dst : tempRegister();
                emitOp(Op::SCmpInt, sub, VarType::Bool, to, left.reg, right.reg);
                return {to, VarType::Bool};
            }
            const TypedValue x = asReal(left);
            const TypedValue y = asReal(right);
            const std::int32_t to = dst >= 0 ? dst : tempRegister();
            emitOp(Op::SCmpReal, sub, VarType::Bool, to, x.reg, y.reg);
            return {to, VarType::Bool};
        }
        // And, Or, Xor, Eqv and Imp, working on bits: 5 And 3 is 1. Concat, Is and Like cannot get
        // here, as combinedKind gives them no kind. Only the rounding of a Double can fail.
        default: {
            const TypedValue x = asInteger(left, deopts);
            const TypedValue y = asInteger(right, deopts);
            const std::int32_t to = dst >= 0 ? dst : tempRegister();
            emitOp(Op::SBits, sub, kind, to, x.reg, y.reg);
            return {to, kind};
        }
        }
    }

    // Typed code that leaves `e` in register `dst` as a store into a `kind` variable keeps it.
    void emitTypedStore(const Expr& e, VarType kind, std::int32_t dst,
                        std::vector<std::size_t>& deopts) {
        const VarType from = *typedKind(e);
        // The target register is offered to the last operation only when the kinds agree;
        // otherwise the result goes to a temporary and is converted below.
        const TypedValue value = emitTyped(e, deopts, from == kind ? dst : -1);
        // A value that fits the target kind as it stands is at most moved: Integer or Boolean into
        // Long, Boolean into Integer. When the last operation wrote to `dst` already, even the
        // move is left out.
        if (value.kind == kind || (value.kind != VarType::R8 && kind == VarType::I4) ||
            (value.kind == VarType::Bool && kind == VarType::I2)) {
            if (value.reg != dst) {
                emitOp(Op::SMove, 0, kind, dst, value.reg);
            }
        } else if (kind == VarType::R8) {
            emitOp(Op::SToReal, 0, kind, dst, value.reg);
        } else if (value.kind == VarType::R8) {
            // A whole Double is stored directly; 2.5 goes to the Variant code, which does the
            // rounding.
            deopts.push_back(emitOp(Op::SWhole, 0, kind, dst, value.reg));
        } else {
            // Only a Long going into an Integer is left by now. 1200 fits, and 70000 is passed on
            // to the Variant code.
            deopts.push_back(emitOp(Op::SNarrow, 0, kind, dst, value.reg));
        }
    }

    // `variable = value` for an unboxed variable.
    void assignUnboxed(const Symbol& sym, const Expr& value) {
        if (value.kind == ExprKind::Member) {
            if (const auto object = memberVariable(value)) {
                // A property of an object variable goes straight into the register.
                emitOp(Op::Member, kMemberOfVariable | kMemberIntoRegister, sym.regKind,
                       nameIndex(value.name), 0, callSite(), object->first, object->second,
                       sym.reg);
                return;
            }
        }
        // While a Variant version is being compiled, the typed way is closed and the value goes
        // over the stack.
        const auto kind = m_genericOnly ? std::nullopt : typedKind(value);
        if (kind && storeIsTyped(*kind, sym.regKind)) {
            std::vector<std::size_t> deopts;
            emitTypedStore(value, sym.regKind, sym.reg, deopts);
            // The second version evaluates the value as a Variant, and SStore converts it to the
            // register's kind.
            withVariantCode(deopts, [&] {
                expression(value);
                emitOp(Op::SStore, 0, sym.regKind, sym.reg);
            });
            return;
        }
        expression(value);
        emitOp(Op::SStore, 0, sym.regKind, sym.reg);
    }

    // `array(i) = value` as typed code, when the element and the value are; false otherwise.
    bool assignElementTyped(const Symbol& sym, const Expr& target, const Expr& value) {
        if (m_genericOnly || !elementKind(target)) {
            return false;
        }
        const auto element = static_cast<VarType>(sym.elementType);
        const auto kind = typedKind(value);
        if (!kind || !storeIsTyped(*kind, element)) {
            return false;
        }
        std::vector<std::size_t> deopts;
        const auto [index0, index1] = typedIndices(target.args, deopts);
        // The value is prepared in a temporary and the array is written last, by the one
        // instruction that also checks the indices. A failure before that leaves the element
        // untouched, so the Variant code can do the whole assignment over.
        const std::int32_t staged = tempRegister();
        emitTypedStore(value, element, staged, deopts);
        deopts.push_back(emitOp(Op::SElemStore, static_cast<std::int32_t>(element), element, staged,
                                *elementVariable(target.left->name), index0, index1, 0,
                                newArrayView()));
        withVariantCode(deopts, [&] {
            // The indices are compiled before the value, in the same order as in the typed
            // version.
            arguments(target.args, false);
            expression(value);
            emit(Op::StoreIndex, sym.slot, sym.scope,
                 static_cast<std::int32_t>(target.args.size()));
        });
        return true;
    }

    // The jumps a condition takes when it is `when`; their target is patched with patchJumps.
    std::vector<std::size_t> conditionJumps(const Expr& condition, bool when) {
        std::vector<std::size_t> jumps;
        const auto kind = m_genericOnly ? std::nullopt : typedKind(condition);
        if (kind) {
            std::vector<std::size_t> deopts;
            const TypedValue value = emitTyped(condition, deopts);
            // The condition is tested in its register without boxing. `sub` tells the machine that
            // the register holds a Double and not a whole number.
            jumps.push_back(emitOp(when ? Op::SJumpIfTrue : Op::SJumpIfFalse,
                                   value.kind == VarType::R8 ? 1 : 0, value.kind, value.reg));
            withVariantCode(deopts, [&] {
                expression(condition);
                // A condition with a Variant version has two jumps out, one for each version,
                // which is why the result is a list. Both must get the same target.
                jumps.push_back(emit(when ? Op::JumpIfTrue : Op::JumpIfFalse));
            });
            return jumps;
        }
        expression(condition);
        jumps.push_back(emit(when ? Op::JumpIfTrue : Op::JumpIfFalse));
        return jumps;
    }
    void patchJumps(const std::vector<std::size_t>& jumps, std::size_t target) {
        for (std::size_t pc : jumps) {
            // The typed jumps have the tested register in `a` and their target in `b`; the others
            // have the target in `a`.
            Instr& in = m_proc->out->code[pc];
            (in.op == Op::SJumpIfFalse || in.op == Op::SJumpIfTrue ? in.b : in.a) =
                static_cast<std::int32_t>(target);
        }
    }

    // ---- which locals typed code keeps unboxed ----
    // A declared local stays unboxed when every use of it reads its value, assigns it or counts
    // a For loop. A name passed where the callee may take it by reference, indexed, Set, ReDim'd
    // or walked by For Each keeps its Variant; these collect such names (lower case).
    void escapesInBlock(const Block& body, std::set<std::string>& out) {
        for (const StmtPtr& s : body) {
            escapesInStatement(*s, out);
        }
    }
    void escapesInStatement(const Stmt& s, std::set<std::string>& out) {
        for (const VarDecl& decl : s.decls) {
            for (const ArrayBound& bound : decl.bounds) {
                if (bound.lower) {
                    escapesIn(*bound.lower, out);
                }
                escapesIn(*bound.upper, out);
            }
            if (decl.init) {
                escapesIn(*decl.init, out);
            }
            // ReDim makes the variable hold an array, which a register cannot.
            if (s.kind == StmtKind::ReDim) {
                out.insert(toLowerAscii(decl.name));
            }
        }
        if (s.target) {
            const Expr& target = *s.target;
            if (s.kind == StmtKind::Call) {
                // Takes the call apart as callStatement does, so that the arguments are judged by
                // the callee that really receives them.
                if (target.kind == ExprKind::Call && s.args.empty()) {
                    escapesInCall(*target.left, target.args, out);
                } else {
                    escapesInCall(target, s.args, out);
                }
            } else if (target.kind == ExprKind::Name) {
                // The counter of a For loop is left out on purpose: forRegister can count in a
                // register. Set and For Each store Variants and need the slot.
                if (s.kind == StmtKind::Set || s.kind == StmtKind::ForEach) {
                    out.insert(toLowerAscii(target.name));
                }
            } else if (target.kind == ExprKind::Call) {
                escapesInCall(*target.left, target.args, out);
            } else {
                escapesIn(target, out);
            }
        }
        // Absent parts are null, so one list serves all kinds of statement.
        for (const ExprPtr* e : {&s.value, &s.from, &s.to, &s.step, &s.condition}) {
            if (*e) {
                escapesIn(**e, out);
            }
        }
        for (const IfBranch& branch : s.branches) {
            if (branch.condition) {
                escapesIn(*branch.condition, out);
            }
            escapesInBlock(branch.body, out);
        }
        for (const CaseClause& clause : s.cases) {
            for (const CaseItem& item : clause.items) {
                for (const ExprPtr* e : {&item.value, &item.upper}) {
                    if (*e) {
                        escapesIn(**e, out);
                    }
                }
            }
            escapesInBlock(clause.body, out);
        }
        for (const PrintItem& item : s.printItems) {
            if (item.value) {
                escapesIn(*item.value, out);
            }
        }
        escapesInBlock(s.body, out);
    }
    void escapesIn(const Expr& e, std::set<std::string>& out) {
        switch (e.kind) {
        case ExprKind::Literal:
        case ExprKind::Nothing:
        // Reading a bare name does not make it escape; a name is collected by the constructs
        // around it.
        case ExprKind::Name:
            return;
        case ExprKind::Member:
            if (e.left) {
                escapesIn(*e.left, out);
            }
            return;
        case ExprKind::Call:
            escapesInCall(*e.left, e.args, out);
            return;
        case ExprKind::Unary:
        case ExprKind::Paren:
            escapesIn(*e.left, out);
            return;
        case ExprKind::Binary:
            escapesIn(*e.left, out);
            escapesIn(*e.right, out);
            return;
        case ExprKind::Chain:
            for (const ExprPtr& operand : e.args) {
                escapesIn(*operand, out);
            }
            return;
        }
    }
    // Arguments go by value to built-ins and as indices of a variable; a bare name passed to
    // anything else may go by reference.
    void escapesInCall(const Expr& callee, const std::vector<ExprPtr>& args,
                       std::set<std::string>& out) {
        bool byValue = false;
        if (callee.kind == ExprKind::Name) {
            out.insert(toLowerAscii(callee.name)); // indexed or called: no plain value
            // The body's own locals are not declared yet, so a name may be unknown here although a
            // Dim for it follows.
            const auto sym = lookup(callee.name);
            if (isOwnFunctionName(callee.name)) {
                byValue = false; // F(x) inside Function F calls it again
            } else if (sym) {
                // For a procedure the arguments count as by reference even where its parameter is
                // ByVal. Collecting a name too many costs only its register, while one too few
                // would leave a by-reference argument without a variable to point at.
                byValue = sym->kind == Symbol::Variable;
            } else {
                // A built-in, or a local array declared further on; not a host object or a
                // member of the application object.
                byValue = findBuiltin(callee.name) >= 0 ||
                          (!isHostGlobal(callee.name) && !isApplicationMember(callee.name));
            }
        } else {
            escapesIn(callee, out);
        }
        for (const ExprPtr& arg : args) {
            if (!arg) {
                continue;
            }
            if (!byValue && arg->kind == ExprKind::Name) {
                out.insert(toLowerAscii(arg->name));
            }
            // Goes into every argument, whichever way it is passed, to find calls nested inside
            // it.
            escapesIn(*arg, out);
        }
    }

    // A view of the caller's modules, not a copy: they must stay alive until run returns. The
    // procedure being compiled is pointed to directly through ProcState::source.
    std::span<const Module> m_modules;
    MacroHost& m_host;
    const bool m_typedCode;
    // While the Variant code after typed code is compiled: no typed code inside it.
    bool m_genericOnly = false;
    Program m_program;
    std::vector<ModuleScope> m_scopes;
    // By module and position in it: the index in Program::procedures, as declareModules handed it
    // out.
    std::vector<std::vector<std::int32_t>> m_procedureIndex;
    // From the lower-case member name to its index in Program::names.
    std::map<std::string, std::int32_t> m_nameIndex;
    // The module whose names are looked up first and which compile errors name.
    std::int32_t m_module = 0;
    // The procedure being compiled; null between procedures and while modules are declared.
    ProcState* m_proc = nullptr;
    // The place of the Statement instruction emitted last, whose Resume Next target patchNext
    // fills in.
    std::size_t m_statementPc = 0;
};

} // namespace

// Turns a thrown CompileFailure into the error result; the half-built program is dropped with the
// Compiler. Compilation stops at the first error, so at most one is reported. With `typedCode`
// false no variable gets a register and everything is Variant code.
Expected<Program> compileProgram(std::span<const Module> modules, MacroHost& host, bool typedCode) {
    try {
        return Compiler(modules, host, typedCode).run();
    } catch (const CompileFailure& failure) {
        return failure.error;
    }
}

} // namespace platform::macro
