// The members of MavikZdr, each forwarded to the current IHighResFoc item or its collection. A
// negative step is not taken.
#include <automation/object-model/hardware-objects/mavik_zdr.h>

#include <automation/interface/mavik_z_object_rows.h>

#include <vector>

namespace kyr7vba {
namespace {

using H = mavik::IHighResFoc;
using Common = mavik::FamilyCommonRows<mavik::kFineZIds>;

} // namespace

const platform::DispatchMap& MavikZdr::dispatchMap() {
    using I = IMavikZdr;
    using Self = MavikZdr;
    static const platform::DispatchMap map(
        "IMavikZdr", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Position, H::dPosition>(),
            platform::bindProperty<I::Stepsize>(
                [](Self& self) { return self.GetHelper().Item<H::dStep>(); },
                [](Self& self, double step) {
                    if (step >= 0.0)
                        self.GetHelper().PutItem<H::dStep>(step);
                }),
            ItemPropertyEntry<I::Calibrate, H::dCalibrate>(),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            ExistEntry<I::Exist>(),
            CountEntry<I::Count>(),
            SelectEntry<I::Select>(),
            IsSelectedEntry<I::IsSelected>(),
            platform::bind<I::SetPriorityPosition>([](Self& self, std::int32_t position) {
                return self.GetHelper().PassToItem<H::SetPriorityPosition>(position);
            }),
            platform::bind<I::SetCloseCondition>(
                [](Self& self) { return self.GetHelper().PassToItem<H::SetCloseCondition>(); }),
            platform::bind<I::ZdrStep>([](Self& self, std::int16_t zoom) {
                return self.GetHelper().Item<H::dZdrStep>(zoom);
            }),
            ItemEntry<I::GetMaxPosition, H::dMaxPosition>(),
            ItemEntry<I::GetMinPosition, H::dMinPosition>(),
            ItemEntry<I::GetMinCalibrate, H::dMinCalibrate>(),
            ItemEntry<I::GetMaxCalibrate, H::dMaxCalibrate>(),
            ItemBoolEntry<I::GetIsManuellCalibratable, H::bIsManuellCalibratable>(),
            platform::bind<I::Leveling>(
                [](Self& self) { return self.GetHelper().PassToItem<H::Leveling>(); }),
            ItemBoolEntry<I::GetIsZSectEnabled, H::bIsZSectEnable>(),
            ItemEntry<I::GetMaxScanSize, H::dMaxRange>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
