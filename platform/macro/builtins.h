// The built-in functions and constants of the macro language, as one table each.
#pragma once

#include <platform/automation/variant.h>
#include <platform/macro/macro_host.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform::macro {

// What a built-in may use besides its arguments.
struct BuiltinContext {
    MacroHost& host;
    std::uint32_t& randomState; // Rnd's generator
    double& lastRandom;
    ComPtr<IDispatch> errObject;
};

// Arguments are plain values (references looked through); a left-out optional one is
// Variant::missing(). Failures carry VB's error numbers.
using BuiltinFunction = Expected<Variant> (*)(std::span<const Variant> args, BuiltinContext& ctx);

struct Builtin {
    std::string_view name;
    int minArgs;
    int maxArgs;
    BuiltinFunction call;
};

// The built-in of that name (any case, without a "$"), or -1.
int findBuiltin(std::string_view name);
const Builtin& builtinAt(int index);

// vbCrLf, vbOKOnly, ...: the value of a built-in constant.
std::optional<Variant> builtinConstant(std::string_view name);

// The names of types usable after As, to the VarType a variable of it holds (Object as
// Dispatch); nullopt for a name that is none of them.
std::optional<VarType> builtinType(std::string_view name);

// The name TypeName gives a value of the type: "Integer", "Long", "String", "Object", ...
std::string typeNameOf(VarType type);

// The text Debug.Print writes for a value: numbers with a sign blank before and a blank after.
// An array or an object has none: error 13.
Expected<std::string> printText(const Variant& value);

} // namespace platform::macro
