// The collection of firmware parameters.
#include <hardware-control/devices/firmware_parameter/firmware_parameters_coll.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/firmware_parameter/firmware_parameter.h>

namespace mavik {

CFirmwareParametersColl::CFirmwareParametersColl(const char* className)
    : CKyrCollection(className, "CFirmwareParametersColl", kTable) {}

platform::ComPtr<CKyrCollection> CFirmwareParametersColl::CreateItem(std::int32_t hardwareType) {
    switch (hardwareType) {
    case hwtype::kFirmwareParameterStativ:
    case hwtype::kFirmwareParameterVeltan:
        return platform::makeCom<CFirmwareParameter>(hardwareType);
    default:
        return nullptr;
    }
}

bool CFirmwareParametersColl::WriteValue(std::int32_t) {
    FamilyStub("WriteValue()");
    return false;
}

bool CFirmwareParametersColl::ReadValue(std::int32_t& value) {
    value = 0;
    FamilyStub("ReadValue()");
    return false;
}

bool CFirmwareParametersColl::ResetDefaultValue() {
    FamilyStub("ResetDefaultValue()");
    return false;
}

std::int32_t CFirmwareParametersColl::ReadMaxValue() {
    FamilyStub("ReadMaxValue()");
    return 0;
}

std::int32_t CFirmwareParametersColl::ReadMinValue() {
    FamilyStub("ReadMinValue()");
    return 0;
}

std::int32_t CFirmwareParametersColl::ReadDefaultValue() {
    FamilyStub("ReadDefaultValue()");
    return 0;
}

} // namespace mavik
