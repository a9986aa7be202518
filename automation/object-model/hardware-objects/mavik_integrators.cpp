// The members of MavikIntegrators, each forwarded to the current IIntegrator item or its
// collection.
#include <automation/object-model/hardware-objects/mavik_integrators.h>

#include <automation/interface/mavik_signal_object_rows.h>

#include <vector>

namespace kyr7vba {

const platform::DispatchMap& MavikIntegrators::dispatchMap() {
    using I = IMavikIntegrators;
    using Common = mavik::FamilyCommonRows<mavik::kIntegratorIds>;
    static const platform::DispatchMap map("IMavikIntegrators", platform::InterfaceRows(I::kRows),
                                           std::vector<platform::DispatchEntry>{
                                               CountEntry<I::Count>(),
                                               ExistEntry<I::Exist>(),
                                               SelectEntry<I::Select>(),
                                               ItemEntry<I::Name, Common::strName>(),
                                               ItemEntry<I::Summary, Common::strSummary>(),
                                               ItemEntry<I::Status, Common::strStatus>(),
                                               IsSelectedEntry<I::IsSelected>(),
                                               DerivedInterfaceNameEntry(),
                                           });
    return map;
}

} // namespace kyr7vba
