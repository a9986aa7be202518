// The members of MavikLasers, each forwarded to the current ILaser item or its collection. A
// line index travels as a 16-bit number, so only its low 16 bits count.
#include <automation/object-model/hardware-objects/mavik_lasers.h>

#include <automation/interface/mavik_light_object_rows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr7vba {

void SwitchAllLasersOffOnExit(const CMavikLasers& lasers, bool off) {
    lasers.PutCollection<mavik::ILaser::bAllLaserOffOnExit>(static_cast<std::int16_t>(off ? 1 : 0));
}

const platform::DispatchMap& MavikLasers::dispatchMap() {
    using I = IMavikLasers;
    using H = mavik::ILaser;
    using Common = mavik::FamilyCommonRows<mavik::kLaserIds>;
    static const platform::DispatchMap map(
        "IMavikLasers", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::State, H::lState>(),
            ItemPropertyEntry<I::Power, H::dTotalPowerPerc>(),
            CountEntry<I::Count>(),
            ExistEntry<I::Exist>(),
            ItemEntry<I::Name, Common::strName>(),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            // The hardware program keeps no model text.
            platform::bind<I::Model>([](MavikLasers&) { return std::string(); }),
            ItemEntry<I::LineCount, H::lLineCount>(),
            platform::bind<I::WaveLength>([](MavikLasers& self, std::int32_t index) {
                const auto line = static_cast<std::int16_t>(static_cast<std::uint32_t>(index));
                return self.GetHelper().Item<H::lWavelength>(std::int32_t{line});
            }),
            ItemEntry<I::MaximumPower, H::dMaximumPower>(),
            ItemBoolEntry<I::IsPowerChangeable, H::bIsPowerChangeable>(),
            ItemEntry<I::TubeCurrent, H::dTubeCurrent>(),
            SelectEntry<I::Select>(),
            IsSelectedEntry<I::IsSelected>(),
            ItemEntry<I::MinimumPowerPercent, H::dMinPowerPercent>(),
            ItemBoolEntry<I::IsWavelengthChangeable, H::IsWavelengthChangeable>(),
            ItemEntry<I::MinimumPowerWatt, H::dMinPowermWatt>(),
            ItemPropertyEntry<I::PowerWatt, H::dTotalPowermWatt>(),
            ItemPropertyEntry<I::PumpPowerWatt, H::dPumpPowermWatt>(),
            ItemEntry<I::BandWidth, H::dBandWidth>(),
            ItemEntry<I::MinPumpPowerWatt, H::dMinPumpPowermWatt>(),
            ItemEntry<I::MaxPumpPowerWatt, H::dMaxPumpPowermWatt>(),
            ItemEntry<I::ActualPumpPowerWatt, H::dActualPumpPowermWatt>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
