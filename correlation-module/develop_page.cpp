/*
 * Turns an event's value into text, empty unless it holds a readable string.
 */
#include <correlation-module/develop_page.h>

namespace fluctor {

std::string EventText(const platform::Variant* value) {
    if (value == nullptr || value->type() != platform::VarType::Bstr)
        return {};
    return value->toString().valueOr("");
}

} // namespace fluctor
