// Names of projects, modules and procedures.
#include <platform/macro/project_image.h>

#include <algorithm>

namespace platform::macro {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool isIdentifier(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || !isLetter(name.front())) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

} // namespace platform::macro
