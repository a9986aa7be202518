// The members of MavikTriggers. The hardware program numbers triggers from 1 and tells inputs
// (1) from outputs (0) by a second argument.
#include <automation/object-model/hardware-objects/mavik_triggers.h>

#include <automation/interface/mavik_trigger_object_rows.h>

#include <limits>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using DspDevice = mavik::IDsp;

// The values are sent to the device as they stand: TriggerName casts a Direction straight into the
// second argument, so renumbering the enumerators would change which names are read. TriggerCount
// uses them only to choose between two members.
enum class Direction : std::int32_t { Out = 0, In = 1 };

// Callers count from 0, so index 0 asks for trigger 1. The index is not compared with the count
// here: -1 asks for number 0 and the device decides the answer.
std::string TriggerName(const CMavikTriggers& triggers, std::int32_t index, Direction direction) {
    // The largest 32-bit index has no successor; adding 1 would be signed overflow, which is
    // undefined in C++, so it answers an empty name first.
    if (index == std::numeric_limits<std::int32_t>::max())
        return {};
    return triggers.Device<DspDevice::TriggerName>(index + 1, static_cast<std::int32_t>(direction));
}

std::int32_t TriggerCount(const CMavikTriggers& triggers, Direction direction) {
    return direction == Direction::In ? triggers.Device<DspDevice::lTriggerInCount>()
                                      : triggers.Device<DspDevice::lTriggerOutCount>();
}

// Whether a trigger of that exact (case-sensitive) name exists.
bool TriggerExists(const CMavikTriggers& triggers, const std::string& name, Direction direction) {
    // The count is read once, then names are asked for one by one until a match; a count of 0
    // answers false without asking for a name.
    const std::int32_t n = TriggerCount(triggers, direction);
    for (std::int32_t i = 0; i < n; ++i)
        if (TriggerName(triggers, i, direction) == name)
            return true;
    return false;
}

} // namespace

// Direction is local to this source file, so outside callers pass a bool. A scoped enum does not
// convert to bool, so the call below picks the overload above and does not recurse.
bool TriggerExists(const CMavikTriggers& triggers, const std::string& name, bool input) {
    return TriggerExists(triggers, name, input ? Direction::In : Direction::Out);
}

const platform::DispatchMap& MavikTriggers::dispatchMap() {
    using I = IMavikTriggers;
    using Self = MavikTriggers;
    static const platform::DispatchMap map(
        "IMavikTriggers", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bind<I::GetTriggerInCount>(
                [](Self& self) { return TriggerCount(self.GetHelper(), Direction::In); }),
            platform::bind<I::GetTriggerOutCount>(
                [](Self& self) { return TriggerCount(self.GetHelper(), Direction::Out); }),
            platform::bind<I::GetTriggerInName>([](Self& self, std::int32_t index) {
                return TriggerName(self.GetHelper(), index, Direction::In);
            }),
            platform::bind<I::GetTriggerOutName>([](Self& self, std::int32_t index) {
                return TriggerName(self.GetHelper(), index, Direction::Out);
            }),
            platform::bind<I::TriggerInExists>([](Self& self, const std::string& name) {
                return TriggerExists(self.GetHelper(), name, Direction::In);
            }),
            platform::bind<I::TriggerOutExists>([](Self& self, const std::string& name) {
                return TriggerExists(self.GetHelper(), name, Direction::Out);
            }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
