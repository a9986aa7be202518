// The failure and string rules every client wrapper shares.
#include <platform/automation/dispatch_driver.h>

#include <platform/automation/dispatch.h>

namespace platform::driver_detail {

void ThrowCallFailure(const Error& error, const char* interfaceName, const char* member) {
    throw DispatchException(static_cast<HResult>(error.code), error.message,
                            std::string(interfaceName) + "." + member);
}

Variant StringResult(Variant value) {
    if (value.isNull() || value.isEmpty())
        return Variant(std::string());
    return value;
}

Variant CallRow(IDispatch* object, const MemberInfo& row, const char* interfaceName,
                std::vector<Variant> values) {
    auto result = dispatch_detail::callRow(object, row, std::move(values));
    if (!result)
        ThrowCallFailure(result.error(), interfaceName, row.name);
    if (row.result == VarType::Bstr)
        return StringResult(std::move(*result));
    return std::move(*result);
}

void PutRow(IDispatch* object, const MemberInfo& row, const char* interfaceName,
            std::vector<Variant> values) {
    const Status status = dispatch_detail::putRow(object, row, std::move(values));
    if (!status)
        ThrowCallFailure(status.error(), interfaceName, row.name);
}

void CallRowInto(IDispatch* object, const MemberInfo& row, const char* interfaceName,
                 std::span<Variant> values, Variant& result) {
    if (!values.empty()) {
        if (Status converted = dispatch_detail::convertToDeclared(row, row.paramCount, values);
            !converted)
            ThrowCallFailure(converted.error(), interfaceName, row.name);
    }
    const InvokeKind kind = row.answers(kMethod) ? InvokeKind::Method : InvokeKind::PropertyGet;
    if (Status status = object->Invoke(row.id, kind, values, &result); !status)
        ThrowCallFailure(status.error(), interfaceName, row.name);
    if (row.result == VarType::Bstr && (result.isNull() || result.isEmpty()))
        result = Variant(std::string());
}

void PutRowFrom(IDispatch* object, const MemberInfo& row, const char* interfaceName,
                std::span<Variant> values) {
    if (Status converted = dispatch_detail::convertToDeclared(row, row.paramCount + 1, values);
        !converted)
        ThrowCallFailure(converted.error(), interfaceName, row.name);
    Variant ignored;
    if (Status status = object->Invoke(row.id, InvokeKind::PropertyPut, values, &ignored); !status)
        ThrowCallFailure(status.error(), interfaceName, row.name);
}

} // namespace platform::driver_detail
