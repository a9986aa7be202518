// The runner of typed code: unboxed registers, typed array elements and For loops that step in
// one instruction, handled without a Variant until an instruction that needs one.
#include <platform/macro/machine.h>

#include <platform/macro/machine_frame_p.h>

#include <platform/automation/safe_array.h>

#include <atomic>
#include <cmath>

namespace platform::macro {

namespace {

// Statements of typed code, which take nanoseconds each, go the slow way one in so many; after
// a Variant instruction, one in so few.
constexpr std::uint32_t kTypedStatementsPerCheck = 1024;
constexpr std::uint32_t kVariantStatementsPerCheck = 16;

// The break flag of a machine that has no run control.
const std::atomic<bool> kNoBreak{false};

// How a For loop with a counter register steps (its mode register).
constexpr std::int64_t kStepsAsVariants = 0;
constexpr std::int64_t kStepsAsIntegers = 1;
constexpr std::int64_t kStepsAsReals = 2;

bool isIntegerVariant(const Variant& v) {
    return !v.isByRef() && (v.type() == VarType::I2 || v.type() == VarType::I4);
}

std::int64_t elementOffset(const ArrayView& view, const Scalar* r, std::int32_t index0,
                           std::int32_t index1, bool& inside) {
    const std::int64_t first = r[index0].i - view.lower[0];
    inside = static_cast<std::uint64_t>(first) < view.count[0];
    if (index1 < 0) {
        return first;
    }
    const std::int64_t second = r[index1].i - view.lower[1];
    inside = inside && static_cast<std::uint64_t>(second) < view.count[1];
    return first + second * static_cast<std::int64_t>(view.count[0]);
}

// The variable an operand of typed code names (variableRef).
inline const Variant& variableAt(std::vector<Variant>& locals,
                                 const std::vector<std::shared_ptr<std::vector<Variant>>>& modules,
                                 std::int32_t ref) {
    if (ref >= 0) {
        return locals[static_cast<std::size_t>(ref)].deref();
    }
    const std::int32_t module = (-1 - ref) / kMaxModuleVariableRef;
    const std::int32_t slot = (-1 - ref) % kMaxModuleVariableRef;
    return (*modules[static_cast<std::size_t>(module)])[static_cast<std::size_t>(slot)];
}

// A bitwise result as its kind holds it: Boolean -1/0, Integer 16 bits, Long 32.
inline std::int64_t keptIn(std::int64_t bits, VarType kind) {
    if (kind == VarType::Bool) {
        return bits != 0 ? -1 : 0;
    }
    return kind == VarType::I2 ? static_cast<std::int16_t>(bits) : bits;
}

} // namespace

bool Machine::fillView(Frame& frame, std::int32_t ref, VarType kind, int dimensions,
                       ArrayView& view) const {
    const SafeArray* array = variableAt(frame.locals, m_moduleVariables, ref).array();
    if (array == nullptr || array->elementType() != kind || array->dimensions() != dimensions) {
        return false;
    }
    switch (kind) {
    case VarType::I4:
        view.data = const_cast<std::int32_t*>(array->data<std::int32_t>().data());
        break;
    case VarType::R8:
        view.data = const_cast<double*>(array->data<double>().data());
        break;
    default: // Integer, and Boolean kept as -1/0 in 16 bits
        view.data = const_cast<std::int16_t*>(array->data<std::int16_t>().data());
        break;
    }
    for (int d = 0; d < dimensions; ++d) {
        const SafeArray::Bound bound = array->bound(d);
        view.lower[d] = bound.lowerBound;
        view.count[d] = bound.count;
    }
    view.frame = &frame;
    view.epoch = m_epoch;
    return true;
}

void Machine::prepareLoop(Frame& frame, const Instr& in) {
    const Variant& limit = frame.locals[static_cast<std::size_t>(in.b)];
    const Variant& step = frame.locals[static_cast<std::size_t>(in.b) + 1];
    Scalar* r = frame.scalars.data();
    std::int64_t& mode = r[in.f].i;
    mode = kStepsAsVariants;
    const auto kind = static_cast<VarType>(in.kind);
    if (kind == VarType::I2 || kind == VarType::I4) {
        if (isIntegerVariant(limit) && isIntegerVariant(step)) {
            r[in.c].i = step.integerValue();
            r[in.d].i = limit.integerValue();
            mode = kStepsAsIntegers;
        }
        return;
    }
    const auto asReal = [](const Variant& v, double& out) {
        if (isIntegerVariant(v)) {
            out = static_cast<double>(v.integerValue());
            return true;
        }
        if (!v.isByRef() && v.type() == VarType::R8) {
            out = v.realValue();
            return true;
        }
        return false;
    };
    if (kind == VarType::R8 && asReal(step, r[in.c].d) && asReal(limit, r[in.d].d)) {
        mode = kStepsAsReals;
    }
}

// The handlers jump straight to the next one (labels as values, a GNU extension that both
// compilers of the project have): one indirect jump per instruction and no switch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#ifdef __clang__
#pragma clang diagnostic ignored "-Wgnu-label-as-value"
#endif
Status Machine::runFrame(Frame& frame) {
    static const void* const kHandlers[] = {
#define KYR_FAST_OP(name) &&run_##name,
#define KYR_VARIANT_OP(name) &&run_variant,
#include <platform/macro/opcodes.def>
#undef KYR_FAST_OP
#undef KYR_VARIANT_OP
    };
    const Instr* const code = frame.proc->code.data();
    Scalar* const r = frame.scalars.data();
    ArrayView* const views = frame.proc->arrayViews.data();
    // Kept in registers while the frame runs, and stored whenever other code may count.
    std::uint32_t fastStatements = m_fastStatements;
    std::uint32_t fastGiven = m_fastStatementsGiven;
    const auto keepCounts = [&] {
        m_fastStatements = fastStatements;
        m_fastStatementsGiven = fastGiven;
    };
    const std::atomic<bool>& breakRequested = m_control ? m_control->breakRequested : kNoBreak;
    const Instr* in = code + frame.pc;
#define KYR_DISPATCH() goto* kHandlers[static_cast<std::size_t>(in->op)]
#define KYR_NEXT()                                                                                 \
    do {                                                                                           \
        ++in;                                                                                      \
        KYR_DISPATCH();                                                                            \
    } while (false)
#define KYR_GOTO(target)                                                                           \
    do {                                                                                           \
        in = code + (target);                                                                      \
        KYR_DISPATCH();                                                                            \
    } while (false)
// The Variant code of the value, after a failing operation.
#define KYR_FAIL() KYR_GOTO(in->e)

    KYR_DISPATCH();

run_Statement:
    frame.statementPc = static_cast<std::size_t>(in - code);
    // A break request, and every so many statements, go the slow way: the host's stop and
    // yield, single steps.
    if (--fastStatements == 0 || breakRequested.load(std::memory_order_relaxed)) {
        // What the host runs meanwhile counts on from one.
        fastStatements = 1;
        keepCounts();
        atStatement(frame, fastGiven);
        if (m_interruptCode != 0 || m_stopRun) {
            frame.pc = static_cast<std::size_t>(in - code) + 1;
            return {};
        }
        fastStatements = m_control && m_control->watchesStatements() ? 1 : kTypedStatementsPerCheck;
        fastGiven = fastStatements;
    }
    KYR_NEXT();
run_Jump:
    KYR_GOTO(in->a);
// A result goes to its register only when the operation holds: the Variant code after a failing
// one reads the operands as they were (the destination may be one of them).
run_SInt : {
    std::int64_t result = 0;
    if (!integerArithmetic(static_cast<BinaryOp>(in->sub), r[in->b].i, r[in->c].i,
                           static_cast<VarType>(in->kind), result)) {
        KYR_FAIL();
    }
    r[in->a].i = result;
    KYR_NEXT();
}
run_SIntDiv : {
    std::int64_t result = 0;
    if (!integerDivision(static_cast<BinaryOp>(in->sub), r[in->b].i, r[in->c].i,
                         static_cast<VarType>(in->kind), result)) {
        KYR_FAIL();
    }
    r[in->a].i = result;
    KYR_NEXT();
}
run_SReal : {
    double result = 0.0;
    if (!realArithmetic(static_cast<BinaryOp>(in->sub), r[in->b].d, r[in->c].d, result)) {
        KYR_FAIL();
    }
    r[in->a].d = result;
    KYR_NEXT();
}
run_SCmpInt:
    r[in->a].i =
        comparisonHolds(static_cast<BinaryOp>(in->sub), compareIntegers(r[in->b].i, r[in->c].i))
            ? -1
            : 0;
    KYR_NEXT();
run_SCmpReal:
    r[in->a].i =
        comparisonHolds(static_cast<BinaryOp>(in->sub), compareReals(r[in->b].d, r[in->c].d)) ? -1
                                                                                              : 0;
    KYR_NEXT();
run_SBits:
    r[in->a].i = keptIn(bitwise(static_cast<BinaryOp>(in->sub), r[in->b].i, r[in->c].i),
                        static_cast<VarType>(in->kind));
    KYR_NEXT();
run_SNegInt:
    if (!fitsKind(-r[in->b].i, static_cast<VarType>(in->kind))) {
        KYR_FAIL();
    }
    r[in->a].i = -r[in->b].i;
    KYR_NEXT();
run_SNegReal:
    r[in->a].d = -r[in->b].d;
    KYR_NEXT();
run_SNot:
    r[in->a].i = keptIn(~static_cast<std::int32_t>(r[in->b].i), static_cast<VarType>(in->kind));
    KYR_NEXT();
run_SToReal:
    r[in->a].d = static_cast<double>(r[in->b].i);
    KYR_NEXT();
run_SRound : {
    std::int64_t result = 0;
    if (!roundedOperand(r[in->b].d, result)) {
        KYR_FAIL();
    }
    r[in->a].i = result;
    KYR_NEXT();
}
run_SWhole : {
    std::int64_t result = 0;
    if (!storedInteger(r[in->b].d, static_cast<VarType>(in->kind), result)) {
        KYR_FAIL();
    }
    r[in->a].i = result;
    KYR_NEXT();
}
run_SNarrow:
    if (!fitsKind(r[in->b].i, static_cast<VarType>(in->kind))) {
        KYR_FAIL();
    }
    r[in->a].i = r[in->b].i;
    KYR_NEXT();
run_SMove:
    r[in->a] = r[in->b];
    KYR_NEXT();
run_SJumpIfFalse:
    if (in->sub != 0 ? r[in->a].d == 0.0 : r[in->a].i == 0) {
        KYR_GOTO(in->b);
    }
    KYR_NEXT();
run_SJumpIfTrue:
    if (in->sub != 0 ? r[in->a].d != 0.0 : r[in->a].i != 0) {
        KYR_GOTO(in->b);
    }
    KYR_NEXT();
run_SElemLoad : {
    ArrayView& view = views[in->f];
    const auto element = static_cast<VarType>(in->sub);
    if ((view.epoch != m_epoch || view.frame != &frame) &&
        !fillView(frame, in->b, element, in->d < 0 ? 1 : 2, view)) {
        KYR_FAIL();
    }
    bool inside = false;
    const std::int64_t at = elementOffset(view, r, in->c, in->d, inside);
    if (!inside) {
        KYR_FAIL();
    }
    if (element == VarType::I4) {
        r[in->a].i = static_cast<const std::int32_t*>(view.data)[at];
    } else if (element == VarType::R8) {
        r[in->a].d = static_cast<const double*>(view.data)[at];
    } else { // Integer, and Boolean as -1/0 in 16 bits
        r[in->a].i = static_cast<const std::int16_t*>(view.data)[at];
    }
    KYR_NEXT();
}
run_SElemStore : {
    ArrayView& view = views[in->f];
    const auto element = static_cast<VarType>(in->sub);
    if ((view.epoch != m_epoch || view.frame != &frame) &&
        !fillView(frame, in->b, element, in->d < 0 ? 1 : 2, view)) {
        KYR_FAIL();
    }
    bool inside = false;
    const std::int64_t at = elementOffset(view, r, in->c, in->d, inside);
    if (!inside) {
        KYR_FAIL();
    }
    if (element == VarType::I4) {
        static_cast<std::int32_t*>(view.data)[at] = static_cast<std::int32_t>(r[in->a].i);
    } else if (element == VarType::R8) {
        static_cast<double*>(view.data)[at] = r[in->a].d;
    } else {
        static_cast<std::int16_t*>(view.data)[at] = static_cast<std::int16_t>(r[in->a].i);
    }
    KYR_NEXT();
}
run_ForNext : {
    Scalar& counter = r[in->a];
    const std::int64_t mode = r[in->f].i;
    bool more = false;
    if (mode == kStepsAsIntegers) {
        const std::int64_t next = counter.i + r[in->b].i;
        if (!fitsKind(next, static_cast<VarType>(in->kind))) {
            KYR_NEXT(); // the Variant step raises the overflow
        }
        counter.i = next;
        more = r[in->b].i >= 0 ? next <= r[in->c].i : next >= r[in->c].i;
    } else if (mode == kStepsAsReals) {
        const double next = counter.d + r[in->b].d;
        if (!std::isfinite(next)) {
            KYR_NEXT();
        }
        counter.d = next;
        more = r[in->b].d >= 0.0 ? next <= r[in->c].d : next >= r[in->c].d;
    } else {
        KYR_NEXT();
    }
    KYR_GOTO(more ? in->d : in->e);
}
run_variant : {
    frame.pc = static_cast<std::size_t>(in - code) + 1;
    // What the instruction does may change any variable (the array views are checked again)
    // or take time (the statements until the next check are fewer).
    ++m_epoch;
    if (fastStatements > kVariantStatementsPerCheck) {
        fastGiven -= fastStatements - kVariantStatementsPerCheck;
        fastStatements = kVariantStatementsPerCheck;
    }
    keepCounts();
    {
        // Scoped, so that the jump below leaves no Status to destroy.
        const std::size_t frames = m_frames.size();
        Status s = step(frame, *in);
        fastStatements = m_fastStatements;
        fastGiven = m_fastStatementsGiven;
        if (!s || m_frames.size() != frames || m_stopRun || m_interruptCode != 0) {
            return s; // the frame may be gone: execute goes on with the frame on top
        }
    }
    in = code + frame.pc;
    KYR_DISPATCH();
}
#undef KYR_DISPATCH
#undef KYR_NEXT
#undef KYR_GOTO
#undef KYR_FAIL
}
#pragma GCC diagnostic pop

} // namespace platform::macro
