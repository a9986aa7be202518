// MicroscopeSetupModel: step 1 of guided mode, the microscope setup, without a window. It is the
// stand window's model (stand_form_model.h) on the upright or the inverted stand's setup-step
// description, with what the step adds: showing the step selects the eyepiece state before the
// remembered switches are shown, "Stage" shows the stage dialog once logged in, and leaving by
// "Next >>" selects the scanning state. A call that fails while the step loads or shows an event
// ends that work and is traced; the stand stays ready for the next change. The user's actions
// raise as the calls of late_call.h do. User-interface thread only.
#pragma once

#include <user-interface/configuration/stand_form_model.h>
#include <user-interface/shell/glob_fkt.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>

namespace kyr710 {

class MicroscopeSetupModel {
public:
    MicroscopeSetupModel(ShellState& state, ISystemStateSelection& systemState, Tools& tools,
                         const StandDescription& stand, std::uint32_t seed);

    void Load();
    // A property event handed on by the step engine.
    void Update(std::int32_t code, const std::string& objectName, std::int32_t subCode,
                const platform::Variant& value);
    // "Stage".
    void StageDialog();
    // After the window has gone by "Next >>".
    void AfterNext();

    StandFormModel& Stand() { return m_stand; }
    const StandFormModel& Stand() const { return m_stand; }

private:
    ShellState& m_state;
    ISystemStateSelection& m_systemState;
    Tools& m_tools;
    StandFormModel m_stand;
};

} // namespace kyr710
