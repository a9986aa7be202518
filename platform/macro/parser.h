// The parser: tokens of one module to its syntax tree, by recursive descent.
#pragma once

#include <platform/macro/compile_error.h>
#include <platform/macro/syntax_tree.h>

#include <string_view>

namespace platform::macro {

// How deep blocks and expressions may nest: deeper source is a compile error, never a stack
// overflow.
inline constexpr int kMaxNesting = 120;
// How deep one expression's tree may grow, chains of members and calls included (a run of
// operators of one precedence is kept flat): the compiler walks it recursively.
inline constexpr int kMaxExpressionDepth = 400;

// The module's tree, or the first compile error (module, line, column and what was expected).
Expected<Module> parseModule(std::string_view source, std::string_view moduleName);

} // namespace platform::macro
