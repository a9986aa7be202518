// The members of MavikAomDrv, each forwarded to the current IAOMDriver item or its collection.
// The upper wavelength and frequency limits answer 1 without a current driver, so that a dialog
// building a range from them never gets an empty one.
#include <automation/object-model/hardware-objects/mavik_aom_drv.h>

#include <automation/interface/mavik_light_object_rows.h>

#include <cstdint>
#include <vector>

namespace kyr7vba {

double CalculateFrequency(const CMavikAomDrv& drivers, double wavelength) {
    return drivers.Item<mavik::IAOMDriver::CalculateFrqFromWavelength>(wavelength);
}

const platform::DispatchMap& MavikAomDrv::dispatchMap() {
    using I = IMavikAomDrv;
    using H = mavik::IAOMDriver;
    using Common = mavik::FamilyCommonRows<mavik::kAOMDriverIds>;
    static const platform::DispatchMap map(
        "IMavikAomDrv", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::LaserWavelength, H::LaserWavelength>(),
            ItemPropertyEntry<I::DriverFrequency, H::DriverFrequency>(),
            ItemPropertyEntry<I::DriverPower, H::DriverPower>(),
            CountEntry<I::Count>(),
            ExistEntry<I::Exist>(),
            SelectEntry<I::Select>(),
            platform::bind<I::RebootAll>(
                [](MavikAomDrv& self) { return self.GetHelper().RebootAll(); }),
            ItemEntry<I::Name, Common::strName>(),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            ItemBoolEntry<I::Store, H::bStore>(),
            platform::bind<I::MaxLaserWavelength>([](MavikAomDrv& self) {
                auto& helper = self.GetHelper();
                return helper.HasCurrentItem() ? helper.Item<H::lMaximumLaserWavelength>()
                                               : std::int32_t{1};
            }),
            ItemEntry<I::MinLaserWavelength, H::lMinimumLaserWavelength>(),
            platform::bind<I::MaxDriverFrequency>([](MavikAomDrv& self) {
                auto& helper = self.GetHelper();
                return helper.HasCurrentItem() ? helper.Item<H::dMaxFrequency>() : 1.0;
            }),
            ItemEntry<I::MinDriverFrequency, H::dMinFrequency>(),
            ItemEntry<I::MaxDriverPower, H::lMaxPower>(),
            ItemEntry<I::MinDriverPower, H::lMinPower>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
