// The members of MavikShutters, each forwarded to the current IShutter item or its collection.
#include <automation/object-model/hardware-objects/mavik_shutters.h>

#include <automation/interface/mavik_positioner_object_rows.h>

#include <vector>

namespace kyr7vba {

// Connects the script members of the shutters to the device rows, using the shared entry templates
// throughout. Position is the one member that writes a device value, and it maps to the integer
// row lValue, so a shutter's position is a whole number rather than a distance. The table is built
// on the first call and shared by all MavikShutters objects.
const platform::DispatchMap& MavikShutters::dispatchMap() {
    using I = IMavikShutters;
    using Common = mavik::FamilyCommonRows<mavik::kShutterIds>;
    static const platform::DispatchMap map(
        "IMavikShutters", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Position, mavik::IShutter::lValue>(),
            CountEntry<I::Count>(),
            ExistEntry<I::Exist>(),
            SelectEntry<I::Select>(),
            ItemEntry<I::Name, Common::strName>(),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            ItemBoolEntry<I::IsMotorized, mavik::IShutter::bIsMotorized>(),
            ItemBoolEntry<I::IsManualChangeable, mavik::IShutter::bIsManualChangeable>(),
            IsSelectedEntry<I::IsSelected>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
