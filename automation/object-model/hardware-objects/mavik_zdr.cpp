// The members of MavikZdr, each forwarded to the current IHighResFoc item or its collection. A
// negative step is not taken.
#include <automation/object-model/hardware-objects/mavik_zdr.h>

#include <automation/interface/mavik_z_object_rows.h>

#include <vector>

namespace kyr7vba {
namespace {

using FineZDevice = mavik::IHighResFoc;
using FineZCommon = mavik::FamilyCommonRows<mavik::kFineZIds>;

} // namespace

// The entry templates tie a member directly to a device row; lambdas serve the members that take
// an argument, check one or return what PassToItem answers. They capture nothing and reach the
// drive through the calling object's helper, so one map can serve every MavikZdr.
const platform::DispatchMap& MavikZdr::dispatchMap() {
    using I = IMavikZdr;
    using Self = MavikZdr;
    // Built on the first call and kept for the life of the program; C++ makes that initialisation
    // happen once even when threads race for it.
    static const platform::DispatchMap map(
        "IMavikZdr", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Position, FineZDevice::dPosition>(),
            platform::bindProperty<I::Stepsize>(
                [](Self& self) { return self.GetHelper().Item<FineZDevice::dStep>(); },
                [](Self& self, double step) {
                    // Zero passes. A step of -0.5 is dropped without an error, so the drive keeps
                    // the step it had; NaN is dropped too, because comparing it with 0.0 is false.
                    if (step >= 0.0)
                        self.GetHelper().PutItem<FineZDevice::dStep>(step);
                }),
            ItemPropertyEntry<I::Calibrate, FineZDevice::dCalibrate>(),
            ItemEntry<I::Status, FineZCommon::strStatus>(),
            ItemEntry<I::Summary, FineZCommon::strSummary>(),
            ExistEntry<I::Exist>(),
            CountEntry<I::Count>(),
            SelectEntry<I::Select>(),
            IsSelectedEntry<I::IsSelected>(),
            platform::bind<I::SetPriorityPosition>([](Self& self, std::int32_t position) {
                // The position is handed on unchecked, negative values included, unlike the step
                // above. The macro gets PassToItem's own answer.
                return self.GetHelper().PassToItem<FineZDevice::SetPriorityPosition>(position);
            }),
            platform::bind<I::SetCloseCondition>([](Self& self) {
                return self.GetHelper().PassToItem<FineZDevice::SetCloseCondition>();
            }),
            platform::bind<I::ZdrStep>([](Self& self, std::int16_t zoom) {
                // A read that takes an argument: the zoom goes to the device unchecked.
                return self.GetHelper().Item<FineZDevice::dZdrStep>(zoom);
            }),
            ItemEntry<I::GetMaxPosition, FineZDevice::dMaxPosition>(),
            ItemEntry<I::GetMinPosition, FineZDevice::dMinPosition>(),
            ItemEntry<I::GetMinCalibrate, FineZDevice::dMinCalibrate>(),
            ItemEntry<I::GetMaxCalibrate, FineZDevice::dMaxCalibrate>(),
            ItemBoolEntry<I::GetIsManuellCalibratable, FineZDevice::bIsManuellCalibratable>(),
            platform::bind<I::Leveling>(
                [](Self& self) { return self.GetHelper().PassToItem<FineZDevice::Leveling>(); }),
            ItemBoolEntry<I::GetIsZSectEnabled, FineZDevice::bIsZSectEnable>(),
            ItemEntry<I::GetMaxScanSize, FineZDevice::dMaxRange>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
