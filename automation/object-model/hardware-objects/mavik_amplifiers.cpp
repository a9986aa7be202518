// The members of MavikAmplifiers, each forwarded to the current IAmplifier item or its collection.
#include <automation/object-model/hardware-objects/mavik_amplifiers.h>

#include <automation/interface/mavik_signal_object_rows.h>

#include <vector>

namespace kyr7vba {

const platform::DispatchMap& MavikAmplifiers::dispatchMap() {
    using I = IMavikAmplifiers;
    using Common = mavik::FamilyCommonRows<mavik::kAmplifierIds>;
    static const platform::DispatchMap map(
        "IMavikAmplifiers", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ItemPropertyEntry<I::Gain, mavik::IAmplifier::dGain>(),
            ItemPropertyEntry<I::Offset, mavik::IAmplifier::dOffset>(),
            CountEntry<I::Count>(),
            ExistEntry<I::Exist>(),
            SelectEntry<I::Select>(),
            ItemEntry<I::Name, Common::strName>(),
            ItemEntry<I::Status, Common::strStatus>(),
            ItemEntry<I::Summary, Common::strSummary>(),
            IsSelectedEntry<I::IsSelected>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
