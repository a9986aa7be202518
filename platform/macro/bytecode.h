// The bytecode that the compiler writes and the machine runs: one instruction list per
// procedure over an operand stack of Variants, and typed code over scalar registers.
//
// Typed code: variables declared Integer, Long, Double or Boolean that are only read, assigned
// and counted (never passed by reference) live unboxed in a frame's scalar registers, beside the
// constants and temporaries of typed expressions. An expression made only of them (and of the
// elements of arrays declared with such a type) is compiled twice: as typed code, and as the
// Variant code of the same value after it. A typed operation whose operands give what typed
// code does not hold (an overflow that would widen, a division by zero, an array of another
// type) jumps to the Variant code (its `e`), which then gives the Variant result or error; so
// both give the same results.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/variant.h>
#include <platform/macro/scalar_ops.h>

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace platform {
class DispatchMap;
}

namespace platform::macro {

// Where a variable lives: a.slot in the frame's locals (scope kLocal) or in module `scope`.
inline constexpr std::int32_t kLocal = -1;

// The declared type a store converts to: a VarType, or one of these.
inline constexpr std::int32_t kAnyType = -1;    // Variant: stored as it comes
inline constexpr std::int32_t kObjectType = -2; // an object variable: Set only

enum class Op : std::uint8_t {
#define KYR_FAST_OP(name) name,
#define KYR_VARIANT_OP(name) name,
#include <platform/macro/opcodes.def>
#undef KYR_FAST_OP
#undef KYR_VARIANT_OP
};

// The `sub` flags of Member and MemberCall: the object is the variable d (slot), e (scope) rather
// than the stack; the value goes into register f of `kind` rather than onto the stack.
inline constexpr std::uint8_t kMemberOfVariable = 1;
inline constexpr std::uint8_t kMemberIntoRegister = 2;

// An operand naming a variable in one number: a local's slot, or a module variable.
inline constexpr std::int32_t kMaxModuleVariableRef = 1 << 20;
inline std::int32_t variableRef(std::int32_t slot, std::int32_t scope) {
    return scope == kLocal ? slot : -1 - (scope * kMaxModuleVariableRef + slot);
}

// 32 bytes, so that the place of an instruction is found with a shift.
struct alignas(32) Instr {
    Op op;
    std::uint8_t sub = 0;
    std::uint16_t kind = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    std::int32_t e = 0;
    std::int32_t f = 0;
};

// Where typed code last found the storage of an array variable, in the frame it ran in; good
// while no Variant instruction ran since (the machine's epoch), as only those can change a
// variable, push a frame or pop one.
struct ArrayView {
    std::uint64_t epoch = 0;
    const void* frame = nullptr;
    void* data = nullptr;
    std::int32_t lower[2] = {0, 0};
    std::uint32_t count[2] = {0, 0};
};

// The DISPID a late-bound call site found last, for the type information it found it in; and
// where the IDispatch of the class of object it called last sits from its IUnknown.
struct CallSiteCache {
    const DispatchMap* typeInfo = nullptr;
    DispId id = 0;
    const std::type_info* objectClass = nullptr;
    std::ptrdiff_t dispatchOffset = 0;
};

struct ParamSpec {
    bool byRef = true;
    bool optional = false;
    std::int32_t type = kAnyType;
    std::int32_t defaultConst = -1; // constant index of the default, or -1
};

// A local variable, parameter or constant by the name the source gives it (the function's
// result by the function's name), where it lives: a slot of the frame's locals, or (reg >= 0) an
// unboxed register of `regKind`. `type` is its declared type (kAnyType for an array: its
// elements have `elementType`).
struct LocalName {
    std::string name;
    std::int32_t slot = 0;
    std::int32_t reg = -1;
    VarType regKind = VarType::Empty;
    std::int32_t type = kAnyType;
    bool isConstant = false;
    bool isArray = false;
};

struct CompiledProcedure {
    std::string name;
    std::string module;
    std::int32_t moduleIndex = 0;
    bool isFunction = false;
    std::int32_t returnType = kAnyType;
    std::vector<ParamSpec> params;        // in slots 1..n; slot 0 is the function's result
    std::vector<std::int32_t> localTypes; // the declared type of every local slot
    // The named locals in the order the source declares them, for a debugger.
    std::vector<LocalName> localNames;
    std::vector<Instr> code;
    std::vector<CallSiteCache> callSites;
    // The scalar registers a frame starts with: unboxed variables and temporaries zero, then
    // the constants of typed code.
    std::vector<Scalar> scalars;
    std::vector<ArrayView> arrayViews;
    int line = 0;
};

struct CompiledModule {
    std::string name;
    std::vector<std::int32_t> variableTypes;
    std::int32_t initProcedure = -1; // sets the module's constants and fixed arrays
};

// A module variable declared WithEvents: its object's events run `<name>_<event>` of its module.
struct EventVariable {
    std::int32_t moduleIndex = 0;
    std::int32_t slot = 0;
    std::string module;
    std::string name;
};

struct Program {
    std::vector<CompiledModule> modules;
    std::vector<EventVariable> eventVariables;
    std::vector<CompiledProcedure> procedures;
    std::vector<Variant> constants;
    std::vector<std::string> names; // member names of late-bound calls
};

} // namespace platform::macro
