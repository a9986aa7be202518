// The command-set base of firmware parameters.
#include <hardware-control/devices/firmware_parameter/cmd_parameter.h>

namespace mavik {

namespace {
constexpr const char* kClass = "CCmdParameter";
}

CCmdParameter::CCmdParameter(const char* className, bool dummy) : CCmdObject(className) {
    m_dummy = dummy;
}

bool CCmdParameter::ReadValue(std::int32_t& value) {
    value = 0;
    BaseClassCalled(kClass, "ReadValue()");
    return false;
}

bool CCmdParameter::WriteValue(std::int32_t) {
    BaseClassCalled(kClass, "WriteValue()");
    return false;
}

bool CCmdParameter::SetDefaultValue() {
    BaseClassCalled(kClass, "SetDefaultValue()");
    return false;
}

bool CCmdParameter::WriteDoubleHexValue(std::int32_t) {
    BaseClassCalled(kClass, "WriteDoubleHexValue()");
    return false;
}

bool CCmdParameter::ReadDoubleHexValue(std::int32_t& value) {
    value = 0;
    BaseClassCalled(kClass, "ReadDoubleHexValue()");
    return false;
}

} // namespace mavik
