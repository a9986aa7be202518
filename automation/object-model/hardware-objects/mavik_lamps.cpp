// The members of MavikLamps, each forwarded to the current ILamp item or its collection. The
// 3200 K switch is a truth value here and a 16-bit integer in the hardware program.
#include <automation/object-model/hardware-objects/mavik_lamps.h>

#include <automation/interface/mavik_light_object_rows.h>

#include <cstdint>
#include <vector>

namespace kyr7vba {

const platform::DispatchMap& MavikLamps::dispatchMap() {
    using I = IMavikLamps;
    using H = mavik::ILamp;
    using Common = mavik::FamilyCommonRows<mavik::kLampIds>;
    static const platform::DispatchMap map(
        "IMavikLamps", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::OnOff, H::bOn>(),
            ItemPropertyEntry<I::Remote, H::bRemote>(),
            ItemPropertyEntry<I::Voltage, H::dVoltage>(),
            platform::bindProperty<I::Lamp3200K>(
                [](MavikLamps& self) { return self.GetHelper().Item<H::b3200K>() != 0; },
                [](MavikLamps& self, bool on) {
                    self.GetHelper().PutItem<H::b3200K>(static_cast<std::int16_t>(on ? 1 : 0));
                }),
            ItemPropertyEntry<I::IntensityPercent, H::dIntensityPerc>(),
            ExistEntry<I::Exist>(),
            CountEntry<I::Count>(),
            SelectEntry<I::Select>(),
            ItemEntry<I::Name, Common::strName>(),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            ItemEntry<I::MinInputVoltage, H::dMinVoltageIn>(),
            ItemEntry<I::MaxInputVoltage, H::dMaxVoltageIn>(),
            ItemEntry<I::MinOutputVoltage, H::dMinVoltageOut>(),
            ItemEntry<I::MaxOutputVoltage, H::dMaxVoltageOut>(),
            IsSelectedEntry<I::IsSelected>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
