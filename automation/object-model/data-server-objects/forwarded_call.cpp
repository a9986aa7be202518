// Passing a caller's call through to the server object's member.
#include <automation/object-model/data-server-objects/forwarded_call.h>

#include <automation/object-model/client-wrappers/dispatch_driver.h>

#include <platform/automation/dispatch_client.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr7vba {

// `answer` matters only for the three number types: I4 gives -1 with kUnboundMinusOne and 0
// otherwise, while Bool is false either way. Types not listed, VARIANT among them, give an empty
// Variant.
platform::Variant UnboundResult(platform::VarType type, UnboundAnswer answer) {
    using V = platform::VarType;
    switch (type) {
    case V::I2:
        return platform::Variant(static_cast<std::int16_t>(answer ? -1 : 0));
    case V::I4:
        return platform::Variant(static_cast<std::int32_t>(answer ? -1 : 0));
    case V::R8:
        return platform::Variant(answer ? -1.0 : 0.0);
    case V::Bool:
        return platform::Variant(false);
    case V::Bstr:
        return platform::Variant(std::string());
    case V::Dispatch:
        return platform::Variant(platform::ComPtr<platform::IDispatch>());
    default:
        return platform::Variant();
    }
}

platform::Variant ForwardSlots(const platform::ComPtr<platform::IDispatch>& object,
                               const char* interfaceName, const platform::MemberInfo& serverRow,
                               platform::InvokeKind kind, std::span<platform::Variant> slots,
                               platform::VarType resultType) {
    using V = platform::VarType;
    std::vector<platform::Variant> args;
    args.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Slots beyond the row's parameters carry the value of a property put. With one parameter
        // and two slots, slot 0 takes the parameter's type and slot 1 the row's result type.
        const bool isValue = i >= serverRow.paramCount;
        const V type = isValue ? serverRow.result : serverRow.params[i].type;
        if (!isValue && serverRow.params[i].byRef) {
            // Refers to the caller's slot itself; a converted copy would lose what the server
            // writes.
            args.push_back(platform::Variant::byRef(slots[i]));
            continue;
        }
        // A VARIANT goes over as the caller passed it, a reference staying one.
        if (type == V::Variant) {
            args.push_back(slots[i].isByRef() ? platform::Variant::byRef(slots[i])
                                              : platform::Variant(slots[i]));
            continue;
        }
        // Works on a dereferenced value, so a converted in-argument leaves the caller's variable
        // unchanged. ThrowCallFailure must leave by exception, as the result is dereferenced right
        // after it.
        auto converted = slots[i].deref().changeType(type);
        if (!converted)
            driver_detail::ThrowCallFailure(converted.error(), interfaceName, serverRow.name);
        args.push_back(std::move(*converted));
    }
    // `args` may hold references into `slots`, so the slots must stay alive and in place until
    // this call returns.
    auto result = platform::invokeDispatch(object.get(), serverRow.id, kind, std::move(args));
    if (!result)
        driver_detail::ThrowCallFailure(result.error(), interfaceName, serverRow.name);
    // Empty is what a property write asks for, and the server's answer is dropped; Variant hands
    // it back unconverted.
    if (resultType == V::Empty || resultType == V::Variant)
        return resultType == V::Empty ? platform::Variant() : std::move(*result);
    if (resultType == V::Bstr)
        *result = driver_detail::StringResult(std::move(*result));
    // A result of the wrong type fails like a refused call, although the server has already
    // carried out the member.
    auto converted = result->changeType(resultType);
    if (!converted)
        driver_detail::ThrowCallFailure(converted.error(), interfaceName, serverRow.name);
    return std::move(*converted);
}

} // namespace kyr7vba
