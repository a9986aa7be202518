// The members of MavikZdr, each forwarded to the current IHighResFoc item or its collection. A
// negative step is not taken.
#include <automation/object-model/hardware-objects/mavik_zdr.h>

#include <automation/interface/mavik_z_object_rows.h>

#include <vector>

namespace kyr7vba {
namespace {

using H = mavik::IHighResFoc;
using Common = mavik::FamilyCommonRows<mavik::kFineZIds>;

// An item method without a result: TRUE once passed on to a current drive.
template <const platform::MemberInfo& Row, class... A>
bool Pass(const CMavikZdr& drives, A... args) {
    if (!drives.HasCurrentItem())
        return false;
    drives.Item<Row>(args...);
    return true;
}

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
                return Pass<H::SetPriorityPosition>(self.GetHelper(), position);
            }),
            platform::bind<I::SetCloseCondition>(
                [](Self& self) { return Pass<H::SetCloseCondition>(self.GetHelper()); }),
            platform::bind<I::ZdrStep>([](Self& self, std::int16_t zoom) {
                return self.GetHelper().Item<H::dZdrStep>(zoom);
            }),
            ItemEntry<I::GetMaxPosition, H::dMaxPosition>(),
            ItemEntry<I::GetMinPosition, H::dMinPosition>(),
            ItemEntry<I::GetMinCalibrate, H::dMinCalibrate>(),
            ItemEntry<I::GetMaxCalibrate, H::dMaxCalibrate>(),
            ItemBoolEntry<I::GetIsManuellCalibratable, H::bIsManuellCalibratable>(),
            platform::bind<I::Leveling>(
                [](Self& self) { return Pass<H::Leveling>(self.GetHelper()); }),
            ItemBoolEntry<I::GetIsZSectEnabled, H::bIsZSectEnable>(),
            ItemEntry<I::GetMaxScanSize, H::dMaxRange>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
