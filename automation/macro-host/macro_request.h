// MacroRequest: what a run, record, edit, step, delete or execute-line request carries from its
// poster to the main frame's handler: the title of the project (never its path), the module,
// the macro name or the line of source, and the description. Each text keeps at most its first
// kMaxRequestText characters; names not given are empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kyr7vba {

inline constexpr std::size_t kMaxRequestText = 511;

struct MacroRequest {
    std::string ProjectTitle;
    std::string ModuleName;
    std::string MacroName; // an execute-line request: the line
    std::string Description;
    // True when the macro name (the line) was longer than a request keeps: a cut line must not
    // run.
    bool macroNameCut = false;

    MacroRequest() = default;
    MacroRequest(std::string_view title, std::string_view module, std::string_view macro,
                 std::string_view description);
};

} // namespace kyr7vba
