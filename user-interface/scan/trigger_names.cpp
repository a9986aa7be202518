// The trigger lists' entries.
#include <user-interface/scan/trigger_names.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/mavik_trigger_object_rows.h>

namespace kyr710 {

// Builds a trigger list through late calls: the constants object supplies the first entry, and the
// trigger proxy supplies a count and then one name per index.
std::string NothingString(const ShellState& state) {
    return Call<kyr7vba::IKyr7Constants::GetNothingString>(state.kyr7Constants);
}

std::vector<std::string> TriggerListEntries(const ShellState& state, TriggerKind kind) {
    using kyr7vba::IMavikTriggers;
    // Read before the proxy is looked at, so a failure here throws even without hardware.
    std::vector<std::string> entries = {NothingString(state)};
    const Object& triggers = state.proxy(HardwareProxy::Triggers);
    if (!triggers)
        return entries;
    const bool inputs = kind == TriggerKind::Input;
    const std::int32_t count = inputs ? Call<IMavikTriggers::GetTriggerInCount>(triggers)
                                      : Call<IMavikTriggers::GetTriggerOutCount>(triggers);
    // Trigger i lands at entry i + 1, because entry 0 is the nothing string.
    for (std::int32_t i = 0; i < count; ++i)
        entries.push_back(inputs ? Call<IMavikTriggers::GetTriggerInName>(triggers, i)
                                 : Call<IMavikTriggers::GetTriggerOutName>(triggers, i));
    return entries;
}

} // namespace kyr710
