// A macro project as data: its name and its modules with their kind and source, what storage
// writes and reads and a project is restored from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::macro {

// Module kinds, numbered as the macro editor numbers them.
enum class ModuleKind : std::int32_t {
    Standard = 1,  // procedures and variables; its public Subs without parameters are macros
    Document = 100 // the module of the project's document: its procedures receive its events
};

struct ModuleImage {
    ModuleKind kind = ModuleKind::Standard;
    std::string name;
    std::string source; // UTF-8
    bool operator==(const ModuleImage&) const = default;
};

struct ProjectImage {
    std::string name;
    std::vector<ModuleImage> modules;
    bool operator==(const ProjectImage&) const = default;
};

// The longest project, module or procedure name.
inline constexpr std::size_t kMaxNameLength = 255;

// A name the language accepts for a project, module or procedure: an ASCII letter, then
// letters, digits and "_", at most kMaxNameLength.
bool isIdentifier(std::string_view name);

} // namespace platform::macro
