// The version number of the configuration database.
#include <hardware-control/devices/temperature_sensor/database_version.h>

#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/system_info.h>

namespace mavik {

bool CurrentDatabaseVersion(double& version) {
    IKyrRoot* root = CurrentRoot();
    const ISystemInformation* information = root ? root->GetSystemInformation() : nullptr;
    if (auto* system = dynamic_cast<const CSystemInfo*>(information)) {
        version = system->GetDbVersionNumber();
        return true;
    }
    if (auto* other = dynamic_cast<const IDatabaseVersion*>(information)) {
        version = other->GetDbVersionNumber();
        return true;
    }
    return false;
}

} // namespace mavik
