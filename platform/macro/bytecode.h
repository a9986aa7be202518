// The bytecode that the compiler writes and the machine runs: one instruction list per
// procedure over an operand stack of Variants.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <string>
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
    Statement,    // a line, b the pc where Resume Next continues
    PushConst,    // a constant index
    PushMissing,  // a left-out optional argument
    Load,         // a slot, b scope: push a copy of the value
    LoadRef,      // a slot, b scope: push a reference (ByRef arguments)
    Store,        // a slot, b scope, c declared type: pop into the variable
    SetStore,     // a slot, b scope, c declared type: pop an object (Set)
    Index,        // a slot, b scope, c count: element or default member of the variable
    IndexRef,     // as Index, as a reference that is written back after the call
    StoreIndex,   // a slot, b scope, c count: pop the value, then the indices
    SetIndex,     // as StoreIndex for Set
    Member,       // a name, b count, c call site: object and arguments -> value
    MemberCall,   // as Member, as a statement: no value
    MemberPut,    // as Member with the value last: property put
    MemberPutRef, // as MemberPut for Set
    CallValue,    // b count: value and arguments -> element or default member of the value
    CallProc,     // a procedure, b count, c 1 to keep the result
    CallBuiltin,  // a built-in, b count, c 1 to keep the result
    Unary,        // a UnaryOp
    Binary,       // a BinaryOp
    Jump,         // a target
    JumpIfFalse,  // a target: pops the condition
    JumpIfTrue,   // a target: pops the condition
    Pop,
    ForTest,     // a slot, b scope of the counter; c the hidden slot of limit (c) and step (c+1)
    ForEachInit, // c the hidden slot of the group (c) and position (c+1): pops the group
    ForEachNext, // a slot, b scope, d declared type of the element variable; c as above:
                 // pushes whether there was one
    DimArray,    // a slot, b scope, c dimensions, d element type: pops lower/upper pairs
    ReDim,       // as DimArray; a 1 in e keeps the elements (Preserve)
    OnError,     // a OnErrorKind, b target
    Resume,      // a ResumeKind, b target
    Raise,       // pops the error number
    Return,
    End,
    Stop,
    Print, // a separator (';', ',' or 0): pops the item (Empty for a bare separator)
};

struct Instr {
    Op op;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    std::int32_t e = 0;
};

// The DISPID a late-bound call site found last, for the type information it found it in.
struct CallSiteCache {
    const DispatchMap* typeInfo = nullptr;
    DispId id = 0;
};

struct ParamSpec {
    bool byRef = true;
    bool optional = false;
    std::int32_t type = kAnyType;
    std::int32_t defaultConst = -1; // constant index of the default, or -1
};

struct CompiledProcedure {
    std::string name;
    std::string module;
    std::int32_t moduleIndex = 0;
    bool isFunction = false;
    std::int32_t returnType = kAnyType;
    std::vector<ParamSpec> params;        // in slots 1..n; slot 0 is the function's result
    std::vector<std::int32_t> localTypes; // the declared type of every local slot
    std::vector<Instr> code;
    std::vector<CallSiteCache> callSites;
    int line = 0;
};

struct CompiledModule {
    std::string name;
    std::vector<std::int32_t> variableTypes;
    std::int32_t initProcedure = -1; // sets the module's constants and fixed arrays
};

struct Program {
    std::vector<CompiledModule> modules;
    std::vector<CompiledProcedure> procedures;
    std::vector<Variant> constants;
    std::vector<std::string> names; // member names of late-bound calls
};

} // namespace platform::macro
