// The lexer: source text to tokens. Keywords stay identifiers (compared without case by the
// parser); comments, "Rem" lines and " _" line continuations disappear here.
#pragma once

#include <platform/macro/compile_error.h>
#include <platform/macro/token.h>

#include <string_view>
#include <vector>

namespace platform::macro {

// The tokens of `source`, ending with Newline and End; or the first lexical error, naming
// `module`.
Expected<std::vector<Token>> tokenize(std::string_view source, std::string_view module);

} // namespace platform::macro
