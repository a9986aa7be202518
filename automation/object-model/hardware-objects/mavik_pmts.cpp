// The members of MavikPmts, each forwarded to the current IPhotoDetector item or its collection.
#include <automation/object-model/hardware-objects/mavik_pmts.h>

#include <automation/interface/mavik_signal_object_rows.h>

#include <vector>

namespace kyr7vba {

// Builds the member table of the point detectors entirely from the shared entry templates, with no
// handler of its own. Voltage, gain and the switch can be read and written; the voltage limits are
// separate read entries, and nothing here compares a written voltage with them. The table is
// created on the first call and then serves all MavikPmts objects.
const platform::DispatchMap& MavikPmts::dispatchMap() {
    using I = IMavikPmts;
    using Common = mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>;
    static const platform::DispatchMap map(
        "IMavikPmts", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Voltage, mavik::IPhotoDetector::dVoltage>(),
            ItemPropertyEntry<I::Gain, mavik::IPhotoDetector::dGain>(),
            ItemPropertyEntry<I::OnOff, mavik::IPhotoDetector::bOn>(),
            ExistEntry<I::Exist>(),
            CountEntry<I::Count>(),
            SelectEntry<I::Select>(),
            ItemEntry<I::Name, Common::strName>(),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            ItemEntry<I::MaxVoltage, mavik::IPhotoDetector::dMaxVoltage>(),
            ItemEntry<I::MinVoltage, mavik::IPhotoDetector::dMinVoltage>(),
            IsSelectedEntry<I::IsSelected>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
