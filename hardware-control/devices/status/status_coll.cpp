// The collection of status items.
#include <hardware-control/devices/status/status_coll.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/status/status.h>

namespace mavik {

CStatusColl::CStatusColl(const char* className)
    : CKyrCollection(className, "CStatusColl", kTable) {}

platform::ComPtr<CKyrCollection> CStatusColl::CreateItem(std::int32_t hardwareType) {
    if (hardwareType == hwtype::kStatus)
        return platform::makeCom<CStatus>();
    return nullptr;
}

bool CStatusColl::StatusCount(std::int32_t& count) {
    count = 0;
    FamilyStub("StatusCount()");
    return false;
}

bool CStatusColl::AvailableStatus(std::string& name, std::int32_t) {
    name.clear();
    FamilyStub("AvailableStatus()");
    return false;
}

bool CStatusColl::ReadSignals(std::int32_t& value, std::string_view) {
    value = 0;
    FamilyStub("ReadSignals()");
    return false;
}

bool CStatusColl::ReadWholeSignal(std::uint8_t&) {
    FamilyStub("ReadWholeSignal()");
    return false;
}

} // namespace mavik
