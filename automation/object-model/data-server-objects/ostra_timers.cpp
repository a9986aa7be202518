// The members of OstraTimers, each forwarded to the data server's timer of the same name.
#include <automation/object-model/data-server-objects/ostra_timers.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/object-model/common/constants.h>

#include <string>
#include <vector>

namespace kyr7vba {

// Does not touch the name, so the name the timer was given stays in place.
bool COstraTimers::SetDefaultValues() {
    using S = ostra::IOleTimer;
    if (!Bound())
        return false;
    // Both triggers get this text and not an empty string, unlike the description.
    const std::string none = CConstants::kNothingString;
    Set<S::Description>(std::string());
    Set<S::TimeInterval>(0.0);
    Set<S::TriggerIn>(none);
    Set<S::TriggerOut>(none);
    Set<S::ActivationTime>(0.0);
    Set<S::ActivationNumber>(std::int32_t{0});
    // True means that the timer was bound. The results of the single Set calls do not enter into
    // it.
    return true;
}

// The map is built once and shared by all timers. Each entry pairs a row of the macro interface
// with the server row that it reads and writes.
const platform::DispatchMap& OstraTimers::dispatchMap() {
    using I = IOstraTimers;
    using S = ostra::IOleTimer;
    static const platform::DispatchMap map(
        "IOstraTimers", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedPropertyEntry<I::TimeInterval, S::TimeInterval>(),
            RecordedPropertyEntry<I::Name, S::Name>(),
            RecordedPropertyEntry<I::Description, S::Description>(),
            RecordedPropertyEntry<I::TriggerIn, S::TriggerIn>(),
            RecordedPropertyEntry<I::TriggerOut, S::TriggerOut>(),
            RecordedPropertyEntry<I::ActivationTime, S::ActivationTime>(),
            RecordedPropertyEntry<I::ActivationNumber, S::ActivationNumber>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
