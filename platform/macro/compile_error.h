// Compile errors: a message with the module, line and column where it was found.
#pragma once

#include <platform/base/result.h>
#include <platform/macro/token.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::macro {

// The Error code of every compile error.
inline constexpr int kCompileErrorCode = 1000;

// "Module1 (line 3, column 7): Expected: end of statement".
Error compileError(std::string_view module, SourcePos pos, std::string_view message);

// Where a compile error was found, read back from its message; none for other errors.
struct CompilePlace {
    std::string module;
    SourcePos pos;
    std::string message; // without the place
};
std::optional<CompilePlace> compileErrorPlace(const Error& error);

} // namespace platform::macro
