// The collection of the digital ports.
#include <hardware-control/devices/dio/dios_coll.h>

#include <hardware-control/devices/dio/dio.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

// Creates port items by hardware type and supplies the default answers of the port operations.
// CDIO derives from this class and overrides the operations, so these bodies serve the collection
// object, which has no port of its own. Each one reports the misuse and returns a neutral result:
// zero, false or null.
CDIOsColl::CDIOsColl(const char* className) : CKyrCollection(className, "CDIOsColl", kTable) {}

platform::ComPtr<CKyrCollection> CDIOsColl::CreateItem(std::int32_t hardwareType) {
    if (hardwareType == hwtype::kDIO)
        return platform::makeCom<CDIO>();
    return nullptr;
}

std::int32_t CDIOsColl::ReadMaxValue() {
    FamilyStub("ReadMaxValue()");
    return 0;
}

std::int32_t CDIOsColl::ReadMinValue() {
    FamilyStub("ReadMinValue()");
    return 0;
}

bool CDIOsColl::WriteValue(std::int32_t) {
    FamilyStub("WriteValue()");
    return false;
}

bool CDIOsColl::WriteBits(std::int32_t, std::int32_t) {
    FamilyStub("WriteBits()");
    return false;
}

bool CDIOsColl::ReadValue(std::int32_t& value) {
    FamilyStub("ReadValue()");
    // The reference is set as well, so a caller that ignores the result, as the lValue getter
    // does, still reads a defined 0.
    value = 0;
    return false;
}

std::int32_t CDIOsColl::GetDioValue() {
    FamilyStub("GetDioValue()");
    return 0;
}

CCmdDIO* CDIOsColl::GetCommandSet() {
    FamilyStub("GetCommandSet()");
    return nullptr;
}

} // namespace mavik
