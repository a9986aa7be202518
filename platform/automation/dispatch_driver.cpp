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

} // namespace platform::driver_detail
