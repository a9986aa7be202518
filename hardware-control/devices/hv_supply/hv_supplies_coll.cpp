// The collection of high-voltage supplies.
#include <hardware-control/devices/hv_supply/hv_supplies_coll.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/hv_supply/hv_supply.h>

namespace mavik {

// Supplies the collection level of the high-voltage family: it builds the object for a row's
// hardware type and answers every supply operation with a stub call and a neutral zero, false or
// null. CHVSupply overrides the same virtual operations, so a caller holding a CHVSuppliesColl
// pointer to a single supply reaches the working code.
CHVSuppliesColl::CHVSuppliesColl(const char* className)
    : CKyrCollection(className, "CHVSuppliesColl", kTable) {}

platform::ComPtr<CKyrCollection> CHVSuppliesColl::CreateItem(std::int32_t hardwareType) {
    if (hardwareType == hwtype::kHVModule1)
        return platform::makeCom<CHVSupply>();
    // Any other type gives null, never a default supply.
    return nullptr;
}

double CHVSuppliesColl::ReadVoltage() {
    FamilyStub("ReadVoltage()");
    return 0.0;
}

bool CHVSuppliesColl::WriteVoltage(double) {
    FamilyStub("WriteVoltage()");
    return false;
}

double CHVSuppliesColl::ReadMaxVoltage() {
    FamilyStub("ReadMaxVoltage()");
    return 0.0;
}

double CHVSuppliesColl::ReadMinVoltage() {
    FamilyStub("ReadMinVoltage()");
    return 0.0;
}

CDACsColl* CHVSuppliesColl::GetDac() {
    FamilyStub("GetDac()");
    return nullptr;
}

double CHVSuppliesColl::InputToOutputVoltage(double) {
    FamilyStub("InputToOutputVoltage()");
    return 0.0;
}

} // namespace mavik
