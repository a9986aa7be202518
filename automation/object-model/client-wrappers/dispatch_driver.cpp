// The failure and string rules every client wrapper shares.
#include <automation/object-model/client-wrappers/dispatch_driver.h>

#include <platform/automation/dispatch.h>

namespace kyr7vba::driver_detail {

// Always throws, which is why CallRow can dereference its result right after the check. The third
// argument joins interface and member with a dot, as in IMavik.bBootAll.
void ThrowCallFailure(const platform::Error& error, const char* interfaceName, const char* member) {
    throw platform::DispatchException(static_cast<platform::HResult>(error.code), error.message,
                                      std::string(interfaceName) + "." + member);
}

// Null and Empty become an empty string; other values, whatever their type, pass through
// unchanged.
platform::Variant StringResult(platform::Variant value) {
    if (value.isNull() || value.isEmpty())
        return platform::Variant(std::string());
    return value;
}

platform::Variant CallRow(platform::IDispatch* object, const platform::MemberInfo& row,
                          const char* interfaceName, std::vector<platform::Variant> values) {
    auto result = platform::dispatch_detail::callRow(object, row, std::move(values));
    if (!result)
        ThrowCallFailure(result.error(), interfaceName, row.name);
    // The row's declared type decides, not the value's: a null from a row that is not Bstr reaches
    // the caller as null.
    if (row.result == platform::VarType::Bstr)
        return StringResult(std::move(*result));
    return std::move(*result);
}

void PutRow(platform::IDispatch* object, const platform::MemberInfo& row, const char* interfaceName,
            std::vector<platform::Variant> values) {
    const platform::Status status =
        platform::dispatch_detail::putRow(object, row, std::move(values));
    if (!status)
        ThrowCallFailure(status.error(), interfaceName, row.name);
}

} // namespace kyr7vba::driver_detail
