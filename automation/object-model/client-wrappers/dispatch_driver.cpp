// The failure and string rules every client wrapper shares.
#include <automation/object-model/client-wrappers/dispatch_driver.h>

#include <platform/automation/dispatch.h>

namespace kyr7vba::driver_detail {

void ThrowCallFailure(const platform::Error& error, const char* interfaceName, const char* member) {
    throw platform::DispatchException(static_cast<platform::HResult>(error.code), error.message,
                                      std::string(interfaceName) + "." + member);
}

platform::Variant StringResult(platform::Variant value) {
    if (value.isNull() || value.isEmpty())
        return platform::Variant(std::string());
    return value;
}

} // namespace kyr7vba::driver_detail
