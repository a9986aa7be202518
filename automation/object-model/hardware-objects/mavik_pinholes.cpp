// The members of MavikPinholes, each forwarded to the current IPinhole item or its collection.
// The optics members take wavelengths in whole nanometres: the fraction is cut off.
#include <automation/object-model/hardware-objects/mavik_pinholes.h>

#include <automation/interface/mavik_positioner_object_rows.h>

#include <vector>

namespace kyr7vba {

// Builds the table that connects the script members of the pinholes to the device rows. Plain
// reads and writes go through the shared entry templates, while the two optics members have
// handlers of their own because they must convert wavelengths and cope with a missing pinhole. The
// table is a local static, made on the first call and shared by all MavikPinholes objects, so the
// handlers work only on the self they are given.
const platform::DispatchMap& MavikPinholes::dispatchMap() {
    using I = IMavikPinholes;
    using H = mavik::IPinhole;
    using Common = mavik::FamilyCommonRows<mavik::kPinholeIds>;
    static const platform::DispatchMap map(
        "IMavikPinholes", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Diameter, H::dDiameter>(),
            ItemPropertyEntry<I::Value, H::lValue>(),
            CountEntry<I::Count>(),
            SelectEntry<I::Select>(),
            ExistEntry<I::Exist>(),
            ItemEntry<I::Name, H::strName>(),
            platform::bind<I::AiryUnits>([](MavikPinholes& self, double lambda, double diameter) {
                // Without a current pinhole the answer is 0.0 and no device call is made. The
                // literal must be a double, because both returns of the lambda have to deduce the
                // same type.
                if (!self.GetHelper().HasCurrentItem())
                    return 0.0;
                // Only the wavelength is cut: 488.7 goes out as 488, while the diameter keeps its
                // fraction.
                return self.GetHelper().Item<H::dAiryUnits>(TruncateToLong(lambda), diameter);
            }),
            platform::bind<I::ZResolution>([](MavikPinholes& self, double excitation,
                                              double emission, double diameter) {
                if (!self.GetHelper().HasCurrentItem())
                    return 0.0;
                // Both wavelengths are truncated separately, so 488.9 and 520.4 are sent as 488
                // and 520.
                return self.GetHelper().Item<H::dZResolution>(TruncateToLong(excitation),
                                                              TruncateToLong(emission), diameter);
            }),
            ItemEntry<I::MaxDiameter, H::dMaxDiameter>(),
            ItemEntry<I::MinDiameter, H::dMinDiameter>(),
            ItemEntry<I::MaxValue, H::lMaxValue>(),
            ItemEntry<I::MinValue, H::lMinValue>(),
            ItemBoolEntry<I::MoveToStoredPosition, H::bMoveToStoredPosition>(),
            ItemBoolEntry<I::SavePosition, H::bStoreCurrentPosition>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            IsSelectedEntry<I::IsSelected>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
