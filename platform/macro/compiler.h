// The compiler: resolves every name of the parsed modules (locals, module variables, other
// modules' public members, built-ins, constants, the host's named objects) and writes the
// bytecode of each procedure.
#pragma once

#include <platform/macro/bytecode.h>
#include <platform/macro/compile_error.h>
#include <platform/macro/macro_host.h>
#include <platform/macro/syntax_tree.h>

#include <span>

namespace platform::macro {

// The program of the modules, or the first compile error (module, line, column). The host
// answers which named objects and class names exist. Without `typedCode`, every value is a
// Variant (typed code gives the same results faster; tests compare the two).
Expected<Program> compileProgram(std::span<const Module> modules, MacroHost& host,
                                 bool typedCode = true);

} // namespace platform::macro
