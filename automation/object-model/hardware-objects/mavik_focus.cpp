// The members of MavikFocus, each forwarded to the current IFocus item or its collection. The
// moves report TRUE once they were passed on; they do not wait for the drive.
#include <automation/object-model/hardware-objects/mavik_focus.h>

#include <automation/interface/mavik_z_object_rows.h>

#include <vector>

namespace kyr7vba {
namespace {

using FocusDevice = mavik::IFocus;
using FocusCommon = mavik::FamilyCommonRows<mavik::kFocusIds>;

constexpr double kMinStackStepWithoutDrive = 100.0;

} // namespace

std::int16_t GetSwitchOnManual(const CMavikFocus& focus) {
    return focus.Item<FocusDevice::bSwitchOnManual>();
}
void SetSwitchOnManual(const CMavikFocus& focus, std::int16_t on) {
    focus.PutItem<FocusDevice::bSwitchOnManual>(on);
}

const platform::DispatchMap& MavikFocus::dispatchMap() {
    using I = IMavikFocus;
    using Self = MavikFocus;
    static const platform::DispatchMap map(
        "IMavikFocus", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Position, FocusDevice::dPosition>(),
            platform::bindProperty<I::Stepsize>(
                [](Self& self) { return self.GetHelper().GetStepSize(); },
                [](Self& self, double size) { self.GetHelper().SetStepSize(size); }),
            ItemPropertyEntry<I::RefractionCorrection, FocusDevice::dRefractionCorrection>(),
            platform::bindProperty<I::ConnectZdrToFocus>(
                [](Self& self) {
                    return self.GetHelper().Item<FocusDevice::bConnectZdrToFocus>() != 0;
                },
                [](Self& self, bool on) {
                    self.GetHelper().PutItem<FocusDevice::bConnectZdrToFocus>(
                        static_cast<std::int16_t>(on ? 1 : 0));
                }),
            platform::bind<I::SetZero>(
                [](Self& self) { return self.GetHelper().PassToItem<FocusDevice::Zero>(); }),
            platform::bind<I::MoveToWorkPosition>([](Self& self) {
                return self.GetHelper().PassToItem<FocusDevice::GoToWorkPosition>(std::int16_t{1});
            }),
            platform::bind<I::MoveToLoadPosition>([](Self& self) {
                return self.GetHelper().PassToItem<FocusDevice::GoToWorkPosition>(std::int16_t{0});
            }),
            ItemEntry<I::Status, FocusCommon::strStatus>(),
            ItemEntry<I::Summary, FocusCommon::strSummary>(),
            ExistEntry<I::Exist>(),
            CountEntry<I::Count>(),
            SelectEntry<I::Select>(),
            IsSelectedEntry<I::IsSelected>(),
            // Relative to where the drive stands (0 as the second argument).
            platform::bind<I::MoveRelative>([](Self& self, double offset) {
                (void)self.GetHelper().PassToItem<FocusDevice::MoveToPositionCorr>(offset,
                                                                                   std::int16_t{0});
            }),
            platform::bind<I::MinStackStep>([](Self& self) {
                auto& focus = self.GetHelper();
                return focus.HasCurrentItem() ? focus.Item<FocusDevice::dMinStackStep>()
                                              : kMinStackStepWithoutDrive;
            }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
