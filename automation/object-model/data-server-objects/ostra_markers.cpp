// The members of OstraMarkers, each forwarded to the data server's marker of the same name.
#include <automation/object-model/data-server-objects/ostra_markers.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/object-model/common/constants.h>

#include <string>
#include <vector>

namespace kyr7vba {

bool COstraMarkers::SetDefaultValues() {
    using S = ostra::IOleMarker;
    if (!Bound())
        return false;
    const std::string none = CConstants::kNothingString;
    Set<S::Description>(std::string());
    Set<S::TriggerIn>(none);
    Set<S::TriggerOut>(none);
    return true;
}

const platform::DispatchMap& OstraMarkers::dispatchMap() {
    using I = IOstraMarkers;
    using S = ostra::IOleMarker;
    static const platform::DispatchMap map(
        "IOstraMarkers", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedPropertyEntry<I::Name, S::Name>(),
            RecordedPropertyEntry<I::Description, S::Description>(),
            RecordedPropertyEntry<I::TriggerIn, S::TriggerIn>(),
            RecordedPropertyEntry<I::TriggerOut, S::TriggerOut>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
