// The stack machine of the macro engine.
#include <platform/macro/machine.h>

#include <platform/macro/machine_frame_p.h>

#include <platform/automation/enum_variant.h>
#include <platform/automation/safe_array.h>
#include <platform/base/vb.h>
#include <platform/macro/builtins.h>
#include <platform/macro/memory_budget.h>
#include <platform/macro/operators.h>
#include <platform/macro/run_error.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>

namespace platform::macro {

namespace {

// The enumerator For Each steps through: what the object's DISPID_NEWENUM member answers.
// 438 when the object has no such member, 451 when the answer is no enumerator.
Expected<ComPtr<IEnumVARIANT>> enumeratorOf(const Variant& group) {
    // A null reference and an object without IDispatch are told apart: the first fails with
    // kErrObjectNotSet, the second with kErrNoSuchMember, as if the enumerator member were asked
    // for and not found.
    const ComPtr<IUnknown> object = group.object();
    if (!object) {
        return runError(kErrObjectNotSet);
    }
    const ComPtr<IDispatch> dispatch = comCast<IDispatch>(object);
    if (!dispatch) {
        return runError(kErrNoSuchMember);
    }
    Variant answer;
    // Method and PropertyGet are asked for together, so the object may offer its enumerator either
    // way.
    if (Status s = dispatch->Invoke(DISPID_NEWENUM, InvokeKind::Method | InvokeKind::PropertyGet,
                                    {}, &answer);
        !s) {
        return errorOfCall(s.error());
    }
    ComPtr<IEnumVARIANT> enumerator;
    if (answer.deref().isObject()) {
        enumerator = comCast<IEnumVARIANT>(answer.deref().object());
    }
    if (!enumerator) {
        return runError(kErrNotACollection);
    }
    return enumerator;
}

// The next element of an array For Each walks, or nothing at its end.
Expected<std::optional<Variant>> arrayNext(const Variant& group, Variant& position) {
    // The group is no array when an error in the loop's start was resumed past.
    const SafeArray* array = group.array();
    // Position is a zero-based flat index kept in the loop's second local. With three elements,
    // positions 0, 1 and 2 give an element and position 3 gives nothing. A position that is no
    // Long also ends the loop instead of being read as an index.
    if (!array || position.type() != VarType::I4 ||
        static_cast<std::size_t>(position.integerValue()) >= array->elementCount()) {
        return std::optional<Variant>();
    }
    const auto pos = static_cast<std::size_t>(position.integerValue());
    position = Variant(static_cast<std::int32_t>(pos + 1));
    return std::optional<Variant>(array->at(pos));
}

// The next item from the enumerator of a collection For Each walks, or nothing at its end.
Expected<std::optional<Variant>> enumeratorNext(const Variant& group) {
    // The group holds the enumerator itself by now, not the collection: ForEachInit replaced it.
    // The local reference keeps it alive while Next runs.
    const ComPtr<IEnumVARIANT> enumerator = comCast<IEnumVARIANT>(group.object());
    Variant item;
    std::uint32_t fetched = 0;
    if (!enumerator) {
        return std::optional<Variant>();
    }
    // One item is asked for at a time. A failure code becomes an error of the loop statement,
    // while success with nothing fetched is the normal end, so both the code and the count have to
    // be looked at.
    if (const HResult code = enumerator->Next(std::span<Variant>(&item, 1), &fetched);
        failed(code)) {
        return errorOfCall(automationError(code, {}));
    }
    return fetched == 0 ? std::optional<Variant>() : std::optional<Variant>(std::move(item));
}

} // namespace

namespace {

// Counted in statements: atStatement asks the host for a stop once this many have run since it
// last asked.
constexpr std::uint32_t kStopCheckInterval = 1024;
// The host's yield hook runs after this much time of running code; the clock is read when a
// statement goes the slow way and kYieldCheckInterval statements have run since the last read.
constexpr std::int64_t kYieldIntervalMs = 100;
constexpr std::uint32_t kYieldCheckInterval = 16;

// The object's IDispatch, or null. Where it sits within the object depends on the object's
// class alone, so a call site finds it once per class and then only compares the class.
IDispatch* dispatchOf(IUnknown& object, CallSiteCache& cache) {
    // For a polymorphic object typeid gives the class it was created as, not IUnknown, which is
    // what makes the class a usable key for the offset.
    const std::type_info& objectClass = typeid(object);
    auto* const bytes = reinterpret_cast<char*>(&object);
    if (cache.objectClass == &objectClass) {
        return reinterpret_cast<IDispatch*>(bytes + cache.dispatchOffset);
    }
    auto* const found = dynamic_cast<IDispatch*>(&object);
    // Only a hit is remembered. An object without IDispatch leaves the cache as it was, so a call
    // site that alternates between classes stays correct and merely pays for the dynamic_cast
    // again.
    if (found) {
        cache.objectClass = &objectClass;
        cache.dispatchOffset = reinterpret_cast<char*>(found) - bytes;
    }
    return found;
}

// References are turned away because integerFastPath reads the values directly, without deref.
// They take the general path, where plainValue resolves them.
bool isSmallInteger(const Variant& v) {
    return !v.isByRef() && (v.type() == VarType::I2 || v.type() == VarType::I4);
}

// Integer arithmetic and comparisons on Integer and Long operands, the bulk of loop work,
// without the general operator path. The results are those applyBinary gives.
bool integerFastPath(BinaryOp op, const Variant& left, const Variant& right, Variant& out) {
    if (!isSmallInteger(left) || !isSmallInteger(right)) {
        return false;
    }
    // Both operands are read out before anything is written, since Op::Binary passes the slot of
    // the left operand as `out` too.
    const std::int64_t a = left.integerValue();
    const std::int64_t b = right.integerValue();
    // Tells Integer with Integer, whose result stays an Integer when it fits, from operations with
    // a Long in them, whose result is a Long even when small: Long 1 + Integer 1 gives a Long 2.
    const bool wide = left.type() == VarType::I4 || right.type() == VarType::I4;
    std::int64_t r = 0;
    switch (op) {
    case BinaryOp::Add:
        r = a + b;
        break;
    case BinaryOp::Subtract:
        r = a - b;
        break;
    case BinaryOp::Multiply:
        r = a * b; // two 32-bit factors fit 64 bits
        break;
    case BinaryOp::Equal:
        out = Variant(a == b);
        return true;
    case BinaryOp::NotEqual:
        out = Variant(a != b);
        return true;
    case BinaryOp::Less:
        out = Variant(a < b);
        return true;
    case BinaryOp::LessEqual:
        out = Variant(a <= b);
        return true;
    case BinaryOp::Greater:
        out = Variant(a > b);
        return true;
    case BinaryOp::GreaterEqual:
        out = Variant(a >= b);
        return true;
    default:
        return false;
    }
    // Two Integers 200 * 200 give 40000, which is over 32767, so the result falls through to the
    // Long case. A Long 2147483647 + 1 fits neither range: the function returns false with `out`
    // untouched, and the caller goes on to applyBinary with both operands intact.
    if (!wide && r >= -32768 && r <= 32767) {
        out = Variant(static_cast<std::int16_t>(r));
        return true;
    }
    if (r >= INT32_MIN && r <= INT32_MAX) {
        out = Variant(static_cast<std::int32_t>(r));
        return true;
    }
    return false;
}

// Empty counts as a number here and text does not, even when it reads as one; makeNumeric deals
// with text. The type is taken without deref, so callers pass the variable itself and not a
// reference to it.
bool isNumber(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
    case VarType::I1:
    case VarType::UI1:
    case VarType::I2:
    case VarType::UI2:
    case VarType::I4:
    case VarType::UI4:
    case VarType::R4:
    case VarType::R8:
    case VarType::Cy:
    case VarType::Date:
    case VarType::Bool:
        return true;
    default:
        return false;
    }
}

// Converts in place, so that a loop limit given as text is parsed on the first test only and is a
// Double on every later one. A value that is a number already keeps its type. Null has an error of
// its own; everything else that cannot be read as a number is a type mismatch.
Status makeNumeric(Variant& value) {
    if (isNumber(value)) {
        return {};
    }
    if (value.isNull()) {
        return runError(kErrInvalidNull);
    }
    // The empty Error only stands for "no number" when the value is no text, so both cases end in
    // the same check below.
    auto number = value.type() == VarType::Bstr ? value.toR8() : Expected<double>(Error{});
    if (!number) {
        return runError(kErrTypeMismatch);
    }
    value = Variant(*number);
    return {};
}

// A bad index is singled out because it has its own run-time error; other failures of an array
// access are treated as failed conversions of the element.
Error arrayError(const Error& failure) {
    if (failure.code == DISP_E_BADINDEX) {
        return runError(kErrSubscript);
    }
    return errorOfConversion(failure);
}

} // namespace

// Negative numbers are automation codes, which are easier to recognise in hexadecimal: -2147467259
// is shown as "-2147467259 (80004005)". The suffix takes 11 characters and the terminator, within
// the 16 of the buffer.
std::string runFailureMessage(const RunFailure& failure) {
    std::string number = std::to_string(failure.number);
    if (failure.number < 0) {
        char code[16];
        (void)std::snprintf(code, sizeof code, " (%08X)", static_cast<unsigned>(failure.number));
        number += code;
    }
    return "Run-time error '" + number + "': " + failure.description + " (in " + failure.module +
           "." + failure.procedure + ", line " + std::to_string(failure.line) + ")";
}

Machine::Machine(Program& program, MacroHost& host, RunControl* control,
                 const std::string* projectName)
    : m_program(program), m_host(host), m_err(makeCom<ErrObject>()), m_control(control),
      m_projectName(projectName), m_randomState(host.randomSeed() & 0xFFFFFFu) {
    // Frames are never moved while running: a reference to one stays valid across calls.
    m_frames.reserve(kMaxCallDepth + 1);
    // Each module's variables live behind a shared pointer, so that shareModuleVariables can make
    // two machines work on the same storage.
    for (const CompiledModule& module : m_program.modules) {
        auto variables = std::make_shared<std::vector<Variant>>();
        for (std::int32_t type : module.variableTypes) {
            variables->push_back(initialValue(type));
        }
        m_moduleVariables.push_back(std::move(variables));
    }
    m_events = std::make_shared<EventConnections>();
}

Machine::~Machine() {
    // The sinks go before the variables that hold their objects.
    m_events.reset();
}

// Shares the storage rather than copying values: an assignment made through one machine is seen by
// the other. Modules beyond the shorter of the two lists keep their own variables. The event
// connections are shared with them, because they belong to objects held in those variables.
void Machine::shareModuleVariables(const Machine& other) {
    const std::size_t count = std::min(m_moduleVariables.size(), other.m_moduleVariables.size());
    for (std::size_t m = 0; m < count; ++m) {
        m_moduleVariables[m] = other.m_moduleVariables[m];
    }
    m_events = other.m_events;
}

// The init procedures run in module order, and the first failure ends the whole initialisation,
// leaving the later modules with the plain initial values the constructor gave them.
Status Machine::initialize() {
    for (const CompiledModule& module : m_program.modules) {
        auto r = run(module.initProcedure, {});
        if (!r) {
            return r.error();
        }
    }
    return {};
}

// `type` is either one of the two markers kAnyType and kObjectType or a VarType as a number, so
// the markers have to be tested before the cast. An object variable starts as a null object and
// not as Empty. The other types start as zero converted to the type, or as Empty when there is no
// such conversion.
Variant Machine::initialValue(std::int32_t type) const {
    if (type == kAnyType) {
        return Variant();
    }
    if (type == kObjectType) {
        return Variant(ComPtr<IDispatch>());
    }
    if (static_cast<VarType>(type) == VarType::Bstr) {
        return Variant(std::string());
    }
    auto zero = Variant(std::int16_t{0}).changeType(static_cast<VarType>(type));
    return zero ? std::move(*zero) : Variant();
}

// The stack must not be empty. The value is moved out first because pop_back destroys the slot.
Variant Machine::pop() {
    Variant v = std::move(m_stack.back());
    m_stack.pop_back();
    return v;
}

// `scope` is kLocal or the index of a module. The result may itself hold a reference, as a ByRef
// parameter does, so callers that want the value call deref on it.
Variant& Machine::variable(Frame& frame, std::int32_t slot, std::int32_t scope) {
    if (scope == kLocal) {
        return frame.locals[static_cast<std::size_t>(slot)];
    }
    return (*m_moduleVariables[static_cast<std::size_t>(scope)])[static_cast<std::size_t>(slot)];
}

// Runs one procedure from outside the machine, possibly while another run waits in a host call. It
// sets the waiting run's state aside, puts the arguments on a fresh stack, executes until the
// first frame is gone, turns the outcome into a value or an error, and puts the state back.
// Whatever the outcome, control has to reach the end once m_runDepth has been raised, or the
// waiting run would lose its stack.
Expected<Variant> Machine::run(std::int32_t index, std::vector<Variant> args, bool byReference) {
    // Both refusals come before any state is changed, so they can return directly with nothing to
    // undo.
    if (m_frames.size() >= kMaxCallDepth || m_runDepth >= kMaxNestedRuns) {
        return runError(kErrOutOfStack);
    }
    const CompiledProcedure& proc = m_program.procedures[static_cast<std::size_t>(index)];
    if (args.size() > proc.params.size()) {
        return runError(kErrWrongArguments);
    }
    // Only the outermost run clears the interrupt and the reset request. An inner run must leave
    // them alone, since an interrupt raised inside it has to end the runs that wait outside it as
    // well.
    if (m_runDepth++ == 0) {
        m_interruptCode = 0;
        m_interruptText.clear();
        m_resetRequested = false;
        m_budget.setLimit(m_host.memoryBudget());
        m_fastStatements = 1;
        m_fastStatementsGiven = 1;
        m_lastYieldMs = m_host.clock().tickMilliseconds();
        // A break asked for before any run started has nothing to stop.
        if (m_control && m_control->activeRuns.fetch_add(1) == 0) {
            m_control->breakRequested.store(false);
        }
    }
    // A run may start while another waits in a host call (an event handler that the host
    // calls from DoEvents): it gets an operand stack of its own, and its errors stop at its
    // own first frame. The waiting run's stack keeps its storage, so the arguments of the
    // call it waits in stay where they are.
    struct OuterRun {
        std::size_t floor;
        std::vector<Variant> stack;
        bool failed;
        bool stopRun;
        RunFailure failure;
        Variant result;
    } outer{m_runFloor, std::move(m_stack),   m_failed,
            m_stopRun,  std::move(m_failure), std::move(m_result)};
    // Frames below this index belong to waiting runs. execute, raise and returnFromFrame stop at
    // it, so an error here never reaches a handler of a waiting run.
    m_runFloor = m_frames.size();
    m_stack = {};
    m_failed = false;
    m_stopRun = false;
    m_failure = {};
    m_result.clear();
    for (Variant& arg : args) {
        // Without byReference each argument is copied out of whatever it refers to, so even a
        // ByRef parameter cannot change the caller's variable.
        m_stack.push_back(byReference ? std::move(arg) : Variant(arg.deref()));
    }
    Status called = callProcedure(index, args.size(), true);
    if (called) {
        try {
            execute();
        } catch (const std::bad_alloc&) {
            m_failed = true;
            m_failure = {kErrOutOfMemory, errorText(kErrOutOfMemory), proc.module, proc.name, 0};
        } catch (const std::exception& e) {
            m_failed = true;
            m_failure = {kErrAutomation, errorText(kErrAutomation) + ": " + e.what(), proc.module,
                         proc.name, 0};
        }
    }
    if (m_interruptCode != 0 && !m_failed) {
        // The Stop button, a break or a failed event procedure ends this run wherever it is,
        // handlers or not.
        const Frame& where = m_frames.back();
        m_failed = true;
        m_failure = {m_interruptCode,
                     m_interruptText.empty() ? errorText(m_interruptCode) : m_interruptText,
                     where.proc->module, where.proc->name, where.line()};
    }
    // A normal return and an unhandled error have popped their frames already; End and interrupts
    // leave some behind, and these go here.
    m_frames.erase(m_frames.begin() + static_cast<std::ptrdiff_t>(m_runFloor), m_frames.end());
    // A Print that ended in a separator leaves its line open. It is written out when the outermost
    // run ends, while an inner run leaves it for the waiting one to continue.
    if (m_runFloor == 0 && !m_printLine.empty()) {
        m_host.debugPrint(m_printLine);
        m_printLine.clear();
    }
    // The result and, below, the last failure are taken before the members are given back to the
    // waiting run, which would overwrite them.
    Expected<Variant> result = std::move(m_result);
    if (!called) {
        result = called.error();
    } else if (m_failed) {
        result = Error{m_failure.number, runFailureMessage(m_failure)};
    }
    m_lastFailure = m_failed ? m_failure : RunFailure{};
    // End in an inner run ends the waiting runs too.
    const bool ended = m_stopRun;
    m_runFloor = outer.floor;
    m_stack = std::move(outer.stack);
    m_failed = outer.failed;
    m_stopRun = outer.stopRun || ended;
    m_failure = std::move(outer.failure);
    m_result = std::move(outer.result);
    // Undoes the count made at the outermost start. When no run is active under this control any
    // longer, a break request that came too late is dropped, so that it does not stop the next
    // run.
    if (--m_runDepth == 0 && m_control && m_control->activeRuns.fetch_sub(1) == 1) {
        m_control->breakRequested.store(false);
    }
    return result;
}

// Runs the top frame until the run's own first frame is gone. Calls and returns change which frame
// is on top, so it is looked up again each turn. An error goes to raise, which either points a
// frame at its handler, and the loop goes on there, or removes every frame of this run, and the
// loop ends with m_failed set.
void Machine::execute() {
    while (m_frames.size() > m_runFloor) {
        Status s;
        try {
            s = runFrame(m_frames.back());
        } catch (const std::bad_alloc&) {
            // As when the budget runs out: the statement fails, and a handler may take it.
            s = runError(kErrOutOfMemory);
        }
        if (!s) {
            raise(s.error());
        }
        // Tested after raise, so an interrupt wins even when a handler has just taken an error of
        // the same statement.
        if (m_stopRun || m_interruptCode != 0) {
            return;
        }
    }
}

// Finds who handles an error, going from the failing frame outwards. Each frame either continues
// (Resume Next), jumps to its handler, or is dropped and the error moves to its caller. If A runs
// under Resume Next and calls B, which has no handler, an error in B drops B and A goes on with
// the statement after the call.
void Machine::raise(const Error& error) {
    m_err->setRaised(error.code, error.message,
                     m_projectName ? std::string_view(*m_projectName) : std::string_view());
    // Copied before any frame is popped: an unhandled failure is reported at the statement where
    // it began, not at the outermost caller.
    const Frame& origin = m_frames.back();
    RunFailure where{error.code, error.message, origin.proc->module, origin.proc->name,
                     origin.line()};
    while (m_frames.size() > m_runFloor) {
        Frame& frame = m_frames.back();
        // The failed statement's arguments are being cut off the stack, so array elements passed
        // by reference are not written back. Left in place, these entries would later be matched
        // with the arguments of some other call.
        frame.writebacks.clear();
        if (frame.mode == OnErrorKind::ResumeNext) {
            m_stack.resize(frame.stackBase);
            frame.pc = frame.nextPc();
            return;
        }
        // A frame already in its handler does not take a second error; it goes to the caller.
        // Resume Next above has no such test and continues even there.
        if (frame.mode == OnErrorKind::GoTo && !frame.inHandler) {
            m_stack.resize(frame.stackBase);
            frame.inHandler = true;
            // Both places are kept because the statement position moves on as soon as the handler
            // runs its first statement; Resume and Resume Next come back to them.
            frame.resumePc = frame.statementPc;
            frame.resumeNextPc = frame.nextPc();
            frame.pc = frame.handlerPc;
            return;
        }
        // No handler here: the error goes to the caller, at the statement that called.
        m_stack.resize(frame.stackBase);
        m_frames.pop_back();
    }
    m_failed = true;
    m_failure = std::move(where);
}

// Turns the top `argCount` stack values into the parameters of a new frame. Slot 0 of the locals
// is the function's result and parameters start at slot 1. When a conversion fails, no frame has
// been pushed and the arguments are still on the stack; raise cuts them off, and the error belongs
// to the calling statement.
Status Machine::callProcedure(std::int32_t index, std::size_t argCount, bool keepResult) {
    if (m_frames.size() >= kMaxCallDepth) {
        return runError(kErrOutOfStack);
    }
    CompiledProcedure& proc = m_program.procedures[static_cast<std::size_t>(index)];
    Frame frame;
    frame.proc = &proc;
    // The procedure holds the starting values of its typed registers, and each call gets its own
    // copy, which recursion needs.
    frame.scalars = proc.scalars;
    frame.locals.reserve(proc.localTypes.size());
    for (std::int32_t type : proc.localTypes) {
        frame.locals.push_back(initialValue(type));
    }
    const std::size_t base = m_stack.size() - argCount;
    for (std::size_t i = 0; i < proc.params.size(); ++i) {
        const ParamSpec& spec = proc.params[i];
        Variant& slot = frame.locals[i + 1];
        // An argument left out in the middle of the list arrives as a missing marker and is
        // treated like one beyond the end: both fall through to the default below.
        if (i < argCount && !m_stack[base + i].isMissing()) {
            Variant& arg = m_stack[base + i];
            if (spec.byRef && arg.isByRef()) {
                slot = std::move(arg); // stays a reference to the caller's variable
                continue;
            }
            // A value made for the call moves in; a variable given by value is copied.
            const bool isObject = arg.deref().isObject();
            const bool isVariable = arg.isByRef();
            if (isVariable) {
                // Only the copy of a variable adds memory, so only that is charged, and before it
                // is made. A value that moves in takes no more than it did on the stack.
                if (Status s = charge(arg, true); !s) {
                    return s;
                }
            }
            Variant value = isVariable ? Variant(arg.deref()) : std::move(arg);
            if (Status s = store(slot, std::move(value), spec.type, isObject); !s) {
                return s;
            }
            continue;
        }
        // Zero or more is the index of the default value in the constants, and -1 marks an
        // optional parameter that can tell it was left out. Any other negative number leaves the
        // initial value of the parameter's type in the slot.
        if (spec.defaultConst >= 0) {
            const Variant& value = m_program.constants[static_cast<std::size_t>(spec.defaultConst)];
            if (Status s = store(slot, value, spec.type, false); !s) {
                return s;
            }
        } else if (spec.defaultConst == -1) {
            slot = Variant::missing();
        }
    }
    // The arguments go off the stack before the frame starts, so the frame's base is where they
    // began. An error or a return in the callee cuts back to the same height.
    m_stack.resize(base);
    frame.stackBase = base;
    frame.keepResult = keepResult;
    m_frames.push_back(std::move(frame));
    return {};
}

// Takes what it needs from the frame before popping it, since the frame and its locals are
// destroyed there. The first frame of a run hands its result to m_result for run to return; any
// other puts it on the caller's stack, and only if the call wants it.
void Machine::returnFromFrame() {
    Frame& frame = m_frames.back();
    Variant result = frame.proc->isFunction ? Variant(frame.locals[0].deref()) : Variant();
    const bool keep = frame.keepResult;
    const std::size_t base = frame.stackBase;
    if (frame.inHandler) {
        m_err->clear();
    }
    m_frames.pop_back();
    m_stack.resize(base);
    if (m_frames.size() == m_runFloor) {
        m_result = std::move(result);
        return;
    }
    // The pending write-backs belong to the caller, which is the top frame now. They run before
    // the caller's next instruction, so it already sees the changed elements.
    runWritebacks(m_frames.back(), base);
    if (keep) {
        m_stack.push_back(std::move(result));
    }
}

// An array element passed by reference is really a temporary, copied back after the call. In
// f(a(1), g(b(2))) on an empty stack, a(1) sits in slot 0 and b(2) in slot 1. When g returns,
// argumentBase is 1, so only b(2) is written back; a(1) waits until f has returned with base 0.
void Machine::runWritebacks(Frame& frame, std::size_t argumentBase) {
    auto& pending = frame.writebacks;
    for (Writeback& w : pending) {
        if (w.stackSlot < argumentBase) {
            continue; // an argument of a call that is still being prepared
        }
        // If the callee put something other than an array into the variable, there is nothing to
        // write to and the element is dropped.
        if (SafeArray* array = w.array->deref().array()) {
            // The callee may have resized the array: an element that is gone stays gone.
            (void)array->put(w.indices, *w.value);
        }
    }
    std::erase_if(pending, [&](const Writeback& w) { return w.stackSlot >= argumentBase; });
}

// Visits every value of the module variables, the frames and the current stack. That is far too
// slow for each statement, so chargeBytes asks for it only when the budget's running count calls
// for a real one.
std::size_t Machine::measureHeld() const {
    std::size_t total = 0;
    // A reference stands for a variable or a write-back, which are counted where they live.
    const auto add = [&](const Variant& value) {
        if (!value.isByRef()) {
            total += heldBytes(value);
        }
    };
    for (const auto& module : m_moduleVariables) {
        for (const Variant& value : *module) {
            add(value);
        }
    }
    for (const Frame& frame : m_frames) {
        for (const Variant& value : frame.locals) {
            add(value);
        }
        for (const Writeback& w : frame.writebacks) {
            add(*w.value);
        }
    }
    for (const Variant& value : m_stack) {
        add(value);
    }
    return total;
}

// The usual way is one addition to the budget's count. Only when that asks for it are the held
// values measured, and the statement fails if the measured amount is refused. `pending` says the
// bytes are not yet in a place measureHeld looks at and must be added; a value already pushed on
// the stack is counted there and would otherwise count twice.
Status Machine::chargeBytes(std::size_t bytes, bool pending) {
    if (!m_budget.charge(bytes)) {
        return {};
    }
    if (!m_budget.measured(measureHeld() + (pending ? bytes : 0))) {
        return runError(kErrOutOfMemory);
    }
    return {};
}

Status Machine::charge(const Variant& value, bool pending) {
    // Only texts and arrays are charged, so numbers and objects cost one type comparison here.
    const VarType type = value.deref().type();
    if (type != VarType::Bstr && type != VarType::Array) {
        return {};
    }
    return chargeBytes(heldBytes(value), pending);
}

// Gives a value that is neither an object nor a reference into a variable. A reference is copied
// so that the variable keeps its content, an own value passes through, and an object is asked for
// its default member. That call may run any code of the object, and its answer is returned as it
// is, without being resolved again.
Expected<Variant> Machine::plainValue(Variant value) {
    const Variant& v = value.deref();
    if (!v.isObject()) {
        if (value.isByRef()) {
            return Variant(v);
        }
        return value;
    }
    // A copy of its own keeps the object alive while its default member runs, even if that code
    // clears the variable it came from.
    Variant target(v);
    Variant result;
    if (Status s = callDefault(target, {}, InvokeKind::Method | InvokeKind::PropertyGet, &result);
        !s) {
        return s.error();
    }
    return result;
}

Status Machine::callDefault(Variant& target, std::span<Variant> args, InvokeKind kind,
                            Variant* result) {
    // Three outcomes: no object at all gives kErrObjectRequired, an object variable holding
    // nothing gives kErrObjectNotSet, and otherwise the default member is called. `result` may be
    // null, as it is for assignments.
    auto dispatch = target.deref().toDispatch();
    if (!dispatch) {
        return runError(kErrObjectRequired);
    }
    if (!*dispatch) {
        return runError(kErrObjectNotSet);
    }
    Status s = (*dispatch)->Invoke(DISPID_VALUE, kind, args, result);
    if (!s) {
        return errorOfCall(s.error());
    }
    return {};
}

// Reads the top `count` values as indices, the deepest first, and leaves them on the stack for the
// caller to remove. Empty counts as 0, Null and text that is no number fail with different errors,
// and a number outside the Long range overflows.
Expected<std::vector<std::int32_t>> Machine::indices(std::size_t count) {
    std::vector<std::int32_t> out;
    out.reserve(count);
    for (std::size_t i = m_stack.size() - count; i < m_stack.size(); ++i) {
        auto plain = plainValue(m_stack[i]);
        if (!plain) {
            return plain.error();
        }
        auto r = plain->isEmpty() ? Expected<double>(0.0) : plain->toR8();
        if (!r) {
            return plain->isNull() ? runError(kErrInvalidNull) : runError(kErrTypeMismatch);
        }
        auto l = vb::CLng(*r);
        if (!l) {
            return runError(kErrOverflow);
        }
        out.push_back(*l);
    }
    return out;
}

// Replaces the indices on the stack by the element. For an object the indices are arguments of its
// default member. In that case asReference makes no difference: the answer is a plain value and
// nothing is written back.
Status Machine::index(Variant& variable, std::size_t count, bool asReference) {
    Variant& v = variable.deref();
    if (SafeArray* array = v.array()) {
        auto idx = indices(count);
        if (!idx) {
            return idx.error();
        }
        m_stack.resize(m_stack.size() - count);
        auto element = array->get(*idx);
        if (!element) {
            return arrayError(element.error());
        }
        if (!asReference) {
            m_stack.push_back(std::move(*element));
            return charge(m_stack.back());
        }
        // The element is copied to the heap and the stack gets a reference to the copy. The
        // separate allocation keeps that reference valid when the list of write-backs grows. The
        // stack height is noted before the push, so it is the slot the reference will take;
        // runWritebacks uses it to tell which call the element belongs to.
        Writeback w{&v, std::move(*idx), std::make_unique<Variant>(std::move(*element)),
                    m_stack.size()};
        m_stack.push_back(Variant::byRef(*w.value));
        m_frames.back().writebacks.push_back(std::move(w));
        return charge(m_stack.back());
    }
    if (v.isObject()) {
        Variant target(v);
        Variant result;
        const std::size_t base = m_stack.size() - count;
        Status s = callDefault(target, std::span<Variant>(m_stack.data() + base, count),
                               InvokeKind::Method | InvokeKind::PropertyGet, &result);
        if (!s) {
            return s;
        }
        m_stack.resize(base);
        m_stack.push_back(std::move(result));
        return charge(m_stack.back());
    }
    // An Empty variable here is an array that has no elements yet, hence the subscript error; any
    // other plain value cannot be indexed.
    return runError(v.isEmpty() ? kErrSubscript : kErrTypeMismatch);
}

Status Machine::storeIndex(Variant& variable, std::size_t count, bool isSet) {
    Variant& v = variable.deref();
    if (SafeArray* array = v.array()) {
        // The value lies above the indices and must come off first, because indices reads from the
        // top. The object branch below leaves it in place, since there it is the last argument of
        // the property assignment.
        Variant value = pop();
        if (!isSet) {
            auto plain = plainValue(std::move(value));
            if (!plain) {
                return plain.error();
            }
            value = std::move(*plain);
        }
        auto idx = indices(count);
        if (!idx) {
            return idx.error();
        }
        m_stack.resize(m_stack.size() - count);
        // Charged before the element is replaced, so that a refusal leaves the array as it was.
        if (Status s = charge(value, true); !s) {
            return s;
        }
        if (Status s = array->put(*idx, value); !s) {
            return arrayError(s.error());
        }
        return {};
    }
    if (v.isObject()) {
        Variant target(v);
        const std::size_t base = m_stack.size() - count - 1;
        Status s =
            callDefault(target, std::span<Variant>(m_stack.data() + base, count + 1),
                        isSet ? InvokeKind::PropertyPutRef : InvokeKind::PropertyPut, nullptr);
        m_stack.resize(base);
        return s;
    }
    return runError(v.isEmpty() ? kErrSubscript : kErrTypeMismatch);
}

// The one place that decides what a variable accepts. Set takes objects only, and only into
// variables of any type or of object type. A plain assignment resolves an object to its default
// value and converts the result to the declared type. In each failure the new value is thrown away
// before `target` is assigned.
Status Machine::store(Variant& variable, Variant value, std::int32_t type, bool isSet) {
    Variant& target = variable.deref();
    if (isSet) {
        Variant object(value.deref());
        if (!object.isObject()) {
            return runError(kErrObjectRequired);
        }
        if (type != kAnyType && type != kObjectType) {
            return runError(kErrTypeMismatch);
        }
        target = std::move(object);
        return {};
    }
    // An assignment without Set to an object variable is refused before the value is even looked
    // at, so no default member runs.
    if (type == kObjectType) {
        return runError(kErrObjectNotSet);
    }
    auto plain = plainValue(std::move(value));
    if (!plain) {
        return plain.error();
    }
    if (type == kAnyType) {
        target = std::move(*plain);
        return {};
    }
    if (plain->type() == static_cast<VarType>(type)) {
        target = std::move(*plain);
        return {};
    }
    // Null has no form in a typed variable; only one of any type, handled above, can hold it.
    if (plain->isNull()) {
        return runError(kErrInvalidNull);
    }
    auto converted = plain->changeType(static_cast<VarType>(type));
    if (!converted) {
        return errorOfConversion(converted.error());
    }
    target = std::move(*converted);
    return {};
}

// Adds pieces to the end of a variable: first `constant` if there is one, then the top `count`
// stack values in the order they were pushed. The stack pieces are removed on success and on
// failure. Building a long text in a loop relies on this, as it extends the text instead of making
// a new one each time.
Status Machine::append(Variant& variable, std::int32_t type, std::size_t count,
                       const Variant* constant) {
    Variant& target = variable.deref();
    if (const Variant& piece = constant ? *constant : m_stack.back().deref();
        (constant || count == 1) && target.type() == VarType::Bstr &&
        piece.type() == VarType::Bstr) {
        // The common step, text & text, without a copy of either.
        const std::size_t added = piece.stringValue().size();
        // The length limit is tested first, and only the added bytes are charged: 10 characters on
        // a text of 1000 cost 10, not 1010. The text changes only if both agree, but the piece
        // leaves the stack either way.
        Status s = target.stringValue().size() + added > kMaxStringLength
                       ? Status(runError(kErrOutOfStringSpace))
                       : chargeBytes(added, true);
        if (s) {
            target.appendText(piece.stringValue());
        }
        if (!constant) {
            m_stack.pop_back();
        }
        return s;
    }
    const std::size_t base = m_stack.size() - count;
    std::vector<Variant> pieces;
    pieces.reserve(count + 1);
    if (constant) {
        pieces.push_back(*constant);
    }
    for (std::size_t i = base; i < m_stack.size(); ++i) {
        auto plain = plainValue(std::move(m_stack[i]));
        if (!plain) {
            m_stack.resize(base);
            return plain.error();
        }
        pieces.push_back(std::move(*plain));
    }
    m_stack.resize(base);
    // With a number 1 in the variable and the pieces "a" and "b", this concatenates 1 & "a", then
    // that & "b", and stores the result with the usual conversion to the declared type. The loop
    // stops at the first failing step.
    if (target.type() != VarType::Bstr) {
        // Not a text yet (Empty, Null, a number, an object): as the operators give it.
        auto value = plainValue(Variant(target));
        for (std::size_t i = 0; value && i < pieces.size(); ++i) {
            value = applyBinary(BinaryOp::Concat, *value, pieces[i]);
        }
        if (!value) {
            return value.error();
        }
        if (Status s = charge(*value); !s) {
            return s;
        }
        return store(variable, std::move(*value), type, false);
    }
    // A text grows where it is; every piece is looked at first, so that a failure leaves the
    // variable as it was.
    std::vector<std::string> texts;
    texts.reserve(pieces.size());
    std::size_t length = target.stringValue().size();
    for (const Variant& piece : pieces) {
        auto text = concatenationText(piece);
        if (!text) {
            return text.error();
        }
        length += text->size();
        texts.push_back(std::move(*text));
    }
    if (length > kMaxStringLength) {
        return runError(kErrOutOfStringSpace);
    }
    const std::size_t added = length - target.stringValue().size();
    if (Status s = chargeBytes(added, true); !s) {
        return s;
    }
    for (const std::string& text : texts) {
        target.appendText(text);
    }
    return {};
}

// Builds a new array from bounds on the stack, a lower and an upper one for each dimension, and
// replaces the variable's content only when everything has succeeded. For (1 To 3, 0 To 4) the
// stack holds 1, 3, 0, 4, the counts are 3 and 5, and the total is 15 elements.
Status Machine::dimArray(Variant& variable, const Instr& in, bool preserve) {
    const auto dims = static_cast<std::size_t>(in.c);
    std::vector<SafeArray::Bound> bounds(dims);
    const std::size_t base = m_stack.size() - 2 * dims;
    std::size_t total = 1;
    for (std::size_t d = 0; d < dims; ++d) {
        std::array<std::int32_t, 2> pair{};
        for (std::size_t k = 0; k < 2; ++k) {
            auto r = m_stack[base + 2 * d + k].deref().toR8();
            if (!r) {
                return runError(kErrTypeMismatch);
            }
            auto l = vb::CLng(*r);
            if (!l) {
                return runError(kErrOverflow);
            }
            pair[k] = *l;
        }
        // Computed in 64 bits, since the span between two Long bounds can exceed a Long. Bounds
        // such as 1 To 0 give a count of 0 and are refused.
        const std::int64_t count = std::int64_t{pair[1]} - pair[0] + 1;
        if (count < 1) {
            return runError(kErrSubscript);
        }
        // The count is tested alone first, so that the multiplication only ever sees two factors
        // that are each within the limit.
        if (static_cast<std::size_t>(count) > kMaxArrayElements ||
            total * static_cast<std::size_t>(count) > kMaxArrayElements) {
            return runError(kErrOutOfMemory);
        }
        total *= static_cast<std::size_t>(count);
        bounds[d] = {static_cast<std::uint32_t>(count), pair[0]};
    }
    m_stack.resize(base);
    // What one element takes, so that an array over the budget is refused before it exists.
    const auto elementType = static_cast<VarType>(in.d);
    // An array of a single element shows the storage an element of this type needs, and also
    // whether the type can be an array element at all.
    auto one = SafeArray::create1D(elementType, 1);
    if (!one) {
        return runError(kErrTypeMismatch);
    }
    if (Status s = chargeBytes(total * one->storageBytes(), true); !s) {
        return s;
    }
    auto array = SafeArray::create(elementType, bounds);
    if (!array) {
        return runError(kErrTypeMismatch);
    }
    Variant& target = variable.deref();
    const SafeArray* old = target.array();
    // With a different number of dimensions the old elements have no matching place, so the new
    // array starts blank.
    if (preserve && old && old->dimensions() == static_cast<int>(dims)) {
        // Keep every element whose indices the new bounds still hold.
        const SafeArray::Bound first = old->bound(0);
        // Elements are stored with the first index running fastest. In an old array (0 To 2, 0 To
        // 1) position 4 gives 4 % 3 = 1 and 4 / 3 = 1, the element (1, 1). Going through indices
        // rather than positions keeps each element at its indices when the first dimension changes
        // size. A put outside the new bounds fails, and that result is ignored on purpose.
        for (std::size_t pos = 0; pos < old->elementCount(); ++pos) {
            std::vector<std::int32_t> idx;
            idx.push_back(first.lowerBound + static_cast<std::int32_t>(pos % first.count));
            if (dims == 2) {
                idx.push_back(old->lowerBound(1) + static_cast<std::int32_t>(pos / first.count));
            }
            (void)array->put(idx, old->at(pos));
        }
    }
    target = Variant(std::move(*array));
    return {};
}

// A value of exactly the register's kind is unboxed directly. Everything else passes through a
// temporary and store, so a failed conversion leaves the register unchanged.
Status Machine::storeScalar(Frame& frame, std::int32_t reg, VarType kind, Variant&& value) {
    Scalar& target = frame.scalars[static_cast<std::size_t>(reg)];
    if (!value.isByRef() && value.type() == kind) {
        target = unboxScalar(value, kind);
        return {};
    }
    // As a store into a Variant of the kind, so that every conversion and error is the same.
    Variant stored;
    if (Status s = store(stored, std::move(value), static_cast<std::int32_t>(kind), false); !s) {
        return s;
    }
    target = unboxScalar(stored, kind);
    return {};
}

// Runs every form of object.member: reading, calling, Let and Set. `a` is the name, `b` the number
// of arguments and `c` the call site's cache. The arguments are passed in place on the stack and
// are removed only after success; after a failure raise removes them together with the pending
// write-backs.
Status Machine::memberCall(const Instr& in, InvokeKind kind, bool keepResult) {
    Frame& frame = m_frames.back();
    const bool isPut = kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef;
    const std::size_t count = static_cast<std::size_t>(in.b) + (isPut ? 1 : 0);
    const std::size_t base = m_stack.size() - count;
    // A Let hands over the value of an object's default member, so it is resolved here. A Set
    // passes the object itself and skips this.
    if (kind == InvokeKind::PropertyPut) {
        auto plain = plainValue(std::move(m_stack.back()));
        if (!plain) {
            return plain.error();
        }
        m_stack.back() = std::move(*plain);
    }
    // The object is on the stack below the arguments, or (`sub` 1) the variable d, e.
    const bool inVariable = (in.sub & kMemberOfVariable) != 0;
    const Variant& target =
        inVariable ? variable(frame, in.d, in.e).deref() : m_stack[base - 1].deref();
    // Holds the object for the call, whatever code the call runs (an event's handler) does to
    // the variable or the stack.
    const ComPtr<IUnknown> object = target.object();
    if (!object) {
        return runError(target.isObject() ? kErrObjectNotSet : kErrObjectRequired);
    }
    CallSiteCache& cache = frame.proc->callSites[static_cast<std::size_t>(in.c)];
    IDispatch* const found = dispatchOf(*object, cache);
    if (!found) {
        return runError(kErrNoSuchMember);
    }
    IDispatch& dispatch = *found;
    const DispatchMap* typeInfo = dispatch.GetTypeInfo();
    DispId id = 0;
    // The id of a name is reused as long as the object reports the same type information. An
    // object that reports none is asked by name on every call, because nothing would show that the
    // next object is of another kind.
    if (typeInfo && cache.typeInfo == typeInfo) {
        id = cache.id;
    } else {
        auto byName = dispatch.GetIDsOfNames(m_program.names[static_cast<std::size_t>(in.a)]);
        if (!byName) {
            return runError(kErrNoSuchMember);
        }
        id = *byName;
        if (typeInfo) {
            cache.typeInfo = typeInfo;
            cache.id = id;
        }
    }
    Variant result;
    Status s = dispatch.Invoke(id, kind, std::span<Variant>(m_stack.data() + base, count),
                               keepResult ? &result : nullptr);
    if (!s) {
        return errorOfCall(s.error());
    }
    runWritebacks(frame, base);
    // When the object came from a variable there is nothing below the arguments; otherwise its
    // slot, one below the base, goes too.
    m_stack.resize(inVariable ? base : base - 1);
    if ((in.sub & kMemberIntoRegister) != 0) {
        return storeScalar(frame, in.f, static_cast<VarType>(in.kind), std::move(result));
    }
    if (keepResult) {
        m_stack.push_back(std::move(result));
        return charge(m_stack.back());
    }
    return {};
}

// Tells whether the loop body runs once more, with the step's sign choosing the comparison. From
// 10 to 1 with step -3 the counters 10, 7, 4 and 1 pass and -2 ends the loop. A step of 0 counts
// as upward, so such a loop goes on for as long as the counter does not exceed the limit.
Expected<bool> Machine::forTest(Variant& counter, Variant& limit, Variant& stepValue) {
    if (isSmallInteger(counter) && isSmallInteger(limit) && isSmallInteger(stepValue)) {
        const std::int64_t i = counter.integerValue();
        const std::int64_t end = limit.integerValue();
        return stepValue.integerValue() >= 0 ? i <= end : i >= end;
    }
    // Counter, limit and step are numbers; text that reads as one is converted once.
    for (Variant* value : {&counter, &limit, &stepValue}) {
        if (Status s = makeNumeric(*value); !s) {
            return s.error();
        }
    }
    // Mixed or wider types use the general operators, so the comparison follows the same rules as
    // one written in the macro.
    auto upward = applyBinary(BinaryOp::GreaterEqual, stepValue, Variant(std::int16_t{0}));
    if (!upward) {
        return upward.error();
    }
    auto more = applyBinary(
        upward->integerValue() != 0 ? BinaryOp::LessEqual : BinaryOp::GreaterEqual, counter, limit);
    if (!more) {
        return more.error();
    }
    return more->integerValue() != 0;
}

// Locals c and c + 1 hold the group and the position, as ForEachInit left them. A flag is pushed
// to say whether an element was stored in the loop variable; on an error nothing is pushed.
Status Machine::forEachNext(Frame& frame, const Instr& in) {
    Variant& group = frame.locals[static_cast<std::size_t>(in.c)];
    Variant& position = frame.locals[static_cast<std::size_t>(in.c) + 1];
    auto element = group.isObject() ? enumeratorNext(group) : arrayNext(group, position);
    // Clearing the group after a failure also matters when the error is resumed past: the next
    // step finds neither enumerator nor array, and the loop ends instead of asking the failed
    // enumerator again.
    if (!element || !*element) {
        // Lets go of the enumerator (or the array's copy) as soon as the loop is done with it.
        group = Variant();
    }
    if (!element) {
        return element.error();
    }
    if (!*element) {
        m_stack.push_back(Variant(false));
        return {};
    }
    // Asked before the element is moved. An object must be stored as Set would, or the loop
    // variable would receive its default value.
    const bool isObject = (*element)->isObject();
    if (Status s = charge(**element, true); !s) {
        return s;
    }
    if (Status s = store(variable(frame, in.a, in.b), std::move(**element), in.d, isObject); !s) {
        return s;
    }
    m_stack.push_back(Variant(true));
    return {};
}

Status Machine::print(const Variant& value, std::int32_t separator) {
    auto text = printText(value);
    if (!text) {
        return text.error();
    }
    m_printLine += *text;
    if (separator == ',') {
        // The next print zone: columns of 14.
        m_printLine.append(14 - m_printLine.size() % 14, ' ');
    } else if (separator == 0) {
        // Only a statement without a trailing separator sends the line to the host. After any
        // separator it stays in m_printLine, and the next Print adds to it.
        m_host.debugPrint(m_printLine);
        m_printLine.clear();
    }
    return {};
}

// Ends the runs without an error, unlike failWaitingRuns: execute sees the flag after the current
// step, and run passes it on to each run waiting outside.
void Machine::endWaitingRuns() {
    m_stopRun = true;
    m_resetRequested = true;
}

// Handlers cannot take this failure, because it is kept as an interrupt and not given to raise.
// Zero stands for "no interrupt", so the error must have a code other than 0.
void Machine::failWaitingRuns(const Error& error) {
    if (m_interruptCode != 0) {
        return; // the first reason stands
    }
    m_interruptCode = error.code;
    m_interruptText = error.message;
    m_resetRequested = true;
}

// The machine's regular contact with the outside: a requested break, the host's stop, the yield
// hook and the debugger, in this order, so that an interrupt goes before a pause. `statements` is
// how many have run since the last call, which keeps the intervals right when several are reported
// at once.
void Machine::atStatement(Frame& frame, std::uint32_t statements) {
    // Interrupts are no errors a handler could take: a macro that resumes from every error
    // must still stop.
    if (m_control && m_control->breakRequested.load(std::memory_order_relaxed)) {
        m_interruptCode = kExecutionInterrupted;
        m_resetRequested = true;
        return;
    }
    m_statementsSinceCheck += statements;
    if (m_statementsSinceCheck >= kStopCheckInterval) {
        m_statementsSinceCheck = 0;
        ++m_epoch; // what the host runs may change any variable
        if (m_host.stopRequested()) {
            m_interruptCode = kErrUserInterrupt;
            return;
        }
    }
    m_statementsSinceYieldCheck += statements;
    if (m_statementsSinceYieldCheck >= kYieldCheckInterval) {
        m_statementsSinceYieldCheck = 0;
        const std::int64_t now = m_host.clock().tickMilliseconds();
        if (now - m_lastYieldMs >= kYieldIntervalMs) {
            // Noted before the hook runs: a macro started from within the hook shares this time
            // and would otherwise yield again at its first check.
            m_lastYieldMs = now;
            ++m_epoch;
            m_host.yield();
        }
    }
    if (m_control && m_control->watchesStatements() && pausesAt(frame)) {
        pause(frame);
    }
}

// Decides whether the debugger stops before this statement. It also notes the current line in the
// frame, which every statement has to do even when nothing pauses, or the next test for entering a
// line would compare with an old one.
bool Machine::pausesAt(Frame& frame) const {
    // What no source names (a module's declarations, a line run from a pause) is not stepped
    // through, and the break points of the module's lines are not its own.
    if (frame.proc->name.starts_with('(')) {
        return false;
    }
    const auto module = static_cast<std::size_t>(frame.proc->moduleIndex);
    const int line = frame.line();
    // A break point acts when the line is entered, so several statements on one line stop once and
    // not once each.
    const bool entersLine = line != frame.watchedLine;
    frame.watchedLine = line;
    // A Stop statement holds the run itself, once.
    if (frame.proc->code[frame.statementPc + 1].op == Op::Stop && m_host.canPause()) {
        return false;
    }
    if (entersLine && m_control->hasBreakPoints && module < m_control->breakLines.size()) {
        const std::vector<int>& lines = m_control->breakLines[module];
        if (std::binary_search(lines.begin(), lines.end(), line)) {
            return true;
        }
    }
    const auto depth = static_cast<int>(m_frames.size());
    switch (m_control->stepMode) {
    case StepMode::None:
        return false;
    case StepMode::Into:
        return true;
    // Depth is the number of frames. With a step begun at depth 3, Over pauses at depth 3 or less
    // and so passes through a callee at depth 4, while Out waits for depth 2 or less.
    case StepMode::Over:
        return depth <= m_control->stepDepth;
    case StepMode::Out:
        return depth < m_control->stepDepth;
    }
    return false;
}

// Blocks inside the host's beforeStatement until the user continues. The entry in `pauses` exists
// for exactly that time.
void Machine::pause(const Frame& frame) {
    // What the host runs meanwhile (a line in the paused scope) may change any variable.
    ++m_epoch;
    const auto depth = static_cast<int>(m_frames.size());
    m_control->pauses.push_back(
        Pause{this, PausePlace{frame.proc->module, frame.proc->name, frame.line(), depth}, false});
    // Removes the entry also when the host's code throws, so no pause is left behind that points
    // to this machine.
    struct PopPause {
        RunControl& control;
        ~PopPause() { control.pauses.pop_back(); }
    } popPause{*m_control};
    m_host.beforeStatement(frame.proc->module, frame.proc->name, frame.line(), depth);
    ++m_epoch;
    if (m_control->breakRequested.load()) {
        m_interruptCode = kExecutionInterrupted;
        m_resetRequested = true;
    }
}

// 0 is the frame on top. Frames of waiting runs are counted as well, since they all lie in the
// same list. A number beyond the last frame gives null.
const Machine::Frame* Machine::frameFromTop(std::size_t fromTop) const {
    if (fromTop >= m_frames.size()) {
        return nullptr;
    }
    return &m_frames[m_frames.size() - 1 - fromTop];
}

std::vector<StackEntry> Machine::callStack() const {
    std::vector<StackEntry> out;
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it) {
        out.push_back({it->proc->module, it->proc->name, it->line()});
    }
    return out;
}

// Gives copies, so changing them does not touch the macro. Typed locals live in registers and not
// in the slots, and have to be boxed to be shown as values.
std::vector<LocalValue> Machine::locals(std::size_t fromTop) const {
    std::vector<LocalValue> out;
    const Frame* frame = frameFromTop(fromTop);
    if (!frame) {
        return out;
    }
    for (const LocalName& local : frame->proc->localNames) {
        Variant value =
            local.reg >= 0
                ? boxScalar(frame->scalars[static_cast<std::size_t>(local.reg)], local.regKind)
                : Variant(frame->locals[static_cast<std::size_t>(local.slot)].deref());
        out.push_back({local.name, std::move(value), local.type, local.isArray, local.isConstant});
    }
    return out;
}

// Gives one reference for each local name, in the order of localNames, for code that runs in the
// scope of a paused frame. Ordinary locals are referred to directly, so assignments take effect at
// once. A register cannot be referred to and gets a box instead; its changes arrive only through
// unbindLocals with the same boxes. The boxes must outlive the references and must not be resized
// meanwhile.
std::vector<Variant> Machine::bindLocals(std::size_t fromTop, std::vector<Variant>& boxes) {
    std::vector<Variant> refs;
    const Frame* found = frameFromTop(fromTop);
    if (!found) {
        return refs;
    }
    Frame& frame = m_frames[m_frames.size() - 1 - fromTop];
    const std::vector<LocalName>& names = frame.proc->localNames;
    // Sized once: the references below point into it.
    boxes.assign(names.size(), Variant());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const LocalName& local = names[i];
        if (local.reg >= 0) {
            boxes[i] = boxScalar(frame.scalars[static_cast<std::size_t>(local.reg)], local.regKind);
            refs.push_back(Variant::byRef(boxes[i]));
            continue;
        }
        // A parameter taken by reference passes on the caller's variable.
        refs.push_back(Variant::byRef(frame.locals[static_cast<std::size_t>(local.slot)].deref()));
    }
    ++m_epoch;
    return refs;
}

void Machine::unbindLocals(std::size_t fromTop, const std::vector<Variant>& boxes) {
    const Frame* found = frameFromTop(fromTop);
    if (!found) {
        return;
    }
    Frame& frame = m_frames[m_frames.size() - 1 - fromTop];
    const std::vector<LocalName>& names = frame.proc->localNames;
    for (std::size_t i = 0; i < names.size() && i < boxes.size(); ++i) {
        const LocalName& local = names[i];
        // Boxes for ordinary locals were never used and are skipped. A box that no longer has the
        // register's kind cannot be unboxed as it, so the register keeps its old value.
        if (local.reg >= 0 && !boxes[i].isByRef() && boxes[i].type() == local.regKind) {
            frame.scalars[static_cast<std::size_t>(local.reg)] =
                unboxScalar(boxes[i], local.regKind);
        }
    }
    ++m_epoch;
}

// Executes one instruction that needs no typed code. frame.pc already points past it, so a jump
// simply overwrites pc. An error is returned, not handled, and execute passes it to raise. A call
// pushes a new top frame and a return destroys `frame`, so those cases leave at once without using
// it again.
Status Machine::step(Frame& frame, const Instr& in) {
    switch (in.op) {
    case Op::Statement:
        frame.statementPc = frame.pc - 1;
        atStatement(frame, 1);
        return {};
    case Op::PushConst:
        m_stack.push_back(m_program.constants[static_cast<std::size_t>(in.a)]);
        return {};
    case Op::PushMissing:
        m_stack.push_back(Variant::missing());
        return {};
    case Op::Load:
        // A copy, so that a later change of the variable within the same expression does not alter
        // the operand already loaded; the copy is what gets charged.
        m_stack.push_back(Variant(variable(frame, in.a, in.b).deref()));
        return charge(m_stack.back());
    case Op::LoadRef:
        m_stack.push_back(Variant::byRef(variable(frame, in.a, in.b)));
        return {};
    case Op::Store:
    case Op::SetStore: {
        Variant& top = m_stack.back();
        Variant& target = variable(frame, in.a, in.b).deref();
        // The common assignment of a plain value that already fits. References and objects are
        // excluded because they need a copy or their default value, which store takes care of.
        if (in.op == Op::Store && !top.isByRef() && !top.isObject() &&
            (in.c == kAnyType || static_cast<VarType>(in.c) == top.type())) {
            target = std::move(top);
            m_stack.pop_back();
            return {};
        }
        Variant value = pop();
        return store(variable(frame, in.a, in.b), std::move(value), in.c, in.op == Op::SetStore);
    }
    case Op::SetEvents: {
        // The object must raise events before it is stored, so a refused Set changes nothing.
        Variant value = pop();
        const Variant& object = value.deref();
        // Holds its own reference, since `value` is moved into the variable before the connection
        // is made from it.
        ComPtr<IDispatch> events;
        if (object.type() == VarType::Dispatch) {
            events = object.toDispatch().value();
        }
        if (Status s = EventConnections::checkHasEvents(events.get()); !s) {
            return s;
        }
        if (Status s = store(variable(frame, in.a, in.b), std::move(value), in.c, true); !s) {
            return s;
        }
        ++m_epoch;
        return m_events->connect(in.d, m_program.eventVariables[static_cast<std::size_t>(in.d)],
                                 std::move(events));
    }
    case Op::Append:
        // `e` is the constant's index plus one, so that 0 can mean none: with e = 1 the first
        // piece is constant 0.
        return append(variable(frame, in.a, in.b), in.c, static_cast<std::size_t>(in.d),
                      in.e > 0 ? &m_program.constants[static_cast<std::size_t>(in.e - 1)]
                               : nullptr);
    case Op::Index:
    case Op::IndexRef:
        return index(variable(frame, in.a, in.b), static_cast<std::size_t>(in.c),
                     in.op == Op::IndexRef);
    case Op::StoreIndex:
    case Op::SetIndex:
        return storeIndex(variable(frame, in.a, in.b), static_cast<std::size_t>(in.c),
                          in.op == Op::SetIndex);
    case Op::Member:
        return memberCall(in, InvokeKind::Method | InvokeKind::PropertyGet, true);
    case Op::MemberCall:
        return memberCall(in, InvokeKind::Method, false);
    case Op::MemberPut:
        return memberCall(in, InvokeKind::PropertyPut, false);
    case Op::MemberPutRef:
        return memberCall(in, InvokeKind::PropertyPutRef, false);
    case Op::CallValue: {
        const auto count = static_cast<std::size_t>(in.b);
        // The value being indexed lies below its arguments. It is copied because its slot is cut
        // off with them, while the array or object is still needed.
        Variant target(m_stack[m_stack.size() - count - 1].deref());
        if (SafeArray* array = target.array()) {
            auto idx = indices(count);
            if (!idx) {
                return idx.error();
            }
            auto element = array->get(*idx);
            if (!element) {
                return arrayError(element.error());
            }
            m_stack.resize(m_stack.size() - count - 1);
            m_stack.push_back(std::move(*element));
            return charge(m_stack.back());
        }
        if (!target.isObject()) {
            return runError(count == 0 ? kErrObjectRequired : kErrTypeMismatch);
        }
        if (count == 0) {
            return {}; // the object itself
        }
        Variant result;
        const std::size_t base = m_stack.size() - count;
        if (Status s = callDefault(target, std::span<Variant>(m_stack.data() + base, count),
                                   InvokeKind::Method | InvokeKind::PropertyGet, &result);
            !s) {
            return s;
        }
        runWritebacks(frame, base);
        m_stack.resize(base - 1);
        m_stack.push_back(std::move(result));
        return charge(m_stack.back());
    }
    case Op::CallProc:
        return callProcedure(in.a, static_cast<std::size_t>(in.b), in.c != 0);
    case Op::CallBuiltin: {
        const auto count = static_cast<std::size_t>(in.b);
        const std::size_t base = m_stack.size() - count;
        BuiltinContext context{m_host, m_randomState, m_lastRandom, ComPtr<IDispatch>(m_err)};
        auto result =
            builtinAt(in.a).call(std::span<const Variant>(m_stack.data() + base, count), context);
        if (!result) {
            return result.error();
        }
        m_stack.resize(base);
        if (in.c != 0) {
            m_stack.push_back(std::move(*result));
            return charge(m_stack.back());
        }
        return {};
    }
    case Op::Unary: {
        auto operand = plainValue(pop());
        if (!operand) {
            return operand.error();
        }
        auto r = applyUnary(static_cast<UnaryOp>(in.a), *operand);
        if (!r) {
            return r.error();
        }
        m_stack.push_back(std::move(*r));
        return {};
    }
    case Op::Binary: {
        const auto op = static_cast<BinaryOp>(in.a);
        const std::size_t top = m_stack.size();
        // The result replaces the left operand in its slot, so only the right one has to be
        // removed.
        if (integerFastPath(op, m_stack[top - 2], m_stack[top - 1], m_stack[top - 2])) {
            m_stack.pop_back();
            return {};
        }
        Variant right = pop();
        Variant left = pop();
        // Is compares the objects themselves and must not see their default values. For the other
        // operators the left operand is resolved before the right, which fixes the order in which
        // default members run.
        if (op != BinaryOp::Is) {
            auto l = plainValue(std::move(left));
            if (!l) {
                return l.error();
            }
            auto r = plainValue(std::move(right));
            if (!r) {
                return r.error();
            }
            left = std::move(*l);
            right = std::move(*r);
        }
        auto r = applyBinary(op, left, right, in.b != 0);
        if (!r) {
            return r.error();
        }
        m_stack.push_back(std::move(*r));
        return charge(m_stack.back());
    }
    case Op::Jump:
        frame.pc = static_cast<std::size_t>(in.a);
        return {};
    case Op::JumpIfFalse:
    case Op::JumpIfTrue: {
        auto value = plainValue(pop());
        if (!value) {
            return value.error();
        }
        auto truth = truthOf(*value);
        if (!truth) {
            return truth.error();
        }
        // One test serves both instructions: the jump is taken when the truth equals what the
        // instruction waits for, and otherwise execution falls through.
        if (*truth == (in.op == Op::JumpIfTrue)) {
            frame.pc = static_cast<std::size_t>(in.a);
        }
        return {};
    }
    case Op::Pop:
        m_stack.pop_back();
        return {};
    case Op::ForTest: {
        auto more = forTest(variable(frame, in.a, in.b).deref(),
                            frame.locals[static_cast<std::size_t>(in.c)],
                            frame.locals[static_cast<std::size_t>(in.c) + 1]);
        if (!more) {
            return more.error();
        }
        m_stack.push_back(Variant(*more));
        return {};
    }
    case Op::ForEachInit: {
        Variant group = pop();
        // Cleared first: a start that fails and is resumed past must not step an enumerator left
        // over from an earlier run of this loop.
        Variant& slot = frame.locals[static_cast<std::size_t>(in.c)];
        slot = Variant();
        frame.locals[static_cast<std::size_t>(in.c) + 1] = Variant(std::int32_t{0});
        if (group.deref().isArray()) {
            // The loop walks a copy of its own; the value on the stack was one already.
            if (group.isByRef()) {
                // Only a variable's array has to be copied, and that copy is charged. Because the
                // loop owns it, a ReDim or an assignment in the body does not change what is
                // walked.
                slot = Variant(group.deref());
                return charge(slot);
            }
            slot = std::move(group);
            return {};
        }
        if (!group.deref().isObject()) {
            return runError(kErrObjectRequired);
        }
        auto enumerator = enumeratorOf(group.deref());
        if (!enumerator) {
            return enumerator.error();
        }
        // Stored as an object, which is how forEachNext tells an enumerator from an array.
        slot = Variant::unknown(*enumerator);
        return {};
    }
    case Op::ForEachNext:
        return forEachNext(frame, in);
    case Op::DimArray:
    case Op::ReDim:
        return dimArray(variable(frame, in.a, in.b), in, in.op == Op::ReDim && in.e != 0);
    case Op::OnError:
        // inHandler is left alone: after an On Error GoTo within a handler, the new handler takes
        // errors only once Resume has ended the old one. A change to Resume Next works at once, as
        // raise does not ask for inHandler there.
        frame.mode = static_cast<OnErrorKind>(in.a);
        frame.handlerPc = static_cast<std::size_t>(in.b);
        m_err->clear();
        return {};
    case Op::Resume: {
        if (!frame.inHandler) {
            return runError(kErrResumeWithoutError);
        }
        // Makes the handler ready for the next error. The stack is cut to the frame's base because
        // the place resumed at begins a statement and expects none of the handler's operands.
        frame.inHandler = false;
        m_err->clear();
        m_stack.resize(frame.stackBase);
        switch (static_cast<ResumeKind>(in.a)) {
        case ResumeKind::Here:
            frame.pc = frame.resumePc;
            break;
        case ResumeKind::Next:
            frame.pc = frame.resumeNextPc;
            break;
        case ResumeKind::Label:
            frame.pc = static_cast<std::size_t>(in.b);
            break;
        }
        return {};
    }
    case Op::Raise: {
        auto number = plainValue(pop());
        if (!number) {
            return number.error();
        }
        auto n = number->toI4();
        // Only 1 to 65535 can be raised. 0, negative and larger numbers, and values that are no
        // number, raise kErrInvalidCall instead of the requested error.
        if (!n || *n <= 0 || *n > 65535) {
            return runError(kErrInvalidCall);
        }
        return runError(*n);
    }
    case Op::Return:
        returnFromFrame();
        return {};
    case Op::End:
        // End also asks for a reset, whereas a Stop without a debugger below ends the run but does
        // not ask for one.
        m_resetRequested = true;
        m_stopRun = true;
        return {};
    case Op::Stop:
        // With a debugger the run pauses here; without one it ends.
        if (m_control && m_host.canPause()) {
            pause(frame);
            return {};
        }
        m_stopRun = true;
        return {};
    case Op::Print: {
        auto value = plainValue(pop());
        if (!value) {
            return value.error();
        }
        return print(*value, in.a);
    }
    case Op::SBox:
        m_stack.push_back(boxScalar(frame.scalars[static_cast<std::size_t>(in.a)],
                                    static_cast<VarType>(in.kind)));
        return {};
    case Op::SStore:
        return storeScalar(frame, in.a, static_cast<VarType>(in.kind), pop());
    case Op::ForPrepare:
        prepareLoop(frame, in);
        return {};
    case Op::ForTestBoxed: {
        // The register is boxed for this test only. Limit and step are ordinary locals, so a
        // conversion forTest makes there lasts for the rest of the loop.
        Variant counter =
            boxScalar(frame.scalars[static_cast<std::size_t>(in.a)], static_cast<VarType>(in.kind));
        auto more = forTest(counter, frame.locals[static_cast<std::size_t>(in.c)],
                            frame.locals[static_cast<std::size_t>(in.c) + 1]);
        if (!more) {
            return more.error();
        }
        m_stack.push_back(Variant(*more));
        return {};
    }
    case Op::SInt:
    case Op::SIntDiv:
    case Op::SReal:
    case Op::SCmpInt:
    case Op::SCmpReal:
    case Op::SBits:
    case Op::SNegInt:
    case Op::SNegReal:
    case Op::SNot:
    case Op::SToReal:
    case Op::SRound:
    case Op::SWhole:
    case Op::SNarrow:
    case Op::SMove:
    case Op::SJumpIfFalse:
    case Op::SJumpIfTrue:
    case Op::SElemLoad:
    case Op::SElemStore:
    case Op::ForNext:
        // With assertions off, reaching this does nothing and reports success, so an instruction
        // sent here by mistake would be skipped silently.
        assert(!"runFrame runs typed code");
        return {};
    }
    return {};
}

} // namespace platform::macro
